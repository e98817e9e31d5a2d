#pragma once
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

// The one console of the game. The game's console lines are log lines; tests capture them.
class Log {
public:
    template <class... Args> static void Debug(const Args&... args) { Write(LogLevel::Debug, Concat(args...)); }
    template <class... Args> static void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
    template <class... Args> static void Warning(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
    template <class... Args> static void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }

    static void Write(LogLevel level, std::string_view message);
    static void SetMinimumLevel(LogLevel level);   // for stderr and the file; captures see everything
    static bool OpenFile(const std::string& path);  // also writes to this file from now on
    static void CloseFile();
    static void SetQuiet(bool quiet);               // no stderr output (captures and file still get lines)

    template <class... Args> static std::string Concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Records every line logged on any thread while it lives; innermost capture and outer ones all see lines.
class LogCapture {
public:
    struct Line { LogLevel level; std::string text; };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<Line> Lines() const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    [[nodiscard]] bool HasErrors() const;
    void Clear();

private:
    friend class Log;
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

} // namespace eng
