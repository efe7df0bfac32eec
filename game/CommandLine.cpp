#include "game/CommandLine.h"

#include <charconv>

namespace {

constexpr int MaxFrames = 1'000'000;

std::string Problem(const std::string& what) { return "eggmerge: " + what + " (see eggmerge --help)"; }

// Whole numbers from 1 to MaxFrames, nothing else: "10x", "-3" and "1e3" are refused.
std::optional<int> ParseFrames(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > MaxFrames) return std::nullopt;
    return value;
}

}  // namespace

const char* CommandLineUsage() {
    return "Usage: eggmerge [options]\n"
           "  --data-dir DIR       keep saved progress in DIR (default: $XDG_DATA_HOME/eggmerge)\n"
           "  --screenshot FILE    run without a window and write the last frame to FILE as a PNG\n"
           "  --frames N           with --screenshot: frames to run first, 1 to 1000000 (default 1)\n"
           "  --help               show this text\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    CommandLineOptions& o = parsed.options;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const bool takesValue = name == "--data-dir" || name == "--screenshot" || name == "--frames";
        if (name == "--help" || name == "-h") {
            o.help = true;
            continue;
        }
        if (!takesValue) {
            parsed.error = Problem((name.rfind('-', 0) == 0 ? "unknown option \"" : "unexpected argument \"") +
                                   args[i] + "\"");
            return parsed;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                parsed.error = Problem(name + " needs a value");
                return parsed;
            }
            value = args[++i];
        }
        if (value->empty()) {
            parsed.error = Problem(name + " needs a value");
            return parsed;
        }
        if (name == "--data-dir") {
            o.dataDir = *value;
        } else if (name == "--screenshot") {
            o.screenshotPath = *value;
        } else {
            auto frames = ParseFrames(*value);
            if (!frames) {
                parsed.error = Problem("--frames needs a whole number from 1 to 1000000, not \"" + *value + "\"");
                return parsed;
            }
            o.frames = *frames;
            framesGiven = true;
        }
    }
    if (framesGiven && !o.screenshotPath && !o.help) parsed.error = Problem("--frames goes with --screenshot");
    return parsed;
}
