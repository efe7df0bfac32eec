#include "engine/core/Input.h"

#include "engine/core/Runtime.h"

namespace engine {

void Input::QueuePointer(bool down, Vector2 p) { _queue.push_back({down ? Event::Press : Event::Release, p}); }
void Input::QueuePointerMove(Vector2 p) { _queue.push_back({Event::Move, p}); }
void Input::QueueKey(Key key, bool down) { _queue.push_back({down ? Event::KeyPress : Event::KeyRelease, {}, key}); }

void Input::BeginFrame() {
    _pressedThisFrame = _releasedThisFrame = false;
    _keysDown.clear();
    // A press and release queued for the same frame both count, so a quick tap is never lost.
    for (const Event& e : _queue) {
        switch (e.kind) {
            case Event::Press:
                _position = e.position;
                _held = _pressedThisFrame = true;
                break;
            case Event::Release:
                _position = e.position;
                _held = false;
                _releasedThisFrame = true;
                break;
            case Event::Move: _position = e.position; break;
            case Event::KeyPress:
                _keysDown.insert(e.key);
                _keysHeld.insert(e.key);
                break;
            case Event::KeyRelease: _keysHeld.erase(e.key); break;
        }
    }
    _queue.clear();
}

bool Input::GetPointerDown() { return Runtime::Current().GetInput().PointerDown(); }
bool Input::GetPointer() { return Runtime::Current().GetInput().PointerHeld(); }
bool Input::GetPointerUp() { return Runtime::Current().GetInput().PointerUp(); }
Vector3 Input::PointerScreenPosition() { return Runtime::Current().GetInput().PointerPosition(); }
bool Input::GetKeyDown(Key key) { return Runtime::Current().GetInput().KeyDown(key); }

namespace {
int g_width = 1080, g_height = 1920;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}

void Application::SetTargetFrameRate(int fps) { Runtime::Current().SetTargetFrameRate(fps); }
int Application::TargetFrameRate() { return Runtime::Current().TargetFrameRate(); }
bool Application::IsPlaying() { return Runtime::HasCurrent(); }

}  // namespace engine
