#pragma once
// Pointer and keyboard state for the current frame. Backends queue events; the frame loop applies
// them at its input step. Screen coordinates are pixels with the origin bottom left, y up.
#include <set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Escape, Space, Return, R, F, S, M, H, Left, Right, Up, Down, Other };

class Input {
public:
    // Backend side.
    void QueuePointer(bool down, Vector2 screenPosition);
    void QueuePointerMove(Vector2 screenPosition);
    void QueueKey(Key key, bool down);
    void BeginFrame();

    // Game side, for the current frame.
    bool PointerDown() const { return _pressedThisFrame; }
    bool PointerHeld() const { return _held; }
    bool PointerUp() const { return _releasedThisFrame; }
    Vector2 PointerPosition() const { return _position; }
    bool KeyDown(Key key) const { return _keysDown.count(key) > 0; }
    bool KeyHeld(Key key) const { return _keysHeld.count(key) > 0; }

    // Static access to the current runtime's input.
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static Vector3 PointerScreenPosition();
    static bool GetKeyDown(Key key);

private:
    struct Event {
        enum Kind { Press, Release, Move, KeyPress, KeyRelease } kind;
        Vector2 position;
        Key key = Key::Other;
    };
    std::vector<Event> _queue;
    bool _held = false, _pressedThisFrame = false, _releasedThisFrame = false;
    Vector2 _position;
    std::set<Key> _keysDown, _keysHeld;
};

// The screen (window or offscreen image) size in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

class Application {
public:
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static bool IsMobilePlatform() { return false; }
    // True while a runtime is current and running frames.
    static bool IsPlaying();
};

}  // namespace engine
