/*
 * Turns polled mouse state into pointer events for UI objects. The first instance registers an
 * early-update hook that runs Process on the current system; Process freshens the hit list, then
 * Route finds the top hit and handles hover, press, drag and release in that order. The gesture is
 * held in refs such as press_ and drag_, and Fill copies them as raw pointers into data_, the
 * object handlers receive. Fill therefore has to run after the refs change and before handlers are
 * called.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
struct Registry {
    std::vector<EventSystem*> enabled;
    bool installed = false;
};
Registry& R() {
    static Registry r;
    return r;
}
Vector2 PointerPos() {
    const Vector3 m = Input::mousePosition();
    return {m.x, m.y};
}
}  // namespace

EventSystem::EventSystem() {
    auto& r = R();
    entered_.reserve(16);
    scratchChain_.reserve(16);
    // The hook is registered once and captures no instance. It looks up the current system each
    // frame, so it keeps working when the first one is destroyed.
    if (r.installed) return;
    r.installed = true;
    Input::Install();
    detail::UISystem::Install();
    Engine::AddSystem(EnginePhase::EarlyUpdate, [] {
        if (EventSystem* es = EventSystem::current()) es->Process();
    }, -50);
}

EventSystem::~EventSystem() { std::erase(R().enabled, this); }

EventSystem* EventSystem::current() {
    auto& e = R().enabled;
    return e.empty() ? nullptr : e.front();
}

void EventSystem::OnEnable() {
    auto& e = R().enabled;
    // Enabling order decides which system is current, because current() takes the front. A system
    // that is disabled and enabled again moves to the back.
    if (std::find(e.begin(), e.end(), this) == e.end()) e.push_back(this);
}
void EventSystem::OnDisable() { std::erase(R().enabled, this); }

GameObject* EventSystem::Pick(Vector2 p) const {
    detail::UISystem::EnsureFresh();
    const int i = detail::UISystem::TopHit(p);
    return i < 0 ? nullptr : detail::UISystem::Hits()[static_cast<std::size_t>(i)].object;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 p) const {
    detail::UISystem::EnsureFresh();
    std::vector<GameObject*> out;
    const auto& hits = detail::UISystem::Hits();
    // The hit list runs from bottom to top, so walking it backwards yields the top-most element
    // first.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->screen.Contains(p) && it->clip.Contains(p)) out.push_back(it->object);
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    // Once this frame has been routed, the stored result is reused. Outside a frame, or before
    // routing, a new pick is made.
    if (Engine::InFrame() && lastFrame_ == Time::frameCount()) return overUI_;
    return Pick(PointerPos()) != nullptr;
}
bool EventSystem::IsPointerOverGameObject(int) const { return IsPointerOverGameObject(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // Stored before the callbacks, so a handler that reads the selection sees the new object, and
    // selecting that same object again returns early.
    selected_ = go;
    BaseEventData d;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(d); });
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(d); });
}

void EventSystem::Fill() {
    data_.pointerPress = press_.get();
    data_.rawPointerPress = rawPress_.get();
    data_.pointerDrag = drag_.get();
    data_.pointerEnter = hovered_.get();
    data_.pointerPressRaycast = pressRaycast_.get();
    data_.used = false;
}

void EventSystem::UpdateHover(GameObject* hit) {
    // A null hit that matches a null hovered_ is not enough to stop: entered_ may still hold
    // objects that are owed an exit.
    if (hovered_.get() == hit && (hit || entered_.empty())) return;
    hovered_ = hit;
    Fill();
    scratchChain_.clear();
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) scratchChain_.push_back(t->gameObject());
    // Exit what is no longer under the pointer, deepest first.
    for (std::size_t i = 0; i < entered_.size();) {
        GameObject* go = entered_[i].get();
        if (go && std::find(scratchChain_.begin(), scratchChain_.end(), go) != scratchChain_.end()) {
            ++i;
            continue;
        }
        // Erased before the handler is called, and i stays put because the next entry has moved
        // into its slot. A ref that reads null is dropped without an event.
        entered_.erase(entered_.begin() + static_cast<std::ptrdiff_t>(i));
        if (go) ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    // Enter the new ones, outermost first.
    for (auto it = scratchChain_.rbegin(); it != scratchChain_.rend(); ++it) {
        GameObject* go = *it;
        const bool known = std::any_of(entered_.begin(), entered_.end(), [go](const Ref<GameObject>& r) { return r.get() == go; });
        if (known) continue;
        entered_.emplace_back(go);
        ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
    // Keep deepest first for the exits.
    std::stable_sort(entered_.begin(), entered_.end(), [this](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        auto depth = [this](GameObject* g) {
            auto f = std::find(scratchChain_.begin(), scratchChain_.end(), g);
            // Depth is counted from the root end of the chain: for button, panel, canvas it is 3,
            // 2 and 1, so the descending sort puts the button first.
            return f == scratchChain_.end() ? 0 : static_cast<int>(scratchChain_.end() - f);
        };
        return depth(a.get()) > depth(b.get());
    });
}

void EventSystem::Press(GameObject* hit, bool interactable, Camera* cam) {
    data_.pressPosition = data_.position;
    data_.pressEventCamera = cam;
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.delta = {0, 0};
    pressRaycast_ = hit;
    rawPress_ = hit;
    press_ = nullptr;
    clickTarget_ = nullptr;
    drag_ = nullptr;
    pressed_ = true;

    // A press on empty space, or on something with no select handler above it, gives null and
    // clears the selection. This runs before the interactable test, so that flag does not affect
    // selection.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    if (selectable != selected_.get()) SetSelectedGameObject(selectable);
    if (!hit) return;

    Fill();
    if (interactable) {
        GameObject* down = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
        GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // The object that took the down is the one that later gets the up, with the click handler
        // as fallback. clickTarget_ is kept apart because the two can be different objects.
        press_ = down ? down : click;
        clickTarget_ = click;
        data_.clickTime = Time::unscaledTime();
    }
    // Looked up outside the interactable test, so a press in a non-interactable group can still
    // start a drag.
    drag_ = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    Fill();
    if (drag_) ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag_.get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(data_);
    });
}

void EventSystem::Release(GameObject* hit) {
    Fill();
    if (GameObject* p = press_.get()) ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Resolved again from the object under the release. A button's label and icon both lead to the
    // button, so pressing one and releasing on the other still clicks.
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (click && click == clickTarget_.get() && data_.eligibleForClick && !data_.dragging) {
        data_.clickCount = 1;
        ExecuteEvents::Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging) {
        // The drop goes out before the drag ends and before the refs are cleared, so the drop
        // handler can still read pointerDrag.
        if (hit) ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data_); });
        if (GameObject* d = drag_.get()) ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    press_ = rawPress_ = drag_ = clickTarget_ = pressRaycast_ = nullptr;
    Fill();
}

void EventSystem::Process() {
    detail::UISystem::EnsureFresh();
    Route();
}

void EventSystem::Route() {
    const Vector2 pos = PointerPos();
    const int idx = detail::UISystem::TopHit(pos);
    const detail::UIHit* h = idx >= 0 ? &detail::UISystem::Hits()[static_cast<std::size_t>(idx)] : nullptr;
    GameObject* hit = h ? h->object : nullptr;
    overUI_ = hit != nullptr;
    lastFrame_ = Time::frameCount();
    data_.position = pos;
    data_.delta = pos - lastPosition_;
    data_.pointerCurrentRaycast = hit;
    data_.enterEventCamera = h ? h->camera : nullptr;
    lastPosition_ = pos;

    UpdateHover(hit);
    if (Input::GetMouseButtonDown(0)) Press(hit, h ? h->interactable : true, h ? h->camera : nullptr);

    if (pressed_ && Input::GetMouseButton(0) && drag_) {
        if (!data_.dragging) {
            // Measured from the press position, not per frame, so slow movement adds up. With the
            // default threshold of 10, an offset of (6, 8) is exactly 10 and starts the drag.
            const float moved = glm::length(pos - data_.pressPosition);
            if (!data_.useDragThreshold || moved >= pixelDragThreshold) {
                Fill();
                ExecuteEvents::Execute<IBeginDragHandler>(drag_.get(), [&](IBeginDragHandler& b) { b.OnBeginDrag(data_); });
                data_.dragging = true;
                data_.eligibleForClick = false;
                // When another object took the press, such as a button inside a scrolling list, it
                // gets its up now. Clearing press_ keeps Release from sending a second one. If one
                // object has both roles, its up waits for the release.
                if (press_.get() != drag_.get()) {
                    Fill();
                    if (GameObject* p = press_.get())
                        ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& u) { u.OnPointerUp(data_); });
                    press_ = nullptr;
                    rawPress_ = nullptr;
                }
            }
        }
        // Also reached in the frame that began the drag, so OnDrag can directly follow
        // OnBeginDrag.
        if (data_.dragging && (data_.delta.x != 0 || data_.delta.y != 0)) {
            Fill();
            ExecuteEvents::Execute<IDragHandler>(drag_.get(), [&](IDragHandler& d) { d.OnDrag(data_); });
        }
    }
    // Comes last, so a press and release reported in the same frame still form a complete click.
    if (pressed_ && Input::GetMouseButtonUp(0)) Release(hit);
}

}  // namespace engine
