#include "engine/ui/UISystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/Engine.h"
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

struct State {
    std::vector<UIHit> hits;
    std::vector<Root> roots;
    std::vector<LayoutController*> layouts;
    std::vector<std::pair<int, LayoutController*>> layoutOrder;
    int builtFrame = -1;
    std::uint64_t builtEpoch = 0;
    bool dirty = true;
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

Matrix4x4 LocalMatrix(const Transform* t) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), t->localPosition());
    const Quaternion q = t->localRotation();
    if (q.w != 1.0f) m = m * glm::mat4_cast(q);
    return glm::scale(m, t->localScale());
}

struct Visitor {
    std::vector<UIHit>& out;
    Canvas* root;
    Camera* cam;
    int frame;

    Vector2 ToScreen(const Matrix4x4& world, float x, float y) const {
        const Vector4 w = world * Vector4(x, y, 0, 1);
        if (!cam) return {w.x, w.y};
        const Vector3 s = cam->WorldToScreenPoint(Vector3(w));
        return {s.x, s.y};
    }

    void Visit(const RectTransform* rt, const Matrix4x4& parentWorld, const Rect* parentRect, GroupState gs, Rect clip) {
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
        const Matrix4x4 world = parentWorld * LocalMatrix(rt->transform());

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
        rt->StoreGroupState(gs.interactable, frame);
        if ((c.mask && c.mask->enabled()) || (c.rectMask && c.rectMask->enabled())) clip = Intersect(clip, screen);
        if (gs.blocksRaycasts && c.graphic && c.graphic->enabled() && c.graphic->raycastTarget)
            out.push_back(UIHit{const_cast<RectTransform*>(rt), rt->gameObject(), cam, screen, clip, gs.interactable});

        for (const RectTransform* child : rt->cachedChildren())
            if (child && child->gameObject()->activeSelf()) Visit(child, world, &r, gs, clip);
    }
};

}  // namespace

void UISystem::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    Engine::AddSystem(EnginePhase::LateUpdate, [] { UISystem::Refresh(); }, 1000);
    Engine::AddResetHook([] {
        S().hits.clear();
        S().dirty = true;
    });
}

void UISystem::MarkDirty() { S().dirty = true; }

void UISystem::EnsureFresh() {
    auto& s = S();
    if (!Engine::InFrame() || s.dirty || s.builtFrame != Time::frameCount() || s.builtEpoch != UIEpoch()) Refresh();
}

const std::vector<UIHit>& UISystem::Hits() { return S().hits; }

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
    RunLayout();
    s.hits.clear();
    s.roots.clear();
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
        Visitor v{s.hits, r.canvas, top ? top->eventCamera() : nullptr, Time::frameCount()};
        Transform* parent = r.rect->transform()->parent();
        if (!parent) {
            v.Visit(r.rect, Matrix4x4(1.0f), nullptr, GroupState{}, kNoClip);
            continue;
        }
        // A canvas under another object: start from the parent's pose, groups and rect.
        r.rect->ForceUpdate();
        const GroupState gs = ResolveGroups(parent->gameObject());
        RectTransform* prt = r.rect->parentRect();
        const Rect pr = prt ? prt->rect() : Rect{};
        v.Visit(r.rect, parent->localToWorldMatrix(), prt ? &pr : nullptr, gs, kNoClip);
    }
    s.builtFrame = Time::frameCount();
    s.builtEpoch = UIEpoch();
    s.dirty = false;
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
