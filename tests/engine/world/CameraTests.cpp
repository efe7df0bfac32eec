#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct ScreenCase {
    int width, height;
};

class CameraMapping : public testing::TestWithParam<ScreenCase> {
protected:
    CameraMapping() : host(HeadlessHost::Options{.screenWidth = GetParam().width, .screenHeight = GetParam().height}) {
        camera = &CreateObject("Camera").AddComponent<Camera>();
        camera->Transform().SetPosition({2, 1, -10});
        camera->SetOrthographicSize(5);
    }
    HeadlessHost host;
    Camera* camera = nullptr;
};

TEST_P(CameraMapping, EdgesOfTheViewMeetTheEdgesOfTheScreen) {
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const float halfWidth = 5 * w / h;
    ExpectNear(camera->WorldToScreenPoint({2, 1, 0}), {w / 2, h / 2, 10});
    ExpectNear(camera->WorldToScreenPoint({2 - halfWidth, 1 - 5, 0}), {0, 0, 10});
    ExpectNear(camera->WorldToScreenPoint({2 + halfWidth, 1 + 5, 0}), {w, h, 10});
}

TEST_P(CameraMapping, WorldToScreenAndBackIsTheSamePoint) {
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-3.5f, 4.25f, 2}, Vector3{7, -2, -1}})
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    // A tilted camera (as a shake leaves it for a frame) still round-trips.
    camera->Transform().SetLocalEulerAngles({0, 0, 12});
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-3.5f, 4.25f, 2}})
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
}

TEST_P(CameraMapping, RayStartsOnTheNearPlaneAndLooksAlongZ) {
    const Vector3 screen = camera->WorldToScreenPoint({4, -1, 0});
    const Ray ray = camera->ScreenPointToRay(screen);
    ExpectNear(ray.origin, {4, -1, -10 + camera->NearClipPlane()});
    ExpectNear(ray.direction, {0, 0, 1});
}

INSTANTIATE_TEST_SUITE_P(TwoWindows, CameraMapping, testing::Values(ScreenCase{540, 960}, ScreenCase{1280, 720}));

TEST(CameraMain, IsTheFirstEnabledCameraOnAnActiveObject) {
    HeadlessHost host;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& first = CreateObject("First").AddComponent<Camera>();
    auto& second = CreateObject("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &first);
    first.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraSize, ZeroIsLoggedAndKeptAboveZero) {
    HeadlessHost host;
    auto& camera = CreateObject("Camera").AddComponent<Camera>();
    LogCapture log;
    camera.SetOrthographicSize(0);
    EXPECT_GT(camera.OrthographicSize(), 0);
    EXPECT_TRUE(log.Contains("orthographic size"));
    const Vector3 screen = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
}

}  // namespace
