/*
 * Replaces the avatar on this object: removes the old parts, settles two names, loads their
 * templates, and builds the wheelchair first because the character is placed at a point on it. The
 * finished pair goes to the controllers found on the object, is announced through OnAvatarBuilt,
 * and its meshes go to the invincibility component. This happens at start, again when the shop's
 * selection event is raised, and on request with given names. A failed load or spawn logs an error
 * and stops the build, with the old parts already given up.
 */
#include "game/player/LoadWheelChairNCharacter.h"

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "engine/io/Preferences.h"
#include "game/core/GameController.h"
#include "game/menus/MenuLoadEquipment.h"
#include "game/menus/WheelChairSelectPanel.h"
#include "game/arena/FakePlayer.h"
#include "game/player/BusMovement.h"
#include "game/player/Character.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/WheelChair.h"

namespace {

constexpr const char* kWheelChairFolder = "WheelChairs";
constexpr const char* kCharacterFolder = "Characters";
constexpr const char* kDefaultCharacter = "uncle";   // when neither the profile nor a bot list names one
constexpr float kPartYaw = -90.f;   // degrees about the vertical axis, as the models were authored


// Turns "WheelChairs/Wheelchair" into "Wheelchair"; a name without a slash comes back whole.
std::string NameInFolder(const eng::Prefab& p) {
    const auto slash = p->name.rfind('/');
    return slash == std::string::npos ? p->name : p->name.substr(slash + 1);
}

} // namespace

void LoadWheelChairNCharacter::OnCreate() {
    FindControllers();
    shopChange = WheelChairSelectPanel::OnChangeWheelChair.Subscribe([this] { LoadWheelChairAndSkin(); });
}

// The shop event is static and outlives this object, and its callback captures `this`, so the
// subscription has to end here.
void LoadWheelChairNCharacter::OnDestroy() { shopChange = {}; }

void LoadWheelChairNCharacter::FindControllers() {
    playerInvincible = GetComponent<PlayerInvincible>();
    playerController = GetComponent<PlayerController>();
    BusMovement = GetComponent<::BusMovement>();
    fakePlayer = GetComponent<FakePlayer>();
}

void LoadWheelChairNCharacter::OnStart() { LoadWheelChairAndSkin(); }

// A live GameController takes precedence; the stored preference serves when there is none, with a
// default name if nothing was stored.
std::string LoadWheelChairNCharacter::ProfileWheelChairName() {
    if (auto* gc = GameController::Instance.Get()) return gc->GetCurrentWheelChairName();
    return eng::Preferences::Shared().GetString("CurrentWheelChair", "Wheelchair");
}

std::string LoadWheelChairNCharacter::ProfileCharacterName() {
    if (auto* gc = GameController::Instance.Get()) return gc->GetCurrentCharacterName();
    return eng::Preferences::Shared().GetString("CurrentCharacter", "uncle");
}

