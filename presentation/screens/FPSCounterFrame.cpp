#include "presentation/screens/FPSCounterFrame.h"

#include <cmath>

#include "engine/core/Time.h"

FPSCounterFrame::FPSCounterFrame() {
    for (int i = 0; i < static_cast<int>(_fpsNumbers.size()); ++i)
        _fpsNumbers[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>('0' + i / 10)) + static_cast<char>('0' + i % 10);
}

void FPSCounterFrame::OnFirstFrame() {
    InvokeRepeating([this] { UpdateFPS(); }, 0, UpdateInterval);
}

void FPSCounterFrame::OnFrame() {
    _accumulatedFrames += 1;
    _accumulatedTime += engine::Time::DeltaTime();
}

void FPSCounterFrame::UpdateFPS() {
    // Nothing counted yet (paused, or the first call) reads 00 rather than a division by zero.
    DisplayFPS(_accumulatedTime > 0 ? _accumulatedFrames / _accumulatedTime : 0.0f);
    ResetCounters();
}

void FPSCounterFrame::DisplayFPS(float fps) {
    if (!fpsText) return;
    std::string text = _fpsFormat;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, GetFPSString(fps));
    fpsText->SetText(std::move(text));
}

const std::string& FPSCounterFrame::GetFPSString(float fps) const {
    float r = std::isnan(fps) ? 0.0f : std::nearbyint(fps);
    if (r < 0) r = 0;
    if (r > 60) r = 60;
    return _fpsNumbers[static_cast<std::size_t>(r)];
}

void FPSCounterFrame::ResetCounters() {
    _accumulatedFrames = 0;
    _accumulatedTime = 0;
}
