/*
 * Sends each log line to the live captures first, then to stderr and an optional file if its level
 * is high enough. The settings, the file and the list of captures sit in one shared state behind
 * one mutex, while each capture guards its own lines with a second mutex. A capture joins the list
 * when constructed and leaves it when destroyed.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    bool quiet = false;
    std::ofstream file;
    std::vector<LogCapture*> captures;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

// Locks are taken in the order shared state, then capture; code that holds a capture's mutex must
// not log, or it would deadlock. Captures are served before the level test, so a debug line
// reaches them even when the minimum is Info.
void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (LogCapture* c : s.captures) {
        std::lock_guard inner(c->mutex);
        c->lines.push_back({level, std::string(message)});
    }
    if (level < s.minimum) return;
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    if (!s.quiet) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    if (s.file.is_open()) {
        s.file << '[' << LevelName(level) << "] " << message << '\n';
        s.file.flush();
    }
}

void Log::SetMinimumLevel(LogLevel level) { std::lock_guard lock(State().mutex); State().minimum = level; }
void Log::SetQuiet(bool quiet) { std::lock_guard lock(State().mutex); State().quiet = quiet; }

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the previous file is closed first.
    s.file.close();
    s.file.open(path, std::ios::out | std::ios::app);
    return s.file.is_open();
}

void Log::CloseFile() { std::lock_guard lock(State().mutex); State().file.close(); }

LogCapture::LogCapture() { std::lock_guard lock(State().mutex); State().captures.push_back(this); }
LogCapture::~LogCapture() {
    // Holding the shared mutex here keeps Write from pushing into a capture that is being
    // destroyed.
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}
std::vector<LogCapture::Line> LogCapture::Lines() const { std::lock_guard lock(mutex); return lines; }
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const Line& l) { return l.text.find(fragment) != std::string::npos; }));
}
bool LogCapture::HasErrors() const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.level == LogLevel::Error; });
}
void LogCapture::Clear() { std::lock_guard lock(mutex); lines.clear(); }

} // namespace eng
