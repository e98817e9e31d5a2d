/*
 * Reads, saves and sets aside whole files through POSIX calls. Write and KeepAsideBytes share one
 * path: WriteTemp fills and syncs a hidden temp in the target's folder, a rename gives it its
 * final name, and SyncFolderOf makes that rename durable. KeepAside moves an existing file
 * instead, with the same numbered .corrupt names and the same rename that refuses to replace.
 * Temps left by a killed process are recognised by their name alone, so TempSibling and TempOwner
 * must agree on the pattern.
 */
#include "engine/io/AtomicFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {
std::string ErrorText(int error) { return std::strerror(error); }

// Retries short writes and EINTR; false with errno set on a real failure.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 4 of 10 bytes were accepted, the next round writes the remaining 6.
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

bool FsyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

// No lock guards the observer, so set it while no other thread is writing.
AtomicFile::WriteObserver& Observer() {
    static AtomicFile::WriteObserver observer;
    return observer;
}

void Observe(const std::filesystem::path& target, bool renamed) {
    if (const auto& observer = Observer()) observer(target, renamed);
}

// Changing this mark leaves temps from earlier runs unrecognised by RemoveStaleTemps.
constexpr std::string_view kTempMark = ".tmp.";

// Unique across threads (counter) and processes (pid); O_EXCL catches anything left by a crash.
// RemoveStaleTemps reads the same pattern back.
std::filesystem::path TempSibling(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + std::string(kTempMark) + std::to_string(::getpid()) + "." +
                       std::to_string(counter.fetch_add(1));
    // The temp sits in the target's own folder because rename cannot move a file across file
    // systems.
    return path.parent_path() / name;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's pid of a temp name ".NAME.tmp.PID.N"; 0 when the name is not one of ours.
pid_t TempOwner(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return 0;
    // The last mark counts, since the target's own name may contain ".tmp." as well. In
    // ".save.json.tmp.4321.7" the rest is "4321.7" and the owner 4321. A mark at 0 means there is
    // no NAME part.
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    std::string_view rest = name.substr(mark + kTempMark.size());
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !AllDigits(rest.substr(0, dot)) || !AllDigits(rest.substr(dot + 1))) return 0;
    std::string_view pid = rest.substr(0, dot);
    // Nine digits at most keep the value within a 32-bit pid_t and stol from throwing.
    if (pid.size() > 9) return 0;
    return pid_t(std::stol(std::string(pid)));
}

// Creates, fills and syncs a fresh temp beside path; its name, or empty (logged) on failure.
std::filesystem::path WriteTemp(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = TempSibling(path);
    // The rename carries this new file over the target, so the mode given here, less the umask,
    // becomes the target's mode.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Log::Error("AtomicFile: cannot create ", temp.string(), ": ", ErrorText(errno));
        return {};
    }
    // Names the first step that failed and doubles as the failure flag; later failures do not
    // replace it.
    const char* step = nullptr;
    if (!WriteAll(fd, bytes)) step = "write";
    else if (!FsyncRetrying(fd)) step = "sync";
    // Copied now because close and unlink below may overwrite errno.
    int error = step ? errno : 0;
    // close can report a delayed write error (NFS and friends), so it counts too.
    if (::close(fd) != 0 && !step) {
        step = "close";
        error = errno;
    }
    if (step) {
        ::unlink(temp.c_str());
        Log::Error("AtomicFile: cannot save ", path.string(), " (", step, " failed: ", ErrorText(error),
                   "); the previous file is unchanged");
        return {};
    }
    return temp;
}

// A bare file name has an empty parent path, which open would reject, so it maps to the working
// folder.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Moves from to to unless to exists. Falls back to check-then-rename where the file system cannot
// refuse atomically; the game is the only writer of its data folder, so the window is harmless there.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL comes from a file system without the no-replace flag, ENOSYS from a kernel without
    // the call. Other errors, EEXIST among them, are final answers and go back to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. Only a
    // definite "not found" lets the plain rename run, as that would replace an existing file.
    if (std::filesystem::symlink_status(to, error).type() != std::filesystem::file_type::not_found) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The rename is only durable once the folder entry is on disk.
bool SyncFolderOf(const std::filesystem::path& path) {
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool folderSynced = folder >= 0 && (FsyncRetrying(folder) || errno == EINVAL);   // EINVAL: not supported
    // Saved before close can change it; it is used only when the open or the sync failed.
    int folderError = errno;
    if (folder >= 0) ::close(folder);
    if (!folderSynced) {
        Log::Error("AtomicFile: saved ", path.string(), " but could not sync its folder (", ErrorText(folderError),
                   "); it may not survive a power cut");
        return false;
    }
    return true;
}

