#include "tools/sim/SimOptions.h"

#include <charconv>

namespace sim {
namespace {

template <class T>
T Number(const std::string& option, const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(option + " needs a whole number, not '" + text + "'");
    return value;
}

std::vector<Tap> ParseTaps(const std::string& text) {
    std::vector<Tap> taps;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string tap = text.substr(start, end - start);
        if (!tap.empty()) {
            const std::size_t comma = tap.find(',');
            if (comma == std::string::npos) throw UsageError("--taps wants col,row pairs separated by ';', not '" + tap + "'");
            taps.push_back({Number<int>("--taps", tap.substr(0, comma)), Number<int>("--taps", tap.substr(comma + 1))});
        }
        start = end + 1;
    }
    return taps;
}

}  // namespace

const char* SimUsage() {
    return "usage: eggmerge-sim [--levels DIR] [--level N] [--seed S] [--taps \"c,r;c,r;...\"] [--until-settled] "
           "[--no-tutorial] [--json] [--validate]";
}

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--levels") o.levelsDir = value();
        else if (a == "--level") o.level = Number<int>(a, value());
        else if (a == "--seed") o.seed = Number<std::uint32_t>(a, value());
        else if (a == "--taps") o.taps = ParseTaps(value());
        else if (a == "--until-settled") o.untilSettled = true;
        else if (a == "--no-tutorial") o.tutorial = false;
        else if (a == "--json") o.json = true;
        else if (a == "--validate") o.validate = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else throw UsageError("unknown option '" + a + "'");
    }
    // The level number is the index + 1 and a win adds 1 to both, so the index keeps well below INT_MAX.
    constexpr int kHighestLevel = 1'000'000;
    if (o.level && (*o.level < 0 || *o.level > kHighestLevel))
        throw UsageError("--level needs a level index from 0 to " + std::to_string(kHighestLevel) + ", not " +
                         std::to_string(*o.level));
    return o;
}

}  // namespace sim
