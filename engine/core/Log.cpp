#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink = &Log::WriteToStderr;
    return sink;
}
}  // namespace

void Log::Info(std::string_view message, const ObjectBase* context) { Write(LogLevel::Info, message, context); }
void Log::Error(std::string_view message, const ObjectBase* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const ObjectBase* context) {
    WriteLine(LogLine{level, std::string(message), context ? context->DescribeForLog() : std::string()});
}

void Log::WriteLine(const LogLine& line) {
    if (auto& sink = CurrentSink()) sink(line);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::WriteToStderr(const LogLine& line) {
    const char* level = line.level == LogLevel::Error ? "error" : "info";
    if (line.context.empty())
        std::fprintf(stderr, "[%s] %s\n", level, line.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", level, line.message.c_str(), line.context.c_str());
}

LogCapture::LogCapture() {
    _previous = Log::SetSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : _lines)
        if (l.level == level) out.push_back(l.message);
    return out;
}

int LogCapture::Count(std::string_view message) const {
    int n = 0;
    for (const auto& l : _lines) n += l.message == message ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : _lines)
        if (l.message.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
