/*
 * Chooses among the live cameras and converts points between world, viewport and screen space.
 * Constructors and destructors keep a shared registry that the static lookups filter on every
 * call. World points go to the viewport through the view and projection matrices, then to pixels
 * through the clipped pixel rect; the inverse path rebuilds a camera-space point from the field of
 * view or orthographic size. Matrices are recomputed on each call, so a changed field or Transform
 * takes effect at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Screen.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Creation order, so "first" is well defined; enabled state is read when asked.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cams;
    return cams;
}

// A camera whose object is waiting to be destroyed is still in the registry, so it has to be
// filtered out here.
bool Live(const Camera* c) {
    return c->gameObject() && !c->gameObject()->IsDestroyPending() && c->isActiveAndEnabled();
}
}  // namespace

Camera::Camera() {
    detail::EnsureRenderHooks();
    Registry().push_back(this);
}
Camera::~Camera() { std::erase(Registry(), this); }

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (Live(c) && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (Live(c)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // Clamps the edges, not the size: x 0.75 with width 0.5 on an 800 pixel wide screen ends at 1,
    // giving x 600 and width 200.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * sw, y0 * sh, std::max(0.0f, x1 - x0) * sw, std::max(0.0f, y1 - y0) * sh};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    // An empty rect yields 1, so the projection never gets a zero or infinite ratio.
    Rect r = pixelRect();
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    Transform* t = transform();
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // The flip stands rightmost and so acts first: camera-space (0, 0, -5) becomes (0, 0, 5),
    // ahead along the Transform's +Z. The Transform's scale is left out.
    return m * glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
}

Matrix4x4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Matrix4x4 Camera::projectionMatrix() const {
    // Near and far of 0 become 0.00001 and 0.00011, which avoids a division by zero in the
    // matrices.
    float n = std::max(nearClipPlane, 1e-5f);
    float f = std::max(farClipPlane, n + 1e-4f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, n, f);
    }
    return glm::perspective(std::clamp(fieldOfView, 1e-3f, 179.0f) * Mathf::Deg2Rad, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector4 cam = worldToCameraMatrix() * Vector4(world, 1.0f);
    // Negative for a point behind the camera; in perspective its x and y then come out mirrored,
    // so check z before using them.
    float dist = -cam.z;
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return {cam.x / (2 * w) + 0.5f, cam.y / (2 * h) + 0.5f, dist};
    }
    Vector4 clip = projectionMatrix() * cam;
    // On the camera plane the projection is undefined; keep it finite.
    float wc = std::fabs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
    return {clip.x / wc * 0.5f + 0.5f, clip.y / wc * 0.5f + 0.5f, dist};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    // Half the view height at distance v.z: 60 degrees at distance 10 gives about 5.77.
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    Vector4 cam(nx * halfW, ny * halfH, -v.z, 1.0f);
    return Vector3(cameraToWorldMatrix() * cam);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // The z of the given point is ignored; the near plane distance takes its place.
    Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform()->forward());
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
