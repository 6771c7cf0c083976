/*
 * Drives toggles, a slider, input fields and UI tweens through the engine's frame loop and checks
 * the state they end in. Pointer and key input is fed first and frames are stepped after it, while
 * calls such as SetValue or FeedText are checked straight away. Subscriptions record what the
 * controls report, so the tests cover the order and number of events as well as the final values.
 * Positions are worked out from the 1080 x 1920 screen.
 */
#include "UITestUtil.h"

using namespace engine;

namespace {
const Vector2 kCentre{540, 960};
}

TEST_F(UITest, ToggleFlipsOnClickAndGroupKeepsOneOn) {
    Canvas* c = MakeCanvas("C");
    auto* group = c->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The centres are 300 apart and each toggle is 200 wide, which leaves gaps of 100, so a
        // tap reaches just one toggle.
        RectTransform* rt = MakeRect(c, "t" + std::to_string(i), {-300.0f + 300.0f * i, 0}, {200, 200});
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        // The check has an Image of its own at the toggle's centre, where the taps land, so the
        // toggle must also react to clicks on its child.
        t->graphic = MakeRect(rt, "check", {0, 0}, {50, 50})->GetComponent<Image>();
        toggles.push_back(t);
    }
    // Declared before subs so that it is destroyed after them; the callbacks hold a reference to
    // it.
    std::string changes;
    std::vector<Subscription> subs;
    for (int i = 0; i < 3; ++i)
        subs.push_back(toggles[static_cast<std::size_t>(i)]->onValueChanged.Subscribe(
            [&changes, i](bool on) { changes += std::to_string(i) + (on ? "+" : "-") + " "; }));
    Frames(1);
    Tap(toggles[0]->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_TRUE(toggles[0]->isOn());
    Tap(toggles[0]->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_FALSE(toggles[0]->isOn()) << "no group: a toggle switches back off";
    EXPECT_EQ(changes, "0+ 0- ");
    // Switching off hides the check through its tint's alpha, not by deactivating it.
    EXPECT_FLOAT_EQ(toggles[0]->graphic->tint().a, 0);

    changes.clear();
    for (Toggle* t : toggles) t->SetGroup(group);
    toggles[1]->SetIsOn(true);
    Tap(toggles[2]->GetComponent<RectTransform>()->GetScreenRect().center());
    // Setting a toggle from code raises the event too. On the tap, the group switches toggle 1 off
    // before toggle 2 reports that it is on.
    EXPECT_EQ(changes, "1+ 1- 2+ ");
    Tap(toggles[2]->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
    group->allowSwitchOff = true;
    Tap(toggles[2]->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UITest, SliderValueRulesAndPointer) {
    Canvas* c = MakeCanvas("C");
    // Centred on a 1080 wide screen, the slider runs from x 40 to x 1040, which is where the 40 in
    // the pointer positions comes from.
    RectTransform* rt = MakeRect(c, "slider", {0, 0}, {1000, 100});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    RectTransform* area = MakeRect(rt, "fillArea", {0, 0}, {0, 0}, false);
    area->Stretch();
    RectTransform* fill = MakeRect(area, "fill", {0, 0}, {0, 0});
    // With no size of its own, the fill is exactly as large as the span of its anchors, and the
    // slider moves those.
    fill->SetSizeDelta({0, 0});
    RectTransform* handleArea = MakeRect(rt, "handleArea", {0, 0}, {0, 0}, false);
    handleArea->Stretch();
    RectTransform* handle = MakeRect(handleArea, "handle", {0, 0}, {40, 40});
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> seen;
    auto sub = slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    slider->SetMaxValue(10);
    slider->SetValue(4.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.6f);
    // Turning whole numbers on rounds the current value at once, 4.6 to 5, and raises an event for
    // it.
    slider->SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    slider->SetValue(20);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetValue(10);  // unchanged: no event
    EXPECT_EQ(seen, (std::vector<float>{4.6f, 5, 10}));
    // The value is at the maximum, so the fill's right anchor is at the far end, before any frame
    // has run.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);

    Frames(1);
    // Press at 30 % of the width, drag to 80 %.
    Input::FeedPointerDown({40 + 300, 960});
    Frames(1);
    // (340 - 40) / 1000 is 0.3 of the range 0 to 10, so the press alone already sets 3.
    EXPECT_FLOAT_EQ(slider->value(), 3);
    Input::FeedPointerMove({40 + 800, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    Input::FeedPointerUp({40 + 800, 960});
    Frames(1);
    // A value of 8 fills 0.8 of the 1000 wide area, and the handle's centre sits at 40 + 800 =
    // 840.
    EXPECT_NEAR(fill->GetScreenRect().width, 800, 1e-3f);
    EXPECT_NEAR(handle->GetScreenRect().center().x, 840, 1e-3f);
}

TEST_F(UITest, InputFieldTakesTypedTextWhenFocused) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit. The integer case drops the letter and the second minus, because
    // a minus is accepted only at the front.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "Hello 世界", "Hello 世界"},
        {InputField::ContentType::Standard, 3, "abcdef", "abc"},
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
    };
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas("C");
        RectTransform* rt = MakeRect(canvas, "field", {0, 0}, {600, 100});
        auto* field = rt->gameObject()->AddComponent<InputField>();
        field->textComponent = MakeRect(rt, "text", {0, 0}, {500, 80}, false)->gameObject()->AddComponent<Text>();
        field->contentType = c.type;
        field->characterLimit = c.limit;
        std::string ended;
        auto sub = field->onEndEdit.Subscribe([&](const std::string& s) { ended = s; });
        Frames(1);
        // FeedText is static and names no field: the text goes to the focused one, and here there
        // is none yet.
        InputField::FeedText("ignored while not focused");
        EXPECT_EQ(field->text(), "");
        Tap(kCentre);
        ASSERT_TRUE(field->isFocused());
        InputField::FeedText(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(field->textComponent->text(), c.expected);
        Input::FeedKeyDown(KeyCode::Return);
        Frames(2);
        Input::FeedKeyUp(KeyCode::Return);
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(ended, c.expected);
        // Removes this case's field, so the next tap at the centre finds only the new one.
        Destroy(canvas->gameObject());
        Frames(1);
    }
}

TEST_F(UITest, InputFieldBackspaceAndTapElsewhereEndsEdit) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* rt = MakeRect(canvas, "field", {0, 0}, {600, 100});
    auto* field = rt->gameObject()->AddComponent<InputField>();
    Frames(1);
    Tap(kCentre);
    InputField::FeedText("ab世");
    Input::FeedKeyDown(KeyCode::Backspace);
    Frames(1);
    // The last character takes three bytes in UTF-8; one backspace has to remove all of them.
    EXPECT_EQ(field->text(), "ab");
    // The field covers x 240 to 840 and y 910 to 1010, so this tap hits nothing and still takes
    // the focus away.
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(UITest, UITweensReachTheirEndValues) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* rt = MakeRect(canvas, "el", {0, 0}, {100, 100});
    auto* img = rt->GetComponent<Image>();
    auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
    auto* label = MakeRect(rt, "label", {0, 0}, {10, 10}, false)->gameObject()->AddComponent<Text>();
    DOAnchorPos(rt, {200, -50}, 0.5f);
    DOSizeDelta(rt, {300, 40}, 0.5f);
    DOFillAmount(img, 0.25f, 0.5f);
    DOColor(img, Color(1, 0, 0, 1), 0.5f);
    DOFade(label, 0.0f, 0.5f);
    DOFade(group, 0.5f, 0.5f);
    // Must stay shorter than the 0.5 second tweens, because the checks below want a position
    // strictly between start and end.
    Frames(10);
    const Vector2 mid = rt->anchoredPosition();
    EXPECT_GT(mid.x, 0);
    EXPECT_LT(mid.x, 200);
    Engine::Advance(1.0);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(200, -50));
    EXPECT_EQ(rt->sizeDelta(), Vector2(300, 40));
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_EQ(img->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(label->color().a, 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    // The final alpha is the graphic's own alpha times the group's: 0 x 0.5 for the label, 1 x 0.5
    // for the image.
    EXPECT_FLOAT_EQ(label->FinalColor().a, 0);
    EXPECT_FLOAT_EQ(img->FinalColor().a, 0.5f);
    EXPECT_NEAR(rt->GetScreenRect().center().x, 740, 1e-3f);

    DOAnchorPosX(rt, 0, 1.0f);
    Frames(1);
    // Destroyed one frame into a one second tween, so the tween still has work left when its
    // target goes away.
    Destroy(rt->gameObject());
    Engine::Advance(2.0);  // the target is gone: the tween stops quietly
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
