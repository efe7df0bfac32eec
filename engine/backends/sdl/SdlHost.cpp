#include "engine/backends/sdl/SdlHost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlHaptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/Services.h"

namespace engine::sdl {
namespace {
// A frame never advances game time by more than this, so a stall (a dragged window, a debugger) does
// not jump the game forward.
constexpr double MaxFrameDelta = 1.0 / 3.0;

// The drivers that show a window. SDL would otherwise fall back to an invisible one when there is no
// display, and libwayland complains on stderr when it has no runtime folder to look in.
std::string DisplayDrivers() {
    const bool canTryWayland = std::getenv("XDG_RUNTIME_DIR") != nullptr;
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev" || (name == "wayland" && !canTryWayland)) continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}
}  // namespace

std::string NoDisplayMessage(const std::string& detail) {
    return "eggmerge: no display found to open a window on" + (detail.empty() ? "" : " (" + detail + ")") +
           "; set DISPLAY to a running X server, or run under xvfb-run (e.g. xvfb-run -a make play).";
}

SdlHost::SdlSession::~SdlSession() { SDL_Quit(); }

std::unique_ptr<SdlHost> SdlHost::Open(const Options& options, std::string* error) {
    std::unique_ptr<SdlHost> host(new SdlHost());
    if (!host->OpenWindow(options, error)) return nullptr;
    host->_quitAfterFrames = options.quitAfterFrames;
    host->_runtime = std::make_unique<Runtime>();
    host->StartServices(options);
    return host;
}

SdlHost::~SdlHost() { _runtime.reset(); }

bool SdlHost::OpenWindow(const Options& options, std::string* error) {
    auto fail = [&](const std::string& line) {
        if (error) *error = line;
        return false;
    };
    // A driver named in SDL_VIDEODRIVER is the user's choice, invisible or not.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen) {
        const std::string drivers = DisplayDrivers();
        if (drivers.empty()) return fail(NoDisplayMessage("this SDL has no display drivers"));
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string why = driverChosen ? SDL_GetError() : "";
        SDL_Quit();
        return fail(NoDisplayMessage(why));
    }
    _session = std::make_unique<SdlSession>();
    _counterStart = SDL_GetPerformanceCounter();
    _counterFrequency = static_cast<double>(SDL_GetPerformanceFrequency());

    _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window) return fail(std::string("eggmerge: cannot open the window: ") + SDL_GetError());

    const Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED | vsyncFlag));
    if (!_renderer) {
        Log::Info(std::string("No hardware renderer (") + SDL_GetError() + "); drawing in software.");
        _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE | vsyncFlag));
    }
    if (!_renderer) return fail(std::string("eggmerge: cannot draw into the window: ") + SDL_GetError());

    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer.get(), &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    _sceneRenderer = std::make_unique<SceneRenderer>(_renderer.get());
    return true;
}

void SdlHost::StartServices(const Options& options) {
    Random::InitState(options.seed != 0 ? options.seed : static_cast<std::uint32_t>(SDL_GetPerformanceCounter()));
    UpdateScreenSize();
    _runtime->AddPhaseHook(FramePhase::Draw, [this] { DrawFrame(); });
}

// Nothing sounds or rumbles in the first frame; opening the device (which may probe audio servers for a
// tenth of a second) waits until that frame is on the screen.
void SdlHost::StartDeviceServices() {
    std::string audioError;
    if (auto device = SdlAudioDevice::Open(&audioError))
        _runtime->GetSubsystem<AudioSystem>().InstallDevice(std::move(device));
    else
        Log::Info("No sound: " + audioError + ".");

    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(std::string("No game controllers: ") + SDL_GetError() + ".");
    Services::InstallHaptics(std::make_unique<SdlHaptics>());
}

double SdlHost::SecondsNow() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _counterStart) / _counterFrequency;
}

WindowGeometry SdlHost::Geometry() const {
    WindowGeometry g;
    SDL_GetWindowSize(_window.get(), &g.windowWidth, &g.windowHeight);
    SDL_GetRendererOutputSize(_renderer.get(), &g.pixelWidth, &g.pixelHeight);
    return g;
}

void SdlHost::UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer.get(), &w, &h) == 0) Screen::SetSize(w, h);
}

void SdlHost::HandleWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        _sceneRenderer->Invalidate();
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        _input.ReleaseHeld(_runtime->GetInput());
        _runtime->SendFocusLost();
    }
}

void SdlHost::PumpEvents() {
    const WindowGeometry geometry = Geometry();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _quitRequested = true;
        else if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
        else if (event.type == SDL_APP_WILLENTERBACKGROUND) _runtime->SendFocusLost();
        else if (event.type == SDL_RENDER_TARGETS_RESET) _sceneRenderer->Invalidate();
        // Every texture is lost: a new scene renderer makes them again, the art's pixels from its makers.
        else if (event.type == SDL_RENDER_DEVICE_RESET) _sceneRenderer = std::make_unique<SceneRenderer>(_renderer.get());
        else _input.Handle(event, geometry, _runtime->GetInput());
    }
}

void SdlHost::DrawFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &w, &h);
    _drewFrame = true;
    if (_drawer)
        _drawer(*_runtime, *_renderer, w, h);
    else
        _drewFrame = _sceneRenderer->DrawIfChanged(*_runtime, w, h);
}

int SdlHost::RefreshRate() const {
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(_window.get(), &mode) == 0 ? mode.refresh_rate : 0;
}

void SdlHost::CheckVsync(double frameSeconds) {
    if (!_vsync || _vsyncWatch.Holds(frameSeconds, RefreshRate())) return;
    _vsync = false;
    Log::Info("Vsync does not hold the frame rate here; pacing frames by the clock instead.");
}

double SdlHost::FramePeriod() const {
    // A frame that was not presented did not wait for vsync: the clock holds it to the refresh instead.
    double period = FramePacer::PeriodFor(_runtime->TargetFrameRate(), _vsync && _drewFrame, RefreshRate());
    // A hidden window may present without waiting; keep it from spinning.
    if (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) period = std::max(period, 1.0 / 30);
    return period;
}

int SdlHost::Run() {
    double last = SecondsNow();
    for (int frame = 1;; ++frame) {
        PumpEvents();
        if (_quitRequested) break;
        UpdateScreenSize();
        const double now = SecondsNow();
        const double real = now - last;
        last = now;
        CheckVsync(real);
        _runtime->RunFrame(std::min(real, MaxFrameDelta), real);
        // An unchanged frame is not presented: the window still shows it, and nothing is drawn or sent.
        if (_drewFrame) SDL_RenderPresent(_renderer.get());
        if (frame == 1) _firstPresent = std::chrono::steady_clock::now();
        if (frame == 1) StartDeviceServices();
        if (frame == _quitAfterFrames) break;
        const double wait = _pacer.WaitAfterFrame(SecondsNow(), FramePeriod());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    _runtime->SendQuit();
    return 0;
}

}  // namespace engine::sdl
