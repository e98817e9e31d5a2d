/*
 * Tests the settings popup and the name popup on objects assembled in code, without the menu
 * scene. LoadStart brings up the services, GameState adds the persistent managers, and
 * MakeSettings or MakeProfile builds the popup; a Step then lets it start before its controls are
 * used. Tests toggle, type and press on the components directly, with no hit test, and read the
 * outcome from the preferences, the mixer, the managers and the popup's own labels.
 */
#include <functional>

#include "engine/ui/InputField.h"
#include "game/core/AchievementManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameController.h"
#include "game/core/ScreenShakeManager.h"
#include "game/core/TweenController.h"
#include "game/menus/MenuSettingUI.h"
#include "game/menus/ProfilePopup.h"
#include "game/menus/SettingToggle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/services/ServicesFixture.h"
#include "support/NamedCase.h"

namespace menustest {
namespace {

using servicestest::ServicesGame;

// The start scene's services plus the persistent game state, as the menu finds them.
class Popups : public ServicesGame {
protected:
    void SetUp() override {
        ServicesGame::SetUp();
        LaterRun();
    }

    // The object is switched off while the component is added and set up, so the hooks that run on
    // activation find the fields already filled. With the object active from the start, they could
    // run on empty references.
    template <class T> T& Spawn(const std::string& name, const std::function<void(T&)>& setup = {}) {
        eng::GameObject& o = Make(name);
        o.SetActive(false);
        T& c = *o.AddComponent<T>();
        if (setup) setup(c);
        o.SetActive(true);
        return c;
    }
    void GameState() {
        Spawn<TweenController>("Tweens");
        Spawn<GameController>("Profile");
        Spawn<AudioManager>("Audio");
        Spawn<ScreenShakeManager>("Shake");
        // A single achievement that counts watched adverts is enough: Rename reads its progress to
        // tell whether an advert was credited.
        Spawn<AchievementManager>("Achievements", [](AchievementManager& m) {
            m.configs = {{"Ads", "", AchievementType::WatchAdTimes, {{3, 10}, {6, 20}, {9, 30}}}};
        });
    }
    eng::GameObject& Ui(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = Make(name, parent ? &parent->transform() : nullptr);
        o.AddComponent<eng::RectTransform>();
        return o;
    }
    eng::Ref<eng::Button> UiButton(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = Ui(name, parent);
        o.AddComponent<eng::Image>();
        return o.AddComponent<eng::Button>();
    }
    eng::Ref<SettingToggle> Switch(const std::string& name) { return Ui(name).AddComponent<SettingToggle>(); }

