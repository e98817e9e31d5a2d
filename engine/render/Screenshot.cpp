/*
 * Checks a frame read back from the framebuffer, turns it upright in a copy and writes it as a
 * PNG, logging the outcome.
 */
#include "engine/render/Screenshot.h"

#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"

namespace eng {

bool Screenshot::WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    // The product is taken in size_t so large sizes do not overflow int. An exact match keeps the
    // row copies below within both buffers.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("Screenshot ", file.string(), ": no frame of ", width, "x", height, " to write");
        return false;
    }
    // PNG rows run top-down; the framebuffer's bottom-up. Alpha is forced opaque: the window has none.
    const size_t stride = size_t(width) * 4;
    // With height 3, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    std::vector<uint8_t> flipped(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(height - 1 - y) * stride], &rgba[size_t(y) * stride], stride);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // Zero means failure; a missing parent folder is one cause, since it is not created here.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), int(stride))) {
        Log::Error("Screenshot ", file.string(), " could not be written");
        return false;
    }
    Log::Info("Wrote screenshot ", file.string(), " (", width, "x", height, ")");
    return true;
}

} // namespace eng
