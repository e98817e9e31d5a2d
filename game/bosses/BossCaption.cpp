#include "game/bosses/BossCaption.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/core/ByName.h"

eng::Ref<eng::Component> BossCaption::FindBoss(std::string_view type) const {
    eng::Component* boss = obj ? eng::ByName::Find(*obj, eng::TypeName{type}) : nullptr;
    return boss ? boss->Self() : eng::Ref<eng::Component>();
}

void BossCaption::OnStart() { FetchBoss(); }

void BossCaption::OnUpdate() {
    if (caption) caption->text = std::string(Text());
    AfterWrite();
}
