#include <gtest/gtest.h>

#include "engine/backends/sdl/SdlFramePacer.h"

using engine::sdl::FramePacer;

namespace {

struct PeriodCase {
    const char* name;
    int target;
    bool vsync;
    int refresh;
    double expected;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }


class PacerPeriod : public testing::TestWithParam<PeriodCase> {};

TEST_P(PacerPeriod, FollowsTheTargetUnlessVsyncIsAsFast) {
    const PeriodCase& c = GetParam();
    EXPECT_DOUBLE_EQ(FramePacer::PeriodFor(c.target, c.vsync, c.refresh), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PacerPeriod,
                         testing::Values(PeriodCase{"TargetWithoutVsync", 60, false, 60, 1.0 / 60},
                                         PeriodCase{"TargetBelowTheRefresh", 30, true, 60, 1.0 / 30},
                                         PeriodCase{"VsyncAsFastAsTheTarget", 60, true, 60, 1.0 / 120},
                                         PeriodCase{"VsyncWithoutTarget", -1, true, 144, 1.0 / 288},
                                         PeriodCase{"UnknownRefresh", -1, true, 0, 1.0 / 120},
                                         PeriodCase{"NothingSetHolds60", -1, false, 0, 1.0 / 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PacerWait, FramesStartAtEvenStepsAndAStallStartsThemAfresh) {
    FramePacer pacer;
    const double p = 0.1;
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(1.00, p), 0);                // the first frame sets the beat
    EXPECT_NEAR(pacer.WaitAfterFrame(1.03, p), 0.07, 1e-12);            // next frame starts at 1.10
    EXPECT_NEAR(pacer.WaitAfterFrame(1.25, p), 0.0, 1e-12);             // late for 1.20: no wait
    EXPECT_NEAR(pacer.WaitAfterFrame(1.27, p), 0.03, 1e-12);            // back on the beat at 1.30
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(2.00, p), 0);                 // a stall: no rush to catch up
    EXPECT_NEAR(pacer.WaitAfterFrame(2.01, p), 0.09, 1e-12);
    EXPECT_DOUBLE_EQ(pacer.WaitAfterFrame(2.05, 0), 0);                 // no period: never waits
}

}  // namespace

namespace {

using engine::sdl::VsyncWatch;

int FramesUntilDoubted(double frameSeconds, int refresh, int limit) {
    VsyncWatch watch;
    for (int i = 1; i <= limit; ++i)
        if (!watch.Holds(frameSeconds, refresh)) return i;
    return 0;
}

TEST(VsyncWatch, DoubtsVsyncOnlyAfterAWholeRunOfFastFrames) {
    EXPECT_EQ(FramesUntilDoubted(1.0 / 60, 60, 600), 0) << "frames at the refresh: vsync holds";
    EXPECT_EQ(FramesUntilDoubted(1.0 / 50, 60, 600), 0) << "slower frames never count against it";
    EXPECT_EQ(FramesUntilDoubted(1.0 / 120, 60, 600), VsyncWatch::WindowFrames);
    EXPECT_EQ(FramesUntilDoubted(1.0 / 120, 0, 600), VsyncWatch::WindowFrames) << "unknown refresh reads as 60";

    VsyncWatch watch;
    for (int i = 0; i < VsyncWatch::WindowFrames; ++i) watch.Holds(0.001, 60);
    EXPECT_FALSE(watch.Holds(1.0 / 60, 60)) << "once doubted, for good";
}

}  // namespace
