#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/BuildIndex.h"

namespace eng {
class Button;
class Image;
class Text;
class TypeRegistry;
} // namespace eng

// The matchmaking panel of the menu: pretends to search for three online opponents, fills their
// portraits one by one after random waits, says "Match Found" and loads the arena. Opening the panel
// starts a search from scratch; closing or hiding it cancels it.
class FindMatchPopUp final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kArenaBuildIndex = build_index::kArena;
    static constexpr float kMinWait = 0.3f, kMaxWait = 3.f;   // s between two opponents
    static constexpr float kFoundWait = 1.f;                  // s on "Match Found"
    static constexpr float kDotsStep = 0.5f;                  // s per step of the status dots

    // scene data
    eng::Ref<eng::Button> CloseButton;
    std::vector<eng::Ref<eng::Image>> Avatars;   // 0 the human, 1 to 3 the opponents
    std::string DefaultAvataSprite;
    eng::Ref<eng::Text> FindMatchStatusText;

    std::vector<std::string> allCharacterSprites;
    std::vector<std::string> FakePlayerCharacters = std::vector<std::string>(3);

    void CancelFindMatch();
    [[nodiscard]] bool IsSearching() const { return searching; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void StartSearch();
    eng::Routine Search();
    eng::Routine StatusDots();

    bool searching = false;
    eng::RoutineId search{}, dots{};
};
