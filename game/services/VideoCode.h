#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// The video-capture switch: hold O to clear the interface away for a clean shot, hold P to bring it back.
class VideoCode final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::vector<eng::ObjectRef> uiObjects;           // hidden while O is held, shown while P is
    std::vector<eng::Ref<eng::Image>> images;        // transparent white while O is held, opaque black while P is
    eng::Ref<eng::Image> settingImage;               // opaque white while P is held

private:
    void OnUpdate() override;
};

} // namespace game
