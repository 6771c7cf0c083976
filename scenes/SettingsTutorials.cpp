/*
 * Fills an existing hub canvas with the settings popup and the home page's tutorial content,
 * working on the objects that UIManager's fields point to. AddTutorials turns the finger objects
 * into pulsing or dragging hands, aimed through HomeView at board slots and the weapon;
 * AddSettings then dresses the gear button and builds the popup it refers to. The hub, board and
 * camera have to exist beforehand, since what is absent is skipped or replaced by a fallback
 * position. AddSparkleRing stands apart and only needs a chest object.
 */
#include "scenes/SettingsTutorials.h"
#include "scenes/FlatMaterials.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "frame/HintUi.h"
#include "frame/ParmakControl.h"
#include "frame/SettingsManager.h"
#include "frame/SettingsPopup.h"
#include "frame/TutorialHands.h"
#include "frame/UIManager.h"
#include "frame/UIToggle.h"
#include "scenes/MetaSystemsContent.h"
#include "scenes/SceneUi.h"
#include "weapons/WeaponManager.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The reference size of the canvas. Full-screen sizes and the viewport conversion in HomeView rest
// on it, so it has to agree with the canvas scaler's reference screen.
constexpr Vector2 kScreen{1080, 1920};

// The raycast flag is an explicit argument so that each caller decides whether the image catches
// presses; decoration lying over a control passes false.
engine::Image* Img(GameObject* go, const Color& c, bool raycast) {
    auto* img = go->AddComponent<engine::Image>();
    img->SetColor(c);
    img->raycastTarget = raycast;
    return img;
}

// The image gives the colour and is the press target. No click handler is attached here, so the
// caller adds it. The popup spaces these buttons 120 apart, which leaves a gap of 20 between their
// heights of 100.
engine::Button* PopupButton(const std::string& name, GameObject* parent, float y, const Color& c, const std::string& key,
                            const std::string& text) {
    GameObject* go = ui::Element(name, parent, {0, y}, {640, 100});
    Img(go, c, true);
    ui::LocalLabel("Label", go, key, text, {0, 0}, {640, 100}, 44);
    return go->AddComponent<engine::Button>();
}

// A switch: green with the knob right when on, grey with the knob left when off.
UIToggle* MakeToggle(const std::string& name, GameObject* parent, Vector2 pos) {
    GameObject* go = ui::Element(name, parent, pos, {200, 90});
    // This almost clear image is the switch's press area. The coloured state images and knobs on
    // top of it take no input, so a press works the same in either state.
    Img(go, Color(0, 0, 0, 0.01f), true);
    auto* toggle = go->AddComponent<UIToggle>();
    const struct {
        const char* name;
        Color color;
        float knobX;
    } states[2] = {{"On", Color(0.2f, 0.75f, 0.3f, 1), 55}, {"Off", Color(0.45f, 0.45f, 0.48f, 1), -55}};
    // Both states are built in full and the toggle keeps a reference to each. The knob is 76 wide,
    // so at 55 its edge reaches 93 of the 100 available on that side.
    for (const auto& s : states) {
        GameObject* state = ui::Element(s.name, go, {0, 0}, {200, 90});
        Img(state, s.color, false);
        GameObject* knob = ui::Element("Knob", state, {s.knobX, 0}, {76, 76});
        Img(knob, Color(1, 1, 1, 1), false);
        (std::string(s.name) == "On" ? toggle->onState : toggle->offState) = state;
    }
    // Only one state object should show at a time; the switch is built showing On.
    toggle->offState->SetActive(false);
    go->AddComponent<engine::Button>()->onClick.Add(toggle, &UIToggle::Toggle);
    return toggle;
}

