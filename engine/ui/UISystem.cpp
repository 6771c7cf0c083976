#include "engine/ui/UISystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <string>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine::detail {

namespace {

constexpr float kHuge = 1e30f;
const Rect kNoClip{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};

struct Root {
    Canvas* canvas;
    RectTransform* rect;
    int overlay;
    int order;
    // Filled by the visit: the camera, the root's nodes and hits, and the stamps of the parents'
    // and the camera's poses (in Watch::chains).
    Camera* cam = nullptr;
    std::uint32_t nodeBegin = 0, nodeEnd = 0, hitBegin = 0, hitEnd = 0, chainBegin = 0, chainEnd = 0;
};

// One visited element with what its visit was given, in visiting order. A moved element's subtree
// is visited again from here alone: what it was given depends on no pose inside it.
struct Node {
    const RectTransform* rt;
    const Transform* t;
    std::uint64_t stamp;  // the pose stamp after the visit placed it
    Rect parentRect;
    bool hasParentRect;
    GroupState gs;
    Rect clip;
    std::uint32_t end;  // index past the subtree
    std::uint32_t hitBegin, hitEnd;
};

// ---- what the last pass read -----------------------------------------------------------------

struct TextKey {
    float fontSize, lineSpacing, fontSizeMin, fontSizeMax;
    bool bold, italic, richText, autoSizing;
    std::uint8_t alignment, horizontalOverflow, verticalOverflow;
    bool operator==(const TextKey&) const = default;
};
TextKey KeyOf(const Text& t) {
    return {t.fontSize,
            t.lineSpacing,
            t.fontSizeMin,
            t.fontSizeMax,
            t.bold,
            t.italic,
            t.richText,
            t.enableAutoSizing,
            static_cast<std::uint8_t>(t.alignment),
            static_cast<std::uint8_t>(t.horizontalOverflow),
            static_cast<std::uint8_t>(t.verticalOverflow)};
}

struct CanvasKey {
    RenderMode mode;
    const Camera* camera;
    float planeDistance, scaleFactor;
    int sortingOrder;
    bool overrideSorting;
    bool hasScaler;
    CanvasScaler::ScaleMode scaleMode;
    Vector2 reference;
    float match, scalerFactor;
    bool operator==(const CanvasKey&) const = default;
};
CanvasKey KeyOf(const Canvas* c, const CanvasScaler* sc) {
    CanvasKey k{c->renderMode, c->worldCamera.get(), c->planeDistance, c->scaleFactor, c->sortingOrder,
                c->overrideSorting, sc != nullptr, {}, {}, 0, 0};
    if (sc) {
        k.scaleMode = sc->uiScaleMode;
        k.reference = sc->referenceResolution;
        k.match = sc->matchWidthOrHeight;
        k.scalerFactor = sc->scaleFactor;
    }
    return k;
}

struct GroupKey {
    bool interactable, blocksRaycasts, ignoreParentGroups;
    bool operator==(const GroupKey&) const = default;
};
GroupKey KeyOf(const CanvasGroup* g) { return {g->interactable, g->blocksRaycasts, g->ignoreParentGroups}; }

struct ElementKey {
    bool ignoreLayout;
    float minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight;
    bool operator==(const ElementKey&) const = default;
};
ElementKey KeyOf(const LayoutElement* e) {
    return {e->ignoreLayout, e->minWidth, e->minHeight, e->preferredWidth, e->preferredHeight, e->flexibleWidth, e->flexibleHeight};
}

// What the camera's projection and pixel rect are made of (the screen's size is watched on its
// own): reading these each frame costs less than making the matrix.
struct CameraKey {
    float fieldOfView, nearClip, farClip, orthographicSize;
    bool orthographic;
    float rx, ry, rw, rh;
    bool operator==(const CameraKey&) const = default;
};
CameraKey KeyOf(const Camera* c) {
    return {c->fieldOfView, c->nearClipPlane, c->farClipPlane, c->orthographicSize, c->orthographic,
            c->rect.x, c->rect.y, c->rect.width, c->rect.height};
}

struct GraphicWatch {
    const Graphic* graphic = nullptr;
    bool raycastTarget = true;
    std::string sprite;  // images
    TextKey text{};      // texts
};

// Pointers stay valid while the activation version and the UI epoch stand: every destruction of
// an object or component moves the first, every UI component's the second. The check reads
// those first.
struct Watch {
    std::uint64_t activation = 0, epoch = 0, inputs = 0, siblings = 0, latestPose = 0;
    int screenW = 0, screenH = 0;
    // The visited elements and the roots' chains: a move there visits again what it moved.
    std::vector<Node> nodes;
    std::vector<std::pair<const Transform*, std::uint64_t>> chains;
    std::vector<GraphicWatch> graphics;
    std::size_t graphicCount = 0;
    std::vector<std::pair<const Text*, TextKey>> texts;
    std::vector<std::tuple<const Canvas*, const CanvasScaler*, CanvasKey>> canvases;
    std::vector<std::pair<const CanvasGroup*, GroupKey>> groups;
    std::vector<std::pair<const LayoutElement*, ElementKey>> elements;
    std::vector<const LayoutController*> layouts;
    std::vector<float> layoutSettings, scratch;
    std::vector<std::pair<const Camera*, CameraKey>> cameras;
    bool usesMainCamera = false;
    const Camera* mainCamera = nullptr;
};

struct State {
    std::vector<UIHit> hits;
    std::vector<Root> roots;
    std::vector<Root*> movedRoots;
    std::vector<LayoutController*> layouts;
    std::vector<std::pair<int, LayoutController*>> layoutOrder;
    Watch watch;
    std::vector<const Text*> layoutTexts;
    std::vector<const LayoutElement*> layoutElements;
    bool recording = false;
    std::uint64_t passes = 0;
    std::uint64_t placement = 0;  // number of the last whole visit, stored with the group states
    int checkedFrame = -1;
    bool dirty = true;
    bool pending = false;  // the last pass wrote layout inputs itself: run once more to settle
    bool installed = false;
};

State& S() {
    static State s;
    return s;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Visitor {
    std::vector<UIHit>& out;
    Watch& watch;
    Canvas* root;
    Camera* cam;
    std::uint64_t pass;
    // Again over recorded nodes: writes them and their hits in place from these cursors, and
    // fails when the tree is not the recorded one.
    bool again = false;
    std::size_t node = 0, hit = 0;
    bool failed = false;

    void Note(const Graphic* g) {
        if (watch.graphicCount == watch.graphics.size()) watch.graphics.emplace_back();
        GraphicWatch& w = watch.graphics[watch.graphicCount++];
        w.graphic = g;
        w.raycastTarget = g->raycastTarget;
        if (const auto* img = UISystem::AsImage(g)) w.sprite = img->sprite;
        if (const auto* t = UISystem::AsText(g)) w.text = KeyOf(*t);
    }

    // The camera's matrices, made once per visit instead of at every corner: the same figures
    // Camera::WorldToScreenPoint computes, in the same steps. Its view is made again if its pose
    // moved (a visit writes only rects, so it never should).
    struct CameraView {
        bool ready = false;
        Vector3 position{};
        Quaternion rotation{};
        Matrix4x4 worldToCamera{1.0f}, projection{1.0f};
        Rect pixels{};
        float halfW = 0, halfH = 0;
    };
    mutable CameraView view{};

    const CameraView& ViewOf() const {
        const Transform* ct = cam->transform();
        const Vector3 p = ct->position();
        const Quaternion q = ct->rotation();
        if (!view.ready || p != view.position || q != view.rotation) {
            view.position = p;
            view.rotation = q;
            view.worldToCamera = cam->worldToCameraMatrix();
            if (!view.ready) {
                view.projection = cam->projectionMatrix();
                view.pixels = cam->pixelRect();
                view.halfH = cam->orthographicSize;
                view.halfW = cam->orthographicSize * cam->aspect();
            }
            view.ready = true;
        }
        return view;
    }

    Vector2 ToScreen(const Matrix4x4& world, float x, float y) const {
        const Vector4 w = world * Vector4(x, y, 0, 1);
        if (!cam) return {w.x, w.y};
        const CameraView& v = ViewOf();
        const Vector4 c = v.worldToCamera * Vector4(Vector3(w), 1.0f);
        float vx, vy;
        if (cam->orthographic) {
            vx = c.x / (2 * v.halfW) + 0.5f;
            vy = c.y / (2 * v.halfH) + 0.5f;
        } else {
            const Vector4 clip = v.projection * c;
            const float wc = std::fabs(clip.w) < 1e-7f ? (clip.w < 0 ? -1e-7f : 1e-7f) : clip.w;
            vx = clip.x / wc * 0.5f + 0.5f;
            vy = clip.y / wc * 0.5f + 0.5f;
        }
        return {v.pixels.x + vx * v.pixels.width, v.pixels.y + vy * v.pixels.height};
    }

    void Visit(const RectTransform* rt, const Rect* parentRect, GroupState gs, Rect clip) {
        const RectTransform::Cache& c = rt->cache();
        if (c.canvas && c.canvas != root) {
            if (!c.canvas->enabled() || c.canvas->overrideSorting) return;  // hidden, or drawn in its own order
        }
        const std::size_t self = node;
        if (again) {
            if (self >= watch.nodes.size() || watch.nodes[self].rt != rt) {
                failed = true;
                return;
            }
        } else {
            watch.nodes.emplace_back();
        }
        ++node;
        {
            Node& n = watch.nodes[self];
            n.rt = rt;
            n.t = rt->transform();
            n.hasParentRect = parentRect != nullptr;
            n.parentRect = parentRect ? *parentRect : Rect{};
            n.gs = gs;
            n.clip = clip;
            n.hitBegin = static_cast<std::uint32_t>(hit);
        }
        Vector2 size;
        if (parentRect) {
            rt->Drive(*parentRect);
            size = rt->SizeIn({parentRect->width, parentRect->height});
        } else if (rt->IsScreenRoot()) {
            rt->DriveScreenRoot();
            size = rt->ScreenRootSize();
        } else {
            size = rt->sizeDelta();
        }
        const Vector2 pv = rt->pivot();
        const Rect r{-pv.x * size.x, -pv.y * size.y, size.x, size.y};
        // Placed above, so the world pose reads this pass's writes; unmoved elements read the cache.
        const Transform* t = rt->transform();
        const Matrix4x4 world = t->localToWorldMatrix();

        const Vector2 a = ToScreen(world, r.xMin(), r.yMin());
        const Vector2 b = ToScreen(world, r.xMax(), r.yMax());
        Rect screen;
        if (!cam && world[0][1] == 0 && world[1][0] == 0) {  // unrotated overlay: two corners do
            screen = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        } else {
            const Vector2 c2 = ToScreen(world, r.xMin(), r.yMax());
            const Vector2 d = ToScreen(world, r.xMax(), r.yMin());
            const float x0 = std::min({a.x, b.x, c2.x, d.x}), x1 = std::max({a.x, b.x, c2.x, d.x});
            const float y0 = std::min({a.y, b.y, c2.y, d.y}), y1 = std::max({a.y, b.y, c2.y, d.y});
            screen = {x0, y0, x1 - x0, y1 - y0};
        }

        if (c.group && c.group->enabled()) {
            const CanvasGroup* g = c.group;
            if (g->ignoreParentGroups) gs = GroupState{};
            gs.alpha *= g->alpha();
            gs.interactable = gs.interactable && g->interactable;
            gs.blocksRaycasts = gs.blocksRaycasts && g->blocksRaycasts;
        }
        rt->StoreGroupState(gs.interactable, pass);
        watch.nodes[self].stamp = t->poseStamp();  // this element is not written again in the pass
        if (c.graphic && !again) Note(c.graphic);
        if ((c.mask && c.mask->enabled()) || (c.rectMask && c.rectMask->enabled())) clip = Intersect(clip, screen);
        if (gs.blocksRaycasts && c.graphic && c.graphic->enabled() && c.graphic->raycastTarget) {
            const UIHit h{const_cast<RectTransform*>(rt), rt->gameObject(), cam, screen, clip, gs.interactable};
            if (!again) {
                out.push_back(h);
            } else if (hit < out.size() && out[hit].rect == rt) {
                out[hit] = h;
            } else {
                failed = true;
                return;
            }
            ++hit;
        }

        for (const RectTransform* child : rt->cachedChildren()) {
            if (child && child->gameObject()->activeSelf()) Visit(child, &r, gs, clip);
            if (failed) return;
        }
        Node& n = watch.nodes[self];
        if (again && (n.end != node || n.hitEnd != hit)) {
            failed = true;
            return;
        }
        n.end = static_cast<std::uint32_t>(node);
        n.hitEnd = static_cast<std::uint32_t>(hit);
    }

    // From a recorded node, with what its visit was given before.
    void VisitAgain(std::size_t at) {
        const Node n = watch.nodes[at];
        again = true;
        node = at;
        hit = n.hitBegin;
        Visit(n.rt, n.hasParentRect ? &n.parentRect : nullptr, n.gs, n.clip);
    }
};

}  // namespace

void UISystem::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    Engine::AddSystem(EnginePhase::LateUpdate, [] { UISystem::EnsureFresh(); }, 1000);
    Engine::AddResetHook([] {
        S().hits.clear();
        S().dirty = true;
    });
}

