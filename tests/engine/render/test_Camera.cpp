/*
 * Checks how a camera maps points between world, viewport and screen space, and how cameras are
 * listed and chosen. MakeCamera turns each CameraCase into a tagged camera, and the parameterized
 * tests send points from its local space to the world, onto the screen and back, so projection,
 * rotation and viewport rect are tested together. The other tests use hand-computed edges, compare
 * the matrices with the point functions, and follow how enabling, disabling and destroying cameras
 * changes the static lookups.
 */
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "../EngineFixture.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis separately, so it does not grow with the size
// of the vectors.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraCase {
    const char* name;
    bool ortho;
    Rect rect;
    Vector3 position;
    Vector3 euler;
};

class CameraRoundTrip : public EngineTest, public ::testing::WithParamInterface<CameraCase> {};

Camera* MakeCamera(const CameraCase& c) {
    GameObject* go = GameObject::Create("Cam");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.euler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = c.ortho;
    cam->orthographicSize = 6;
    cam->rect = c.rect;
    return cam;
}

}  // namespace

TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
    Camera* cam = MakeCamera(GetParam());
    // These are camera-local points with positive z, so they lie in front of the camera whatever
    // position and rotation the case has.
    const Vector3 points[] = {{0, 0, 10}, {3, -2, 25}, {-4, 5, 7}, {1, 1, 0.5f}};
    for (Vector3 local : points) {
        Vector3 world = cam->transform()->TransformPoint(local);
        Vector3 s = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(s.z, local.z, 1e-3f);
        ExpectNear(cam->ScreenToWorldPoint(s), world, 2e-3f);

        // A ray through the screen point passes through the world point.
        Ray ray = cam->ScreenPointToRay(s);
        // The dot product is the distance along the ray only when the direction has unit length;
        // GetPoint at that distance must then land on the world point.
        Vector3 toPoint = world - ray.origin;
        float along = glm::dot(toPoint, ray.direction);
        EXPECT_GT(along, 0);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
}

TEST_P(CameraRoundTrip, ViewCentreMapsToRectCentre) {
    Camera* cam = MakeCamera(GetParam());
    Rect r = GetParam().rect;
    Vector3 world = cam->transform()->position() + cam->transform()->forward() * 12.0f;
    Vector3 s = cam->WorldToScreenPoint(world);
    // For the rect {0.5, 0.25, 0.5, 0.5} the centre is at 0.5 + 0.25 = 0.75 of the screen width
    // and 0.25 + 0.25 = 0.5 of its height.
    EXPECT_NEAR(s.x, (r.x + r.width / 2) * Screen::width(), 0.05f);
    EXPECT_NEAR(s.y, (r.y + r.height / 2) * Screen::height(), 0.05f);
    // Viewport coordinates are relative to the camera's own rect, so the centre is 0.5, 0.5 in
    // every case, and z carries the 12 units of distance.
    ExpectNear(cam->WorldToViewportPoint(world), {0.5f, 0.5f, 12});
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{"Perspective", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
                                           CameraCase{"PerspectiveTurned", false, {0, 0, 1, 1}, {2, 8, -10}, {20, 35, 0}},
                                           CameraCase{"PerspectiveViewport", false, {0.5f, 0.25f, 0.5f, 0.5f}, {1, 2, 3}, {10, -30, 5}},
                                           CameraCase{"Ortho", true, {0, 0, 1, 1}, {0, 10, 0}, {90, 0, 0}},
                                           CameraCase{"OrthoViewport", true, {0.1f, 0.1f, 0.3f, 0.6f}, {-3, 1, 4}, {0, 45, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, CameraPerspectiveEdgesFollowFieldOfView) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->fieldOfView = 90;  // half height at distance d is d
    // At z 10 the view reaches y 10, so this point is on the top edge; that it maps to the full
    // height shows screen y grows upward.
    Vector3 top = cam->WorldToScreenPoint({0, 10, 10});
    EXPECT_NEAR(top.y, Screen::height(), 0.1f);
    float aspect = float(Screen::width()) / Screen::height();
    EXPECT_NEAR(cam->aspect(), aspect, 1e-5f);
    Vector3 right = cam->WorldToScreenPoint({10 * aspect, 0, 10});
    EXPECT_NEAR(right.x, Screen::width(), 0.1f);
    // Points on the left of the camera land on the left of the screen.
    EXPECT_LT(cam->WorldToScreenPoint({-1, 0, 10}).x, Screen::width() / 2.0f);
}

TEST_F(EngineTest, CameraOrthographicSizeIsHalfHeight) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 4;
    // Height 4 hits the top edge at depth 50 and height -4 the bottom edge at depth 1, because
    // distance does not shrink an orthographic view.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 4, 50}).y, Screen::height(), 0.1f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, -4, 1}).y, 0, 0.1f);
    // Orthographic rays are parallel: two distant pixels may differ in origin but must share the
    // camera's forward direction.
    Ray a = cam->ScreenPointToRay({10, 10, 0});
    Ray b = cam->ScreenPointToRay({900, 1500, 0});
    ExpectNear(a.direction, b.direction);
    ExpectNear(a.direction, {0, 0, 1});
}

TEST_F(EngineTest, CameraProjectionMatchesViewport) {
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetEulerAngles({15, 40, 0});
    auto* cam = go->AddComponent<Camera>();
    Vector3 world{4, 1, 20};
    Vector4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * Vector4(world, 1);
    Vector3 v = cam->WorldToViewportPoint(world);
    // After the divide by w, clip x and y run from -1 to 1; halving and adding 0.5 moves them to
    // the viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f);
    // View space looks down negative z, so the sign is flipped to get the positive distance in
    // front.
    EXPECT_NEAR(-(cam->worldToCameraMatrix() * Vector4(world, 1)).z, v.z, 1e-4f);
}

TEST_F(EngineTest, CameraMainIsFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* untagged = GameObject::Create("A")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* b = GameObject::Create("B");
    b->SetTag("MainCamera");
    auto* first = b->AddComponent<Camera>();
    GameObject* c = GameObject::Create("C");
    c->SetTag("MainCamera");
    auto* second = c->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    c->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Enabling the first camera again gives it back its place ahead of later ones, so the lookup
    // does not depend on when a camera was enabled.
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    DestroyImmediate(b);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

TEST_F(EngineTest, CameraAllCamerasByDepth) {
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    auto* c = GameObject::Create("C")->AddComponent<Camera>();
    a->depth = 5;
    b->depth = -1;
    c->depth = 5;
    // Lowest depth comes first; a and c tie at 5 and keep their creation order.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
    a->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c}));
}