void AddGear(GameObject* gear) {
    Img(gear, Color(0.16f, 0.18f, 0.26f, 0.9f), true);
    // Teeth: a cross of two bars and four corner studs behind a body with a hole.
    const Color steel(0.85f, 0.87f, 0.92f, 1);
    Img(ui::Element("TeethH", gear, {0, 0}, {96, 28}), steel, false);
    Img(ui::Element("TeethV", gear, {0, 0}, {28, 96}), steel, false);
    for (int k = 0; k < 4; ++k) {
        // The low bit of k picks the side and the high bit the row: 0 is (-26, -26), 1 is (26,
        // -26), 2 is (-26, 26) and 3 is (26, 26).
        const Vector2 at{k % 2 == 0 ? -26.0f : 26.0f, k < 2 ? -26.0f : 26.0f};
        Img(ui::Element("Stud" + std::to_string(k), gear, at, {24, 24}), steel, false);
    }
    // Later siblings are drawn over earlier ones, so the body has to follow the teeth and the hole
    // has to come last. The hole is not cut out but painted in the gear's background colour.
    Img(ui::Element("Body", gear, {0, 0}, {66, 66}), steel, false);
    Img(ui::Element("Hole", gear, {0, 0}, {28, 28}), Color(0.16f, 0.18f, 0.26f, 1), false);
}

SettingsPopup* AddPopup(GameObject* canvas) {
    GameObject* go = ui::Element("SettingsPopup", canvas, {0, 0}, kScreen);
    // The dim backdrop covers the whole reference screen and takes raycasts, so presses beside the
    // panel do not reach the page behind it.
    Img(go, Color(0, 0, 0, 0.65f), true);
    auto* popup = go->AddComponent<SettingsPopup>();
    Img(ui::Element("Panel", go, {0, 0}, {900, 1200}), Color(0.14f, 0.16f, 0.24f, 1), true);
    ui::LocalLabel("Title", go, "Settings_Title", "SETTINGS", {0, 480}, {800, 110}, 80);

    const struct {
        const char* name;
        const char* key;
        const char* text;
        float y;
    } rows[3] = {{"Haptics", "Settings_Haptics", "Haptics", 320},
                 {"Sound", "Settings_Sound", "Sound", 200},
                 {"PowerSave", "Settings_PowerSave", "Power save", 80}};
    // These pointers run parallel to the rows above: row i fills toggle i, so reorder or extend
    // both together.
    engine::Ref<UIToggle>* toggles[3] = {&popup->hapticsToggle, &popup->soundToggle, &popup->powerSaveToggle};
    for (int i = 0; i < 3; ++i) {
        // Centred at -140 and 460 wide, the label starts at -370; the switch, centred at 270 and
        // 200 wide, ends at 370, so the row is symmetrical. The left alignment replaces the
        // centring that Label sets.
        engine::Text* label = ui::LocalLabel(std::string(rows[i].name) + "Label", go, rows[i].key, rows[i].text,
                                         {-140, rows[i].y}, {460, 90}, 48);
        label->alignment = engine::TextAnchor::MiddleLeft;
        *toggles[i] = MakeToggle(rows[i].name, go, {270, rows[i].y});
    }

    popup->textEmail = ui::Label("Contact", go, "", {0, -40}, {840, 80}, 36);
    engine::Button* agreement = PopupButton("Agreement", go, -160, Color(0.25f, 0.4f, 0.7f, 1), "Settings_Agreement", "USER AGREEMENT");
    agreement->onClick.Add(popup, &SettingsPopup::OnGDPRButtonClicked);
    popup->gdprButton = agreement->gameObject();
    engine::Button* privacy = PopupButton("Privacy", go, -280, Color(0.25f, 0.4f, 0.7f, 1), "Settings_Privacy", "PRIVACY POLICY");
    privacy->onClick.Add(popup, &SettingsPopup::OnRestorePurchasesButtonClicked);
    popup->restorePurchasesButton = privacy->gameObject();
    engine::Button* more = PopupButton("MoreGames", go, -400, Color(0.6f, 0.35f, 0.8f, 1), "Settings_MoreGames", "MORE GAMES");
    more->onClick.Add(popup, &SettingsPopup::OpenMoreGame);
    popup->Gdjc = more->gameObject();
    engine::Button* close = PopupButton("CloseButton", go, -520, Color(0.85f, 0.3f, 0.25f, 1), "Settings_Close", "CLOSE");
    close->onClick.Add(popup, &SettingsPopup::ClosePanel);
    // A second listener on the same button hides the popup's root object. It holds a Ref and tests
    // it before use instead of relying on a raw pointer.
    close->onClick.Add(go, [p = engine::Ref<GameObject>(go)] {
        if (p) p->SetActive(false);
    });
    // The popup is handed back hidden, after all its children and listeners are in place.
    go->SetActive(false);
    return popup;
}

