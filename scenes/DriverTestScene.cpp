#include "scenes/DriverTestScene.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vector2;

// Counts clicks of its button into the pref "Taps" and shows the count; the count survives a
// restart because it starts from the pref.
class TapCounter final : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;

    void Start() override {
        count_ = engine::Prefs::GetInt("Taps");
        Show();
        if (button) button->onClick.Add(this, [this] { OnClick(); });
    }

private:
    void OnClick() {
        ++count_;
        engine::Prefs::SetInt("Taps", count_);
        engine::Debug::Log("DriverTest: tap " + std::to_string(count_));
        Show();
    }
    void Show() {
        if (label) label->SetText(std::to_string(count_));
    }
    int count_ = 0;
};

// Stops and restarts game time, as a pause menu does.
class PauseToggle final : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> label;

    void Start() override {
        if (button) button->onClick.Add(this, [this] { Toggle(); });
    }

private:
    void Toggle() {
        const bool pause = engine::Time::timeScale() > 0;
        engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
        if (label) label->SetText(pause ? "Resume" : "Pause");
    }
};

// Shows an inactive object a second after the scene starts.
class ShowLater final : public engine::Component {
public:
    engine::Ref<GameObject> target;
    void Start() override {
        Invoke("Show", [this] {
            if (target) target->SetActive(true);
        }, 1.0f);
    }
};

// Keeps count of the application's quit, pause and focus notifications in prefs, so a scenario can see
// which of them a restart delivered.
class LifecycleRecorder final : public engine::Component {
public:
    // Back (Escape) presses too, as a page's back handling would see them.
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Bump("Backs");
    }
    void OnApplicationQuit() override { Bump("Quits"); }
    void OnApplicationPause(bool paused) override {
        if (paused) Bump("Pauses");
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) Bump("FocusLost");
    }

private:
    static void Bump(const char* key) { engine::Prefs::SetInt(key, engine::Prefs::GetInt(key) + 1); }
};

// A chip that can be dragged; counts finished drags in the pref "Drags".
class DragChip final : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData&) override { dragging_ = true; }
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {
        if (!dragging_) return;
        dragging_ = false;
        engine::Prefs::SetInt("Drags", engine::Prefs::GetInt("Drags") + 1);
    }

private:
    bool dragging_ = false;
};

// Records the name of the zone a drag ended on in the pref "DroppedOn".
class DropZone final : public engine::Component, public engine::IDropHandler {
public:
    void OnDrop(engine::PointerEventData& e) override {
        if (e.pointerDrag) engine::Prefs::SetString("DroppedOn", gameObject()->name());
    }
};

GameObject* Element(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = engine::EnsureRectTransform(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 position, Vector2 size) {
    GameObject* go = Element(name, parent, position, size);
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = 60;
    t->bold = true;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

// A button with a child label "Label" filling it.
engine::Button* MakeButton(const std::string& name, GameObject* parent, const std::string& text, Vector2 position,
                           engine::Text** labelOut = nullptr) {
    GameObject* go = Element(name, parent, position, Vector2(500, 160));
    go->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.45f, 0.85f, 1));
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* label = Label("Label", go, text, Vector2(0, 0), Vector2(500, 160));
    label->GetComponent<engine::RectTransform>()->Stretch();
    if (labelOut) *labelOut = label;
    return button;
}

}  // namespace

void BuildDriverTestScene(engine::Scene&) {
    engine::BuildScope scope;
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject::Create("Lifecycle")->AddComponent<LifecycleRecorder>();

    GameObject* canvasGo = GameObject::Create("Canvas");
    engine::EnsureRectTransform(canvasGo);
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::CanvasScaler>();

    GameObject* panel = Element("Panel", canvasGo, Vector2(0, 0), Vector2(0, 0));
    panel->GetComponent<engine::RectTransform>()->Stretch();
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.12f, 0.12f, 0.16f, 1));

    auto* counter = panel->AddComponent<TapCounter>();
    counter->button = MakeButton("CountButton", panel, "Tap me", Vector2(0, 400));
    counter->label = Label("CountText", panel, "0", Vector2(0, 150), Vector2(600, 120));

    engine::Text* pauseLabel = nullptr;
    auto* pause = panel->AddComponent<PauseToggle>();
    pause->button = MakeButton("PauseButton", panel, "Pause", Vector2(0, -100), &pauseLabel);
    pause->label = pauseLabel;

    MakeButton("DisabledButton", panel, "Disabled", Vector2(0, -350))->SetInteractable(false);

    // A button inside a group that takes no input, as a page does while it animates in.
    GameObject* locked = Element("LockedGroup", panel, Vector2(0, -850), Vector2(600, 200));
    locked->AddComponent<engine::CanvasGroup>()->interactable = false;
    MakeButton("LockedButton", locked, "Locked", Vector2(0, 0));

    MakeButton("CoveredButton", panel, "Covered", Vector2(0, -600));
    // Drawn after the button, so it takes the pointer over the button's centre.
    Element("Cover", panel, Vector2(0, -600), Vector2(600, 200))->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.5f));

    GameObject* chip = Element("DragChip", panel, Vector2(-400, -100), Vector2(150, 150));
    chip->AddComponent<engine::Image>()->SetColor(engine::Color(0.95f, 0.75f, 0.2f, 1));
    chip->AddComponent<DragChip>();
    GameObject* zone = Element("DropZone", panel, Vector2(400, -100), Vector2(150, 150));
    zone->AddComponent<engine::Image>()->SetColor(engine::Color(0.3f, 0.8f, 0.4f, 1));
    zone->AddComponent<DropZone>();

    engine::Text* later = Label("Later", panel, "Later", Vector2(0, 700), Vector2(600, 120));
    later->gameObject()->SetActive(false);
    panel->AddComponent<ShowLater>()->target = later->gameObject();
}

}  // namespace scenes

