#pragma once
// Pointer routing. Each frame (EarlyUpdate, after Input) the current event system finds the
// top-most element under the primary pointer and sends it down / up / click / drag / enter / exit.
// Top-most: overlay canvases above camera and world ones, then higher sortingOrder, then later in
// the hierarchy (later siblings over earlier, children over parents). An element takes the pointer
// when its object is active, its Graphic is enabled with raycastTarget, no CanvasGroup above
// blocks raycasts and every Mask above contains the point. An event goes to the nearest object up
// the parents with a component implementing its handler. A click needs down and up on the same
// handler and no drag in between; a press in a non-interactable CanvasGroup sends no down, up or
// click.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;

struct PointerEventData {
    int pointerId = -1;  // -1: mouse / first touch
    int button = 0;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};
    Vector2 pressPosition{0, 0};
    GameObject* pointerEnter = nullptr;           // the handler object the pointer is over
    GameObject* pointerPress = nullptr;           // the object that took the down (or the click handler)
    GameObject* rawPointerPress = nullptr;        // the hit object at the down
    GameObject* pointerDrag = nullptr;            // the object that takes the drag
    GameObject* pointerCurrentRaycast = nullptr;  // the top-most hit now
    GameObject* pointerPressRaycast = nullptr;    // the top-most hit at the down
    Camera* pressEventCamera = nullptr;           // camera of the pressed element's canvas (null: overlay)
    Camera* enterEventCamera = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
    void Use() { used = true; }
};

struct BaseEventData {
    bool used = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};

namespace ExecuteEvents {
// True when an active, enabled component of the object implements H.
template <class H>
bool CanHandle(const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
        if (c->enabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}
// Calls fn on every enabled component of the object that implements H; true when any did.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    bool any = false;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->enabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            fn(*h);
            any = true;
        }
    }
    return any;
}
// The object itself or its nearest parent that can handle H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* h = GetEventHandler<H>(go);
    if (h) Execute<H>(h, fn);
    return h;
}
}  // namespace ExecuteEvents

class EventSystem final : public UIBehaviour {
public:
    EventSystem();
    ~EventSystem() override;

    // The first enabled event system, or null.
    static EventSystem* current();

    // Pixels the pointer must travel from the press before a drag begins.
    float pixelDragThreshold = 10.0f;

    void OnEnable() override;
    void OnDisable() override;

    // The pointer (Input's mouse position) is over an element that takes pointer input.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Every element taking pointer input under the point, top-most first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPx) const;
    // The top-most element taking pointer input under the point, or null.
    GameObject* Pick(Vector2 screenPx) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    bool isDragging() const { return data_.dragging; }
    const PointerEventData& pointerData() const { return data_; }

    // One routing pass from Input's state; the engine calls it every frame. Process refreshes the
    // UI's hit list when it is stale, then routes; Route uses the list as it is.
    void Process();
    void Route();

private:
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit, bool interactable, Camera* cam);
    void Release(GameObject* hit);
    void Fill();

    PointerEventData data_;
    Ref<GameObject> hovered_;  // the top-most hit the pointer is over
    std::vector<Ref<GameObject>> entered_;  // hovered_ and its parents that got an enter
    std::vector<GameObject*> scratchChain_;
    Ref<GameObject> press_, rawPress_, drag_, clickTarget_, pressRaycast_;
    Ref<GameObject> selected_;
    Vector2 lastPosition_{0, 0};
    bool pressed_ = false;
    bool overUI_ = false;
    int lastFrame_ = -1;
};

}  // namespace engine