void AddSettings(GameObject* canvas, UIManager* hub) {
    GameObject* gear = hub->_settingsButton.get();
    // Without the gear there is nothing to open the popup from, so the popup is not built either.
    if (!gear) {
        engine::Debug::LogWarning("AddSettingsAndTutorials: no settings button; the settings are not built");
        return;
    }
    AddGear(gear);
    auto* manager = gear->AddComponent<SettingsManager>();
    gear->AddComponent<engine::Button>()->onClick.Add(manager, &SettingsManager::ClickButton);
    auto* anim = gear->AddComponent<engine::Animator>();
    // Idle is the only state, so the animator has nowhere else to go; the controller also supplies
    // the "isIos" parameter on the animator that the manager is given.
    auto controller = std::make_shared<engine::AnimatorController>("SettingsButton");
    controller->AddParameter("isIos", engine::AnimatorParameterType::Bool);
    controller->AddState("Idle", 1, true);
    controller->SetDefaultState("Idle");
    anim->SetController(controller);
    manager->settingAnim = anim;

    // The older pair, closed: nothing opens it.
    GameObject* group = ui::Element("ButtonGroup", gear, {0, -180}, {110, 230});
    // Zero scale makes the group invisible while its objects stay active.
    group->transform()->SetLocalScale({0, 0, 0});
    manager->buttonGroup = group;
    const struct {
        const char* name;
        float y;
        void (SettingsManager::*click)();
    } pair[2] = {{"HapticButton", 55, &SettingsManager::HapticToogle}, {"SoundButton", -55, &SettingsManager::SoundToogle}};
    // Index 0 is the haptic button, so the order of the pair also decides which image field each
    // button fills.
    for (int i = 0; i < 2; ++i) {
        GameObject* b = ui::Element(pair[i].name, group, {0, pair[i].y}, {100, 100});
        engine::Image* img = Img(b, Color(0.85f, 0.87f, 0.92f, 1), true);
        (i == 0 ? manager->hapticImage : manager->soundImage) = img;
        b->AddComponent<engine::Button>()->onClick.Add(manager, pair[i].click);
    }
    manager->HapticOnSprite = "HapticOn";
    manager->HapticOffSprite = "HapticOff";
    manager->SoundOnSprite = "SoundOn";
    manager->SoundOffSprite = "SoundOff";

    // The popup hangs from the canvas, not from the gear, so its full-screen backdrop is centred
    // on the screen.
    manager->settingsPopup = AddPopup(canvas);
}

// Canvas points (reference px, centre origin) of world points seen from the home camera pose.
class HomeView {
public:
    // Without a weapon stand, or a pose on it, points are projected from where the camera stands
    // now. The raw pointers kept here suit a view that lives only during the build, as the one in
    // AddTutorials does.
    explicit HomeView(WeaponManager* wm) {
        cam_ = engine::Camera::main();
        pose_ = wm ? wm->IdleCameraPos.get() : nullptr;
        if (!cam_) engine::Debug::LogWarning("AddSettingsAndTutorials: no main camera; the finger markers stay put");
    }
    bool Ok() const { return cam_ != nullptr; }
    // Moves the real camera to the home pose, projects the point and puts the camera back.
    // Viewport (0.5, 0.5) becomes (0, 0), and (0.75, 0.25) becomes (810 - 540, 480 - 960) = (270,
    // -480). Check Ok() first, because the camera is used here without a test.
    Vector2 Point(const Vector3& world) const {
        engine::Transform* t = cam_->transform();
        const Vector3 p = t->position();
        const engine::Quaternion q = t->rotation();
        if (pose_) t->SetPositionAndRotation(pose_->position(), pose_->rotation());
        const Vector3 vp = cam_->WorldToViewportPoint(world);
        // This must follow the projection on every path, or the camera would be left at the home
        // pose. When no pose was applied it writes back the same values.
        t->SetPositionAndRotation(p, q);
        return {vp.x * kScreen.x - kScreen.x / 2, vp.y * kScreen.y - kScreen.y / 2};
    }

private:
    engine::Camera* cam_ = nullptr;
    engine::Transform* pose_ = nullptr;
};

