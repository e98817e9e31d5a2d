#include "game/bosses/BossReport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AchievementManager.h"
#include "engine/core/ByName.h"

void ReportProgress(AchievementType type) {
    if (AchievementManager::Instance) AchievementManager::Instance->AddProgress(type, 1);
}

void CallByName(const eng::ObjectRef& target, std::string_view type, std::string_view method, const eng::GameObject& caller) {
    if (!target) return;
    if (eng::Component* c = eng::ByName::Find(*target, eng::TypeName{type})) {
        eng::ByName::Call(*c, eng::MethodName<>{method});
        return;
    }
    eng::Log::Warning(caller.Path(), ": ", target->Path(), " holds no ", type, ", ", method, " is not called");
}
