#include "game/bosses/BossCaption.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/player/ByName.h"

eng::Ref<eng::Component> BossCaption::FindBoss(std::string_view type) const {
    eng::Component* boss = obj ? ByName::Find(*obj, type) : nullptr;
    return boss ? boss->Self() : eng::Ref<eng::Component>();
}

void BossCaption::OnStart() { FetchBoss(); }

void BossCaption::OnUpdate() {
    if (caption) caption->text = std::string(Text());
    AfterWrite();
}
