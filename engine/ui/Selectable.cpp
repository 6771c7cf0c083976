/*
 * Tints controls from their pointer and interactable state, and builds buttons, toggles, sliders
 * and text fields on top. Pointer handlers change two flags, then ApplyState derives one state
 * from them and starts a fade; Update repeats that derivation so a change in a CanvasGroup above
 * shows without a pointer event. Toggle, Slider and InputField send value changes through one
 * private setter each, which stores, redraws and then notifies, so listeners read the new value.
 * Focus among text fields is a single shared reference.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

// ---- Selectable --------------------------------------------------------------------------------

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() { ApplyState(); }
void Selectable::OnDisable() {
    // Cleared so that enabling the control again does not bring back an old press or hover.
    inside_ = down_ = false;
    ApplyState();
}
void Selectable::Update() {
    // The frame's UI pass already resolved the canvas groups; no need to walk the parents again.
    if (transition != Transition::ColorTint) return;
    Graphic* g = Target();
    if (!g) return;
    Color c = colors.normalColor;
    const bool on = interactable_ && GroupsAllow(true);
    const State st = !on ? State::Disabled : down_ ? State::Pressed : inside_ ? State::Highlighted : State::Normal;
    switch (st) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    const float k = colors.colorMultiplier;
    g->CrossFadeColor(Color(c.r * k, c.g * k, c.b * k, c.a * k), colors.fadeDuration, true, true);
}

bool Selectable::GroupsAllow(bool preferCached) const {
    if (preferCached) {
        // The stored result counts only if its pass number is the one FreshPass gives. FreshPass
        // gives 0 when no check has run this frame, so 0 must not count as a match; the parents
        // are walked instead.
        if (auto* rt = GetComponent<RectTransform>(); rt && rt->groupPass() != 0 && rt->groupPass() == detail::UISystem::FreshPass())
            return rt->groupInteractable();
    }
    return ResolveGroups(gameObject()).interactable;
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyState();
}
bool Selectable::IsInteractable() const { return interactable_ && GroupsAllow(false); }

Selectable::State Selectable::currentState() const {
    // The order sets the priority: a control pressed and then left by the pointer still has down_
    // set, so it stays Pressed until the release.
    if (!IsInteractable()) return State::Disabled;
    if (down_) return State::Pressed;
    if (inside_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::Target() const {
    // Unset: the object's own graphic, which may have been added after this component.
    if (!targetGraphic) const_cast<Selectable*>(this)->targetGraphic = GetComponent<Graphic>();
    return targetGraphic.get();
}

void Selectable::ApplyState() {
    if (transition != Transition::ColorTint) return;
    Graphic* g = Target();
    if (!g) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    const float k = colors.colorMultiplier;
    g->CrossFadeColor(Color(c.r * k, c.g * k, c.b * k, c.a * k), colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press on a blocked control is not remembered, so it does not turn Pressed if it becomes
    // interactable while the pointer is held.
    if (!IsInteractable()) return;
    down_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // No interactable check here: a control blocked in the middle of a press must still forget it
    // on release.
    down_ = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ApplyState();
}

// ---- Button ------------------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}
void Button::Press() {
    // Clicks and calls from code share this gate; only the pointer path also filters by button.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ------------------------------------------------------------------------------------

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->SetGroup(nullptr);
}
void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}
void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }
void ToggleGroup::NotifyToggleOn(Toggle* on) {
    // Walks a copy, because SetIsOn runs listeners that may register or unregister toggles and so
    // change toggles_ during the loop.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on && t->isOn()) t->SetIsOn(false);
}
bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}
void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Without this the last toggle left on would refuse to go off in Toggle::Set. The caller's
    // setting is put back after the loop.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
    allowSwitchOff = keep;
}

Toggle::~Toggle() {
    // The group keeps raw pointers, so the toggle must leave the list before it is gone.
    if (linked_) linked_->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaving the old group first keeps a toggle in at most one list. Null just unlinks.
    if (linked_) linked_->Unregister(this);
    linked_ = g;
    group_ = g;
    if (g) {
        g->Register(this);
        // A toggle that joins while on wins: the members already on are switched off.
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The last toggle of a group that may not be empty stays on.
    if (!on && g && !g->allowSwitchOff && isOn_) {
        bool otherOn = false;
        for (Toggle* t : g->toggles())
            if (t != this && t->isOn()) otherOn = true;
        if (!otherOn) return;
    }
    // Stored before the group is told, so the others find this toggle on and may go off. With A on
    // and B being set: B is stored as on, A sees B and goes off, A's event fires, then B's.
    isOn_ = on;
    // The others go off through SetIsOn, so their events fire even when this toggle is set without
    // notifying.
    if (on && g) g->NotifyToggleOn(this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.get()) gr->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

// ---- Slider ------------------------------------------------------------------------------------

float Slider::Clean(float v) const {
    // The limits may be given in reverse: with min_ 10 and max_ 0, a value of 12 becomes 10.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}
void Slider::SetMinValue(float v) {
    min_ = whole_ ? std::round(v) : v;
    // Moving a limit can move the value, and that is reported: raising the minimum from 0 to 5
    // with a value of 2 gives 5 and fires onValueChanged.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = whole_ ? std::round(v) : v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
// Equal limits leave no span to divide by, so the position is taken as 0.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(min_, max_, t)); }

void Slider::Set(float v, bool notify) {
    const float c = Clean(v);
    // An unchanged value fires no event but is still drawn, since the limits, direction or
    // rectangles may have changed.
    if (c == value_) {
        UpdateVisuals();
        return;
    }
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the starting value within the limits and places the parts, without an event.
    Set(value_, false);
}

void Slider::UpdateVisuals() {
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        Vector2 mn = f->anchorMin(), mx = f->anchorMax();
        // Only the anchors along the slider's axis are written. At t = 0.25 the fill spans 0 to
        // 0.25, or 0.75 to 1 when reversed, with the handle at 0.25 or 0.75.
        mn[axis] = reverse ? 1 - t : 0;
        mx[axis] = reverse ? 1 : t;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn = h->anchorMin(), mx = h->anchorMax();
        mn[axis] = mx[axis] = reverse ? 1 - t : t;
        h->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The pointer is measured in the rectangle whose anchors place the handle, else the fill's
    // parent, else the slider's own.
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera, local)) return;
    const Rect r = area->rect();
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    const float len = r.size()[axis];
    if (len <= 0) return;
    // For RightToLeft with xMin -100, length 200 and local x 50, t is 0.75, then 0.25 after the
    // flip. Limits 0 to 10 give 2.5, or 3 with whole numbers.
    float t = Mathf::Clamp01((local[axis] - (axis == 0 ? r.xMin() : r.yMin())) / len);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable() && e.button == 0) SetFromPointer(e);
}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable() && e.button == 0) SetFromPointer(e);
}
// Lets a drag begin without the threshold distance, so the handle follows small moves.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

// ---- InputField --------------------------------------------------------------------------------

namespace {
Ref<InputField>& Focused() {
    static Ref<InputField> f;
    return f;
}
}  // namespace

InputField* InputField::focused() { return Focused().get(); }

void InputField::FeedText(const std::string& utf8) {
    InputField* f = focused();
    if (!f) return;
    // Typed text is added at the end; the field keeps no caret position.
    f->Apply(f->Filter(f->text_, utf8), true);
}

// Filters only the added text and keeps current as it is. With a limit of 3, "ab" plus "cde" gives
// "abc"; in a decimal field "1.5" plus ".2-" gives "1.52".
std::string InputField::Filter(const std::string& current, const std::string& add) const {
    std::string out = current;
    auto count = static_cast<int>(detail::DecodeUtf8(out).size());
    for (char32_t cp : detail::DecodeUtf8(add)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        if (cp < 0x20 || cp == 0x7F) continue;
        if (contentType != ContentType::Standard) {
            const bool digit = cp >= '0' && cp <= '9';
            // Tested against the text built so far, so a minus is accepted only as the first
            // character.
            const bool minus = cp == '-' && out.empty();
            const bool dot = contentType == ContentType::DecimalNumber && cp == '.' && out.find('.') == std::string::npos;
            if (!digit && !minus && !dot) continue;
        }
        detail::AppendUtf8(out, cp);
        ++count;
    }
    return out;
}

void InputField::SetText(std::string s) { Apply(Filter("", s), true); }
void InputField::SetTextWithoutNotify(std::string s) { Apply(Filter("", s), false); }

void InputField::Apply(std::string s, bool notify) {
    if (s == text_) {
        Refresh();
        return;
    }
    text_ = std::move(s);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The old field ends its edit, and fires onEndEdit, before the focus moves here.
    if (InputField* other = focused(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    Focused() = this;
}

void InputField::DeactivateInputField() {
    // Return, deselection and disabling can all end the same edit; the flag, cleared before the
    // event, makes onEndEdit fire once per focus.
    if (!focused_) return;
    focused_ = false;
    if (focused() == this) Focused() = nullptr;
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Decoded first so that a whole codepoint goes, not one byte of a longer UTF-8 sequence.
        auto cps = detail::DecodeUtf8(text_);
        cps.pop_back();
        std::string s;
        for (char32_t cp : cps) detail::AppendUtf8(s, cp);
        Apply(std::move(s), true);
    }
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect(BaseEventData&) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

}  // namespace engine
