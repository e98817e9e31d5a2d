#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
}

// The persistent profile: chosen skin and wheelchair, display name, the level being played, the highest
// unlocked level, the next arena opponents and the capture switch that hides the interface.
class GameController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<GameController> Instance;
    static eng::Event<> OnChangeCharacter;
    eng::Event<> OnTurnOffUI, OnTurnOnUI;

    // profile
    std::string CurrentCharacter;
    std::string CurrentWheelChair;
    std::string CurrentName;
    int CurrentLevelIndex = 0;             // memory only: 0 tutorial, 1..21 story levels
    bool IsEquipmentTutorial = false;
    std::vector<std::string> FakePlayerCharacters = std::vector<std::string>(3);

    // scene data
    bool UnlockAll = false;
    std::string DefaultCharacterName = "uncle";
    std::string DefaultWheelChairName = "Wheelchair";
    std::vector<std::string> AllWheelChairNames;   // only the migration reads these two
    std::vector<std::string> AllSkinNames;

    std::string GetCurrentCharacterName();
    void SetCurrentCharacterName(std::string name);
    std::string GetCurrentWheelChairName();
    void SetCurrentWheelChairName(std::string name);
    [[nodiscard]] int GetCurrentLevelIndex() const { return CurrentLevelIndex; }
    void SetCurrentLevelIndex(int index) { CurrentLevelIndex = index; }
    [[nodiscard]] int GetHighestUnlockedLevel() const;
    void SetHighestUnlockedLevel(int levelIndex);
    void SetFakePlayerCharacters(const std::vector<std::string>& fakeCharacters);
    [[nodiscard]] const std::vector<std::string>& GetFakePlayerCharacters() const { return FakePlayerCharacters; }

    // capture switch
    void TurnOffUI();
    void TurnOnUI();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void SyncOldDataToAchievement();
};
