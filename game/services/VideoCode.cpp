/*
 * Polls two keys on each update and writes fixed active states and colours to the objects wired in
 * through the registered fields. O is tested before P, so P wins in a frame where both are down.
 */
#include "game/services/VideoCode.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"

namespace game {

void VideoCode::OnUpdate() {
    const auto& input = world().GetModule<eng::Input>();
    auto apply = [this](bool active, eng::Color imageColor) {
        for (const auto& o : uiObjects)
            if (eng::GameObject* object = o.Get()) object->SetActive(active);
        for (const auto& image : images)
            if (image) image->color = imageColor;
    };
    if (input.GetKey("O")) apply(false, {1.f, 1.f, 1.f, 0.f});
    if (input.GetKey("P")) {
        // The order matters: settingImage may also be in images, and painting it last leaves it
        // white.
        apply(true, eng::Color::Black());
        if (settingImage) settingImage->color = eng::Color::White();
    }
}

void VideoCode::Register(eng::TypeRegistry& registry) {
    registry.Add<VideoCode>("VideoCode")
        .Field("uiObjects", &VideoCode::uiObjects)
        .Field("images", &VideoCode::images)
        .Field("settingImage", &VideoCode::settingImage);
}

} // namespace game
