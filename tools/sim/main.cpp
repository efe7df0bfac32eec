// eggmerge-sim: plays a level headlessly from a script of taps and prints a trace.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "gameplay/LevelPack.h"
#include "tools/sim/Simulator.h"

int main(int argc, char** argv) {
    sim::SimOptions options;
    try {
        options = sim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const sim::UsageError& e) {
        std::fprintf(stderr, "eggmerge-sim: %s\n%s\n", e.what(), sim::SimUsage());
        return 2;
    }
    if (options.help) {
        std::puts(sim::SimUsage());
        return 0;
    }
    const std::string dir = options.levelsDir.empty() ? std::string(EGG_SOURCE_DATA_DIR "/levels") : options.levelsDir;
    std::shared_ptr<const LevelCatalog> levels;
    try {
        levels = std::make_shared<const LevelCatalog>(LevelPack::Load(dir));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eggmerge-sim: %s\n", e.what());
        return 1;
    }
    if (options.validate) {
        std::printf("%zu levels in %s are valid\n", levels->levels.size(), dir.c_str());
        return 0;
    }
    // The game's own log lines would mix with the trace; only errors reach stderr.
    engine::Log::SetSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) engine::Log::WriteToStderr(line);
    });
    try {
        const nlohmann::json trace = sim::Simulate(options, levels);
        std::cout << (options.json ? trace.dump(2) + "\n" : sim::Describe(trace));
        if (trace["end"].contains("unsettledAfterTap")) {
            const auto& tap = trace["end"]["unsettledAfterTap"];
            std::fprintf(stderr, "eggmerge-sim: the turn of tap %d,%d did not end within %g simulated seconds\n",
                         tap[0].get<int>(), tap[1].get<int>(), sim::kTurnTimeoutSeconds);
            return 1;
        }
    } catch (const sim::UsageError& e) {
        std::fprintf(stderr, "eggmerge-sim: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "eggmerge-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
