#pragma once
// A camera component. It looks along its Transform's forward (+Z), y up. Screen points are pixels
// with the origin at the bottom-left; viewport points are 0..1 inside the camera's own rect. The z of
// a screen or viewport point is the distance in front of the camera along its forward axis.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = ~0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    Rect rect{0, 0, 1, 1};  // viewport of the screen, 0..1
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units

    // First enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, by depth (ties keep creation order).
    static std::vector<Camera*> allCameras();

    // Width over height of the camera's pixel rect.
    float aspect() const;
    // The viewport rect in screen pixels, clipped to the screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Camera space looks down -Z (the usual GL convention) so the projection is a standard one.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPxWithZDistance) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportWithZDistance) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPx) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point (parallel rays when orthographic).
    Ray ScreenPointToRay(Vector3 screenPx) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
};

}  // namespace engine
