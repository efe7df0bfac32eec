#pragma once
// The spotlight overlay as a scene holds it, over a small screen of its own: a game canvas with a panel,
// a round gear button and an egg picture, and above it the overlay canvas with the dimmed backdrop cut by
// the mask image, the invisible click button over the hole and the info text.
#include <cmath>
#include <functional>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InverseMask.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "presentation/tutorial/UIMaskController.h"

namespace mask_test {

using engine::Color;
using engine::Vector2;

// A white picture of the pixels for which inside(u, v) holds, u and v from -1 to 1, v up.
inline engine::SpritePtr Shape(int side, const std::function<bool(float, float)>& inside) {
    auto pixels = engine::Image::Create(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float u = (x + 0.5f) / side * 2 - 1, v = 1 - (y + 0.5f) / side * 2;
            if (inside(u, v)) pixels->SetPixel(x, y, {255, 255, 255, 255});
        }
    return engine::Sprite::Create(pixels);
}

inline engine::SpritePtr Circle() {
    return Shape(96, [](float u, float v) { return u * u + v * v <= 0.94f; });
}

// Narrower at the top, as eggs are.
inline engine::SpritePtr Egg() {
    return Shape(96, [](float u, float v) {
        const float halfWidth = 0.78f * std::sqrt(std::max(0.0f, 1 - v * v)) * (1 - 0.18f * v);
        return std::fabs(u) <= halfWidth && std::fabs(v) <= 0.97f;
    });
}

inline engine::ui::Image& Picture(const char* name, engine::SceneObject& parent, Vector2 size, Color colour,
                                  engine::SpritePtr sprite = nullptr) {
    auto& image = engine::CreateObject(name, &parent).AddComponent<engine::ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(colour);
    image.Rect().SetSizeDelta(size);
    return image;
}

// The overlay object with its controller, built as a scene builder does, so that the controller wakes
// with its editor values set.
inline Kelo::UIMaskController& BuildOverlay() {
    engine::ConstructionScope scope;
    auto& root = engine::CreateObject("UIMask");
    auto& canvas = engine::CreateObject("MaskCanvas", &root);
    canvas.AddComponent<engine::ui::Canvas>().SetSortingOrder(10);
    auto& backdrop = Picture("Backdrop", canvas, {0, 0}, {0.05f, 0.04f, 0.12f, 0.72f});
    backdrop.Rect().SetAnchors({0, 0}, {1, 1});
    auto& mask = Picture("MaskImage", canvas, {100, 100}, Color::Clear());
    mask.SetRaycastTarget(false);
    backdrop.Object().AddComponent<engine::ui::InverseMask>().SetShape(mask);
    auto& buttonImage = Picture("MaskButton", canvas, {100, 100}, Color::Clear());
    auto& button = buttonImage.Object().AddComponent<engine::ui::Button>();
    auto& text = engine::CreateObject("InfoText", &canvas).AddComponent<engine::ui::Label>();
    text.Rect().SetSizeDelta({800, 120});
    text.SetFontSize(64);
    text.SetText("set in the editor");

    auto& controller = root.AddComponent<Kelo::UIMaskController>();
    controller.canvas = canvas;
    controller.maskImage = mask;
    controller.maskButtonImage = buttonImage;
    controller.maskButton = button;
    controller.maskDefaultSprite = Circle();
    controller.infoText = text;
    return controller;
}

struct MaskOverlay {
    engine::HeadlessHost host;
    Kelo::UIMaskController* controller = nullptr;
    engine::ui::Image *gear = nullptr, *egg = nullptr, *panel = nullptr;
    int gearClicks = 0, panelClicks = 0;

    explicit MaskOverlay(int width = 1080, int height = 1920)
        : host(engine::HeadlessHost::Options{.screenWidth = width, .screenHeight = height}) {
        engine::CreateObject("Camera").AddComponent<engine::Camera>().SetBackgroundColor({0.36f, 0.6f, 0.86f, 1});
        BuildGameCanvas();
        controller = &BuildOverlay();
        host.StepFrames(1);
    }

    void BuildGameCanvas() {
        auto& root = engine::CreateObject("GameCanvas");
        root.AddComponent<engine::ui::Canvas>();
        panel = &Picture("Panel", root, {900, 1100}, {0.98f, 0.93f, 0.8f, 1});
        panel->Object().AddComponent<engine::ui::Button>().AddListener([this] { ++panelClicks; });
        gear = &Picture("Gear", root, {180, 180}, {0.95f, 0.55f, 0.15f, 1}, Circle());
        gear->Rect().SetAnchoredPosition({330, 700});
        gear->Object().AddComponent<engine::ui::Button>().AddListener([this] { ++gearClicks; });
        egg = &Picture("Egg", root, {300, 380}, {0.93f, 0.2f, 0.35f, 1}, Egg());
        egg->Rect().SetAnchoredPosition({-180, -120});
    }

    // Pressed and released in two frames, as a player taps.
    void Tap(Vector2 at) {
        host.PressAt(at);
        host.StepFrames(1);
        host.ReleaseAt(at);
        host.StepFrames(1);
    }

    bool Open() const { return controller->canvas->ActiveSelf(); }
};

// The world (screen) point at the centre of an image's rect.
inline Vector2 CentreOf(engine::ui::Image& image) {
    engine::Vector3 corners[4];
    image.Rect().GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

}  // namespace mask_test
