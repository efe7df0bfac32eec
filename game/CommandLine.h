#pragma once
// The eggmerge command line.
#include <optional>
#include <string>
#include <vector>

struct CommandLineOptions {
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshotPath;
    int frames = 1;  // frames run before the screenshot
    bool help = false;
};

struct ParsedCommandLine {
    CommandLineOptions options;
    std::string error;  // one line for the player; empty when the line was understood
};

// args: the arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* CommandLineUsage();