// A marker has no image; only its position matters.
GameObject* Marker(const std::string& name, GameObject* parent, Vector2 pos) { return ui::Element(name, parent, pos, {10, 10}); }

// A drag finger placed at `from`, with its two markers as children.
void DragFinger(const engine::Ref<GameObject>& finger, const HomeView& view, const Vector3& from, const Vector3& to) {
    GameObject* go = finger.get();
    if (!go) return;
    auto* parmak = go->AddComponent<ParmakControl>();
    parmak->_parmakObject = go;
    // Without a camera the finger still has its control component, but keeps its place and gets no
    // markers.
    if (!view.Ok()) return;
    const Vector2 a = view.Point(from), b = view.Point(to);
    go->GetComponent<engine::RectTransform>()->SetAnchoredPosition(a);
    // The markers are children of the finger, which now stands at a, so their offsets are relative
    // to it. With a = (-200, -300) and b = (100, -300), the end marker sits at (300, 0).
    parmak->startPos = Marker("StartPos", go, {0, 0})->transform();
    parmak->endPos = Marker("EndPos", go, b - a)->transform();
}

// A finger the hub does not have is skipped, so callers need no test of their own.
void PulseFinger(const engine::Ref<GameObject>& finger) {
    if (GameObject* go = finger.get()) {
        auto* hand = go->AddComponent<ScaleHand>();
        hand->target = go->transform();
        hand->ui = true;
    }
}

// The veil of a drag step: dark above and below a clear band (canvas y from `clearBottom` to
// `clearTop`), taking no pointer input.
void MakeVeil(const engine::Ref<GameObject>& dark, float clearBottom, float clearTop) {
    GameObject* go = dark.get();
    if (!go) return;
    auto* rt = go->GetComponent<engine::RectTransform>();
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta(kScreen);
    // The object now spans the whole screen, so its old image would cover the clear band as well.
    // The image and the label are removed at once, before the two strips take over.
    if (auto* img = go->GetComponent<engine::Image>()) engine::DestroyImmediate(img);
    if (engine::Transform* label = go->transform()->Find("Label")) engine::DestroyImmediate(label->gameObject());
    // Each strip runs from a screen edge to the band. With clearTop 400 and clearBottom -500, the
    // top strip is 560 high, centred at 680, and the bottom one 460 high, centred at -730. The
    // band must lie within -960 to 960, or a strip's height turns negative.
    const float top = kScreen.y / 2, bottom = -kScreen.y / 2;
    Img(ui::Element("Top", go, {0, (top + clearTop) / 2}, {kScreen.x, top - clearTop}), Color(0, 0, 0, 0.55f), false);
    Img(ui::Element("Bottom", go, {0, (clearBottom + bottom) / 2}, {kScreen.x, clearBottom - bottom}), Color(0, 0, 0, 0.55f),
        false);
}

// Looks at the page's direct children and a "Label" child under each. The key is chosen by the
// text now shown, so this has to run while the labels still hold the built-in English words.
void LocalizeFingerLabels(GameObject* page) {
    for (engine::Transform* t : page->transform()->children()) {
        engine::Transform* label = t->Find("Label");
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        // Labels that already have a key are left alone, so a second pass adds nothing.
        if (!text || label->GetComponent<LocalizedLabel>()) continue;
        if (text->text() == "TAP") label->gameObject()->AddComponent<LocalizedLabel>()->key = "Finger_Tap";
        else if (text->text() == "DRAG") label->gameObject()->AddComponent<LocalizedLabel>()->key = "Finger_Drag";
    }
}

