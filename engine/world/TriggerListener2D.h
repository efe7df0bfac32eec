#pragma once
// What a component on a trigger collider's object hears, once per physics step in which a collider
// starts or stops overlapping the trigger.
namespace engine {

class Collider2D;

class TriggerListener2D {
public:
    virtual ~TriggerListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
