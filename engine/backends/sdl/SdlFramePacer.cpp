#include "engine/backends/sdl/SdlFramePacer.h"

#include <algorithm>

namespace engine::sdl {

double FramePacer::PeriodFor(int targetFrameRate, bool vsync, int refreshRate) {
    const int refresh = refreshRate > 0 ? refreshRate : 60;
    if (targetFrameRate > 0 && (!vsync || targetFrameRate < refresh)) return 1.0 / targetFrameRate;
    if (vsync) return 1.0 / (2.0 * refresh);
    return 1.0 / 60;
}

double FramePacer::WaitAfterFrame(double now, double period) {
    if (period <= 0) {
        _deadline = -1;
        return 0;
    }
    if (_deadline < 0 || now - _deadline > 2 * period) {
        _deadline = now;
        return 0;
    }
    _deadline += period;
    return std::max(0.0, _deadline - now);
}

bool VsyncWatch::Holds(double frameSeconds, int refreshRate) {
    if (!_holds) return false;
    _total += frameSeconds;
    if (++_frames < WindowFrames) return true;
    const double refresh = 1.0 / (refreshRate > 0 ? refreshRate : 60);
    _holds = _total / _frames >= 0.8 * refresh;
    _frames = 0;
    _total = 0;
    return _holds;
}

}  // namespace engine::sdl
