#pragma once
// The simulator's command line.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

struct Tap {
    int col = 0, row = 0;
};

struct SimOptions {
    std::string levelsDir;
    std::optional<int> level;
    std::uint32_t seed = 1;
    std::vector<Tap> taps;
    bool untilSettled = false;
    bool tutorial = true;  // levels 0-3 play their tutorial flows, as in the game
    bool json = false;
    bool validate = false;
    bool help = false;
};

// A bad command line: one line for the user, exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

SimOptions ParseSimOptions(const std::vector<std::string>& args);
const char* SimUsage();

}  // namespace sim
