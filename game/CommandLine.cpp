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

bool TakesValue(const std::string& name) {
    return name == "--data-dir" || name == "--screenshot" || name == "--frames" || name == "--quit-after" ||
           name == "--level";
}

// Stores one option's value; an error line when the value is refused.
std::string Apply(CommandLineOptions& o, const std::string& name, const std::string& value) {
    if (name == "--data-dir") {
        o.dataDir = value;
    } else if (name == "--screenshot") {
        o.screenshotPath = value;
    } else {
        auto number = ParseFrames(value);
        if (!number) return Problem(name + " needs a whole number from 1 to 1000000, not \"" + value + "\"");
        if (name == "--frames") o.frames = *number;
        else if (name == "--quit-after") o.quitAfter = number;
        else o.level = number;
    }
    return "";
}

}  // namespace

const char* CommandLineUsage() {
    return "Usage: eggmerge [options]\n"
           "  --data-dir DIR       keep saved progress in DIR (default: $XDG_DATA_HOME/eggmerge)\n"
           "  --screenshot FILE    run without a window and write the last frame to FILE as a PNG\n"
           "  --frames N           with --screenshot: frames to run first, 1 to 1000000 (default 1)\n"
           "  --quit-after N       in the window: quit after N frames and print when the first was shown\n"
           "  --level N            with --data-dir: open level N of the pack and press Play (moves the\n"
           "                       progress saved in DIR; for benchmarks)\n"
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
        const bool takesValue = TakesValue(name);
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
        parsed.error = Apply(o, name, *value);
        if (!parsed.error.empty()) return parsed;
        framesGiven = framesGiven || name == "--frames";
    }
    if (o.help) return parsed;
    if (framesGiven && !o.screenshotPath) parsed.error = Problem("--frames goes with --screenshot");
    else if (o.quitAfter && o.screenshotPath) parsed.error = Problem("--quit-after is for the window, not --screenshot");
    else if (o.level && !o.dataDir) parsed.error = Problem("--level goes with --data-dir, as it moves the saved progress");
    return parsed;
}
