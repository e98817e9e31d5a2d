#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/core/AchievementType.h"

class EndGameCamera;
class EndGameUI;
class MissionUI;
class ProgressNoticeText;
namespace eng {
class World;
}

// The steps of a level's start and end that every mission controller shares, named so that each
// controller reads as its level's own sequence. Level 0 is the tutorial.
class MissionFlow {
public:
    static constexpr int kLastLevel = 21;
    static constexpr int kReplayReward = 500;   // coins of every replay
    static constexpr float kPanelSeconds = 0.3f;
    static constexpr float kWinPanelDelay = 2.5f;   // s of game time from the target to the win (or unlock) panel

    // "Defeat all enemies that you can see <color=#DB5741>3/8</color>"
    [[nodiscard]] static std::string Banner(std::string_view sentence, int progress, int target);
    // A survival timer's banner: "... <color=#DB5741>07/90</color>", whole seconds survived in at least
    // two digits over the target as short as it writes ("90", "62.5").
    [[nodiscard]] static std::string SurvivalBanner(std::string_view sentence, float survived, float target);
    // "Done Level N", or "Done Tutorial" for level 0: the level has been won before.
    [[nodiscard]] static std::string DoneKey(int level);
    [[nodiscard]] static bool IsDone(int level);

    // The profile's level being played follows the scene, also when the level was started without the
    // level list (the command line, a test), so the panels and the analytics name the right level.
    static void EnterLevel(int level);

    // False once the level is lost: a target reached after the loss starts no end at all.
    [[nodiscard]] static bool CanWin(const EndGameUI* loseWatch);

    // A level's start: the coin counter hides, and the banner comes with the briefing's start button.
    static void StartLevel(int level, eng::SubscriptionSet& subscriptions, MissionUI* briefing, std::function<void()> showNotice);

    // The target reached: the banner leaves, the lose watch stops and the end camera turns to the winner.
    static void ReachTarget(ProgressNoticeText* banner, EndGameUI* loseWatch, EndGameCamera* camera);

    // A button's click calls a method of its panel while the panel lives.
    template <class T> static void OnClick(eng::Button* button, const T& owner, void (T::*method)()) {
        if (!button) return;
        eng::Ref<T> self = owner.template Self<T>();
        button->onClick.AddListener([self, method] {
            if (T* o = self.Get()) (o->*method)();
        });
    }

    // The end of a level takes the joystick and the touch look away from the player.
    static void StopPlayerInput(eng::World& world);

    static void ScalePanelIn(eng::ObjectRef panel);
    static void ScalePanelOut(eng::ObjectRef panel);

    // Shows the coin counter, writes the win's progress keys and pays. The keys go first so that the
    // coin change saves them with the coins; a win that pays nothing saves them itself.
    static void RecordWin(int level, int coins);
    // The win panel opens and the win is recorded as one save: the panel's opening counts the first win
    // of the level (an achievement), the record writes the keys and pays.
    static void OpenWinPanel(eng::ObjectRef winPanel, int level, int coins);
    // The interstitial of every level end, and its analytics event whether or not an advert shows.
    static void RequestInterstitial();

    // The first win of an equipment: "Unlocked " + name and one progress step of each achievement, in
    // order. False, writing nothing, when it was unlocked before.
    static bool UnlockEquipment(const std::string& equipmentName, std::initializer_list<AchievementType> achievements);

    // A boss beaten with nothing in the three loadout slots; a slot never stored reads as empty.
    [[nodiscard]] static bool LoadoutEmpty();
    // Counts a boss beaten with that empty loadout, every time.
    static void ReportUnarmedBossWin();
};
