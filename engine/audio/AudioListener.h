#pragma once
// The master volume of the current runtime: it scales every source, music included.
namespace engine {

class AudioListener {
public:
    // Clamped to [0, 1]; 0 silences everything without stopping it.
    static void SetVolume(float volume);
    static float Volume();
};

}  // namespace engine
