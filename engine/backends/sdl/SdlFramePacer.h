#pragma once
// Keeps frames at the target rate by sleeping after each one, when vsync does not already set the pace.
namespace engine::sdl {

class FramePacer {
public:
    // Seconds per frame to hold to; the frame-rate target (-1: none) rules unless vsync is on and at
    // least as fast. With vsync the cap sits at twice the refresh rate, in case vsync does not block.
    static double PeriodFor(int targetFrameRate, bool vsync, int refreshRate);

    // Called when a frame has ended, at time now (seconds); returns how long to sleep before the next.
    // Frames start at even steps of period; after a stall the steps start again from now.
    double WaitAfterFrame(double now, double period);

private:
    double _deadline = -1;
};

// Watches whether vsync really holds frames to the display's refresh; some drivers (and virtual
// displays) claim vsync and present at once.
class VsyncWatch {
public:
    static constexpr int WindowFrames = 60;

    // Called with each frame's length; false from the moment a run of WindowFrames frames averaged
    // well under one refresh.
    bool Holds(double frameSeconds, int refreshRate);

private:
    int _frames = 0;
    double _total = 0;
    bool _holds = true;
};

}  // namespace engine::sdl
