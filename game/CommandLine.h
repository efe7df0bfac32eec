#pragma once
// The eggmerge command line.
#include <optional>
#include <string>
#include <vector>

struct CommandLineOptions {
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshotPath;
    int frames = 1;  // frames run before the screenshot
    // For benchmarks, in the window: quit after this many frames and print when the first one was shown.
    std::optional<int> quitAfter;
    // For benchmarks: open this level (from 1) of the pack and press Play; moves the saved progress.
    std::optional<int> level;
    bool help = false;
};

struct ParsedCommandLine {
    CommandLineOptions options;
    std::string error;  // one line for the player; empty when the line was understood
};

// args: the arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* CommandLineUsage();
