#include "game/services/ServicesContent.h"

#include "engine/content/Content.h"
#include "engine/services/ServicesConfig.h"

namespace game {

void ServicesContent::EnsureLoaded() {
    // Without content there is no config folder to read (a bare "config" would be the working
    // folder's); marking the defaults as loaded would keep them from the content that loads later.
    if (eng::ServicesConfig::Loaded() || !eng::Content::Loaded()) return;
    eng::ServicesConfig::Load(eng::Content::Root() / "config");
}

} // namespace game