eng::Prefab LoadWheelChairNCharacter::GetRandomFromResources(const std::string& path) {
    auto all = eng::Resources::LoadAll(path);
    if (all.empty()) {
        eng::Log::Error("No resource found in: ", path);
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: with 4 templates the index must be 0 to 3.
    return all[size_t(eng::Random::Range(0, int(all.size())))];
}

void LoadWheelChairNCharacter::LoadWheelChairAndSkin() {
    DestroyParts();
    eng::Prefab wheelChairTemplate, characterTemplate;
    if (IsRandom) {
        wheelChairTemplate = GetRandomFromResources(kWheelChairFolder);
        // The draw yields only a template, so the name is taken back from it. It stays empty if
        // the folder had nothing, and Build then stops.
        currentWheelChairName = wheelChairTemplate ? NameInFolder(wheelChairTemplate) : std::string();
        // A list left short or empty, or an index outside it, is scene or save data gone wrong: the bot
        // then plays the default character rather than standing there without a body.
        const GameController* gc = GameController::Instance.Get();
        currentCharacterName.clear();
        if (gc) {
            const auto& bots = gc->GetFakePlayerCharacters();
            // With three names in the list, 0 to 2 pick one, while -1 or 3 leaves the name empty
            // for the fallback below.
            if (RandomIndex >= 0 && size_t(RandomIndex) < bots.size()) currentCharacterName = bots[size_t(RandomIndex)];
        }
        if (currentCharacterName.empty()) {
            // The controller's own default comes first; the built-in name serves when there is no
            // controller or its default is empty.
            currentCharacterName = gc && !gc->DefaultCharacterName.empty() ? gc->DefaultCharacterName : kDefaultCharacter;
            eng::Log::Warning("LoadWheelChairNCharacter: no bot character at index ", RandomIndex, "; building ", currentCharacterName);
        }
    } else {
        currentWheelChairName = ProfileWheelChairName();
        currentCharacterName = ProfileCharacterName();
        wheelChairTemplate = eng::Resources::Load(std::string(kWheelChairFolder) + "/" + currentWheelChairName);
    }
    // An empty profile name leaves the template empty, so Build reports the failure instead of the
    // bare folder path being loaded.
    if (!currentCharacterName.empty())
        characterTemplate = eng::Resources::Load(std::string(kCharacterFolder) + "/" + currentCharacterName);
    Build(wheelChairTemplate, characterTemplate);
}

// Pays no heed to IsRandom, so even on a bot an empty name means the profile's choice and not a
// random draw. Each name falls back on its own: an empty character name with a wheelchair given
// puts the profile's character on that wheelchair.
void LoadWheelChairNCharacter::ReLoadWheelChairAndSkin(std::string characterName, std::string wheelChairName) {
    DestroyParts();
    currentCharacterName = characterName.empty() ? ProfileCharacterName() : std::move(characterName);
    currentWheelChairName = wheelChairName.empty() ? ProfileWheelChairName() : std::move(wheelChairName);
    Build(eng::Resources::Load(std::string(kWheelChairFolder) + "/" + currentWheelChairName),
          eng::Resources::Load(std::string(kCharacterFolder) + "/" + currentCharacterName));
}

void LoadWheelChairNCharacter::DestroyParts() {
    if (currentWheelChair) world().Destroy(currentWheelChair->Object());
    if (currentCharacter) world().Destroy(currentCharacter);
    // Emptied at once, so that a build that stops early does not leave these pointing at destroyed
    // parts, and the next call does not destroy them again.
    currentWheelChair = {};
    currentCharacter = {};
}

void LoadWheelChairNCharacter::Build(const eng::Prefab& wheelChairTemplate, const eng::Prefab& characterTemplate) {
    // Checked before anything is spawned, so a missing character template does not leave an empty
    // wheelchair behind.
    if (!wheelChairTemplate || !characterTemplate) {
        eng::Log::Error("Load prefab failed!");
        return;
    }
    const eng::quat partYaw = eng::math::FromEuler({0.f, kPartYaw, 0.f});
    // Without a holder the parts hang under this object, so they follow it all the same.
    eng::Transform* wheelChairParent = WheelChairHolder ? &WheelChairHolder->transform() : &transform();
    eng::Transform* characterParent = CharacterHolder ? &CharacterHolder->transform() : &transform();

    const eng::vec3 wheelChairAt = WheelChairSpawnPoint ? WheelChairSpawnPoint->Position() : transform().Position();
    eng::ObjectRef wheelChairObject = world().Instantiate(wheelChairTemplate, wheelChairAt, eng::quat(1.f, 0.f, 0.f, 0.f));
    if (!wheelChairObject) {
        eng::Log::Error("Load prefab failed!");
        return;
    }
    wheelChairObject->transform().SetParent(wheelChairParent, true);
    // Set after parenting because a local rotation counts from the parent: the part sits at -90
    // degrees to its holder, whichever way the holder faces.
    wheelChairObject->transform().SetLocalRotation(partYaw);
    currentWheelChair = wheelChairObject->GetComponent<::WheelChair>();
    // Overwritten on each build that gets this far, so a point set in the scene or through
    // SetCharacterSpawnPoint does not last. The wheelchair's own point is used, or its root when
    // it offers none.
    CharacterSpawnPoint = currentWheelChair ? currentWheelChair->GetCharacterSpawnPos() : eng::Ref<eng::Transform>();
    if (!CharacterSpawnPoint) CharacterSpawnPoint = wheelChairObject->transform().Self<eng::Transform>();

    // The point's position is read only now, since parenting and turning the wheelchair can move
    // it. The character then hangs under its own holder, not under the wheelchair, which is why
    // both parts are destroyed separately.
    currentCharacter = world().Instantiate(characterTemplate, CharacterSpawnPoint->Position(), eng::quat(1.f, 0.f, 0.f, 0.f));
    if (!currentCharacter) {
        eng::Log::Error("Load prefab failed!");
        return;
    }
    currentCharacter->transform().SetParent(characterParent, true);
    currentCharacter->transform().SetLocalRotation(partYaw);

    // A component added to the object after this one was created is picked up here.
    FindControllers();
    auto character = currentCharacter->GetComponent<::Character>();
    // The controllers get both parts or neither: if either template lacks its component, they are
    // not updated and the event is not raised. The invincibility component below still gets
    // whatever meshes were found, or empty lists.
    if (character && currentWheelChair) {
        // Comes before the event, so listeners find the controllers already holding the new parts.
        HandToControllers(*character, *currentWheelChair);
        if (OnAvatarBuilt.HasListeners()) OnAvatarBuilt.Raise(character, currentWheelChair);
    }
    if (playerInvincible) {
        std::vector<eng::Ref<eng::MeshRenderer>> meshes;
        if (currentWheelChair) meshes = currentWheelChair->WheelChairMeshRenderers;
        std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skins;
        if (character) skins = character->skinnedMeshRenderer;
        playerInvincible->Init(std::move(meshes), std::move(skins));
    }
}

// Each controller is tried independently, so an object with several has all of them updated. Both
// references are set before UpdateEquipment, which would otherwise run with a new part beside a
// destroyed one.
void LoadWheelChairNCharacter::HandToControllers(::Character& character, ::WheelChair& wheelChair) {
    if (auto* player = playerController.Get()) {
        player->Character = character.Self<::Character>();
        player->WheelChair = wheelChair.Self<::WheelChair>();
        player->UpdateEquipment();
    }
    if (auto* bus = BusMovement.Get()) {
        bus->Character = character.Self<::Character>();
        bus->WheelChair = wheelChair.Self<::WheelChair>();
        bus->UpdateEquipment();
    }
    if (auto* bot = fakePlayer.Get()) {
        bot->Character = character.Self<::Character>();
        bot->WheelChair = wheelChair.Self<::WheelChair>();
        bot->UpdateEquipment();
    }
    if (auto* preview = MenuLoadEquipment.Get())
        preview->SetEquipmentModelPosition(character.Self<::Character>(), wheelChair.Self<::WheelChair>());
}

void LoadWheelChairNCharacter::Register(eng::TypeRegistry& registry) {
    using L = LoadWheelChairNCharacter;
    // The strings are independent of the C++ names: renaming a member leaves its registered name
    // alone, while changing a string cuts off whatever refers to it. The controller references and
    // currentWheelChair are not registered, as they are filled in at run time.
    registry.Add<L>("LoadWheelChairNCharacter")
        .Order(50)
        .Field("IsRandom", &L::IsRandom)
        .Field("RandomIndex", &L::RandomIndex)
        .Field("WheelChairSpawnPoint", &L::WheelChairSpawnPoint)
        .Field("CharacterSpawnPoint", &L::CharacterSpawnPoint)
        .Field("WheelChairHolder", &L::WheelChairHolder)
        .Field("CharacterHolder", &L::CharacterHolder)
        .Field("MenuLoadEquipment", &L::MenuLoadEquipment)
        .Field("currentWheelChairName", &L::currentWheelChairName)
        .Field("currentCharacterName", &L::currentCharacterName)
        .Field("currentCharacter", &L::currentCharacter)
        .Method("LoadWheelChairAndSkin", &L::LoadWheelChairAndSkin);
}
