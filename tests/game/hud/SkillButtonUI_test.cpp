// Which equipment buttons show, and in which order, from the tutorial set, the loadout and a grant.
#include <string>
#include <vector>

#include "HudFixture.h"
#include "game/missions/SkillButtonUI.h"
#include "support/NamedCase.h"

namespace hudtest {
namespace {

struct ButtonCase : testsupport::NamedCase {
    bool tutorial;
    bool sameLocked;
    std::vector<std::string> slots;   // EQUIP_SLOT_0..2; "" leaves a slot unset
    std::string granted;              // given inside the level; "" for none
    std::vector<std::string> shown;   // visible buttons in sibling order
};


class SkillButtons : public HudTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SkillButtons, ShowsTheListedButtonsFirstInOrder) {
    const ButtonCase& c = GetParam();
    auto& prefs = eng::Preferences::Shared();
    for (size_t i = 0; i < c.slots.size(); ++i)
        if (!c.slots[i].empty()) prefs.SetString("EQUIP_SLOT_" + std::to_string(i), c.slots[i]);

    auto& panel = Make("SkillButtons");
    auto& o = Make("SkillButtonUI");
    // Inactive while the fields and the button list are filled in, so the component does not run
    // on half-set data.
    o.SetActive(false);
    auto ui = o.AddComponent<SkillButtonUI>();
    ui->Tutorial = c.tutorial;
    ui->samelockedEquipment = c.sameLocked;
    for (const char* piece : {"Baseball bat", "Pistol", "Jetpack", "Bomb", "Minigun", "Chainsaw", "Bomb remote control",
                              "Bladed Hat", "Clock"})
        ui->SkillButtonList.push_back(&Make(piece, &panel));
    o.SetActive(true);
    Step();
    // Granted after a frame, so it has to rearrange a row already built from the loadout.
    if (!c.granted.empty()) ui->UnlockNewEquipmentInGame(c.granted);

    std::vector<std::string> shown;
    // Once a hidden child is met, no visible one may follow: the shown buttons must be the first
    // siblings, not just the right set.
    bool hiddenSeen = false;
    for (eng::Transform* child : panel.transform().Children()) {
        if (child->gameObject().ActiveSelf()) {
            EXPECT_FALSE(hiddenSeen) << child->gameObject().Name() << " sits behind a hidden button";
            shown.push_back(child->gameObject().Name());
        } else {
            hiddenSeen = true;
        }
    }
    EXPECT_EQ(shown, c.shown);
    // The component's own list must agree with the panel in content and order.
    EXPECT_EQ(ui->unlockedEquipmentList, c.shown);
}

// The row holds three. A grant goes to the front and pushes the last piece out: Jetpack onto
// Pistol, Clock, Bomb leaves Jetpack, Pistol, Clock. If the loadout already has it, it moves to
// the front and nothing is lost. A repeated piece takes one place, and with samelockedEquipment
// set the loadout is left out, so only the grant shows.
INSTANTIATE_TEST_SUITE_P(Loadouts, SkillButtons, ::testing::Values(
    ButtonCase{"TutorialIgnoresTheLoadout", true, false, {"Pistol", "Clock", ""}, "", {"Minigun", "Bomb", "Jetpack"}},
    ButtonCase{"LoadoutInSlotOrder", false, false, {"Clock", "Pistol", "Bomb"}, "", {"Clock", "Pistol", "Bomb"}},
    ButtonCase{"SameEquipmentTwiceShowsOnce", false, false, {"Pistol", "Pistol", "Clock"}, "", {"Pistol", "Clock"}},
    ButtonCase{"EmptySlotsSkipped", false, false, {"", "Bomb", ""}, "", {"Bomb"}},
    ButtonCase{"NothingEquipped", false, false, {}, "", {}},
    ButtonCase{"GrantFirstThenTwoOfTheLoadout", false, false, {"Pistol", "Clock", "Bomb"}, "Jetpack", {"Jetpack", "Pistol", "Clock"}},
    ButtonCase{"GrantAlreadyInTheLoadout", false, false, {"Pistol", "Jetpack", "Clock"}, "Jetpack", {"Jetpack", "Pistol", "Clock"}},
    ButtonCase{"OnlyTheGrant", false, true, {"Pistol", "Clock", "Bomb"}, "Jetpack", {"Jetpack"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hudtest
