/*
 * Builds avatars from small in-memory templates and checks the chair and skin that come out, the
 * names settled on and the components that receive the new parts. The shared fixture makes an
 * avatar with two holders and a spawn point but no assembly, so a test can first set profile
 * values or add sibling components. The first Step then runs the start-up build, while later
 * builds are asked for through LoadWheelChairAndSkin or ReLoadWheelChairAndSkin. Where a test
 * looks at destroyed parts, it runs another Step before checking them. The last test swaps the
 * small templates for those in the content folder.
 */
#include <cmath>
#include <set>

#include "AvatarFixture.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/player/BusMovement.h"
#include "game/player/Character.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/WheelChair.h"
#include "game/player/rueda1Controlador.h"
#include "support/NamedCase.h"

namespace avatartest {
namespace {

// Records what the avatar looked like when the controller's own first frame ran.
class StartProbe final : public PlayerController {
public:
    // Starts false, so the test also fails when this controller's first frame never runs.
    bool sawAvatar = false;

protected:
    void OnStart() override {
        // The look at the assembly comes before the base OnStart, so the answer shows only what
        // ran earlier in the frame and nothing the base class does itself.
        auto assembly = GetComponent<LoadWheelChairNCharacter>();
        sawAvatar = assembly && assembly->currentWheelChair && assembly->currentCharacter;
        PlayerController::OnStart();
    }
};

class Assembly : public AvatarTest {
protected:
    Assembly() {
        // The registry is global while this constructor runs once per test, so a function-local
        // static registers the probe a single time for the whole process.
        static const bool probe = [] {
            // The probe is registered as a type of its own, so it takes over the order of
            // PlayerController. With another order it would say nothing about when the real
            // controller starts.
            const int playerOrder = eng::TypeRegistry::Global().Find<PlayerController>()->order;
            eng::TypeRegistry::Global().Add<StartProbe>("AvatarStartProbe").Order(playerOrder);
            return true;
        }();
        (void)probe;
        auto& root = Make("Avatar");
        // Away from the origin, so world and local positions differ and a part placed in the wrong
        // space fails the distance checks.
        root.transform().SetPosition({2.f, 0.f, 3.f});
        wheelHolder = Make("WheelHolder", &root.transform()).Self();
        skinHolder = Make("SkinHolder", &root.transform()).Self();
        spawn = Make("Spawn", &root.transform()).transform().Self<eng::Transform>();
        spawn->SetLocalPosition({0.f, 0.2f, 0.f});
        avatar = root.Self();
    }

    // The references are filled in after AddComponent returns, which works because the build waits
    // for the first frame. A test must not Step between adding the component and setting these
    // fields.
    eng::Ref<LoadWheelChairNCharacter> AddAssembly() {
        auto a = avatar->AddComponent<LoadWheelChairNCharacter>();
        a->WheelChairHolder = wheelHolder;
        a->CharacterHolder = skinHolder;
        a->WheelChairSpawnPoint = spawn;
        return a;
    }

