// The game in its window against the floor program (bench-sdl-floor), run alternately in one run:
//   start-up to the first present, against 1.15 x the floor's;
//   peak resident memory after 240 frames on a 9 x 9 level, against the floor's + 25 MB (and, for the
//   record, against the floor drawing nothing at all);
//   CPU per second with the board shown and nothing tapped, against 2 x the floor drawing one
//   full-window texture each frame over the same seconds.
// Without a display it runs itself again under xvfb-run, or says it was skipped.
//   bench-window [--runs N] [--idle-runs N]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kLevel = "13";  // 9 x 9
constexpr double kStartupRatio = 1.15, kMemoryMarginMb = 25, kIdleRatio = 2;
constexpr double kIdleFrom = 4, kIdleTo = 8;  // seconds after the start: the board is shown and still

long long SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct RunResult {
    bool ok = false;
    double startupMs = 0;
    double peakMb = 0;
    double idleCores = 0;  // CPU seconds per second between kIdleFrom and kIdleTo
    int threads = 0;
};

// utime + stime of every thread of the process, in seconds; -1 once it is gone.
double CpuSeconds(pid_t pid, int* threads) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 20 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
        if (i == 20 && threads) *threads = std::stoi(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Runs argv to its end with stdout read back; measures what the run asks for.
RunResult Run(const std::vector<std::string>& argv, bool sampleIdle) {
    RunResult result;
    int out[2];
    if (pipe(out) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const long long spawned = SteadyNanos();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        std::fprintf(stderr, "bench-window: cannot run %s: %s\n", args[0], std::strerror(failed));
        return result;
    }
    if (sampleIdle) {
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(start + std::chrono::duration<double>(kIdleFrom));
        const double before = CpuSeconds(pid, nullptr);
        std::this_thread::sleep_until(start + std::chrono::duration<double>(kIdleTo));
        const double after = CpuSeconds(pid, &result.threads);
        if (before >= 0 && after >= 0) result.idleCores = (after - before) / (kIdleTo - kIdleFrom);
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto at = text.find("first_present_ns=");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "bench-window: %s failed (status %d)\n", args[0], status);
        return result;
    }
    result.startupMs = static_cast<double>(std::stoll(text.substr(at + 17)) - spawned) / 1e6;
    result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.ok = true;
    return result;
}

struct Spread {
    double min, median, max;
};

Spread SpreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void Report(const char* what, const char* unit, const std::vector<double>& game, const std::vector<double>& floor) {
    const Spread g = SpreadOf(game), f = SpreadOf(floor);
    std::printf("%-24s game min/median/max %8.2f %8.2f %8.2f %s | floor %8.2f %8.2f %8.2f %s\n", what, g.min, g.median,
                g.max, unit, f.min, f.median, f.max, unit);
}

// No display: run again under a virtual one when xvfb-run is there.
int UnderVirtualDisplay(int argc, char** argv) {
    if (std::getenv("EGG_BENCH_XVFB")) {
        std::puts("bench-window: skipped: xvfb-run gave no display");
        return 0;
    }
    setenv("EGG_BENCH_XVFB", "1", 1);
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1280x1024x24")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::puts("bench-window: skipped: no display, and no xvfb-run to make one (install xvfb)");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5, idleRuns = 3;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--idle-runs") && i + 1 < argc) idleRuns = std::max(1, std::atoi(argv[++i]));
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return UnderVirtualDisplay(argc, argv);
    signal(SIGPIPE, SIG_IGN);
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string game = (bin / "eggmerge").string(), floor = (bin / "bench-sdl-floor").string();
    char dataTemplate[] = "/tmp/eggmerge-bench-XXXXXX";
    if (!mkdtemp(dataTemplate)) return 1;
    const std::string data = dataTemplate;
    const std::vector<std::string> gameLevel = {game, "--data-dir", data, "--level", kLevel, "--quit-after"};

    std::vector<double> gameStart, floorStart, gamePeak, floorPeak, blankPeak, gameIdle, floorIdle;
    int gameThreads = 0, floorThreads = 0;
    for (int r = 0; r < runs; ++r) {
        const RunResult f = Run({floor, "--frames", "1"}, false);
        auto args = gameLevel;
        args.push_back("240");
        const RunResult g = Run(args, false);
        const RunResult b = Run({floor, "--blank", "--frames", "1"}, false);
        if (!f.ok || !g.ok || !b.ok) return 1;
        floorStart.push_back(f.startupMs), gameStart.push_back(g.startupMs);
        floorPeak.push_back(f.peakMb), gamePeak.push_back(g.peakMb), blankPeak.push_back(b.peakMb);
    }
    for (int r = 0; r < idleRuns; ++r) {
        auto args = gameLevel;
        args.push_back(std::to_string(static_cast<int>(60 * (kIdleTo + 1))));
        const RunResult g = Run(args, true);
        const RunResult f = Run({floor, "--texture", "--frames", std::to_string(static_cast<int>(60 * (kIdleTo + 1)))}, true);
        if (!f.ok || !g.ok) return 1;
        gameIdle.push_back(g.idleCores), floorIdle.push_back(f.idleCores);
        gameThreads = g.threads, floorThreads = f.threads;
    }
    fs::remove_all(data);

    Report("start-up to 1st present", "ms", gameStart, floorStart);
    Report("peak RSS (240 frames)", "MB", gamePeak, floorPeak);
    const Spread blank = SpreadOf(blankPeak);
    std::printf("%-24s %47s | floor %8.2f %8.2f %8.2f MB\n", "  floor drawing nothing", "", blank.min, blank.median,
                blank.max);
    Report("idle CPU (cores)", "  ", gameIdle, floorIdle);
    std::printf("threads while idle: game %d, floor %d\n", gameThreads, floorThreads);
    const double startRatio = SpreadOf(gameStart).median / SpreadOf(floorStart).median;
    const double memoryOver = SpreadOf(gamePeak).median - SpreadOf(floorPeak).median;
    const double idleRatio = SpreadOf(gameIdle).median / std::max(1e-6, SpreadOf(floorIdle).median);
    auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    std::printf("start-up: %.2f x the floor (target <= %.2f): %s\n", startRatio, kStartupRatio,
                verdict(startRatio <= kStartupRatio));
    std::printf("peak RSS: floor + %.1f MB (target <= + %.0f MB): %s; a floor drawing nothing + %.1f MB\n", memoryOver,
                kMemoryMarginMb, verdict(memoryOver <= kMemoryMarginMb),
                SpreadOf(gamePeak).median - blank.median);
    std::printf("idle CPU: %.2f x the floor (target <= %.1f): %s\n", idleRatio, kIdleRatio,
                verdict(idleRatio <= kIdleRatio));
    return 0;
}