void UISystem::MarkDirty() { S().dirty = true; }

const Image* UISystem::AsImage(const Graphic* g) {
    return g && g->kind_ == Graphic::Kind::Image ? static_cast<const Image*>(g) : nullptr;
}
const Text* UISystem::AsText(const Graphic* g) {
    return g && g->kind_ == Graphic::Kind::Text ? static_cast<const Text*>(g) : nullptr;
}

void UISystem::NoteLayoutInput(const LayoutElement* e) {
    if (S().recording) S().layoutElements.push_back(e);
}
void UISystem::NoteLayoutInput(const Text* t) {
    if (S().recording) S().layoutTexts.push_back(t);
}

namespace {

using PoseList = std::vector<std::pair<const Transform*, std::uint64_t>>;

void NoteChain(PoseList& out, const Transform* t) {
    for (; t; t = t->parent()) out.emplace_back(t, t->poseStamp());
}

bool Moved(const PoseList& poses, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        if (poses[i].first->poseStamp() != poses[i].second) return true;
    return false;
}

// The camera's settings. Only the cameras roots are seen through place anything; their poses go
// with those roots' chains. The others' poses are not read.
void NoteCamera(Watch& w, const Camera* c) {
    if (!c) return;
    for (const auto& [cam, key] : w.cameras)
        if (cam == c) return;
    w.cameras.emplace_back(c, KeyOf(c));
}

template <class T>
void SortUnique(std::vector<T>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Everything the pass read besides the elements it visited and the roots' chains, and the stamps.
void RecordWatch(State& s) {
    Watch& w = s.watch;
    w.canvases.clear();
    w.usesMainCamera = false;
    for (const Canvas* c : Canvas::All()) {
        const CanvasScaler* sc = c->gameObject() ? c->gameObject()->GetComponent<CanvasScaler>() : nullptr;
        w.canvases.emplace_back(c, sc, KeyOf(c, sc));
        NoteCamera(w, c->worldCamera.get());
        if (c->renderMode == RenderMode::WorldSpace && !c->worldCamera) w.usesMainCamera = true;
    }
    w.mainCamera = w.usesMainCamera ? Camera::main() : nullptr;
    NoteCamera(w, w.mainCamera);
    w.groups.clear();
    for (const CanvasGroup* g : CanvasGroup::All()) w.groups.emplace_back(g, KeyOf(g));
    w.layouts.assign(s.layouts.begin(), s.layouts.end());
    w.layoutSettings.clear();
    for (const LayoutController* c : w.layouts) c->AppendSettings(w.layoutSettings);
    SortUnique(s.layoutElements);
    w.elements.clear();
    for (const LayoutElement* e : s.layoutElements) w.elements.emplace_back(e, KeyOf(e));
    SortUnique(s.layoutTexts);
    w.texts.clear();
    for (const Text* t : s.layoutTexts) w.texts.emplace_back(t, KeyOf(*t));
    s.layoutElements.clear();
    s.layoutTexts.clear();
    w.activation = GameObject::activationVersion();
    w.epoch = UIEpoch();
    w.inputs = UIInputVersion();
    w.siblings = Transform::siblingOrderVersion();
    w.latestPose = Transform::latestPoseStamp();
    w.screenW = Screen::width();
    w.screenH = Screen::height();
}

// Whether anything but the poses of the visited elements and of the roots' chains changed.
bool InputsChanged(Watch& w) {
    if (w.activation != GameObject::activationVersion() || w.epoch != UIEpoch() || w.inputs != UIInputVersion() ||
        w.siblings != Transform::siblingOrderVersion() || w.screenW != Screen::width() || w.screenH != Screen::height())
        return true;
    if (w.usesMainCamera && Camera::main() != w.mainCamera) return true;
    for (const auto& [c, sc, key] : w.canvases)
        if (!(KeyOf(c, sc) == key)) return true;
    for (const auto& [g, key] : w.groups)
        if (!(KeyOf(g) == key)) return true;
    for (const auto& [e, key] : w.elements)
        if (!(KeyOf(e) == key)) return true;
    for (const auto& [t, key] : w.texts)
        if (!(KeyOf(*t) == key)) return true;
    w.scratch.clear();
    for (const LayoutController* c : w.layouts) c->AppendSettings(w.scratch);
    if (w.scratch != w.layoutSettings) return true;
    for (const auto& [c, key] : w.cameras)
        if (!(KeyOf(c) == key)) return true;
    for (std::size_t i = 0; i < w.graphicCount; ++i) {
        const GraphicWatch& g = w.graphics[i];
        if (g.graphic->raycastTarget != g.raycastTarget) return true;
        if (const Image* img = UISystem::AsImage(g.graphic); img && img->sprite != g.sprite) return true;
        if (const Text* t = UISystem::AsText(g.graphic); t && !(KeyOf(*t) == g.text)) return true;
    }
    return false;
}

bool NodesMoved(const Watch& w, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        if (w.nodes[i].t->poseStamp() != w.nodes[i].stamp) return true;
    return false;
}

bool AnyMoved(const State& s) {
    const Watch& w = s.watch;
    return Moved(w.chains, 0, w.chains.size()) || NodesMoved(w, 0, w.nodes.size());
}

void RunLayoutRecorded(State& s) {
    s.layoutElements.clear();
    s.layoutTexts.clear();
    s.recording = true;
    UISystem::RunLayout();
    s.recording = false;
}

// One root's elements, from scratch or again over its recorded nodes and hits.
bool VisitRoot(State& s, Root& r, bool again) {
    Watch& w = s.watch;
    if (!again) {
        Canvas* top = r.rect->rootCanvas();
        r.cam = top ? top->eventCamera() : nullptr;
        NoteCamera(w, r.cam);
        r.nodeBegin = static_cast<std::uint32_t>(w.nodes.size());
        r.hitBegin = static_cast<std::uint32_t>(s.hits.size());
    }
    Visitor v{s.hits, w, r.canvas, r.cam, s.placement};
    v.again = again;
    v.node = r.nodeBegin;
    v.hit = r.hitBegin;
    Transform* parent = r.rect->transform()->parent();
    if (!parent) {
        v.Visit(r.rect, nullptr, GroupState{}, kNoClip);
    } else {
        // A canvas under another object: start from the parent's pose, groups and rect.
        r.rect->ForceUpdate();
        const GroupState gs = ResolveGroups(parent->gameObject());
        RectTransform* prt = r.rect->parentRect();
        const Rect pr = prt ? prt->rect() : Rect{};
        v.Visit(r.rect, prt ? &pr : nullptr, gs, kNoClip);
    }
    if (again) return !v.failed && v.node == r.nodeEnd && v.hit == r.hitEnd;
    r.nodeEnd = static_cast<std::uint32_t>(v.node);
    r.hitEnd = static_cast<std::uint32_t>(v.hit);
    return true;
}

void NoteRootChain(State& s, Root& r) {
    Watch& w = s.watch;
    r.chainBegin = static_cast<std::uint32_t>(w.chains.size());
    NoteChain(w.chains, r.rect->transform()->parent());
    if (r.cam) NoteChain(w.chains, r.cam->transform());
    r.chainEnd = static_cast<std::uint32_t>(w.chains.size());
}

// Every root from scratch (after the layout).
void VisitAll(State& s, std::uint64_t inputsBefore) {
    ++s.placement;
    s.hits.clear();
    s.roots.clear();
    Watch& w = s.watch;
    w.nodes.clear();
    w.chains.clear();
    w.cameras.clear();
    w.graphicCount = 0;
    for (Canvas* c : Canvas::All()) {
        if (!c->gameObject() || !c->isActiveAndEnabled()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        if (!c->overrideSorting && !c->isRootCanvas()) continue;
        const Canvas* top = rt->rootCanvas();
        const bool overlay = top && (top->renderMode == RenderMode::ScreenSpaceOverlay ||
                                     (top->renderMode == RenderMode::ScreenSpaceCamera && !top->worldCamera));
        s.roots.push_back(Root{c, rt, overlay ? 1 : 0, c->sortingOrder});
    }
    std::stable_sort(s.roots.begin(), s.roots.end(), [](const Root& a, const Root& b) {
        return a.overlay != b.overlay ? a.overlay < b.overlay : a.order < b.order;
    });
    for (Root& r : s.roots) VisitRoot(s, r, false);
    for (Root& r : s.roots) NoteRootChain(s, r);
    RecordWatch(s);
    // A layout that moved rects (or a group that resized) may change what an earlier step read.
    s.pending = UIInputVersion() != inputsBefore;
    s.dirty = false;
    if (Engine::InFrame()) s.checkedFrame = Time::frameCount();
}

// Only poses of visited elements or of the roots' chains moved: visits again the moved elements'
// subtrees and the roots whose chain moved, writing their nodes and hits in place. Gives what a
// whole pass gives: nothing else it reads changed, so the rest would place and hit the same.
void VisitMoved(State& s) {
    Watch& w = s.watch;
    if (!AnyMoved(s)) {
        w.latestPose = Transform::latestPoseStamp();  // poses moved elsewhere only
        return;
    }
    const std::uint64_t inputsBefore = UIInputVersion();
    ++s.passes;
    RunLayoutRecorded(s);
    if (UIInputVersion() != inputsBefore) return VisitAll(s, inputsBefore);  // the layout wrote rects
    const std::uint64_t poseBefore = Transform::latestPoseStamp();
    bool ok = true;
    std::vector<Root*>& chained = s.movedRoots;
    chained.clear();
    for (Root& r : s.roots) {
        if (!ok) break;
        if (Moved(w.chains, r.chainBegin, r.chainEnd)) {
            ok = VisitRoot(s, r, true);
            chained.push_back(&r);
            continue;
        }
        for (std::size_t i = r.nodeBegin; ok && i < r.nodeEnd;) {
            const Node& n = w.nodes[i];
            if (n.t->poseStamp() == n.stamp) {
                ++i;
                continue;
            }
            const std::size_t next = n.end;
            Visitor v{s.hits, w, r.canvas, r.cam, s.placement};
            v.VisitAgain(i);
            ok = !v.failed;
            i = next;
        }
    }
    if (ok) {
        for (Root* r : chained)
            for (std::size_t i = r->chainBegin; i < r->chainEnd; ++i) w.chains[i].second = w.chains[i].first->poseStamp();
        // A visit that placed something may have moved what another root read before it.
        if (Transform::latestPoseStamp() != poseBefore && AnyMoved(s)) ok = false;
    }
    if (!ok) return VisitAll(s, inputsBefore);
    s.layoutElements.clear();
    s.layoutTexts.clear();
    w.latestPose = Transform::latestPoseStamp();
    s.pending = false;
    if (Engine::InFrame()) s.checkedFrame = Time::frameCount();
}

}  // namespace

void UISystem::EnsureFresh() {
    auto& s = S();
    if (s.dirty || s.pending || InputsChanged(s.watch))
        Refresh();
    else if (Transform::latestPoseStamp() != s.watch.latestPose)
        VisitMoved(s);
    if (Engine::InFrame()) s.checkedFrame = Time::frameCount();
}

const std::vector<UIHit>& UISystem::Hits() { return S().hits; }

std::uint64_t UISystem::Passes() { return S().passes; }

std::uint64_t UISystem::FreshPass() {
    const auto& s = S();
    return Engine::InFrame() && s.checkedFrame == Time::frameCount() ? s.placement : 0;
}

int UISystem::TopHit(Vector2 p) {
    const auto& hits = S().hits;
    for (int i = static_cast<int>(hits.size()) - 1; i >= 0; --i) {
        const UIHit& h = hits[static_cast<std::size_t>(i)];
        if (h.screen.Contains(p) && h.clip.Contains(p)) return i;
    }
    return -1;
}

void UISystem::Refresh() {
    auto& s = S();
    const std::uint64_t inputsBefore = UIInputVersion();
    ++s.passes;
    RunLayoutRecorded(s);
    VisitAll(s, inputsBefore);
}

// ---- layout ------------------------------------------------------------------------------------

void UISystem::RegisterLayout(LayoutController* c) {
    Install();
    S().layouts.push_back(c);
}
void UISystem::UnregisterLayout(LayoutController* c) { std::erase(S().layouts, c); }

void UISystem::RunLayout() {
    auto& s = S();
    if (s.layouts.empty()) return;
    auto& order = s.layoutOrder;
    order.clear();
    for (LayoutController* c : s.layouts) {
        if (!c->gameObject() || !c->isActiveAndEnabled()) continue;
        int depth = 0;
        for (Transform* t = c->transform()->parent(); t; t = t->parent()) ++depth;
        order.emplace_back(depth * 4 + c->LayoutPhaseOrder(), c);
    }
    // Sizes bottom-up (children before parents, a group before the fitter on its object) ...
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) {
        const int da = a.first / 4, db = b.first / 4;
        return da != db ? da > db : a.first % 4 < b.first % 4;
    });
    for (auto& [k, c] : order) c->CalculateLayout();
    // ... then positions top-down.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first / 4 < b.first / 4; });
    for (auto& [k, c] : order) c->SetLayout();
}

}  // namespace engine::detail