    // These handles can be tested for a live object, which the rebuild tests use on the old chair
    // and skin.
    eng::ObjectRef avatar, wheelHolder, skinHolder;
    eng::Ref<eng::Transform> spawn;
};

TEST_F(Assembly, FirstFrameBuildsDefaultsUnderHoldersAndHandsRenderersToTheFlash) {
    // The flash is on the avatar before the build runs, so the build has a component to give its
    // renderers to.
    auto flash = avatar->AddComponent<PlayerInvincible>();
    auto a = AddAssembly();
    Step();
    EXPECT_EQ(a->currentWheelChairName, "Wheelchair");
    EXPECT_EQ(a->currentCharacterName, "uncle");
    ASSERT_TRUE(a->currentWheelChair);
    ASSERT_TRUE(a->currentCharacter);
    auto& chair = a->currentWheelChair->transform();
    auto& skin = a->currentCharacter->transform();
    EXPECT_EQ(chair.Parent(), &wheelHolder->transform());
    EXPECT_EQ(skin.Parent(), &skinHolder->transform());
    EXPECT_NEAR(glm::distance(chair.Position(), spawn->Position()), 0.f, 1e-4f);
    // The skin sits on the chair's mount, which the assembly now exposes.
    ASSERT_TRUE(a->CharacterSpawnPoint);
    // Compares the two transforms by address: the exposed point must be the mount of this very
    // chair, not just another point at the same place.
    EXPECT_EQ(a->CharacterSpawnPoint.Get(), a->currentWheelChair->CharacterSpawnPos.Get());
    EXPECT_NEAR(glm::distance(skin.Position(), a->CharacterSpawnPoint->Position()), 0.f, 1e-4f);
    // Both parts are turned a quarter to the side. A quaternion and its negation stand for the
    // same rotation, so the dot product may be 1 or -1, and the absolute value accepts both.
    const eng::quat yaw = eng::math::FromEuler({0.f, -90.f, 0.f});
    for (auto* part : {&chair, &skin})
        EXPECT_NEAR(std::abs(glm::dot(part->LocalRotation(), yaw)), 1.f, 1e-5f) << part->gameObject().Name();
    EXPECT_EQ(flash->RecordedRenderers(), 3u);   // one chair renderer and two skin renderers
}

TEST_F(Assembly, ProfileNamesPickTheTemplatesAndARebuildReplacesBothParts) {
    Prefs().SetString("CurrentCharacter", "granny");
    Prefs().SetString("CurrentWheelChair", "NoJetpack");
    auto a = AddAssembly();
    Step();
    ASSERT_TRUE(a->currentWheelChair);
    EXPECT_EQ(a->currentCharacterName, "granny");
    // Only the NoJetpack template lacks this mount, so its absence shows that the object itself
    // came from that template and not just that the name was stored.
    EXPECT_FALSE(a->currentWheelChair->JetpackPos);
    // Taken before the rebuild, because afterwards the assembly's own fields point to the new
    // parts.
    const eng::ObjectRef oldChair = a->currentWheelChair->Object(), oldSkin = a->currentCharacter;

    a->LoadWheelChairAndSkin();
    // The old objects are checked for being gone only after this frame.
    Step();
    EXPECT_FALSE(oldChair);
    EXPECT_FALSE(oldSkin);
    ASSERT_TRUE(a->currentWheelChair);
    ASSERT_TRUE(a->currentCharacter);
    // Counting children catches an old part that still hangs under its holder although the
    // assembly no longer refers to it.
    EXPECT_EQ(wheelHolder->transform().ChildCount(), 1);
    EXPECT_EQ(skinHolder->transform().ChildCount(), 1);
}

// One profile with a name that cannot be loaded. The other name in each row is good, which lets
// the test show that one bad name leaves both parts out.
struct FailCase : testsupport::NamedCase {
    const char* character;
    const char* wheelChair;
};
class AssemblyFailure : public Assembly, public testing::WithParamInterface<FailCase> {};

TEST_P(AssemblyFailure, LogsAndLeavesTheAvatarEmpty) {
    const auto& c = GetParam();
    auto a = AddAssembly();
    Step();
    // The first build must succeed, otherwise the empty avatar expected later would prove nothing.
    ASSERT_TRUE(a->currentWheelChair);
    const eng::ObjectRef oldChair = a->currentWheelChair->Object();

    // Names from the profile are outside input: unsafe ones never reach a lookup.
    Prefs().SetString("CurrentCharacter", c.character);
    Prefs().SetString("CurrentWheelChair", c.wheelChair);
    // Capturing starts after the good build, so the message can only come from the failing one.
    eng::LogCapture log;
    a->LoadWheelChairAndSkin();
    Step();
    EXPECT_TRUE(log.Contains("Load prefab failed!"));
    EXPECT_FALSE(a->currentWheelChair);
    EXPECT_FALSE(a->currentCharacter);
    EXPECT_FALSE(oldChair);
    // A half-finished avatar is not accepted: with "Rocket" as the chair and a valid "uncle" as
    // the skin, the skin holder must be empty too.
    EXPECT_EQ(wheelHolder->transform().ChildCount(), 0);
    EXPECT_EQ(skinHolder->transform().ChildCount(), 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, AssemblyFailure,
                         testing::Values(FailCase{"MissingWheelChair", "uncle", "Rocket"},
                                         FailCase{"MissingCharacter", "nobody", "Wheelchair"},
                                         FailCase{"EscapingCharacterName", "../../etc/passwd", "Wheelchair"},
                                         FailCase{"AbsoluteWheelChairName", "uncle", "/tmp/Wheelchair"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Assembly, TryOutKeepsTheStoredPartAndMovesTheBusModelsOntoTheNewParts) {
    Prefs().SetString("EQUIP_SLOT_0", "Pistol");
    Prefs().SetString("EQUIP_SLOT_1", "Bladed Hat");
    auto bus = avatar->AddComponent<BusMovement>();
    // All three models are in the list but only two are named in the slots, so Bomb shows what
    // happens to a piece that is not carried.
    for (const char* name : {"Pistol", "Bladed Hat", "Bomb"}) bus->EquipmentModelList.push_back(Make(name).Self());
    auto a = AddAssembly();
    Step();
    ASSERT_TRUE(a->currentWheelChair);
    // The bus was given the chair by the build, since nothing in the test sets this field.
    EXPECT_EQ(bus->WheelChair.Get(), a->currentWheelChair.Get());

    // Asks for a new skin alone. Both parts are still rebuilt, so the carried models have to leave
    // the old chair as well as the old skin.
    a->ReLoadWheelChairAndSkin("granny", "");
    Step();
    EXPECT_EQ(a->currentCharacterName, "granny");
    EXPECT_EQ(a->currentWheelChairName, "Wheelchair");
    ASSERT_TRUE(bus->Character && bus->WheelChair);
    EXPECT_EQ(bus->Character->Object(), a->currentCharacter);
    auto& pistol = *bus->EquipmentModelList[0];
    auto& hat = *bus->EquipmentModelList[1];
    // The models survived the old parts' destruction and ride on the new mounts.
    EXPECT_TRUE(pistol.ActiveSelf());
    // The two pieces ride on different parts: the pistol on a chair mount and the hat on a skin
    // mount. Together they cover both halves of the handover.
    EXPECT_EQ(pistol.transform().Parent(), bus->WheelChair->PistolPos.Get());
    EXPECT_TRUE(hat.ActiveSelf());
    EXPECT_EQ(hat.transform().Parent(), bus->Character->HatPos.Get());
    EXPECT_FALSE(bus->EquipmentModelList[2]->ActiveSelf());   // not carried
}

TEST_F(Assembly, TryOutMovesThePlayersModelsOntoTheNewParts) {
    Prefs().SetString("EQUIP_SLOT_0", "Pistol");
    Prefs().SetString("EQUIP_SLOT_1", "Bladed Hat");
    // Uses the player controller in place of the bus, because each keeps its own model list and
    // its own references to the parts.
    auto player = avatar->AddComponent<PlayerController>();
    for (const char* name : {"Pistol", "Bladed Hat", "Bomb"})
        player->EquipmentModelList.push_back(world.CreateObject(name, &avatar->transform()));
    auto a = AddAssembly();
    Step();
    ASSERT_TRUE(player->WheelChair && player->Character);
    EXPECT_EQ(player->WheelChair.Get(), a->currentWheelChair.Get());
    // The list follows the slot order and holds what is carried, so Bomb is missing from it
    // although it has a model.
    EXPECT_EQ(player->unlockedEquipmentList, (std::vector<std::string>{"Pistol", "Bladed Hat"}));

    a->ReLoadWheelChairAndSkin("granny", "");
    Step();
    ASSERT_TRUE(player->Character && player->WheelChair);
    EXPECT_EQ(player->Character->Object(), a->currentCharacter);
    EXPECT_EQ(player->WheelChair.Get(), a->currentWheelChair.Get());
    // Checked before the references below are bound, because a model destroyed along with its old
    // mount would leave nothing to dereference.
    ASSERT_TRUE(player->EquipmentModelList[0] && player->EquipmentModelList[1]) << "the models outlive the old parts";
    auto& pistol = *player->EquipmentModelList[0];
    auto& hat = *player->EquipmentModelList[1];
    EXPECT_TRUE(pistol.ActiveSelf());
    EXPECT_EQ(pistol.transform().Parent(), player->WheelChair->PistolPos.Get());
    EXPECT_TRUE(hat.ActiveSelf());
    EXPECT_EQ(hat.transform().Parent(), player->Character->HatPos.Get());
    EXPECT_FALSE(player->EquipmentModelList[2]->ActiveSelf());   // not carried

    // A piece no longer carried after a rebuild is parked on the avatar, not left on the parts that go.
    Prefs().SetString("EQUIP_SLOT_1", "");
    // The hat was riding on the old skin, which this rebuild removes, so it must be moved off
    // before that skin is destroyed.
    a->LoadWheelChairAndSkin();
    Step();
    ASSERT_TRUE(player->EquipmentModelList[1]);
    EXPECT_FALSE(player->EquipmentModelList[1]->ActiveSelf());
    EXPECT_EQ(player->EquipmentModelList[1]->transform().Parent(), &avatar->transform());
}

TEST_F(Assembly, FirstFrameBuildRunsBeforeThePlayerControllersFirstFrame) {
    // Created controller first: only the execution order puts the build ahead of it.
    auto probe = avatar->AddComponent<StartProbe>();
    AddAssembly();
    Step();
    // True only if both parts already existed when the controller started within this single
    // frame.
    EXPECT_TRUE(probe->sawAvatar);
}

TEST_F(Assembly, BusLoadsItsLoadoutBeforeTheBuildShowsIt) {
    Prefs().SetString("EQUIP_SLOT_0", "Bomb");
    // The assembly is created first; the bus's first frame must still come before the build.
    AddAssembly();
    auto bus = avatar->AddComponent<BusMovement>();
    bus->EquipmentModelList.push_back(Make("Bomb").Self());
    Step();
    ASSERT_TRUE(bus->WheelChair);
    // Active and mounted after one frame means the slots had been read by the time the build
    // handed over its parts.
    EXPECT_TRUE(bus->EquipmentModelList[0]->ActiveSelf());
    EXPECT_EQ(bus->EquipmentModelList[0]->transform().Parent(), bus->WheelChair->BombPos.Get());
}

TEST_F(Assembly, BotTakesARandomChairAndItsCharacterFromTheMatchList) {
    auto& gcObject = Make("GameController");
    auto gc = gcObject.AddComponent<GameController>();
    // The middle name differs from both neighbours, so index 1 can only give "granny" and a shift
    // by one in either direction would show.
    gc->SetFakePlayerCharacters({"uncle", "granny", "uncle"});
    // Makes the random chair repeatable from run to run. The check still accepts either chair, so
    // it does not depend on which one this seed gives.
    eng::Random::Seed(7);
    auto a = AddAssembly();
    a->IsRandom = true;
    a->RandomIndex = 1;
    Step();
    EXPECT_EQ(a->currentCharacterName, "granny");
    EXPECT_TRUE(a->currentWheelChairName == "Wheelchair" || a->currentWheelChairName == "NoJetpack") << a->currentWheelChairName;
    EXPECT_TRUE(a->currentWheelChair);

    // A slot past the three bots, or an empty entry, still gives the bot a body: the default character.
    for (int slot : {3, -1}) {
        // A fresh capture per slot, so the message of the first pass cannot satisfy the second.
        eng::LogCapture log;
        a->RandomIndex = slot;
        // No Step follows: names and parts are already in place when the call returns.
        a->LoadWheelChairAndSkin();
        EXPECT_TRUE(log.Contains("no bot character at index " + std::to_string(slot))) << slot;
        EXPECT_EQ(a->currentCharacterName, gc->DefaultCharacterName) << slot;
        EXPECT_TRUE(a->currentWheelChair) << slot;
        EXPECT_TRUE(a->currentCharacter) << slot;
    }
    // Index 2 was valid for the earlier list but is past the end of this one, so the bound has to
    // come from the current list.
    gc->SetFakePlayerCharacters({"uncle"});
    a->RandomIndex = 2;
    a->LoadWheelChairAndSkin();
    EXPECT_EQ(a->currentCharacterName, gc->DefaultCharacterName) << "a short list";
    EXPECT_TRUE(a->currentCharacter);
}

TEST_F(Assembly, RandomPickOfAnEmptyFolderLogsTheFolder) {
    eng::LogCapture log;
    // An empty folder gives an empty result and a log line, so a caller has to test the result
    // before using it.
    EXPECT_FALSE(LoadWheelChairNCharacter::GetRandomFromResources("Hats"));
    EXPECT_TRUE(log.Contains("No resource found in: Hats"));
    // Over many draws every template of the folder comes up.
    std::set<std::string> seen;
    // The stored name includes the folder, hence the prefixes expected below. If both chairs are
    // equally likely, 64 draws miss one of them with a chance of 2 in 2^64.
    for (int i = 0; i < 64; ++i) seen.insert(LoadWheelChairNCharacter::GetRandomFromResources("WheelChairs")->name);
    EXPECT_EQ(seen, (std::set<std::string>{"WheelChairs/NoJetpack", "WheelChairs/Wheelchair"}));
}

TEST_F(Assembly, ShippedTemplatesGiveEveryMountAndTwoSpinningWheels) {
    // Drops the fixture's small templates first. Left in place, they would be listed together with
    // the loaded ones and fail the checks for mounts they do not have.
    eng::Assets::ClearKind<eng::PrefabData>();
    eng::Content::Load(WHEELHERO_CONTENT_DIR);   // other folders' problems are not this test's business
    auto chairs = eng::Resources::LoadAll("WheelChairs");
    auto skins = eng::Resources::LoadAll("Characters");
    // Without a minimum, an empty folder would skip the loops and let the test pass having checked
    // nothing.
    ASSERT_GE(chairs.size(), 2u);
    ASSERT_GE(skins.size(), 2u);
    auto a = AddAssembly();
    for (auto& chairTemplate : chairs)
        for (auto& skinTemplate : skins) {
            // Cuts off the folder, since the assembly takes bare names: in "WheelChairs/NoJetpack"
            // the slash is at index 11, so the text from index 12 is "NoJetpack".
            const auto chairName = chairTemplate->name.substr(chairTemplate->name.find('/') + 1);
            const auto skinName = skinTemplate->name.substr(skinTemplate->name.find('/') + 1);
            SCOPED_TRACE(chairName + " + " + skinName);
            // The skin comes first and the chair second. Both are strings, so swapped arguments
            // would still compile.
            a->ReLoadWheelChairAndSkin(skinName, chairName);
            ASSERT_TRUE(a->currentWheelChair);
            ASSERT_TRUE(a->currentCharacter);
            const auto& chair = *a->currentWheelChair;
            // Each entry is the address of a mount field, so the loop tests the fields themselves.
            // JetpackPos is not among them, as a chair may come without it.
            for (auto* mount : {&chair.CharacterSpawnPos, &chair.BaseballBatPos, &chair.PistolPos, &chair.BombPos,
                                &chair.MinigunPos, &chair.ChainsawPos, &chair.BombRemoteControlPos})
                EXPECT_TRUE(*mount);
            EXPECT_GE(chair.WheelChairMeshRenderers.size(), 3u);
            EXPECT_EQ(chair.gameObject().GetComponentsInChildren<rueda1Controlador>().size(), 2u);
            auto skin = a->currentCharacter->GetComponent<Character>();
            ASSERT_TRUE(skin);
            EXPECT_TRUE(skin->HatPos && skin->ClockPos);
            EXPECT_GE(skin->skinnedMeshRenderer.size(), 3u);
            // Runs a frame with this pair before the next pair replaces it.
            Step();
        }
    // These are the two names a first build falls back on with no profile set, so both must exist
    // in the loaded content.
    EXPECT_TRUE(eng::Resources::Load("WheelChairs/Wheelchair") && eng::Resources::Load("Characters/uncle"));
}

} // namespace
} // namespace avatartest
