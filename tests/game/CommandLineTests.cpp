#include <gtest/gtest.h>

#include "game/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOptionInBothForms) {
    auto parsed = ParseCommandLine({"--data-dir", "/tmp/eggs", "--screenshot=shot.png", "--frames", "30"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.dataDir, "/tmp/eggs");
    EXPECT_EQ(parsed.options.screenshotPath, "shot.png");
    EXPECT_EQ(parsed.options.frames, 30);
    EXPECT_FALSE(parsed.options.help);

    auto none = ParseCommandLine({});
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(none.options.dataDir || none.options.screenshotPath);
    EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png"}).options.frames, 1);
    EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(ParseCommandLine({"-h", "--frames", "2"}).error.empty()) << "help wins over the rest";

    auto bench = ParseCommandLine({"--data-dir", "d", "--level=13", "--quit-after", "240"});
    ASSERT_EQ(bench.error, "");
    EXPECT_EQ(bench.options.level, 13);
    EXPECT_EQ(bench.options.quitAfter, 240);
}

struct BadLine {
    const char* name;
    Args args;
    const char* error;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }


class CommandLineRefuses : public testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefuses, WithOneClearLine) {
    EXPECT_EQ(ParseCommandLine(GetParam().args).error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRefuses,
    testing::Values(
        BadLine{"UnknownOption", {"--fullscreen"}, "eggmerge: unknown option \"--fullscreen\" (see eggmerge --help)"},
        BadLine{"StrayArgument", {"level3"}, "eggmerge: unexpected argument \"level3\" (see eggmerge --help)"},
        BadLine{"MissingValue", {"--data-dir"}, "eggmerge: --data-dir needs a value (see eggmerge --help)"},
        BadLine{"EmptyValue", {"--screenshot="}, "eggmerge: --screenshot needs a value (see eggmerge --help)"},
        BadLine{"FramesNotANumber",
                {"--screenshot", "a.png", "--frames", "10x"},
                "eggmerge: --frames needs a whole number from 1 to 1000000, not \"10x\" (see eggmerge --help)"},
        BadLine{"FramesZero",
                {"--screenshot", "a.png", "--frames", "0"},
                "eggmerge: --frames needs a whole number from 1 to 1000000, not \"0\" (see eggmerge --help)"},
        BadLine{"FramesTooMany",
                {"--screenshot", "a.png", "--frames=99999999999"},
                "eggmerge: --frames needs a whole number from 1 to 1000000, not \"99999999999\" (see eggmerge --help)"},
        BadLine{"FramesAlone", {"--frames", "5"}, "eggmerge: --frames goes with --screenshot (see eggmerge --help)"},
        BadLine{"QuitAfterNotANumber", {"--quit-after", "-1"},
                "eggmerge: --quit-after needs a whole number from 1 to 1000000, not \"-1\" (see eggmerge --help)"},
        BadLine{"QuitAfterWithScreenshot", {"--screenshot", "a.png", "--quit-after", "5"},
                "eggmerge: --quit-after is for the window, not --screenshot (see eggmerge --help)"},
        BadLine{"LevelWithoutDataDir", {"--level", "3"},
                "eggmerge: --level goes with --data-dir, as it moves the saved progress (see eggmerge --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
