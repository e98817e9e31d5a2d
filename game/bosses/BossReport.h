#pragma once
// What the bosses tell the rest of the game: the achievement store and the level controllers they name.
#include <string_view>

#include "engine/core/Handle.h"
#include "game/core/AchievementType.h"

namespace eng {
class GameObject;
}

// One step of the achievement, when the store is there.
void ReportProgress(AchievementType type);

// Calls the no-argument method of the component of that registered type on the object. A reference the
// level left empty is quiet; an object without that component is logged with the caller's path.
void CallByName(const eng::ObjectRef& target, std::string_view type, std::string_view method, const eng::GameObject& caller);
