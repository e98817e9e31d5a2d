// Every older scene script in one table: how it is started (a player entering or leaving its trigger,
// its first frame, every frame, a button clicked through the input module) and what it loads or changes.
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "LegacyFlowFixture.h"
#include "engine/core/Prefab.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/legacy/PoliScriptSombrero.h"
#include "game/missions/legacy/AjoController.h"
#include "game/missions/legacy/BackToMain.h"
#include "game/missions/legacy/Backroomstp.h"
#include "game/missions/legacy/BouncerController.h"
#include "game/missions/legacy/CamionExplota.h"
#include "game/missions/legacy/CargarSiguienteEscena.h"
#include "game/missions/legacy/Cartel13.h"
#include "game/missions/legacy/Cartel18.h"
#include "game/missions/legacy/CheckEnoughMoney.h"
#include "game/missions/legacy/ContadorSurvival.h"
#include "game/missions/legacy/Continue.h"
#include "game/missions/legacy/ControladorBarril.h"
#include "game/missions/legacy/Controles.h"
#include "game/missions/legacy/ControllerCutscene35.h"
#include "game/missions/legacy/CutscenAgregada.h"
#include "game/missions/legacy/DestroyAfterSecons.h"
#include "game/missions/legacy/DestroySombreroByCar.h"
#include "game/missions/legacy/DestroySombreroBytren.h"
#include "game/missions/legacy/DestruirCamion.h"
#include "game/missions/legacy/FadeInController.h"
#include "game/missions/legacy/GoBackMenu.h"
#include "game/missions/legacy/Level15Trigger.h"
#include "game/missions/legacy/Level2Load.h"
#include "game/missions/legacy/Levels.h"
#include "game/missions/legacy/LoadingScreen.h"
#include "game/missions/legacy/Menu.h"
#include "game/missions/legacy/MenuController.h"
#include "game/missions/legacy/PueraController.h"
#include "game/missions/legacy/TpLevel2.h"
#include "game/missions/legacy/dESTRUIRtORRE.h"
#include "game/missions/legacy/puerta2Controller.h"
#include "game/missions/legacy/teleport4.h"
#include "game/missions/legacy/teleporter2.h"
#include "game/missions/legacy/teleporter3.h"
#include "game/missions/legacy/teleporterBossMotocierra.h"
#include "game/missions/legacy/teleporterbossmotocierra2.h"
#include "game/player/legacy/Movement.h"
#include "game/player/legacy/MovementSombrero.h"

