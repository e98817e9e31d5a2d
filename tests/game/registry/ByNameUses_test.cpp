// Every name the game calls by name, held against the registered types: a class registered under a
// declared name must offer each operation called on it, with the parameters the callers pass, and is
// then called typed instead.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/ByNameUses.h"
#include "support/GameTypesOnce.h"

namespace {

TEST(ByNameUses, EveryRegisteredTypeOffersWhatIsCalledOnItByName) {
    testsupport::RegisterGameTypesOnce();
    // Every class the game calls is built and called typed, so the list is empty today; a call added
    // by name later is held to the same rules.
    const std::vector<eng::NamedUse> uses = game::ByNameUses();
    for (const std::string& line : game::MissingByNameOperations(uses)) ADD_FAILURE() << line;

    // The rest wait for their classes; once one is registered its calls belong typed.
    std::set<std::string> waiting, built;
    for (const eng::NamedUse& use : uses)
        (eng::TypeRegistry::Global().Find(use.type) ? built : waiting).insert(std::string(use.type));
    std::cout << "called by name, class not in the game:";
    for (const std::string& type : waiting) std::cout << ' ' << type;
    std::cout << '\n';
    for (const std::string& type : built) ADD_FAILURE() << type << " is in the game now: call it typed";
}

// The check itself: a type registered under a declared name without one of its declared operations, or
// with other parameters, is named; once it registers them all, nothing is.
class StandIn final : public eng::Component {
public:
    void TakeDamage(float) {}
    void StunByPedo(int) {}
    bool isHiding = false;
};

TEST(ByNameUses, NamesATypeThatLacksADeclaredOperation) {
    constexpr eng::TypeName kStandIn{"ByNameUsesStandIn"};
    constexpr eng::MethodName<int> kTakeDamage{"TakeDamage"};
    constexpr eng::MethodName<float> kStunByPedo{"StunByPedo"};
    constexpr eng::MethodName<> kDestroyTree{"DestroyTree"};
    constexpr eng::FieldName<bool> kIsHiding{"isHiding"};
    const eng::NamedUse uses[] = {eng::Use(kStandIn, kTakeDamage), eng::Use(kStandIn, kStunByPedo),
                                  eng::Use(kStandIn, kDestroyTree), eng::Use(kStandIn, kIsHiding)};
    EXPECT_TRUE(game::MissingByNameOperations(uses).empty()) << "not registered: nothing to hold it against";

    eng::TypeRegistry::Global()
        .Add<StandIn>(std::string(kStandIn.name))
        .Method("TakeDamage", &StandIn::TakeDamage)
        .Method("StunByPedo", &StandIn::StunByPedo);
    EXPECT_EQ(game::MissingByNameOperations(uses),
              (std::vector<std::string>{"ByNameUsesStandIn has no method TakeDamage(int) (its parameters differ)",
                                        "ByNameUsesStandIn has no method StunByPedo(float) (its parameters differ)",
                                        "ByNameUsesStandIn has no method DestroyTree()",
                                        "ByNameUsesStandIn has no bool field isHiding"}));
}

} // namespace
