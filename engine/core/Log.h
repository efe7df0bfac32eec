#pragma once
// The engine log: information and error lines, each with an optional context object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ObjectBase;

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string message;
    std::string context;  // name of the context object, empty when none
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view message, const ObjectBase* context = nullptr);
    static void Error(std::string_view message, const ObjectBase* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const ObjectBase* context = nullptr);
    static void WriteLine(const LogLine& line);

    // Replaces the sink (stderr by default); returns the previous one.
    static Sink SetSink(Sink sink);
    static void WriteToStderr(const LogLine& line);
};

// Collects every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    std::vector<std::string> Messages(LogLevel level) const;
    int Count(std::string_view message) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    Log::Sink _previous;
};

}  // namespace engine