namespace legacyflowtest {
namespace {

// Runs one parameterised test over a list of rows, one row for each behaviour of a script. A row's
// arrange function builds the script's object in the test's own fresh world and returns a check
// that tells whether the script has acted. The test then lets a first frame pass, performs the
// row's act, notes the time, and evaluates the check: once early, where the row names a time at
// which nothing may have happened yet, and once at the time the change is due. Small templates
// build the arrangements that several rows share.
enum class Act { PlayerEnters, PlayerLeaves, FirstFrame, EveryFrame, Button };

const char* ActName(Act act) {
    switch (act) {
    case Act::PlayerEnters: return "the player enters";
    case Act::PlayerLeaves: return "the player enters and leaves";
    case Act::FirstFrame: return "first frame";
    case Act::EveryFrame: return "every frame";
    case Act::Button: return "button";
    }
    // Reached only by a value outside the enum; it gives the function a result on that path too.
    return "?";
}

using Check = std::function<testing::AssertionResult()>;

// What a row builds: the script's object, who walks into its trigger (a tagged ball when left empty) and
// how to see that it has acted.
struct Arranged {
    // Plain pointers, used only until the act is done. The act may destroy what they point to, so
    // a check that runs later holds on to objects through refs instead.
    eng::GameObject* script = nullptr;
    eng::GameObject* visitor = nullptr;
    Check changed;
};

// Rows are filled in by position, so the order of these fields is part of how the table is
// written. Both times count from the end of the act, not from the start of the test.
struct ScriptCase {
    std::string script;
    Act act;
    std::string outcome;
    float at = 0.1f;            // s after the act: the change is there
    float notBefore = -1.f;     // s after the act: not yet (< 0: nothing to wait for)
    std::string method;         // the button's target method
    // Called inside the running test. The table itself is built when the tests are registered,
    // before there is any world to put objects in, so a row can only carry the recipe.
    std::function<Arranged(LegacyFlowTest&)> arrange;
};

// Lets the test framework print a row as a sentence, such as "Menu (button): loads build index 9".
std::ostream& operator<<(std::ostream& os, const ScriptCase& c) {
    return os << c.script << " (" << ActName(c.act) << "): " << c.outcome;
}

// The floor's top is at height 0 and a 2 m trigger centred here spans 0.5 to 2.5 m, so the floor
// never counts as something inside it.
constexpr eng::vec3 kPad{0.f, 1.5f, 0.f};      // where each script's own object stands, clear of the floor
constexpr eng::vec3 kAway{30.f, 1.f, 30.f};     // where visitors wait

// The text appears only on failure but is put together on every call, so it must be valid to build
// in the good case too.
testing::AssertionResult Is(bool holds, const std::string& what) {
    return holds ? testing::AssertionSuccess() : testing::AssertionFailure() << what;
}
// Asks for the scene each time the check runs, so one check serves both the early and the late
// look. It holds on to the test alone, because the script's object goes when its scene is
// replaced.
Check Loads(LegacyFlowTest& f, int index) {
    return [&f, index] { return Is(f.Scene() == index, "in build index " + std::to_string(f.Scene())); };
}
// Stays where it is, with one log line however often it is asked.
Check StaysAndLogsOnce(LegacyFlowTest& f, int index) {
    // Both halves matter. The scene alone would also be right if the script had never asked for a
    // load, which shows as 0 lines; 2 or more lines mean that a repeated request was logged again.
    return [&f, index] {
        const int lines = f.log.Count("build index " + std::to_string(index) + " holds no scene");
        return Is(f.Scene() == kStart && lines == 1,
                  "in build index " + std::to_string(f.Scene()) + " with " + std::to_string(lines) + " log lines");
    };
}
// The ref answers null once its object has been destroyed, so this can be asked at any time after
// the act.
Check Gone(eng::ObjectRef o) {
    return [o] { return Is(!o.Get(), "still there"); };
}
// An object that no longer exists counts as a failure with its own message, instead of being read
// through a null pointer. Within 5 cm counts as there.
Check At(eng::ObjectRef o, eng::vec3 where) {
    return [o, where] {
        const eng::GameObject* g = o.Get();
        if (!g) return testing::AssertionFailure() << "gone";
        const eng::vec3 p = g->transform().Position();
        std::ostringstream s;
        s << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
        return Is(glm::distance(p, where) < 0.05f, s.str());
    };
}
// A prefab with a name and no tag: the rows look for what was spawned by its name, so a name must
// not be shared with anything else in the row's scene.
eng::Prefab Template(const std::string& name) {
    auto data = std::make_shared<eng::PrefabData>();
    data->name = data->file = name;
    data->object = {{"name", name}};
    return data;
}

// Builds the script's own object at the common spot, with a trigger volume for rows that are
// walked into and bare for the others. The script is added last, when the collider and the
// position are in place.
template <class T> std::pair<eng::GameObject*, eng::Ref<T>> Pad(LegacyFlowTest& f, bool trigger = true) {
    eng::GameObject& o = trigger ? f.Trigger("Script", kPad) : f.Make("Script");
    if (!trigger) o.transform().SetPosition(kPad);
    return {&o, o.AddComponent<T>()};
}
// Leaves the visitor empty, so the test supplies a ball tagged as the player.
template <class T> Arranged LoadsOnEntry(LegacyFlowTest& f, int index) {
    auto [o, s] = Pad<T>(f);
    return {o, nullptr, Loads(f, index)};
}
// For scripts that need no volume: the same arrangement serves timed loads and loads behind a
// button, because the row's act decides which it is.
template <class T> Arranged LoadsAfter(LegacyFlowTest& f, int index) {
    auto [o, s] = Pad<T>(f, false);
    return {o, nullptr, Loads(f, index)};
}
// Makes its visitor here instead of leaving it to the test, because the check has to follow that
// very object to its destination.
template <class T> Arranged Teleports(LegacyFlowTest& f, eng::vec3 to) {
    auto [o, s] = Pad<T>(f);
    eng::GameObject& visitor = f.Body("Visitor", kAway);
    return {o, &visitor, At(visitor.Self(), to)};
}
template <class T> Arranged GoneAfter(LegacyFlowTest& f) {
    auto [o, s] = Pad<T>(f, false);
    return {o, nullptr, Gone(o->Self())};
}
// Takes the member to fill as a parameter, so signs kept in differently named fields share one
// arrangement. The check is true while the text is hidden, which it also is before the script
// runs. The early look therefore does double work: at 16.9 s of a 17 s sign it fails unless the
// script has put the text up.
template <class T, class Field> Arranged SignFor(LegacyFlowTest& f, Field T::*field) {
    auto [o, s] = Pad<T>(f, false);
    auto text = f.Hidden<eng::Text>("Sign");
    (*s).*field = text;
    return {o, nullptr, [text] { return Is(!LegacyFlowTest::Shown(text.Get()), "the sign is up"); }};
}
// The preference is written before the script exists, so the value is there whenever the script
// chooses to read it. `stored` and `loads` differ in the rows where the stored index cannot be
// loaded.
Arranged StoredLastScene(LegacyFlowTest& f, int stored, int loads) {
    eng::Preferences::Shared().SetInt(Continue::kLastSceneKey, stored);
    auto [o, s] = Pad<Continue>(f, false);
    return {o, nullptr, Loads(f, loads)};
}
// A hat-chapter policeman that a vehicle sweep can reach, and the sweep at `distance` from him.
template <class T> Arranged SweepsPolice(LegacyFlowTest& f, float distance) {
    // The policeman is on an untagged body, so the sweep has to find him by his script. The
    // distance is measured between the two centres; his ball reaches 0.5 m nearer.
    auto [o, s] = Pad<T>(f, false);
    eng::GameObject& police = f.Body("Police", kPad + eng::vec3(distance, 0.f, 0.f), "Untagged");
    police.AddComponent<PoliScriptSombrero>();
    return {o, nullptr, Gone(police.Self())};
}
template <class T> Arranged SweepsPlayer(LegacyFlowTest& f, float distance) {
    auto [o, s] = Pad<T>(f, false);
    // The script stands 1.5 m up, so taking 1.5 m off puts the player's feet on the floor. The
    // check wants him still present with no health left; a player who had merely vanished would
    // not pass.
    auto player = f.NewerPlayer(kPad + eng::vec3(distance, -1.5f, 0.f));
    return {o, nullptr, [player] { return Is(player && player->Health <= 0.f, "the player lives"); }};
}

std::vector<ScriptCase> Cases() {
    return {
        {"AjoController", Act::PlayerEnters, "the newer player carries the garlic, which is gone", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<AjoController>(f);
             auto player = f.NewerPlayer(kAway);
             auto gone = Gone(o->Self());
             // Being gone is not enough: the garlic must also have reached the player's pocket, or
             // a script that only destroyed itself would pass.
             return Arranged{o, &player->gameObject(), [player, gone] {
                                 return Is(player->HavingGalic && gone(), "garlic not picked up");
                             }};
         }},
        {"AjoController", Act::PlayerEnters, "an older hero has no pocket for it: the garlic stays", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             // This hero carries the same tag as the newer player, so the tag alone must not be
             // enough to use up the garlic.
             auto [o, s] = Pad<AjoController>(f);
             auto hero = f.OlderHero<Movement>(kAway);
             eng::ObjectRef garlic = o->Self();
             return Arranged{o, &hero->gameObject(), [garlic] { return Is(garlic.Get() != nullptr, "garlic gone"); }};
         }},
        {"Backroomstp", Act::PlayerEnters, "loads build index 19", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) { return LoadsOnEntry<Backroomstp>(f, 19); }},
        {"BackToMain", Act::Button, "saves the preferences and quits", 0.1f, -1.f, "BackToMainMenu",
         [](LegacyFlowTest& f) {
             // Gives the preferences something to save. The check reads the file on disk, not the
             // values in memory, so the key can be found there only if they were really written
             // out.
             eng::Preferences::Shared().SetInt("Coin", 7);
             auto [o, s] = Pad<BackToMain>(f, false);
             return Arranged{o, nullptr, [&f] {
                                 std::ifstream in(f.folder / "prefs.json");
                                 std::stringstream text;
                                 text << in.rdbuf();
                                 return Is(f.world.QuitRequested() && text.str().find("\"Coin\"") != std::string::npos,
                                           "quit " + std::to_string(f.world.QuitRequested()) + ", prefs " + text.str());
                             }};
         }},
        {"BouncerController", Act::PlayerEnters, "with garlic and mayonnaise he bursts 5 s later into a scene loader",
         5.05f, 4.9f, "",
         [](LegacyFlowTest& f) {
             // The early look at 4.9 s and the late one at 5.05 s close in on the 5 s wait. Only
             // the loader prefab is set here; the other pieces are left empty.
             auto [o, s] = Pad<BouncerController>(f);
             auto player = f.NewerPlayer(kAway);
             player->HavingGalic = player->HavingMayone = true;
             s->PlayerController = player;
             s->cargadorEscena = Template("Loader");
             auto gone = Gone(o->Self());
             return Arranged{o, &player->gameObject(), [&f, gone] {
                                 return Is(gone() && f.world.Find("Loader"), "the bouncer still stands");
                             }};
         }},
        {"CamionExplota", Act::EveryFrame, "after the cart's blast: wrecks in, trucks and wall out, flag cleared", 0.1f,
         -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<CamionExplota>(f, false);
             s->camionSinDestruir = f.Box("Truck", {5.f, 1.f, 0.f}, {2.f, 2.f, 4.f}).Self();
             s->otroCamionSinDestruir = f.Box("Other truck", {-5.f, 1.f, 0.f}, {2.f, 2.f, 4.f}).Self();
             s->paredInvisible = f.Box("Wall", {0.f, 1.f, 5.f}, {10.f, 2.f, 1.f}).Self();
             s->camionDestruido = Template("Wreck");
             s->camionDestruidoAlLado = Template("Wreck beside");
             // Set by hand in place of a cart, after the trucks, the wall and the prefabs are in
             // place. The flag is static, but the fixture clears it when the test ends, so a
             // failing row does not pass it on.
             CarroPanchoQuemado::explotado = true;
             return Arranged{o, nullptr, [&f] {
                                 return Is(f.world.Find("Wreck") && f.world.Find("Wreck beside") && !f.world.Find("Truck") &&
                                               !f.world.Find("Other truck") && !f.world.Find("Wall") &&
                                               !CarroPanchoQuemado::explotado,
                                           "the road is not open");
                             }};
         }},
        {"CarroPanchoQuemado", Act::FirstFrame, "1.4 s later: its explosion in its place and the flag set", 1.45f, 1.3f,
         "",
         [](LegacyFlowTest& f) {
             // Nothing in this scene clears the flag, so it can still be read after the blast. The
             // early look at 1.3 s and the late one at 1.45 s enclose the 1.4 s fuse.
             auto [o, s] = Pad<CarroPanchoQuemado>(f, false);
             s->explosion = Template("Blast");
             auto gone = Gone(o->Self());
             return Arranged{o, nullptr, [&f, gone] {
                                 return Is(gone() && f.world.Find("Blast") && CarroPanchoQuemado::explotado, "no blast yet");
                             }};
         }},
        {"CargarSiguienteEscena", Act::PlayerEnters, "the scene changer loads the next build index", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) { return LoadsOnEntry<CargarSiguienteEscena>(f, kStart + 1); }},
        {"CargarSiguienteEscena", Act::PlayerEnters, "no scene after this one: stays, one log line", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<CargarSiguienteEscena>(f);
             f.Step();   // the changer reads its index on its first frame; this one is put just before the gap
             // 57 + 1 = 58 is the index that gets asked for, while the world itself is still in
             // 40, the scene that the check expects to find.
             ChangeSceneManager::Instance->CurrentSceneIndex = kNoScene - 1;
             return Arranged{o, nullptr, StaysAndLogsOnce(f, kNoScene)};
         }},
        {"Cartel13", Act::FirstFrame, "its message is up for 17 s", 17.05f, 16.9f, "",
         [](LegacyFlowTest& f) { return SignFor(f, &Cartel13::mensaje); }},
        {"Cartel18", Act::FirstFrame, "its sign is up for 15 s", 15.05f, 14.9f, "",
         [](LegacyFlowTest& f) { return SignFor(f, &Cartel18::cartel); }},
        {"CheckEnoughMoney", Act::PlayerEnters, "the newer player with 100 dollars goes on to the next build index",
         0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<CheckEnoughMoney>(f);
             auto player = f.NewerPlayer(kAway);
             // The player's first frame would take the money away again, so it has to pass before
             // he is given any.
             f.Step();
             player->Having100Dollars = true;
             return Arranged{o, &player->gameObject(), Loads(f, kStart + 1)};
         }},
        {"CheckEnoughMoney", Act::PlayerEnters, "short of 100 dollars he stays, and nothing is logged", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<CheckEnoughMoney>(f);
             auto player = f.NewerPlayer(kAway);
             // Counts log lines as well as looking at the scene, because a load of an empty index
             // would leave him where he is and still be wrong here.
             return Arranged{o, &player->gameObject(), [&f] {
                                 return Is(f.Scene() == kStart && f.log.Count("holds no scene") == 0, "moved on");
                             }};
         }},
        {"ContadorSurvival", Act::PlayerEnters, "lists the player once", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             // A tag that nobody in the volume has must give 0, so the count is seen to depend on
             // the tag asked for.
             auto [o, s] = Pad<ContadorSurvival>(f);
             return Arranged{o, nullptr, [s] {
                                 return Is(s->GetTaggedObjectCount("Player") == 1 && s->GetTaggedObjectCount("Untagged") == 0,
                                           std::to_string(s->taggedObjects.size()) + " listed");
                             }};
         }},
        {"ContadorSurvival", Act::PlayerLeaves, "lists nobody once he is out", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             // An empty list would also be found if the entry had never been noticed; the row
             // before this one covers the entry.
             auto [o, s] = Pad<ContadorSurvival>(f);
             return Arranged{o, nullptr, [s] { return Is(s->taggedObjects.empty(), "still listed"); }};
         }},
        {"Continue", Act::Button, "nothing stored: build index 0", 0.1f, -1.f, "ContinueLevel",
         [](LegacyFlowTest& f) {
             // Unlike the rows after it, this one stores nothing, so the script has to fall back
             // on the first scene.
             auto [o, s] = Pad<Continue>(f, false);
             return Arranged{o, nullptr, Loads(f, 0)};
         }},
        {"Continue", Act::Button, "\"lastScene\" 28: build index 28", 0.1f, -1.f, "ContinueLevel",
         [](LegacyFlowTest& f) { return StoredLastScene(f, 28, 28); }},
        {"Continue", Act::Button, "\"lastScene\" naming no scene: build index 0", 0.1f, -1.f, "ContinueLevel",
         [](LegacyFlowTest& f) { return StoredLastScene(f, kNoScene, 0); }},
        {"Continue", Act::Button, "\"lastScene\" past the build list: build index 0", 0.1f, -1.f, "ContinueLevel",
         [](LegacyFlowTest& f) { return StoredLastScene(f, 4000, 0); }},
        {"ControladorBarril", Act::Button, "DestruirTorre changes nothing", 0.1f, -1.f, "DestruirTorre",
         [](LegacyFlowTest& f) {
             // This check would already hold before the click, so the row shows that the call goes
             // through without destroying the tower, changing the scene or logging an error.
             auto [o, s] = Pad<ControladorBarril>(f, false);
             eng::ObjectRef tower = o->Self();
             return Arranged{o, nullptr, [&f, tower] {
                                 return Is(tower.Get() && f.Scene() == kStart && !f.log.HasErrors(), "the tower moved");
                             }};
         }},
        {"Controles", Act::PlayerEnters, "shows its picture", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<Controles>(f);
             // Starts out hidden, so if it is visible at the check the script must have shown it.
             s->customImage = f.Hidden<eng::Image>("Hint");
             auto image = s->customImage;
             return Arranged{o, nullptr, [image] { return Is(LegacyFlowTest::Shown(image.Get()), "hidden"); }};
         }},
        {"Controles", Act::PlayerLeaves, "hides its picture again", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<Controles>(f);
             s->customImage = f.Hidden<eng::Image>("Hint");
             auto image = s->customImage;
             // A missing image also reads as not shown, so its existence is asked for separately;
             // otherwise a destroyed picture would pass for a hidden one.
             return Arranged{o, nullptr, [image] { return Is(image && !LegacyFlowTest::Shown(image.Get()), "shown"); }};
         }},
        {"ControllerCutscene35", Act::FirstFrame, "4 s later asks for build index 58, which holds no scene: stays",
         4.05f, 3.9f, "",
         [](LegacyFlowTest& f) {
             // The scene is the same before and after, so the log is what tells the two looks
             // apart: no line at 3.9 s, exactly one at 4.05 s.
             auto [o, s] = Pad<ControllerCutscene35>(f, false);
             return Arranged{o, nullptr, StaysAndLogsOnce(f, kNoScene)};
         }},
        {"CutscenAgregada", Act::FirstFrame, "0.5 s later loads build index 27", 0.55f, 0.4f, "",
         [](LegacyFlowTest& f) { return LoadsAfter<CutscenAgregada>(f, 27); }},
        {"DestroyAfterSecons", Act::FirstFrame, "gone 3.7 s later", 3.75f, 3.6f, "",
         [](LegacyFlowTest& f) { return GoneAfter<DestroyAfterSecons>(f); }},
        {"DestroySombreroByCar", Act::EveryFrame, "runs over a policeman 3.5 m away", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) { return SweepsPolice<DestroySombreroByCar>(f, 3.5f); }},
        {"DestroySombreroByCar", Act::EveryFrame, "kills the newer player 3.5 m away", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) { return SweepsPlayer<DestroySombreroByCar>(f, 3.5f); }},
        {"DestroySombreroBytren", Act::EveryFrame, "kills the newer player 4.5 m away on the first frame", 0.f, -1.f, "",
         [](LegacyFlowTest& f) { return SweepsPlayer<DestroySombreroBytren>(f, 4.5f); }},
        {"DestroySombreroBytren", Act::EveryFrame, "runs over a policeman 4.5 m away", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) { return SweepsPolice<DestroySombreroBytren>(f, 4.5f); }},
        {"DestruirCamion", Act::FirstFrame, "gone 3 s later", 3.05f, 2.9f, "",
         [](LegacyFlowTest& f) { return GoneAfter<DestruirCamion>(f); }},
        {"dESTRUIRtORRE", Act::FirstFrame, "gone 1.5 s after it was created", 1.5f, 1.4f, "",
         [](LegacyFlowTest& f) { return GoneAfter<dESTRUIRtORRE>(f); }},
        {"FadeInController", Act::FirstFrame, "plays \"FadeIn\"", 0.f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<FadeInController>(f, false);
             auto& screen = f.Make("Fade", &f.Canvas());
             auto animator = screen.AddComponent<eng::Animator>();
             // Two states, so that "FadeIn" is a change the script has to make and not the only
             // state there is. The row's time is 0, which means the state is read right after the
             // first frame.
             animator->controller = LegacyFlowTest::States({"Black", "FadeIn"});
             s->animation = animator;
             return Arranged{o, nullptr, [animator] {
                                 return Is(animator->CurrentStateName() == "FadeIn", "in " + animator->CurrentStateName());
                             }};
         }},
        {"GoBackMenu", Act::Button, "loads build index 0", 0.1f, -1.f, "loadLevel",
         [](LegacyFlowTest& f) { return LoadsAfter<GoBackMenu>(f, 0); }},
        {"Level2Load", Act::Button, "loads build index 10", 0.1f, -1.f, "loadLevel",
         [](LegacyFlowTest& f) { return LoadsAfter<Level2Load>(f, 10); }},
        {"Level15Trigger", Act::PlayerEnters, "the scene changer loads the next build index", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) { return LoadsOnEntry<Level15Trigger>(f, kStart + 1); }},
        {"Levels", Act::Button, "loads its idScene", 0.1f, -1.f, "LoadLevels",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<Levels>(f, false);
             // One of the indices that hold a marker scene, and not the next one after the start,
             // so the number must come from this field.
             s->idScene = 29;
             return Arranged{o, nullptr, Loads(f, 29)};
         }},
        {"LoadingScreen", Act::FirstFrame, "2 s later loads the main menu, build index 1", 2.05f, 1.9f, "",
         [](LegacyFlowTest& f) { return LoadsAfter<LoadingScreen>(f, 1); }},
        {"Menu", Act::Button, "loads build index 9", 0.1f, -1.f, "PlayGame",
         [](LegacyFlowTest& f) { return LoadsAfter<Menu>(f, 9); }},
        {"MenuController", Act::EveryFrame, "hides its canvas while the game is paused", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<MenuController>(f, false);
             auto& controls = f.Make("Controls");
             // Built by hand and not with the fixture's helper for hidden pictures, because this
             // canvas has to be on at the start for its switching off to be seen.
             controls.AddComponent<eng::RectTransform>();
             s->canva = controls.AddComponent<eng::Canvas>();
             PauseMenu::gameIsPaused = true;
             auto canvas = s->canva;
             return Arranged{o, nullptr, [canvas] { return Is(!canvas->Enabled(), "the controls show"); }};
         }},
        {"PueraController", Act::PlayerEnters, "without the key: says so", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<PueraController>(f);
             auto hero = f.OlderHero<Movement>(kAway);
             s->obj = hero->Object();
             s->text = f.Hidden<eng::Text>("Locked");
             // Scene 28 exists, so if he stays in the starting scene it is the missing key that
             // holds him back and not an empty index.
             s->LevelIndex = 28;
             auto text = s->text;
             return Arranged{o, &hero->gameObject(), [&f, text] {
                                 return Is(LegacyFlowTest::Shown(text.Get()) && f.Scene() == kStart, "no word from the door");
                             }};
         }},
        {"PueraController", Act::PlayerLeaves, "without the key: the word goes when he leaves", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<PueraController>(f);
             auto hero = f.OlderHero<Movement>(kAway);
             s->obj = hero->Object();
             s->text = f.Hidden<eng::Text>("Locked");
             auto text = s->text;
             // The text is also hidden before he comes, so this row counts on the one before it to
             // show that the message does appear.
             return Arranged{o, &hero->gameObject(), [text] { return Is(!LegacyFlowTest::Shown(text.Get()), "still says so"); }};
         }},
        {"PueraController", Act::PlayerEnters, "with the key: loads its LevelIndex", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<PueraController>(f);
             auto hero = f.OlderHero<Movement>(kAway);
             s->obj = hero->Object();
             s->LevelIndex = 28;
             f.Step();   // the hero's first frame empties his pockets
             // Given after the step above, and before the test moves him into the trigger.
             hero->llave = true;
             return Arranged{o, &hero->gameObject(), Loads(f, 28)};
         }},
        {"puerta2Controller", Act::EveryFrame, "a player with the key near it: the door goes, the rocket soldiers see 45 m",
         0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             // Here the door is bare and watches its surroundings by itself, so the row needs no
             // visitor: the player is placed 2 m to the side, within the 3 m sphere, and on layer
             // 7, the one the mask 1 << 7 selects.
             auto [o, s] = Pad<puerta2Controller>(f, false);
             s->PlayerLayer = 1 << 7;
             s->SphereRange = 3.f;
             auto player = f.NewerPlayer(kPad + eng::vec3(0.f, -1.5f, 2.f), 7);
             for (auto* field : {&s->bazookaEnemy, &s->bazookaEnemy2}) {
                 auto& soldier = f.Make("Rocket soldier");
                 // Switched off before the script goes on; the row needs only the two ranges of
                 // each soldier.
                 soldier.SetActive(false);
                 *field = soldier.AddComponent<UltimateBazookaEnemy>();
             }
             f.Step();   // the player's first frame empties his pockets
             player->HavingKey = true;
             auto gone = Gone(o->Self());
             // Copied out of the script, because the script goes together with the door and the
             // soldiers must still be reachable when the check runs.
             auto first = s->bazookaEnemy, second = s->bazookaEnemy2;
             return Arranged{o, nullptr, [gone, first, second] {
                                 return Is(gone() && first->SightRange == 45.f && first->AttackRange == 45.f &&
                                               second->SightRange == 45.f && second->AttackRange == 45.f,
                                           "the door holds");
                             }};
         }},
        {"teleport4", Act::PlayerEnters, "puts him at (-389.67, 9.56, 449.9)", 0.05f, -1.f, "",
         [](LegacyFlowTest& f) { return Teleports<teleport4>(f, {-389.67f, 9.56f, 449.9f}); }},
        {"teleporter2", Act::PlayerEnters, "puts him at (-70.17, 5.34, 351.21)", 0.05f, -1.f, "",
         [](LegacyFlowTest& f) { return Teleports<teleporter2>(f, {-70.17f, 5.34f, 351.21f}); }},
        {"teleporter3", Act::PlayerEnters, "puts him at (-38.28, 6.74, 54.82)", 0.05f, -1.f, "",
         [](LegacyFlowTest& f) { return Teleports<teleporter3>(f, {-38.28f, 6.74f, 54.82f}); }},
        {"teleporterBossMotocierra", Act::PlayerEnters, "lifts the hat hero to the rooftop, not the one who stepped on",
         0.05f, -1.f, "",
         [](LegacyFlowTest& f) {
             // Two candidates: the hat hero waits 10 m off on both axes and is the one named in
             // the script, while another tagged body steps on the pad. Both positions are checked,
             // so moving the visitor, or moving both of them, fails.
             auto [o, s] = Pad<teleporterBossMotocierra>(f);
             auto hector = f.OlderHero<MovementSombrero>({-10.f, 1.f, -10.f});
             s->obj = hector->Object();
             eng::GameObject& visitor = f.Body("Visitor", kAway);
             auto lifted = At(hector->Object(), {-80.56f, 50.37f, -100.23f});
             auto stayed = At(visitor.Self(), kPad);
             return Arranged{o, &visitor, [lifted, stayed] { return Is(lifted() && stayed(), "the wrong one went up"); }};
         }},
        {"teleporterbossmotocierra2", Act::PlayerEnters, "the first use goes out to (84.92, 50.04, 48.08)", 0.05f, -1.f,
         "", [](LegacyFlowTest& f) { return Teleports<teleporterbossmotocierra2>(f, {84.92f, 50.04f, 48.08f}); }},
        {"TpLevel2", Act::PlayerEnters, "loads its LevelIndex", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<TpLevel2>(f);
             s->LevelIndex = 29;
             return Arranged{o, nullptr, Loads(f, 29)};
         }},
        {"TpLevel2", Act::PlayerEnters, "a LevelIndex with no scene: stays, one log line", 0.1f, -1.f, "",
         [](LegacyFlowTest& f) {
             auto [o, s] = Pad<TpLevel2>(f);
             // The visitor stays inside the volume until the check, and that may still leave only
             // one log line.
             s->LevelIndex = kNoScene;
             return Arranged{o, nullptr, StaysAndLogsOnce(f, kNoScene)};
         }},
    };
}

