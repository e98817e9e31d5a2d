#include "game/services/ServicesContent.h"

#include "engine/content/Content.h"
#include "engine/services/ServicesConfig.h"

namespace game {

void ServicesContent::EnsureLoaded() {
    if (eng::ServicesConfig::Loaded()) return;
    eng::ServicesConfig::Load(eng::Content::Root() / "config");
}

} // namespace game
