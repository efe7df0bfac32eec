#pragma once
// A burst of coloured dots. Play emits a burst at once (and another every Duration while looping);
// the dots fly out in all directions, fall with gravity and fade from the start to the end colour.
// Dots live in the emitter's local space, so they move with it; under a canvas they are UI units.
// Play, Stop and Clear also reach the particle systems on active children, as one effect.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/world/FrameTicker.h"

namespace engine {

class ParticleSystem final : public Component, public FrameTicked {
public:
    struct Settings {
        int burstCount = 12;
        float duration = 1;  // seconds of one emission cycle
        bool loop = false;
        float lifetime = 0.6f;
        float speedMin = 1.5f, speedMax = 3;  // local units per second
        float startSize = 0.15f, endSize = 0.05f;  // dot diameter in local units
        Color startColor = Color::White();
        Color endColor{1, 1, 1, 0};
        float gravity = 0;  // local units per second squared, downwards
        bool playOnEnable = false;
        bool unscaledTime = false;
        int maxParticles = 1000;
    };

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        Color color;
        float size = 0;
    };

    Settings& Config() { return _settings; }
    const Settings& Config() const { return _settings; }
    // The colour-over-lifetime ends.
    void SetColorOverLifetime(Color start, Color end);

    void Play(bool withChildren = true);
    // Ends emission; dots already out live on unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // True from Play until Stop, or for a burst that does not loop, until its cycle is over and
    // its last dot has gone.
    bool IsPlaying() const { return _playing; }
    bool IsAlive() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }

    void Tick(const Clock& clock) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void PlaySelf();
    void Emit();
    void Advance(float dt);
    template <class F>
    void ForSelfAndChildren(bool withChildren, F f);

    Settings _settings;
    std::vector<Particle> _particles;
    bool _playing = false;
    float _elapsed = 0;
    std::minstd_rand _random{NextSeed()};

    static std::uint32_t NextSeed();
};

}  // namespace engine
