/*
 * Turns anchors, pivot, size delta and anchored position into a rect and a Transform position, and
 * converts screen points to and from UI space. Sizes are not stored: rect() derives them by
 * walking up the parents. Positions are pushed into the Transform by Drive, while Absorb takes
 * direct Transform moves back into the anchored position, so a shape change has to absorb first,
 * change, then drive. Screen root canvases bypass this and take size and pose from the screen or a
 * camera. Two global counters announce changes: the epoch for component lookups, the input version
 * for shape values.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace detail {
namespace {
// A function-local static is initialised on first use, so a UIBehaviour constructed during static
// initialisation elsewhere still finds a valid counter.
std::uint64_t& EpochRef() {
    static std::uint64_t e = 1;
    return e;
}
}  // namespace
std::uint64_t UIEpoch() { return EpochRef(); }
void BumpUIEpoch() { ++EpochRef(); }
namespace {
std::uint64_t inputVersion = 0;
}
std::uint64_t UIInputVersion() { return inputVersion; }
// Separate from the epoch, so changing an anchor or a size does not throw away the component
// lookups.
void BumpUIInputs() { ++inputVersion; }
}  // namespace detail

// Creating or destroying any UI behaviour invalidates the lookups of all RectTransforms, since a
// cached pointer could now be missing a component or refer to a dead one.
UIBehaviour::UIBehaviour() { detail::BumpUIEpoch(); }
UIBehaviour::~UIBehaviour() { detail::BumpUIEpoch(); }

// ---- caches ------------------------------------------------------------------------------------

const RectTransform::Cache& RectTransform::cache() const {
    if (cache_.epoch != detail::UIEpoch()) {
        GameObject* go = gameObject();
        cache_.graphic = go->GetComponent<Graphic>();
        cache_.canvas = go->GetComponent<Canvas>();
        cache_.group = go->GetComponent<CanvasGroup>();
        cache_.mask = go->GetComponent<Mask>();
        cache_.rectMask = go->GetComponent<RectMask2D>();
        // The child lists go too: a child may have gained or lost its RectTransform while the
        // Transform list stayed the same.
        cache_.childTransforms.clear();
        cache_.children.clear();
        cache_.epoch = detail::UIEpoch();
    }
    return cache_;
}

const std::vector<RectTransform*>& RectTransform::cachedChildren() const {
    // Must come first, as it may clear the lists compared below.
    cache();
    const auto& kids = transform()->children();
    bool same = kids.size() == cache_.childTransforms.size();
    // Compares pointers in order, so added, removed and reordered children are noticed without an
    // epoch change.
    for (std::size_t i = 0; same && i < kids.size(); ++i) same = kids[i] == cache_.childTransforms[i];
    if (!same) {
        cache_.childTransforms.assign(kids.begin(), kids.end());
        cache_.children.clear();
        cache_.children.reserve(kids.size());
        // Keeps one entry per child Transform so the indices match; a child without a
        // RectTransform leaves a null that callers must expect.
        for (Transform* k : kids) cache_.children.push_back(k->gameObject()->GetComponent<RectTransform>());
    }
    return cache_.children;
}

// ---- geometry ----------------------------------------------------------------------------------

RectTransform* RectTransform::parentRect() const {
    // Looks at the direct parent only: a plain Transform in between cuts the element off from the
    // rects above it.
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::IsScreenRoot() const {
    // Only a root can be one: the component cache is not read (nor rebuilt) for the others.
    if (transform()->parent() != nullptr) return false;
    const Cache& c = cache();
    return c.canvas && c.canvas->renderMode != RenderMode::WorldSpace;
}

Vector2 RectTransform::ScreenRootSize() const {
    // Needs a canvas on this object, so call it only once IsScreenRoot holds. A 1920 pixel width
    // at scale 1.5 gives 1280 units.
    const float f = std::max(cache().canvas->EffectiveScaleFactor(), 1e-6f);
    return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

namespace {
// Writes only what differs, so placing an unchanged root leaves its pose (and every cache behind
// the pose stamps) alone.
void Place(Transform* t, const Vector3& p, const Quaternion& r, const Vector3& s) {
    if (t->localRotation() != glm::normalize(r)) t->SetLocalRotation(r);
    if (t->localPosition() != p) t->SetLocalPosition(p);
    if (t->localScale() != s) t->SetLocalScale(s);
}
}  // namespace

void RectTransform::DriveScreenRoot() const {
    Canvas* cv = cache().canvas;
    Transform* t = transform();
    const Vector2 size = ScreenRootSize();
    const float f = cv->EffectiveScaleFactor();
    // Camera mode without a camera assigned falls through to the overlay placement below.
    Camera* cam = cv->renderMode == RenderMode::ScreenSpaceCamera ? cv->worldCamera.get() : nullptr;
    if (cam) {
        Transform* ct = cam->transform();
        const float d = cv->planeDistance;
        // The visible height at the plane: orthographic size 5 gives 10, and a 60 degree field of
        // view at distance 100 gives about 115.5. Dividing by the canvas height in units makes the
        // canvas span the view from top to bottom.
        float viewH = cam->orthographic ? 2.0f * cam->orthographicSize
                                        : 2.0f * d * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
        const float s = viewH / std::max(size.y, 1e-6f);
        // Centre of the camera's pixel rect at the plane distance.
        const Rect pr = cam->pixelRect();
        // A root has no parent, so world values can be written as local ones.
        Place(t, cam->ScreenToWorldPoint({pr.x + pr.width * 0.5f, pr.y + pr.height * 0.5f, d}), ct->rotation(), {s, s, s});
    } else {
        // One world unit is one pixel here. The root sits at its pivot's pixel, (960, 540) for a
        // centred pivot on a 1920 x 1080 screen.
        Place(t, {Screen::width() * pivot_.x, Screen::height() * pivot_.y, 0}, Quaternion(1, 0, 0, 0), {f, f, f});
    }
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    // A parent 400 wide with anchors 0 to 1 and delta -20 gives 380. With equal anchors the parent
    // drops out and the delta is the size.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

// The point in the parent's space from which the anchored position is measured: the pivot's
// fraction of the way across the anchor span. For a parent from -200 to 200, anchors 0 and 0.5 and
// pivot 0.5, the span is -200 to 0 and the point is -100.
Vector2 RectTransform::AnchorRef(const Rect& parent) const {
    const Vector2 pmin{parent.x, parent.y};
    const Vector2 psize{parent.width, parent.height};
    const Vector2 amin = pmin + psize * anchorMin_;
    const Vector2 amax = pmin + psize * anchorMax_;
    return amin + (amax - amin) * pivot_;
}

void RectTransform::Absorb(const Rect& parent) const {
    // Before the first drive the Transform holds no position written from here, so the stored
    // anchored position stands.
    if (!hasDriven_) return;
    const Transform* t = transform();
    const Vector3 lp = t->localPosition();
    // driven_ is the position last written, so a difference means that other code moved the
    // Transform. A new parent counts as well: the local position is kept and expressed against the
    // new parent's anchors.
    if (lp.x != driven_.x || lp.y != driven_.y || t->parent() != drivenParent_) {
        anchoredPosition_ = Vector2(lp.x, lp.y) - AnchorRef(parent);
        driven_ = {lp.x, lp.y};
        drivenParent_ = t->parent();
    }
}

void RectTransform::Drive(const Rect& parent) const {
    // Without this, a direct move of the Transform would be overwritten by the older anchored
    // position. A mere change of the parent's size is not absorbed, so the element follows its
    // anchors. Local z is left alone.
    Absorb(parent);
    const Vector2 p = AnchorRef(parent) + anchoredPosition_;
    Transform* t = transform();
    Vector3 lp = t->localPosition();
    if (lp.x != p.x || lp.y != p.y) {
        lp.x = p.x;
        lp.y = p.y;
        t->SetLocalPosition(lp);
    }
    // Recorded even when nothing was written, as the next Absorb compares against it.
    driven_ = p;
    drivenParent_ = t->parent();
    hasDriven_ = true;
}

Rect RectTransform::ParentRectNow() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// The rect is in the element's own space with the pivot at the origin: 200 x 100 with pivot (0.5,
// 0) starts at (-100, 0). It is computed from the stored shape values and not from poses, so it is
// right even before the Transforms are driven.
Rect RectTransform::rect() const {
    Vector2 size;
    if (IsScreenRoot()) {
        size = ScreenRootSize();
    } else if (RectTransform* p = parentRect()) {
        const Rect pr = p->rect();
        size = SizeIn({pr.width, pr.height});
    } else {
        size = sizeDelta_;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Refresh() const {
    if (IsScreenRoot()) {
        DriveScreenRoot();
        return;
    }
    // Places this element only; ancestors may still hold old poses, which is why world-space
    // readers call ForceUpdate.
    if (RectTransform* p = parentRect()) Drive(p->rect());
}

void RectTransform::ForceUpdate() const {
    // Top-down, so each parent is placed before its children read their world pose.
    RectTransform* chain[64];
    int n = 0;
    // Collects from this element upwards, at most 64 levels, and the next loop runs the list
    // backwards.
    for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = const_cast<RectTransform*>(r);
    for (int i = n - 1; i >= 0; --i) chain[i]->Refresh();
}

Vector2 RectTransform::anchoredPosition() const {
    // Nothing to absorb before the first drive: skip the walk up the parents' rects.
    if (hasDriven_ && !IsScreenRoot())
        if (RectTransform* p = parentRect()) Absorb(p->rect());
    return anchoredPosition_;
}
Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 a = anchoredPosition();
    return {a.x, a.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // No input bump: the pass reads the position only through the Transform, which Refresh below
    // moves, and a moved element is visited again without a whole pass.
    anchoredPosition_ = v;
    hasDriven_ = false;  // this write wins over any direct move of the Transform
    Refresh();
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition({v.x, v.y});
    // Read after the call above, which has moved x and y. Writing back older values would look
    // like a direct move and be absorbed.
    Vector3 lp = transform()->localPosition();
    lp.z = v.z;
    transform()->SetLocalPosition(lp);
}
template <class Change>
void RectTransform::Relayout(Change&& change) {
    // As anchoredPosition() then Refresh(), with the parent's rect read once: the change is to
    // this element's own shape, which no parent's rect depends on.
    if (IsScreenRoot()) {
        change();
        DriveScreenRoot();
        return;
    }
    RectTransform* p = parentRect();
    if (!p) {
        change();
        return;
    }
    const Rect parent = p->rect();
    // Has to precede the change: a pending direct move must be converted with the anchors and
    // pivot it was made under.
    Absorb(parent);
    change();
    Drive(parent);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Relayout([&] {
        // Compared before the assignment, so setting an equal value does not announce a new input.
        if (v != anchorMin_) detail::BumpUIInputs();
        anchorMin_ = v;
    });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Relayout([&] {
        if (v != anchorMax_) detail::BumpUIInputs();
        anchorMax_ = v;
    });
}
void RectTransform::SetAnchors(Vector2 mn, Vector2 mx) {
    Relayout([&] {
        if (mn != anchorMin_ || mx != anchorMax_) detail::BumpUIInputs();
        anchorMin_ = mn;
        anchorMax_ = mx;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    // The anchored position is kept, so with point anchors the pivot stays put and the rect shifts
    // around it: a width of 100 spans 0 to 100 at pivot 0, and -50 to 50 at pivot 0.5.
    Relayout([&] {
        if (v != pivot_) detail::BumpUIInputs();
        pivot_ = v;
    });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Relayout([&] {
        if (v != sizeDelta_) detail::BumpUIInputs();
        sizeDelta_ = v;
    });
}

// Distance from the lower anchor corner to the rect's lower-left corner; the anchor span cancels
// out of the sum.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }
void RectTransform::SetOffsetMin(Vector2 v) {
    detail::BumpUIInputs();
    // Taken before the size changes, since offsetMin depends on it. The opposite corner stays
    // fixed: with delta 100, pivot 0.5 and position 0, moving the offset from -50 to -30 gives
    // delta 80 and position 10, and the far offset remains 50.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition() + offset * (Vector2(1, 1) - pivot_));
}
void RectTransform::SetOffsetMax(Vector2 v) {
    detail::BumpUIInputs();
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    // Growing at the upper corner moves the pivot by its own fraction, so a pivot of 0 leaves the
    // position unchanged.
    SetAnchoredPosition(anchoredPosition() + offset * pivot_);
}
void RectTransform::Stretch() {
    detail::BumpUIInputs();
    // Fields are written directly and driven once by the last call, which also discards any direct
    // move of the Transform.
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect pr = ParentRectNow();
    const float parentSize = i == 0 ? pr.width : pr.height;
    Vector2 sd = sizeDelta_;
    // Solves SizeIn for the delta: a wanted 250 in a parent of 400 with anchors 0 to 0.5 needs 250
    // - 200 = 50.
    sd[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float a = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
    amin[axis] = a;
    amax[axis] = a;
    sd[axis] = size;
    // Read while the old anchors are still in place, as absorbing a direct move depends on them.
    // For the right edge, inset 10, size 100 and pivot 0.5 give -10 - 50 = -60.
    Vector2 ap = anchoredPosition();
    ap[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    detail::BumpUIInputs();
    anchorMin_ = amin;
    anchorMax_ = amax;
    sizeDelta_ = sd;
    SetAnchoredPosition(ap);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = rect();
    // Order is bottom-left, top-left, top-right, bottom-right.
    out[0] = {r.xMin(), r.yMin(), 0};
    out[1] = {r.xMin(), r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    // The matrix comes from Transform poses, so the whole chain must be placed first.
    ForceUpdate();
    GetLocalCorners(out);
    const Matrix4x4 m = transform()->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1.0f));
}

Rect RectTransform::GetScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    const Camera* cam = eventCamera();
    // Inverted limits, so the first corner replaces all four. A rotated element yields the upright
    // box around its corners.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (auto& w : c) {
        const Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, w);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Canvas* RectTransform::canvas() const {
    // Starts at this object, so a canvas on the element itself is the nearest one.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}
Camera* RectTransform::eventCamera() const {
    Canvas* c = rootCanvas();
    // Null also when there is no canvas, and the conversions below treat a null camera as overlay,
    // where world x and y are pixels.
    return c ? c->eventCamera() : nullptr;
}

RectTransform* EnsureRectTransform(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

// ---- conversions -------------------------------------------------------------------------------

namespace RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform* rt, Vector2 screenPx, const Camera* cam, Vector3& worldOut) {
    if (!rt) return false;
    rt->ForceUpdate();
    if (!cam) {
        // Overlay: world x/y are pixels; project along z onto the rect's plane.
        const Transform* t = rt->transform();
        const Vector3 n = t->forward();
        const Vector3 o = t->position();
        // The plane is edge-on to the view, so no single z exists. On false the output is left
        // unwritten.
        if (std::fabs(n.z) < 1e-6f) return false;
        // Solves the plane equation for z; a rect facing straight along z simply gets its own z.
        const float z = o.z - (n.x * (screenPx.x - o.x) + n.y * (screenPx.y - o.y)) / n.z;
        worldOut = {screenPx.x, screenPx.y, z};
        return true;
    }
    const Ray ray = cam->ScreenPointToRay({screenPx.x, screenPx.y, 0});
    const Transform* t = rt->transform();
    const Vector3 n = t->forward();
    const float denom = glm::dot(ray.direction, n);
    if (std::fabs(denom) < 1e-8f) return false;
    const float dist = glm::dot(t->position() - ray.origin, n) / denom;
    // The plane lies behind the ray's start.
    if (dist < 0) return false;
    worldOut = ray.GetPoint(dist);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPx, const Camera* cam, Vector2& localOut) {
    Vector3 w;
    if (!ScreenPointToWorldPointInRectangle(rt, screenPx, cam, w)) return false;
    // The call above has already refreshed the poses, so the inverse uses current ones. The result
    // shares rect()'s space, with the pivot at the origin.
    const Vector3 l = rt->transform()->InverseTransformPoint(w);
    localOut = {l.x, l.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPx, const Camera* cam) {
    Vector2 l;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPx, cam, l)) return false;
    const Rect r = rt->rect();
    // Testing in local space covers rotation and scale. All four edges count as inside, so a point
    // on a border shared by two elements is in both.
    return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace RectTransformUtility

}  // namespace engine
