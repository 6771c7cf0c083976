/*
 * Sets up the world a UI test runs in, builds its elements and plays the pointer. SetUp runs the
 * base fixture first, then resets the screen, installs input and creates the event system that
 * tests query through events. MakeCanvas and MakeRect step no frames, so the tests step one
 * themselves after building. Tap and Drag feed input and then step frames, so a test can check the
 * outcome as soon as they return.
 */
#pragma once
#include <string>

#include "../EngineFixture.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"

// UI tests: a 1080 x 1920 screen, an event system, helpers to build canvases and elements and to
// tap or drag with the pointer.
class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Reset();
        engine::Input::Install();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        engine::Screen::Reset();
        EngineTest::TearDown();
    }

    static engine::Canvas* MakeCanvas(const std::string& name, int order = 0) {
        auto* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<engine::Canvas>();
        c->sortingOrder = order;
        go->AddComponent<engine::CanvasScaler>();
        return c;
    }
    // An element with an Image (a raycast target) unless image is false.
    static engine::RectTransform* MakeRect(engine::Component* parent, const std::string& name, engine::Vector2 pos,
                                           engine::Vector2 size, bool image = true) {
        auto* go = engine::GameObject::Create(name);
        // The false asks the child to keep its local values instead of its world pose, so pos and
        // size below are relative to the parent.
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        if (image) go->AddComponent<engine::Image>();
        return rt;
    }
    // Press and release are fed with no frame between them, so both must survive until the next
    // frame for a click to come out.
    static void Tap(engine::Vector2 p) {
        engine::Input::FeedPointerDown(p);
        engine::Input::FeedPointerUp(p);
        Frames(3);
    }
    // Press at a, move in steps to b, release.
    static void Drag(engine::Vector2 a, engine::Vector2 b, int steps = 5) {
        engine::Input::FeedPointerDown(a);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // With a at y 960, b at y 1260 and 3 steps, the moves land on 1060, 1160 and 1260. The
            // last one reaches b before the release does.
            engine::Input::FeedPointerMove(a + (b - a) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        engine::Input::FeedPointerUp(b);
        Frames(2);
    }

    engine::EventSystem* events = nullptr;
};

// Counts the events an element receives.
class EventLog : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler, public engine::IBeginDragHandler, public engine::IDragHandler,
                 public engine::IEndDragHandler, public engine::IDropHandler, public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    std::string log;
    void OnPointerDown(engine::PointerEventData&) override { log += "down "; }
    void OnPointerUp(engine::PointerEventData&) override { log += "up "; }
    void OnPointerClick(engine::PointerEventData&) override { log += "click "; }
    void OnBeginDrag(engine::PointerEventData&) override { log += "begin "; }
    void OnDrag(engine::PointerEventData&) override {
        // Repeated drags are logged once, so a log does not depend on the number of steps. The
        // size check comes first because size() - 5 would wrap around on a shorter log.
        if (log.size() < 5 || log.substr(log.size() - 5) != "drag ") log += "drag ";
    }
    void OnEndDrag(engine::PointerEventData&) override { log += "end "; }
    void OnDrop(engine::PointerEventData&) override { log += "drop "; }
    void OnPointerEnter(engine::PointerEventData&) override { log += "enter "; }
    void OnPointerExit(engine::PointerEventData&) override { log += "exit "; }
};
