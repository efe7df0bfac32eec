#pragma once
// A frame-rate label refreshed twice a second from a table of prebuilt digits, so it never formats a number.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class FPSCounterFrame : public engine::Component {
public:
    static constexpr float UpdateInterval = 0.5f;

    FPSCounterFrame();

    void UpdateFPS();
    void DisplayFPS(float fps);
    const std::string& GetFPSString(float fps) const;
    void ResetCounters();

    engine::Ref<engine::ui::Label> fpsText;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::string _fpsFormat = "{0} FPS";
    std::array<std::string, 61> _fpsNumbers;
    float _accumulatedFrames = 0;
    float _accumulatedTime = 0;
};
