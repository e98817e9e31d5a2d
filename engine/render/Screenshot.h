#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace eng {

// PNG files of rendered frames.
class Screenshot {
public:
    // rgba: width * height * 4 bytes with the bottom row first, as the GL framebuffer reads back.
    // false, logged, for a size that does not match or a file that cannot be written.
    static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);
};

} // namespace eng
