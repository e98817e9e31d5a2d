#include "engine/io/AtomicFile.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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

// Unique across threads (counter) and processes (pid); O_EXCL catches anything left by a crash.
std::filesystem::path TempSibling(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                       std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Moves from to to unless to exists. Falls back to check-then-rename where the file system cannot
// refuse atomically; the game is the only writer of its data folder, so the window is harmless there.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    std::error_code error;
    if (std::filesystem::symlink_status(to, error).type() != std::filesystem::file_type::not_found) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}
} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    if (!path.has_filename()) {
        Log::Error("AtomicFile: no file name in '", path.string(), "'");
        return false;
    }
    const std::filesystem::path temp = TempSibling(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Log::Error("AtomicFile: cannot create ", temp.string(), ": ", ErrorText(errno));
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(fd, bytes)) step = "write";
    else if (!FsyncRetrying(fd)) step = "sync";
    int error = step ? errno : 0;
    // close can report a delayed write error (NFS and friends), so it counts too.
    if (::close(fd) != 0 && !step) {
        step = "close";
        error = errno;
    }
    if (!step && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename";
        error = errno;
    }
    if (step) {
        ::unlink(temp.c_str());
        Log::Error("AtomicFile: cannot save ", path.string(), " (", step, " failed: ", ErrorText(error),
                   "); the previous file is unchanged");
        return false;
    }
    // The rename is only durable once the folder entry is on disk.
    int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool folderSynced = folder >= 0 && (FsyncRetrying(folder) || errno == EINVAL);   // EINVAL: not supported
    int folderError = errno;
    if (folder >= 0) ::close(folder);
    if (!folderSynced) {
        Log::Error("AtomicFile: saved ", path.string(), " but could not sync its folder (", ErrorText(folderError),
                   "); it may not survive a power cut");
        return false;
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, ReadStatus* status) {
    auto report = [&](ReadStatus s) {
        if (status) *status = s;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report(errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            report(ReadStatus::Unreadable);
            return std::nullopt;
        }
        bytes.append(buffer, size_t(got));
    }
    ::close(fd);
    report(ReadStatus::Ok);
    return bytes;
}

bool AtomicFile::KeepAside(const std::filesystem::path& path) {
    for (int index = 0; index < kMaxKeptAside; ++index) {
        std::filesystem::path kept = path;
        kept += index == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(index);
        int error = RenameNoReplace(path, kept);
        if (error == EEXIST || error == ENOTEMPTY) continue;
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

} // namespace eng
