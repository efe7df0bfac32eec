#pragma once
// Runs the engine in a desktop window: a resizable portrait window drawn by the scene renderer
// (hardware, software when there is no other), SDL2_mixer sound, controller rumble, mouse, touch and keys, the system clock,
// vsync and the frame-rate target.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/backends/sdl/SdlFramePacer.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/core/Runtime.h"

namespace engine::sdl {

class SdlHost {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Egg Merge";
        bool vsync = true;
        std::uint32_t seed = 0;  // 0: from the clock, so every game differs
        int quitAfterFrames = 0;  // 0: run until the window closes
    };
    // Draws the whole frame into the renderer at its pixel size, in place of the scene renderer; the
    // host presents after.
    using Drawer = std::function<void(Runtime&, SDL_Renderer&, int width, int height)>;

    // Opens the window; nullptr and one line for the player in error when that is impossible.
    static std::unique_ptr<SdlHost> Open(const Options& options, std::string* error);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Runtime& GetRuntime() { return *_runtime; }
    SDL_Renderer& Renderer() { return *_renderer; }
    void SetDrawer(Drawer drawer) { _drawer = std::move(drawer); }
    bool IsSoftwareRenderer() const { return _software; }

    // Runs frames until the window is closed or RequestQuit is called; the quit hooks run first. Sound
    // and rumble are installed once the first frame has been presented.
    // Returns the process exit code.
    int Run();
    void RequestQuit() { _quitRequested = true; }
    // When the first frame was presented (for start-up benchmarks); the epoch until then.
    std::chrono::steady_clock::time_point FirstPresent() const { return _firstPresent; }

private:
    struct SdlSession {
        ~SdlSession();
    };
    SdlHost() = default;
    bool OpenWindow(const Options& options, std::string* error);
    void StartServices(const Options& options);
    void StartDeviceServices();
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    WindowGeometry Geometry() const;
    void UpdateScreenSize();
    void DrawFrame();
    double SecondsNow() const;
    int RefreshRate() const;
    void CheckVsync(double frameSeconds);
    double FramePeriod() const;

    // Declared in teardown order, last first: the runtime goes before the renderer, window and SDL.
    std::unique_ptr<SdlSession> _session;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> _renderer{nullptr, SDL_DestroyRenderer};
    std::unique_ptr<SceneRenderer> _sceneRenderer;  // its textures belong to the renderer
    std::unique_ptr<Runtime> _runtime;
    Drawer _drawer;
    SdlInput _input;
    FramePacer _pacer;
    VsyncWatch _vsyncWatch;
    bool _software = false;
    bool _vsync = false;
    bool _quitRequested = false;
    bool _drewFrame = true;
    int _quitAfterFrames = 0;
    std::chrono::steady_clock::time_point _firstPresent{};
    Uint64 _counterStart = 0;
    double _counterFrequency = 1;
};

// The line shown when SDL finds no display; detail, when given, is SDL's reason.
std::string NoDisplayMessage(const std::string& detail);

}  // namespace engine::sdl
