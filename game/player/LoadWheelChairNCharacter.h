#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

namespace eng {
class Transform;
class TypeRegistry;
} // namespace eng
class BusMovement;
class Character;
class FakePlayer;
class MenuLoadEquipment;
class PlayerController;
class PlayerInvincible;
class WheelChair;

// Builds the avatar at run time from a wheelchair template ("WheelChairs/") and a skin template
// ("Characters/"), hands both parts to whichever controller sits on this object and re-equips it.
// Runs before the player controller's first frame (the loadout it triggers feeds the jetpack fuel).
class LoadWheelChairNCharacter final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    bool IsRandom = false;                       // a bot: random wheelchair, skin from the match's list
    int RandomIndex = 0;                         // 0..2 into GameController::FakePlayerCharacters
    eng::Ref<eng::Transform> WheelChairSpawnPoint;
    eng::ObjectRef WheelChairHolder, CharacterHolder;
    eng::Ref<::MenuLoadEquipment> MenuLoadEquipment;   // the menu preview, when this is the menu avatar

    // built parts
    eng::Ref<eng::Transform> CharacterSpawnPoint;
    std::string currentWheelChairName, currentCharacterName;
    eng::Ref<::WheelChair> currentWheelChair;
    eng::ObjectRef currentCharacter;

    // taken from this object when created; any may be missing
    eng::Ref<PlayerInvincible> playerInvincible;
    eng::Ref<PlayerController> playerController;
    eng::Ref<FakePlayer> fakePlayer;
    eng::Ref<::BusMovement> BusMovement;

    // After every complete build, with both parts.
    eng::Event<eng::Ref<::Character>, eng::Ref<::WheelChair>> OnAvatarBuilt;

    // From the profile (or at random for a bot). Also the entry point of the shop's selection change.
    void LoadWheelChairAndSkin();
    // An empty name stands for the profile's current one (the try-out offers).
    void ReLoadWheelChairAndSkin(std::string characterName, std::string wheelChairName);
    void SetCharacterSpawnPoint(eng::Ref<eng::Transform> point) { CharacterSpawnPoint = point; }

    // One template of the folder, uniformly at random; logs "No resource found in: " + path when empty.
    [[nodiscard]] static eng::Prefab GetRandomFromResources(const std::string& path);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void FindControllers();
    void Build(const eng::Prefab& wheelChairTemplate, const eng::Prefab& characterTemplate);
    void DestroyParts();
    void HandToControllers(::Character& character, ::WheelChair& wheelChair);
    [[nodiscard]] static std::string ProfileWheelChairName();
    [[nodiscard]] static std::string ProfileCharacterName();

    eng::Subscription shopChange;   // the shop's selection change
};