std::filesystem::path KeptName(const std::filesystem::path& path, int index) {
    std::filesystem::path kept = path;
    // Appended to the full name, extension included: save.json gives save.json.corrupt for index 0
    // and save.json.corrupt.3 for index 3.
    kept += index == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(index);
    return kept;
}
} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    if (!path.has_filename()) {
        Log::Error("AtomicFile: no file name in '", path.string(), "'");
        return false;
    }
    const std::filesystem::path temp = WriteTemp(path, bytes);
    if (temp.empty()) return false;
    // A crash here leaves the old target untouched and a complete temp beside it, which a later
    // RemoveStaleTemps can collect.
    Observe(path, false);
    // The temp is already synced, so the name cannot come to point at data that has not reached
    // the disk. Renaming before the sync would lose that guarantee.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Log::Error("AtomicFile: cannot save ", path.string(), " (rename failed: ", ErrorText(error),
                   "); the previous file is unchanged");
        return false;
    }
    Observe(path, true);
    // The new bytes are already in place here, so false from this step means the folder sync
    // failed, not that the old content remains.
    return SyncFolderOf(path);
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, ReadStatus* status, size_t maxBytes) {
    auto report = [&](ReadStatus s) {
        if (status) *status = s;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report(errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable);
        return std::nullopt;
    }
    std::string bytes;
    struct stat info {};
    // The reported size only allows an early refusal and a single allocation. It may be 0 for
    // files that do have content, as under /proc, so the loop below checks the limit again.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        if (uint64_t(info.st_size) > maxBytes) {
            ::close(fd);
            report(ReadStatus::TooLarge);
            return std::nullopt;
        }
        bytes.reserve(size_t(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // An empty file arrives here at once and yields an empty string with Ok, which callers can
        // tell from nullopt.
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            report(ReadStatus::Unreadable);
            return std::nullopt;
        }
        // Checked before appending, so bytes stays within maxBytes. With a limit of 100000, a
        // first read of 65536 fits and a second of 40000 would make 105536, giving TooLarge.
        if (bytes.size() + size_t(got) > maxBytes) {   // grew while read, or a file without a size
            ::close(fd);
            report(ReadStatus::TooLarge);
            return std::nullopt;
        }
        bytes.append(buffer, size_t(got));
    }
    ::close(fd);
    report(ReadStatus::Ok);
    return bytes;
}

bool AtomicFile::KeepAside(const std::filesystem::path& path) {
    // Tries names in order until one is free: with .corrupt and .corrupt.1 present, index 2 is
    // used. The rename itself tests the name, so no separate existence check is needed first.
    for (int index = 0; index < kMaxKeptAside; ++index) {
        const std::filesystem::path kept = KeptName(path, index);
        int error = RenameNoReplace(path, kept);
        if (error == EEXIST || error == ENOTEMPTY) continue;
        // Errors other than a taken name would recur with the next index, so the search stops. A
        // missing source ends here too.
        if (error != 0) {
            Log::Error("AtomicFile: cannot move ", path.string(), " aside to ", kept.string(), ": ",
                       ErrorText(error));
            return false;
        }
        Log::Warning("AtomicFile: kept bad file ", path.string(), " as ", kept.string());
        return true;
    }
    Log::Error("AtomicFile: cannot move ", path.string(), " aside: ", kMaxKeptAside,
               " kept-aside copies already exist; remove old .corrupt files");
    return false;
}

bool AtomicFile::KeepAsideBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Written once, before the search; each attempt below only renames the same temp. Every exit
    // without a kept copy has to unlink it.
    const std::filesystem::path temp = WriteTemp(path, bytes);
    if (temp.empty()) return false;
    for (int index = 0; index < kMaxKeptAside; ++index) {
        const std::filesystem::path kept = KeptName(path, index);
        int error = RenameNoReplace(temp, kept);
        if (error == EEXIST || error == ENOTEMPTY) continue;
        if (error != 0) {
            ::unlink(temp.c_str());
            Log::Error("AtomicFile: cannot keep the unusable part of ", path.string(), " as ", kept.string(), ": ",
                       ErrorText(error));
            return false;
        }
        Log::Warning("AtomicFile: kept the unusable part of ", path.string(), " as ", kept.string());
        // The copy already has its final name, so a failed folder sync is logged but the bytes
        // still count as kept.
        SyncFolderOf(kept);
        return true;
    }
    ::unlink(temp.c_str());
    Log::Error("AtomicFile: cannot keep the unusable part of ", path.string(), ": ", kMaxKeptAside,
               " kept-aside copies already exist; remove old .corrupt files");
    return false;
}

int AtomicFile::RemoveStaleTemps(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened sets error and gives the end iterator, so the loop is skipped
    // and the result is 0.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = TempOwner(name);
        // Our own temps may belong to a save running on another thread. Zero has to be filtered
        // before kill, where it would mean the whole process group.
        if (owner <= 0 || owner == ::getpid()) continue;
        // A writer that still runs (or that we may not signal) keeps its temp; only the dead leave litter.
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        // Counts only files this call deleted; one that is already gone makes remove return false.
        if (std::filesystem::remove(it->path(), ignored)) ++removed;
    }
    if (removed > 0) Log::Info("AtomicFile: removed ", removed, " unfinished save(s) left in ", folder.string());
    return removed;
}

void AtomicFile::SetWriteObserver(WriteObserver observer) { Observer() = std::move(observer); }

} // namespace eng
