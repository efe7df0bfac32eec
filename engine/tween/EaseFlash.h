#pragma once
// The flash eases: the value flashes between its start and its end a number of times and settles on
// the end, as a pulse or a blink does.
namespace engine::tween {

// The flash count of a tween that was given no overshoot setting, as for the other eases.
inline constexpr float kDefaultFlashes = 1.70158f;

// Progress u in [0, 1] through the flashes. The value reaches the end value `flashes` times (rounded,
// at least once) and swings back towards the start between those visits, each swing easing in and out
// like a blink. `decay` (clamped to [-1, 1]) is the power that shapes how far the swings go back over
// time: 0 all the way to the start, 1 shrinking to nothing towards the end, -1 growing from nothing.
// Every count lands on the end value at u = 1 without a jump.
float Flash(float u, float flashes = kDefaultFlashes, float decay = 0);

}  // namespace engine::tween
