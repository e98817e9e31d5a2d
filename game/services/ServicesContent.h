#pragma once

namespace game {

// Makes sure the services settings (content/config/services.json and remote_config.json) are read once
// before the first services object uses them. Tests that set the settings themselves skip the files.
class ServicesContent {
public:
    static void EnsureLoaded();
};

} // namespace game
