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

struct CameraKey {
    Matrix4x4 projection;
    float px, py, pw, ph;
    bool operator==(const CameraKey&) const = default;
};
CameraKey KeyOf(const Camera* c) {
    const Rect r = c->pixelRect();
    return {c->projectionMatrix(), r.x, r.y, r.width, r.height};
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
    std::vector<std::pair<const Transform*, std::uint64_t>> poses;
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
    std::vector<LayoutController*> layouts;
    std::vector<std::pair<int, LayoutController*>> layoutOrder;
    Watch watch;
    std::vector<const Text*> layoutTexts;
    std::vector<const LayoutElement*> layoutElements;
    bool recording = false;
    std::uint64_t passes = 0;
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

    void Note(const Graphic* g) {
        if (watch.graphicCount == watch.graphics.size()) watch.graphics.emplace_back();
        GraphicWatch& w = watch.graphics[watch.graphicCount++];
        w.graphic = g;
        w.raycastTarget = g->raycastTarget;
        if (const auto* img = UISystem::AsImage(g)) w.sprite = img->sprite;
        if (const auto* t = UISystem::AsText(g)) w.text = KeyOf(*t);
    }

    Vector2 ToScreen(const Matrix4x4& world, float x, float y) const {
        const Vector4 w = world * Vector4(x, y, 0, 1);
        if (!cam) return {w.x, w.y};
        const Vector3 s = cam->WorldToScreenPoint(Vector3(w));
        return {s.x, s.y};
    }

    void Visit(const RectTransform* rt, const Rect* parentRect, GroupState gs, Rect clip) {
        const RectTransform::Cache& c = rt->cache();
        if (c.canvas && c.canvas != root) {
            if (!c.canvas->enabled() || c.canvas->overrideSorting) return;  // hidden, or drawn in its own order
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
        watch.poses.emplace_back(t, t->poseStamp());  // this element is not written again in the pass
        if (c.graphic) Note(c.graphic);
        if ((c.mask && c.mask->enabled()) || (c.rectMask && c.rectMask->enabled())) clip = Intersect(clip, screen);
        if (gs.blocksRaycasts && c.graphic && c.graphic->enabled() && c.graphic->raycastTarget)
            out.push_back(UIHit{const_cast<RectTransform*>(rt), rt->gameObject(), cam, screen, clip, gs.interactable});

        for (const RectTransform* child : rt->cachedChildren())
            if (child && child->gameObject()->activeSelf()) Visit(child, &r, gs, clip);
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

void NoteChain(Watch& w, const Transform* t) {
    for (; t; t = t->parent()) w.poses.emplace_back(t, t->poseStamp());
}

void NoteCamera(Watch& w, const Camera* c) {
    if (!c) return;
    for (const auto& [cam, key] : w.cameras)
        if (cam == c) return;
    w.cameras.emplace_back(c, KeyOf(c));
    NoteChain(w, c->transform());
}

template <class T>
void SortUnique(std::vector<T>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Everything the pass read besides the elements it visited, and the stamps of all of them.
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
    for (const Root& r : s.roots) NoteChain(w, r.rect->transform()->parent());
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
    if (Transform::latestPoseStamp() != w.latestPose) {
        for (const auto& [t, stamp] : w.poses)
            if (t->poseStamp() != stamp) return true;
        w.latestPose = Transform::latestPoseStamp();  // poses moved elsewhere only
    }
    return false;
}

}  // namespace

void UISystem::EnsureFresh() {
    auto& s = S();
    if (s.dirty || s.pending || InputsChanged(s.watch)) Refresh();
    if (Engine::InFrame()) s.checkedFrame = Time::frameCount();
}

const std::vector<UIHit>& UISystem::Hits() { return S().hits; }

std::uint64_t UISystem::Passes() { return S().passes; }

std::uint64_t UISystem::FreshPass() {
    const auto& s = S();
    return Engine::InFrame() && s.checkedFrame == Time::frameCount() ? s.passes : 0;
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
    const std::uint64_t pass = ++s.passes;
    s.layoutElements.clear();
    s.layoutTexts.clear();
    s.recording = true;
    RunLayout();
    s.recording = false;
    s.hits.clear();
    s.roots.clear();
    Watch& w = s.watch;
    w.poses.clear();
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
    for (const Root& r : s.roots) {
        Canvas* top = r.rect->rootCanvas();
        Camera* cam = top ? top->eventCamera() : nullptr;
        NoteCamera(w, cam);
        Visitor v{s.hits, w, r.canvas, cam, pass};
        Transform* parent = r.rect->transform()->parent();
        if (!parent) {
            v.Visit(r.rect, nullptr, GroupState{}, kNoClip);
            continue;
        }
        // A canvas under another object: start from the parent's pose, groups and rect.
        r.rect->ForceUpdate();
        const GroupState gs = ResolveGroups(parent->gameObject());
        RectTransform* prt = r.rect->parentRect();
        const Rect pr = prt ? prt->rect() : Rect{};
        v.Visit(r.rect, prt ? &pr : nullptr, gs, kNoClip);
    }
    RecordWatch(s);
    // A layout that moved rects (or a group that resized) may change what an earlier step read.
    s.pending = UIInputVersion() != inputsBefore;
    s.dirty = false;
    if (Engine::InFrame()) s.checkedFrame = Time::frameCount();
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
