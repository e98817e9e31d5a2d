/*
 * Chooses, creates and remembers the folder the process writes to. Resolve only picks a path; Set
 * makes it absolute, creates it and stores it; Path returns the stored one or runs Set on
 * Resolve's choice; File joins a checked name to it. The stored path is guarded by a mutex and
 * handed out as a copy.
 */
#include "engine/io/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace eng {
namespace {
struct CurrentFolder {
    std::mutex mutex;
    std::filesystem::path path;
};
CurrentFolder& Current() {
    static CurrentFolder current;
    return current;
}

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
} // namespace

std::filesystem::path DataFolder::Resolve(const std::filesystem::path& overrideFolder) {
    if (!overrideFolder.empty()) return overrideFolder;
    if (const char* dir = Variable("WHEELHERO_DATA_DIR")) return dir;
    // A relative value is skipped rather than treated as an error, so the lookup goes on to HOME.
    if (const char* xdg = Variable("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "wheelhero";
    if (const char* home = Variable("HOME")) return std::filesystem::path(home) / ".local" / "share" / "wheelhero";
    return {};
}

bool DataFolder::Set(const std::filesystem::path& folder) {
    if (folder.empty()) {
        Log::Error("DataFolder: no data folder (give --data-dir, WHEELHERO_DATA_DIR or HOME)");
        return false;
    }
    std::error_code error;
    // Absolute so that a later change of working folder does not move the saves.
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // Each step runs only if the one before succeeded, so error keeps the first cause for the log.
    if (!error) std::filesystem::create_directories(absolute, error);
    if (!error && !std::filesystem::is_directory(absolute, error))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        Log::Error("DataFolder: cannot use ", folder.string(), ": ", error.message());
        return false;
    }
    auto& current = Current();
    std::lock_guard lock(current.mutex);
    // Reached only after the folder is known to be usable, which is how a failure keeps the
    // previous one. Normalising is textual: /a/b/../c becomes /a/c without looking at links.
    current.path = absolute.lexically_normal();
    return true;
}

std::filesystem::path DataFolder::Path() {
    {
        auto& current = Current();
        std::lock_guard lock(current.mutex);
        if (!current.path.empty()) return current.path;
    }
    // The lock above is released first because Set takes the same non-recursive mutex. A failure
    // is not remembered, so the next call tries again.
    if (!Set(Resolve())) return {};
    auto& current = Current();
    std::lock_guard lock(current.mutex);
    return current.path;
}

// The ".." test matches anywhere in the name, so "a..b" is refused as well as "..". Only the path
// is built; the file itself is neither created nor checked.
std::filesystem::path DataFolder::File(std::string_view name) {
    // Names may come from content or saves; none of them may reach outside the folder.
    if (name.empty() || name == "." || name.find_first_of("/\\") != std::string_view::npos ||
        name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        Log::Error("DataFolder: refused file name '", name, "' (plain file names only)");
        return {};
    }
    // May create the folder if this is its first use.
    std::filesystem::path folder = Path();
    if (folder.empty()) return {};
    return folder / std::filesystem::path(name);
}

} // namespace eng