void AddHint(GameObject* home) {
    // x 190-890, y 350-420 from the top left.
    GameObject* go = ui::Element("Hint", home, {540 - kScreen.x / 2, kScreen.y / 2 - 385}, {700, 70});
    Img(go, Color(0, 0, 0, 0.45f), false);
    auto* hint = go->AddComponent<HintUi>();
    for (int i = 0; i < HintUi::kHintCount; ++i) {
        const std::string key = "Hint" + std::to_string(i);
        // The same string serves as object name and localisation key. The text starts empty, so
        // the line shows nothing until the key is resolved.
        engine::Text* t = ui::LocalLabel(key, go, key, "", {0, 0}, {680, 70}, 40);
        t->SetColor(Color(1, 1, 1, 1));
        t->bold = false;
        // The longer tips would not fit the line at 40 px: they shrink to fit, on two lines.
        t->enableAutoSizing = true;
        t->fontSizeMax = 40;
        t->fontSizeMin = 20;
        // All tips lie on top of each other in the same rect, so each one starts hidden.
        t->gameObject()->SetActive(false);
        hint->hintMessages.push_back(t->gameObject());
    }
    // Taking the front element needs at least one hint, so kHintCount must not drop to 0.
    hint->hintText = hint->hintMessages.front()->GetComponent<engine::Text>();
    hint->hintImage = go->GetComponent<engine::Image>();
}

// A missing board or slot gives the world origin, so the tutorial is still built but that end of
// the gesture points there.
Vector3 SlotPoint(int slot) {
    GameObject* board = GameObject::Find("Board");
    engine::Transform* t = board ? board->transform()->Find("Slot" + std::to_string(slot)) : nullptr;
    return t ? t->position() : Vector3(0, 0, 0);
}

void AddTutorials(GameObject* canvas, UIManager* hub, WeaponManager* wm) {
    GameObject* home = hub->_idlePage.get();
    if (!home) {
        engine::Debug::LogWarning("AddSettingsAndTutorials: no home page; the tutorial content is not built");
        return;
    }
    // One view serves all the projections below, so a missing camera is reported once.
    const HomeView view(wm);
    Vector3 weapon(0, 0, 0);
    if (wm) {
        // The drop target is the centre of the weapon's box collider, turned from local into world
        // space. Without a collider the stand's own position is used, and without a stand the
        // world origin.
        auto* drop = wm->GetComponent<engine::BoxCollider>();
        weapon = drop ? wm->transform()->TransformPoint(drop->center) : wm->transform()->position();
    }
    const Vector3 slot0 = SlotPoint(0), slot1 = SlotPoint(1), slot4 = SlotPoint(4), slot7 = SlotPoint(7);

    PulseFinger(hub->_scaleParmak);
    PulseFinger(hub->factoryFinger);
    PulseFinger(hub->buyWeaponFinger);
    PulseFinger(hub->battleTut);
    // The first drag goes from slot to slot and the second continues from slot 1 to the weapon.
    // The third-level pair instead starts both of its drags at slot 0.
    DragFinger(hub->_moveParmak1, view, slot0, slot1);
    DragFinger(hub->_moveParmak2, view, slot1, weapon);
    DragFinger(hub->thirdLevelTutHand, view, slot0, slot1);
    DragFinger(hub->thirdLevelTutDrop, view, slot0, weapon);

    if (view.Ok()) {
        // The board and the weapon stay clear.
        const float clearTop = view.Point(weapon).y + 230;
        // Canvas y grows upward, so the band reaches 130 below slot 7 and 230 above the weapon.
        // Both margins are in reference pixels.
        const float clearBottom = view.Point(slot7).y - 130;
        MakeVeil(hub->_moveParmak1Dark, clearBottom, clearTop);
        MakeVeil(hub->_moveParmak2Dark, clearBottom, clearTop);
    }

    if (GameObject* equip = hub->equipTut.get()) {
        auto* hand = equip->AddComponent<MoveHand>();
        if (view.Ok()) {
            const Vector2 left = view.Point(slot4), right = view.Point(weapon);
            // These markers hang from the home page, not from the hand, so they stay in place when
            // the hand moves between them.
            hand->_leftPos = Marker("EquipTutLeftPos", home, left)->transform();
            hand->_rightPos = Marker("EquipTutRightPos", home, right)->transform();
            // The hand starts on its left marker, at slot 4.
            equip->GetComponent<engine::RectTransform>()->SetAnchoredPosition(left);
        }
    }

    // The factory tab's step of the tab bar.
    if (GameObject* bar = hub->bottomBarButtons.get()) {
        GameObject* finger = ui::Element("FactoryTabFinger", bar, {432, 60}, {110, 110});
        Img(finger, Color(1, 0.87f, 0.75f, 0.95f), false);
        ui::LocalLabel("Label", finger, "Finger_Tap", "TAP", {0, -70}, {160, 40}, 30);
        // Built hidden; the hub receives the reference below and with it the means to show the
        // finger.
        finger->SetActive(false);
        PulseFinger(finger);
        hub->bottomBarMetaTutorial = finger;
    }

    // Runs after the veils are made, because MakeVeil removes their labels and those then need no
    // key.
    LocalizeFingerLabels(home);
    AddHint(home);
    if (wm)
        if (GameObject* arrow = wm->RotateTutorial.get()) arrow->AddComponent<RotateWeaponTutorial>();
    (void)canvas;
}

}  // namespace