    // The controls are objects of their own, not children of the popup. Their references are
    // filled in during set-up, before the popup is activated.
    MenuSettingUI& MakeSettings() {
        return Spawn<MenuSettingUI>("Settings", [&](MenuSettingUI& s) {
            s.gameObject().AddComponent<eng::RectTransform>();
            s.CloseButton = UiButton("SettingsClose");
            s.MusicToggle = Switch("Music");
            s.SoundToggle = Switch("Sound");
            s.VibrationToggle = Switch("Vibration");
            s.CameraShakeToggle = Switch("Shake");
            s.GDPRButton = UiButton("Consent");
        });
    }
    // The buttons are not children of the popup, so they stay active when it hides. With shown set
    // to false the popup is activated once and then hidden, so its activation hooks have run.
    ProfilePopup& MakeProfile(bool shown = true) {
        ProfilePopup& p = Spawn<ProfilePopup>("Profile Popup", [&](ProfilePopup& p) {
            p.gameObject().AddComponent<eng::RectTransform>();
            eng::GameObject& field = Ui("NameField");
            p.inputField = field.AddComponent<eng::InputField>();
            p.confirmButton = UiButton("Confirm");
            p.watchAdToChangeNameButton = UiButton("WatchAd");
            p.closeButton = UiButton("Close");
            p.currentNameText = Ui("MenuName").AddComponent<eng::Text>();
            p.warningText = Ui("Warning").AddComponent<eng::Text>();
            p.FindMatchPanel = Ui("FindMatch").Self();
            // Hidden at first, so that finding it active later means the popup opened it.
            p.FindMatchPanel->SetActive(false);
        });
        if (!shown) p.gameObject().SetActive(false);
        return p;
    }
    // Needs GameState to have run, since it goes through the AudioManager instance. An unknown
    // parameter fails the expectation instead of passing as a level.
    static float Mixer(const char* parameter) {
        float db = 1.f;
        EXPECT_TRUE(AudioManager::Instance->audioMixer.GetFloat(parameter, db));
        return db;
    }
    // What the player types: the field's own change event reaches the popup.
    static void Type(ProfilePopup& p, const std::string& text) { p.inputField->SetText(text); }
};

// Turns all four switches off and follows each to where it takes effect, then reopens the
// preferences to see that the values were saved, and finally turns the music back on.
TEST_F(Popups, SwitchesReachTheStoredKeysTheMixerAndTheShakeSwitch) {
    LoadStart();
    GameState();
    auto& settings = MakeSettings();
    Step();
    ASSERT_TRUE(settings.MusicToggle->IsOn());

    settings.MusicToggle->Toggle();
    settings.SoundToggle->Toggle();
    settings.VibrationToggle->Toggle();
    settings.CameraShakeToggle->Toggle();
    // As the fallbacks are the values for on, a key that was not written would fail here.
    EXPECT_EQ(Prefs().GetFloat("SET_MUSIC", 0.8f), 0.f);
    EXPECT_EQ(Prefs().GetFloat("SET_SOUND", 1.f), 0.f);
    EXPECT_EQ(Prefs().GetInt("SET_VIBRATION", 1), 0);
    EXPECT_EQ(Prefs().GetInt("SET_SHAKE", 1), 0);
    EXPECT_FALSE(ScreenShakeManager::Instance->IsShakeEnabled);
    EXPECT_NEAR(Mixer("Music"), -80.f, 1e-3f);
    EXPECT_NEAR(Mixer("Sound"), -80.f, 1e-3f);
    // Saved at once: a new launch sees them.
    eng::Preferences::ReopenShared();
    EXPECT_EQ(Prefs().GetFloat("SET_MUSIC", 0.8f), 0.f);
    EXPECT_EQ(Prefs().GetInt("SET_VIBRATION", 1), 0);

    settings.MusicToggle->Toggle();
    // Music comes back at 0.8 and not at full volume. In decibels that is 20 * log10(0.8) =
    // -1.938, the level expected of the mixer below.
    EXPECT_EQ(Prefs().GetFloat("SET_MUSIC", 0.8f), 0.8f);
    EXPECT_NEAR(Mixer("Music"), -1.9382f, 1e-3f);
}

// A switch shows on for a single stored value, 0.8 for music and 1 for the others, and off for
// anything else, even a louder volume.
TEST_F(Popups, SwitchesReadOnExactlyAtTheValuesTheyWrite) {
    struct Case {
        float music, sound;
        int vibration, shake;
        bool musicOn, soundOn, vibrationOn, shakeOn;
    };
    // The third row holds values that are neither on nor off, such as 0.5 for music and 2 for
    // vibration, and all read as off. In the last row music at 1 is off while sound at 1 is on.
    const Case cases[] = {{0.8f, 1.f, 1, 1, true, true, true, true},
                          {0.f, 0.f, 0, 0, false, false, false, false},
                          {0.5f, 0.8f, 2, 3, false, false, false, false},
                          {1.f, 1.f, 1, 0, false, true, true, false}};
    LoadStart();
    for (const auto& c : cases) {
        Prefs().SetFloat("SET_MUSIC", c.music);
        Prefs().SetFloat("SET_SOUND", c.sound);
        Prefs().SetInt("SET_VIBRATION", c.vibration);
        Prefs().SetInt("SET_SHAKE", c.shake);
        auto& settings = MakeSettings();
        // Subscribed before the first frame, so a change event raised while the popup sets its
        // switches would be counted.
        int notified = 0;
        auto sub = settings.MusicToggle->OnValueChanged.Subscribe([&](bool) { ++notified; });
        Step();
        EXPECT_EQ(settings.MusicToggle->IsOn(), c.musicOn) << c.music;
        EXPECT_EQ(settings.SoundToggle->IsOn(), c.soundOn) << c.sound;
        EXPECT_EQ(settings.VibrationToggle->IsOn(), c.vibrationOn) << c.vibration;
        EXPECT_EQ(settings.CameraShakeToggle->IsOn(), c.shakeOn) << c.shake;
        // Showing the stored state must not count as a change. Otherwise a music value of 0.5,
        // which reads as off, could be written back as 0 just by opening the panel.
        EXPECT_EQ(notified, 0);
        EXPECT_EQ(Prefs().GetFloat("SET_MUSIC"), c.music);   // showing stores nothing
        // The popup is destroyed and a frame runs before the next round, so each round reads its
        // own values with a newly built popup.
        world.Destroy(settings.Object());
        Step();
    }
}

TEST_F(Popups, TheConsentEntryShowsOnlyWhenTheConsentServiceAskedForIt) {
    LoadStart();
    for (bool asked : {false, true}) {
        // Set before the popup is built, because the popup looks at it when it starts.
        Facade().isHaveGDPR = asked;
        auto& settings = MakeSettings();
        Step();
        EXPECT_EQ(settings.GDPRButton->gameObject().ActiveSelf(), asked);
        world.Destroy(settings.Object());
        Step();
    }
}

// The limit of 10 is counted in UTF-16 units, not in bytes or characters. Both buttons have to
// follow the same verdict as the warning, including the one not offered at the moment.
TEST_F(Popups, NameValidationCountsSixteenBitUnits) {
    struct Case {
        const char* name;
        const char* text;
        const char* warning;
        bool accepted;
    };
    // The accented letters take two bytes but one unit each, so ten of them pass at 20 bytes. An
    // emoji takes two units: five make 10 and pass, six make 12 and are refused although they are
    // only six characters. Spaces count like letters, so a name of three spaces is accepted.
    const Case cases[] = {{"Empty", "", "Your name can not be empty", false},
                          {"One", "a", "", true},
                          {"Ten", "abcdefghij", "", true},
                          {"Eleven", "abcdefghijk", "Name must be <= 10 characters", false},
                          {"SpacesOnly", "   ", "", true},
                          {"TenAccented", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "", true},
                          {"FiveEmojiAreTenUnits", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "", true},
                          {"SixEmojiAreTwelve", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                           "Name must be <= 10 characters", false}};
    LoadStart();
    GameState();
    auto& popup = MakeProfile();
    Step();
    // With no name stored the field starts empty, and the popup has to refuse that before anything
    // is typed.
    EXPECT_EQ(popup.warningText->text, "Your name can not be empty");
    EXPECT_FALSE(popup.confirmButton->interactable);
    for (const auto& c : cases) {
        Type(popup, "seed");   // a change event for every case
        Type(popup, c.text);
        EXPECT_EQ(popup.warningText->text, c.warning) << c.name;
        EXPECT_EQ(popup.confirmButton->interactable, c.accepted) << c.name;
        EXPECT_EQ(popup.watchAdToChangeNameButton->interactable, c.accepted) << c.name;
    }
}

// Without the ChangedName key the confirm button is offered and no advert is asked for. Pressing
// it stores the name, sets the key and updates the label at once; the panels change a little
// later.
TEST_F(Popups, TheFirstNameIsFreeAndLeadsOnToMatchmaking) {
    LoadStart();
    GameState();
    auto& popup = MakeProfile();
    popup.IsGoingToPVP = true;
    Step();
    Type(popup, "abcdefghijk");
    EXPECT_FALSE(popup.confirmButton->Press());   // refused while too long
    Type(popup, "abcdefghij");
    ASSERT_TRUE(popup.confirmButton->Press());
    EXPECT_EQ(GameController::Instance->CurrentName, "abcdefghij");
    EXPECT_EQ(Prefs().GetString("CurrentName"), "abcdefghij");
    EXPECT_TRUE(Prefs().HasKey("ChangedName"));
    EXPECT_EQ(popup.currentNameText->text, "abcdefghij");
    // The flag is used up by the confirmation, so a later rename does not lead to matchmaking
    // again.
    EXPECT_FALSE(popup.IsGoingToPVP);
    // Time for the popup to finish closing; the matchmaking panel is checked after that.
    StepSeconds(0.5f);
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_TRUE(popup.FindMatchPanel->ActiveSelf());
    EXPECT_EQ(EventCount("Watch_ad_to_change_name"), 0);
}

// Closing throws away the typed name but leaves the flag set, so the player who opens the popup
// again still goes on to the arena.
TEST_F(Popups, ClosingWithoutANameKeepsTheWayToMatchmaking) {
    LoadStart();
    GameState();
    auto& popup = MakeProfile();
    popup.IsGoingToPVP = true;
    Step();
    Type(popup, "Bo");
    ASSERT_TRUE(popup.closeButton->Press());
    StepSeconds(0.5f);
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_FALSE(Prefs().HasKey("CurrentName"));
    EXPECT_TRUE(popup.IsGoingToPVP);
    // Hidden: its buttons no longer answer.
    popup.confirmButton->onClick.Invoke();
    EXPECT_FALSE(Prefs().HasKey("ChangedName"));
}

struct RenameCase : testsupport::NamedCase {
    // With Hang no advert ever becomes ready, so the show outcome of that case never comes into
    // play.
    eng::AdLoadOutcome load;
    eng::AdShowOutcome show;
    bool renamed;
};
class Rename : public Popups, public testing::WithParamInterface<RenameCase> {};

// Once a name has been changed, the popup offers the advert button in place of the confirm button.
// The new name is applied after the advert has been watched to its end, not at the press.
TEST_P(Rename, ALaterNameCostsACompletedAdvert) {
    const auto& c = GetParam();
    // The outcomes are scripted for all reward units before LoadStart, so they are in place when
    // the services begin to load adverts.
    for (const char* unit : servicestest::kRewardUnits) ScriptUnit(unit, c.load, c.show);
    Prefs().SetInt("ChangedName", 1);
    Prefs().SetString("CurrentName", "Old");
    LoadStart();
    GameState();
    StepSeconds(1.f);   // adverts load
    auto& popup = MakeProfile();
    Step();
    EXPECT_FALSE(popup.confirmButton->gameObject().ActiveSelf());
    EXPECT_TRUE(popup.watchAdToChangeNameButton->gameObject().ActiveSelf());
    EXPECT_EQ(popup.inputField->GetText(), "Old");
    Type(popup, "New");
    ASSERT_TRUE(popup.watchAdToChangeNameButton->Press());
    EXPECT_EQ(EventCount("Watch_ad_to_change_name"), 1);   // at the press, advert or not
    EXPECT_EQ(GameController::Instance->CurrentName, "Old");
    // Enough time for the advert to run its course and for the popup to close after it.
    StepSeconds(2.5f);
    const std::string expected = c.renamed ? "New" : "Old";
    EXPECT_EQ(GameController::Instance->CurrentName, expected);
    EXPECT_EQ(Prefs().GetString("CurrentName"), expected);
    if (c.renamed) EXPECT_EQ(eng::Preferences(Prefs().File()).GetString("CurrentName"), "New") << "a name paid for is saved at once";
    EXPECT_EQ(AchievementManager::Instance->GetData("Ads")->currentProgress, c.renamed ? 1 : 0);
    // After a skipped or missing advert the popup stays open with the old name still in force; it
    // closes only when the rename went through.
    EXPECT_EQ(popup.gameObject().ActiveSelf(), !c.renamed);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Rename,
    testing::Values(RenameCase{"Watched", eng::AdLoadOutcome::Fill, eng::AdShowOutcome::Watched, true},
                    RenameCase{"Skipped", eng::AdLoadOutcome::Fill, eng::AdShowOutcome::Skipped, false},
                    RenameCase{"NoAdvert", eng::AdLoadOutcome::Hang, eng::AdShowOutcome::Watched, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace menustest