// Joins the fixture to the table: every row gets its own world, freshly loaded in the starting
// scene, so no row finds the objects of another.
class ScriptTable : public LegacyFlowTest, public ::testing::WithParamInterface<ScriptCase> {
protected:
    // Runs whole frames until the clock has reached `time`, and none if it is already there. The
    // small margin keeps rounding from costing an extra frame. A time between two frames is
    // overshot: 0.05 s is met by the third frame, at 0.06 s.
    void StepUntil(double time) {
        while (world.time().time + 1e-6 < time) Step();
    }
};

// The one test body behind all the rows. Arranging, first frame, act and looks come in this fixed
// order, and the rows' times are chosen to fit it.
TEST_P(ScriptTable, ActsOnItsTrigger) {
    const ScriptCase& c = GetParam();
    Arranged a = c.arrange(*this);
    ASSERT_TRUE(a.script);
    // Visitors are sent to the script object's own position, which for rows with a trigger is the
    // middle of the volume.
    const eng::vec3 pad = a.script->transform().Position();
    eng::GameObject* visitor = a.visitor;
    // Made only when the row brought nobody, and well away from the pad, so that the later move is
    // a real entry and not a start inside the volume.
    if ((c.act == Act::PlayerEnters || c.act == Act::PlayerLeaves) && !visitor) visitor = &Body("Visitor", kAway);
    // For the rows about a first frame this step already is the act, so their timers start here,
    // before the clock is read below.
    Step();   // everyone's first frame
    switch (c.act) {
    case Act::PlayerEnters: MoveTo(*visitor, pad); break;
    case Act::PlayerLeaves:
        // The same body is used for both moves, so a row of this kind must not load a scene or
        // destroy its visitor when he enters.
        MoveTo(*visitor, pad);
        MoveTo(*visitor, kAway);
        break;
    // The button is created only now and calls the row's method by its name. The click is merely
    // queued here; no frame runs until the stepping below.
    case Act::Button: world.GetModule<eng::Input>().QueueNamedClick(ButtonFor(*a.script, c.method)); break;
    case Act::FirstFrame:
    case Act::EveryFrame: break;
    }
    // Zero for the row's times. An entry has by then taken two frames, 0.04 s, and a first frame
    // one, so a script's own timer can be slightly ahead of this clock. The early looks leave 0.1
    // s for that.
    const double from = world.time().time;
    // Shows that the script really waits; without this look, one that acted at once would pass as
    // well. A negative time skips it.
    if (c.notBefore >= 0.f) {
        StepUntil(from + c.notBefore);
        EXPECT_FALSE(a.changed()) << "already after " << c.notBefore << " s";
    }
    // Also counted from the act and not from the early look: a row with 1.3 and 1.45 runs only
    // about 0.15 s more here.
    StepUntil(from + c.at);
    if (c.act == Act::Button) Step();   // the click lands in the next frame
    EXPECT_TRUE(a.changed()) << "after " << c.at << " s";
}

// Several rows can belong to one script, so the row's index is added to keep the test names apart:
// the first two become AjoController_0 and AjoController_1. Inserting a row therefore renumbers
// the ones after it.
INSTANTIATE_TEST_SUITE_P(OlderScripts, ScriptTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             return info.param.script + "_" + std::to_string(info.index);
                         });

} // namespace
} // namespace legacyflowtest