// The two halves are independent: a missing home page stops only the tutorials and a missing gear
// only the settings. When no stand is passed, one is searched for, and the tutorials also cope
// with finding none.
void AddSettingsAndTutorials(GameObject* canvas, WeaponManager* stand) {
    UIManager* hub = canvas ? canvas->GetComponent<UIManager>() : nullptr;
    if (!hub) {
        engine::Debug::LogWarning("AddSettingsAndTutorials: no hub canvas; nothing is built");
        return;
    }
    AddTutorials(canvas, hub, stand ? stand : engine::FindObjectOfType<WeaponManager>(true));
    AddSettings(canvas, hub);
}

GameObject* AddSparkleRing(GameObject& chest) {
    GameObject* ring = GameObject::Create("SparkleRing");
    // Parenting with false keeps the ring's local values, so the height of 0.1 set next is
    // measured in the chest's own space and follows its scale.
    ring->transform()->SetParent(chest.transform(), false);
    ring->transform()->SetLocalPosition({0, 0.1f, 0});
    // The component sits on the ring, so the sparks turn with it as children and need none of
    // their own.
    ring->AddComponent<Rotetor>();
    // One material is created and shared by all eight cubes.
    auto spark = FlatMaterial(Color(1, 0.85f, 0.2f, 0.9f), true);
    for (int k = 0; k < 8; ++k) {
        // 0.785398 is a quarter of pi, so eight steps close the circle. For k = 2 the angle is
        // about 1.5708 and the spark lands near (0, 0, 0.85).
        const float a = 0.785398f * static_cast<float>(k);
        GameObject* s = GameObject::Create("Spark" + std::to_string(k));
        s->transform()->SetParent(ring->transform(), false);
        s->transform()->SetLocalPosition({0.85f * std::cos(a), 0, 0.85f * std::sin(a)});
        s->transform()->SetLocalScale({0.12f, 0.12f, 0.12f});
        engine::AddPrimitive(*s, engine::PrimitiveType::Cube, spark);
    }
    // The ring comes back hidden, so the caller has to activate the returned object to show it.
    ring->SetActive(false);
    return ring;
}

}  // namespace scenes
