#include "engine/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {
// Sums of frame deltas fall a hair short of round times.
constexpr float kTimeEpsilon = 1e-4f;

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// Its own generator, so effects never shift the game's seeded random sequence.
std::uint32_t ParticleSystem::NextSeed() {
    static std::uint32_t next = 12345;
    return next += 7919;
}

void ParticleSystem::SetColorOverLifetime(Color start, Color end) {
    _settings.startColor = start;
    _settings.endColor = end;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    f(*this);
    for (ParticleSystem* p : Object().GetComponentsInChildren<ParticleSystem>())
        if (p != this) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p._playing = false;
        if (clear) p._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._particles.clear(); });
}

void ParticleSystem::PlaySelf() {
    // An effect on a hidden object shows nothing, and does not start later by itself.
    if (_playing || !IsActiveAndEnabled()) return;
    _playing = true;
    _elapsed = 0;
    Emit();
}

void ParticleSystem::Emit() {
    const int room = std::max(0, _settings.maxParticles - static_cast<int>(_particles.size()));
    const int count = std::min(std::max(0, _settings.burstCount), room);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float lowSpeed = std::min(_settings.speedMin, _settings.speedMax);
    const float highSpeed = std::max(_settings.speedMin, _settings.speedMax);
    for (int i = 0; i < count; ++i) {
        // Evenly spread with a little jitter, so a small burst still reads as a ring.
        const float angle = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + unit(_random) * 0.5f) /
                            static_cast<float>(count);
        const float speed = lowSpeed + (highSpeed - lowSpeed) * unit(_random);
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = std::max(_settings.lifetime, 1e-3f);
        p.color = _settings.startColor;
        p.size = _settings.startSize;
        _particles.push_back(p);
    }
}

void ParticleSystem::Tick(const Clock& clock) {
    const float dt = static_cast<float>(clock.Delta(_settings.unscaledTime ? ClockKind::Unscaled : ClockKind::Scaled));
    if (dt <= 0) return;
    Advance(dt);
    if (!_playing) return;
    _elapsed += dt;
    const float cycle = std::max(_settings.duration, 1e-3f);
    if (_settings.loop) {
        // At most one burst a frame, so a long hitch cannot flood the effect.
        if (_elapsed + kTimeEpsilon >= cycle) {
            _elapsed = std::max(std::fmod(_elapsed + kTimeEpsilon, cycle) - kTimeEpsilon, 0.0f);
            Emit();
        }
    } else if (_elapsed + kTimeEpsilon >= cycle && _particles.empty()) {
        _playing = false;
    }
}

void ParticleSystem::Advance(float dt) {
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= _settings.gravity * dt;
        p.position = p.position + p.velocity * dt;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.color = Lerp(_settings.startColor, _settings.endColor, t);
        p.size = _settings.startSize + (_settings.endSize - _settings.startSize) * t;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age + kTimeEpsilon >= p.lifetime; });
}

void ParticleSystem::OnEnable() {
    FrameTicker::Of(Object().GetRuntime()).Add(*this);
    if (_settings.playOnEnable) PlaySelf();
}

void ParticleSystem::OnDisable() {
    FrameTicker::Of(Object().GetRuntime()).Remove(*this);
    // A switched-off effect is gone, as an effect object that is hidden shows nothing later.
    _playing = false;
    _particles.clear();
}

}  // namespace engine
