#pragma once
#include <filesystem>
#include <string_view>

namespace eng {

// Where the game keeps what it writes: preferences, analytics, logs.
// Order: --data-dir, else WHEELHERO_DATA_DIR, else $XDG_DATA_HOME/wheelhero, else $HOME/.local/share/wheelhero.
// One folder per process; the app sets it at start, tests point it at a temp folder.
class DataFolder {
public:
    // Pure lookup, creates nothing. Empty variables count as unset; a relative XDG_DATA_HOME is ignored
    // as the XDG rules ask. Empty when nothing applies (no HOME either).
    [[nodiscard]] static std::filesystem::path Resolve(const std::filesystem::path& overrideFolder = {});

    // Creates the folder if needed and makes it current; on failure logs and keeps the previous one.
    static bool Set(const std::filesystem::path& folder);

    // The current folder, resolved and created on first use if Set was never called; empty if that failed.
    [[nodiscard]] static std::filesystem::path Path();

    // A plain file name inside the folder. Names that could climb out of it ('/', '\\', "..") or are
    // empty are refused with an error and give an empty path.
    [[nodiscard]] static std::filesystem::path File(std::string_view name);
};

} // namespace eng
