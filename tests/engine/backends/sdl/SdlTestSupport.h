#pragma once
// SDL under its dummy drivers, so these tests run the same on a build machine without sound or screen.
#include <SDL.h>

#include <cstdlib>

namespace engine::sdltest {

inline void UseDummyDrivers() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// SDL initialised with the given subsystems for as long as it lives.
class SdlSession {
public:
    explicit SdlSession(Uint32 flags) {
        UseDummyDrivers();
        ok = SDL_Init(flags) == 0;
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok = false;
};

}  // namespace engine::sdltest
