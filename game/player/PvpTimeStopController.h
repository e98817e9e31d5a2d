#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
}

// The game-wide time stop: only its two events. The clock skill raises them; the player, the bots and
// everything that freezes listen.
class PvpTimeStopController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Event<eng::ObjectRef> OnTimeStopStart;   // the caster's object
    static eng::Event<> OnTimeStopEnd;
};
