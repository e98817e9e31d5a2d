#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Whole-file reads and crash-safe writes: after a crash or power cut the target holds the old
// bytes or the new ones, never a mix.
class AtomicFile {
public:
    enum class ReadStatus { Ok, Missing, Unreadable };

    // Writes a unique temp file beside the target, syncs it, renames it over the target and syncs the
    // folder. On failure: logs, removes the temp, returns false; the old target is left as it was.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);

    // nullopt when the file is missing or cannot be read; status (if given) says which. Logs nothing:
    // a missing file is normal and the caller knows what an unreadable one means.
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& path,
                                                         ReadStatus* status = nullptr);

    // Moves a bad file out of the way as path.corrupt, or path.corrupt.1, .2, ... so that an earlier
    // kept file is never replaced. Logs a warning naming both files; false (and an error) if it cannot.
    static bool KeepAside(const std::filesystem::path& path);

    static constexpr int kMaxKeptAside = 100;   // path.corrupt plus .1 .. .99, then KeepAside gives up
};

} // namespace eng
