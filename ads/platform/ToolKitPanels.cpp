/*
 * Implements the tool kit's panels and small widgets: exit, buy, award, guide, home and menu
 * panels, a toast, a multi-tap button and screen fitting. Several panels wrap UIBase's Show and
 * Hide with their own steps and receive their content as std::any, testing its type before use.
 * The exit and periodic-ad panels share one YuansHTPanel and its htNumber, so what a Show takes
 * there must be given back by the matching Hide. Buttons are tested before use, so a panel with an
 * unassigned one still opens.
 */
#include "ads/platform/ToolKitPanels.h"

#include "ads/platform/AdManager.h"
#include "ads/platform/CallActivity.h"
#include "ads/platform/CoreManager.h"
#include "ads/platform/DebugPanel.h"
#include "ads/platform/NativeReply.h"
#include "ads/platform/QxToolTimeManager.h"
#include "ads/platform/ToolManager.h"
#include "ads/platform/YuansHTPanel.h"
#include "engine/Debug.h"
#include "engine/Format.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/UI.h"

namespace {
// A null result makes the caller skip its ad steps while the rest of the panel works as usual; who
// names that caller in the log.
YuansHTPanel* Anchors(const char* who) {
    YuansHTPanel* p = YuansHTPanel::Instance.get();
    if (!p) engine::Debug::Log(std::string(who) + ": no native ad panel; its ads are skipped");
    return p;
}
}  // namespace

// --- exit panel ---------------------------------------------------------------------------------

namespace ZQTOOL {

void ExitPanel::Start() {
    if (auto* b = ButExit.get()) b->onClick.Add(this, &ExitPanel::OnExit);
    if (auto* b = ButContinue.get()) b->onClick.Add(this, &ExitPanel::OnContinue);
    if (auto* b = ButClose.get()) b->onClick.Add(this, &ExitPanel::OnClose);
}

// UIBase::Show runs on each call, while the banner and pause steps below run once per opening.
void ExitPanel::Show(const std::any& data) {
    if (isReturn) return;
    UIBase::Show(data);
    // Shown once until hidden: a second show must not count the banner twice.
    if (shown_) return;
    shown_ = true;
    if (!GetComponent<GuidePanel>()) {
        if (YuansHTPanel* p = Anchors("ExitPanel")) {
            p->SetYuans(true, YUANSTYPE::DOWN);
            ++p->htNumber;
            // The count has already gone up when it is compared: from 0 it becomes 1, and SetHT
            // receives false.
            p->SetHT(p->htNumber == 0, true);
        }
    }
    // Must stay below the shown_ test. A second show would otherwise record the 0 set on the next
    // line, and Hide would leave the game frozen.
    timeScaleFound_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void ExitPanel::Hide() {
    if (isReturn) return;
    UIBase::Hide();
    // Only what a show took is given back: a panel never shown leaves the banner count alone.
    if (!shown_) return;
    shown_ = false;
    if (YuansHTPanel* p = Anchors("ExitPanel")) {
        p->SetYuans(false, YUANSTYPE::DOWN);
        p->SetHTState(true);
    }
    // Back pressed under an ad or another pause must not unpause the game.
    engine::Time::SetTimeScale(timeScaleFound_);
}

// Holds the pause while the panel is open. If the panel opened at scale 0 under an ad and the ad
// then sets 1, this records 1 and stops time again, so Hide gives back 1 and not the old 0.
void ExitPanel::LateUpdate() {
    // A scale of 0 is the panel's own pause and must not be recorded as the value to restore.
    if (!shown_ || engine::Time::timeScale() == 0) return;
    timeScaleFound_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void ExitPanel::OnExit() {
    engine::Debug::Log("退出游戏");
    if (Zq::ToolManager* tool = Zq::ToolManager::Instance()) tool->ApplicationExit();
}

void ExitPanel::OnContinue() {
    engine::Debug::Log("继续游戏");
    // The manager's quit flag is cleared as well as the panel hidden. OnClose takes the same
    // steps, so a change to one belongs in both.
    if (ZqUIManager* ui = ZqUIManager::Inst.get()) ui->SetIsQuit(false);
    Hide();
}

void ExitPanel::OnClose() {
    engine::Debug::Log("关闭退出界面");
    if (ZqUIManager* ui = ZqUIManager::Inst.get()) ui->SetIsQuit(false);
    Hide();
}

}  // namespace ZQTOOL

// --- periodic-ad companion ----------------------------------------------------------------------

void AutoPlaquePanel::Show(const std::any& data) {
    if (isReturn) return;
    UIBase::Show(data);
    if (auto* b = AdButton.get()) {
        // Show may run twice without a Hide between, so the handler is removed before it is added;
        // otherwise one click would run it twice.
        b->onClick.Remove(this, &AutoPlaquePanel::OnAd);
        b->onClick.Add(this, &AutoPlaquePanel::OnAd);
        // Readiness is read once per show, so the button does not change if an ad becomes ready
        // while the panel is open.
        b->gameObject()->SetActive(ZQTOOL::AdManager::Instance().IsAdReady(ZQTOOL::ADNAME::double_mfzs));
    }
    if (auto* b = NextButton.get()) {
        b->onClick.Remove(this, &AutoPlaquePanel::OnNext);
        b->onClick.Add(this, &AutoPlaquePanel::OnNext);
    }
    if (YuansHTPanel* p = Anchors("AutoPlaquePanel")) {
        p->SetYuans(true, YUANSTYPE::DOWN);
        // The banner is claimed only when nobody holds it, and htState remembers that claim. With
        // the count already at 1, htState stays false and Hide leaves the banner to its holder.
        if (p->htNumber == 0) {
            htState = true;
            p->htNumber = 1;
            p->SetHT(false, true);
        }
    }
}

void AutoPlaquePanel::Hide() {
    if (isReturn) return;
    if (auto* b = AdButton.get()) b->onClick.Remove(this, &AutoPlaquePanel::OnAd);
    if (auto* b = NextButton.get()) b->onClick.Remove(this, &AutoPlaquePanel::OnNext);
    if (YuansHTPanel* p = Anchors("AutoPlaquePanel")) {
        p->SetYuans(false, YUANSTYPE::DOWN);
        if (htState) {
            // Cleared before the release, so a second Hide does not give the banner back again.
            htState = false;
            p->SetHTState(true);
        }
    }
    UIBase::Hide();
}

// --- buy and coin-award panels ------------------------------------------------------------------

void BuyPanel::Start() {
    if (auto* b = CoinBut.get()) b->onClick.Add(this, &BuyPanel::OnCoin);
    if (auto* b = AdBut.get()) b->onClick.Add(this, &BuyPanel::OnAd);
}

void BuyPanel::Show(const std::any& data) {
    UIBase::Show(data);
    // The pointer form of any_cast returns null for another type and does not throw; buyData then
    // keeps what it held before.
    if (const auto* d = std::any_cast<BuyData>(&data)) buyData = *d;
    else engine::Debug::LogWarning("BuyPanel: shown without buy data");
    if (auto* b = CoinBut.get()) {
        // CoinState decides whether the button can be pressed, not whether it is seen: it is
        // hidden on each show and RevealCoin brings it back.
        b->SetInteractable(buyData.CoinState);
        b->gameObject()->SetActive(false);
    }
    // Stops the reveal of an earlier show; its timer would otherwise bring the button up too soon
    // after a reopening.
    StopCoroutine(reveal_);
    reveal_ = StartCoroutine(RevealCoin());
}

engine::Routine BuyPanel::RevealCoin() {
    // Waits in real time, so the button also appears while the game's time scale is 0.
    co_await engine::WaitForSecondsRealtime(kCoinDelaySeconds);
    if (auto* b = CoinBut.get()) b->gameObject()->SetActive(true);
}

void BuyPanel::OnCoin() {
    // Hidden first: the callback may show another panel.
    auto back = buyData.CoinBack;
    // The callback was copied out beforehand, so it stays intact even if it opens this panel again
    // and Show replaces buyData.
    Hide();
    if (back) back();
}

// any_cast matches the exact type and converts nothing, so each supported type is tried in turn.
// Anything else, an unsigned number for instance, gives "".
std::string CoinAwardPanel::TextOf(const std::any& data) {
    if (const auto* s = std::any_cast<std::string>(&data)) return *s;
    // A string literal put into std::any arrives as const char*. A null one gives "", since
    // building a std::string from null is undefined.
    if (const auto* s = std::any_cast<const char*>(&data)) return *s ? *s : "";
    if (const auto* v = std::any_cast<int>(&data)) return std::to_string(*v);
    if (const auto* v = std::any_cast<long>(&data)) return std::to_string(*v);
    if (const auto* v = std::any_cast<long long>(&data)) return std::to_string(*v);
    // std::to_string would write 1.5 as "1.500000", so floating-point amounts go through Format.
    if (const auto* v = std::any_cast<float>(&data)) return engine::Format("{0}", *v);
    if (const auto* v = std::any_cast<double>(&data)) return engine::Format("{0}", *v);
    return "";
}

void CoinAwardPanel::Show(const std::any& data) {
    UIBase::Show(data);
    if (auto* t = m_AwardText.get()) t->SetText(TextOf(data));
}

void EditorSetPanel::Show() {
    if (auto* ui = GetComponent<ZQTOOL::UIBase>()) ui->EditorShow();
}

void EditorSetPanel::Hide() {
    if (auto* ui = GetComponent<ZQTOOL::UIBase>()) ui->EditorHide();
}

// --- guide --------------------------------------------------------------------------------------

namespace {
std::map<GuideType, std::string>& GuideTitles() {
    static std::map<GuideType, std::string> titles;
    return titles;
}
// Kept apart from the map because an empty map can also be the result of a read; testing the map
// alone would repeat the lookup for each guide.
bool& GuideTitlesRead() {
    static bool read = false;
    return read;
}
}  // namespace

const std::map<GuideType, std::string>& GuideData::getGuideData() {
    if (!GuideTitlesRead()) {
        // Set before the lookup, so a missing asset is not searched for again and its warning
        // appears once.
        GuideTitlesRead() = true;
        if (engine::Assets::Has(GuideConfig::kAssetName)) {
            // If two entries name the same guide, the later title wins.
            if (auto* config = engine::Assets::Get<GuideConfig>(GuideConfig::kAssetName))
                for (const auto& t : config->titleConfig) GuideTitles()[t.guideName] = t.guideTitle;
        } else {
            engine::Debug::LogWarning("GuideData: no \"GuideConfig\"; guides have no title");
        }
    }
    return GuideTitles();
}

void GuideData::ResetForTests() {
    // Both parts are reset together: with the flag left set, the emptied map would never be filled
    // again.
    GuideTitles().clear();
    GuideTitlesRead() = false;
}

namespace Guider {

GuideManager& GuideManager::inst() {
    static GuideManager manager;
    return manager;
}

// Adds to the list and does not replace it, so several targets can be chained before ShowGuide.
// They stay until HideGuide clears them.
GuideManager& GuideManager::SetGuide(engine::RectTransform* target) {
    targets_.emplace_back(target);
    return *this;
}

// Collects targets first, then appended ones, then contents. References that no longer lead to a
// rect are skipped, so null or destroyed ones do not reach the caller. The result holds plain
// pointers and should be fetched anew for each use.
std::vector<const engine::RectTransform*> GuideMaskView::CutOuts() const {
    std::vector<const engine::RectTransform*> out;
    for (const auto* list : {&targets, &appended, &contents})
        for (const auto& r : *list)
            if (const engine::RectTransform* rt = r.get()) out.push_back(rt);
    return out;
}

GuideManager& GuideManager::SetGuideContent(engine::RectTransform* content) {
    contents_.emplace_back(content);
    return *this;
}

GuideManager& GuideManager::AppendGuide(engine::RectTransform* target) {
    appended_.emplace_back(target);
    return *this;
}

void GuideManager::ShowGuide(bool autoRefresh) {
    // An existing mask is reused, so showing again updates it and does not stack a second one.
    if (!mask_) {
        engine::GameObject* go = engine::GameObject::Create("GuideMask");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<GuideMaskView>();
        mask_ = go;
    }
    auto* view = mask_->GetComponent<GuideMaskView>();
    // The view receives copies of the lists; a target added later reaches the mask at the next
    // ShowGuide.
    view->targets = targets_;
    view->contents = contents_;
    view->appended = appended_;
    view->autoRefresh = autoRefresh;
    mask_->SetActive(true);
}

// Forgets the mask and the rects together. Without clearing the lists, the next guide would also
// cut out this one's targets. Calling it with no guide open does no harm.
void GuideManager::HideGuide() {
    if (engine::GameObject* m = mask_.get()) engine::Destroy(m);
    mask_ = nullptr;
    targets_.clear();
    contents_.clear();
    appended_.clear();
}

}  // namespace Guider

void GuidePanel::Show(const std::any& data) {
    UIBase::Show(data);
    // Used when the data holds no GuideType.
    GuideType type = GuideType::LEVEL_FOUR;
    if (const auto* t = std::any_cast<GuideType>(&data)) type = *t;
    const auto& titles = GuideData::getGuideData();
    auto it = titles.find(type);
    // A guide without a title clears the label, so the previous guide's text does not linger.
    if (auto* label = titleText.get()) label->SetText(it != titles.end() ? it->second : std::string());
    Guider::GuideManager::inst().SetGuide(Guide.get()).SetGuideContent(GuideContent.get()).ShowGuide(true);
}

void GuidePanel::Hide() {
    UIBase::Hide();
    Guider::GuideManager::inst().HideGuide();
}

// --- home and menu panels -----------------------------------------------------------------------

void HomePanel::Start() {
    engine::Button* b = b_Debug.get();
    if (!b) return;
    // The debug menu setting is read once here, so a later change does not show or hide the button
    // by itself.
    b->gameObject()->SetActive(ZQTOOL::CallActivity::DebugMenu());
    b->onClick.Add(this, &HomePanel::OnDebug);
}

void HomePanel::OnDebug() {
    if (ZQTOOL::ZqUIManager* ui = ZQTOOL::ZqUIManager::Inst.get()) ui->Show<DebugPanel>();
}

void MenuPanel::OnEnable() {
    if (!state) {
        // Drops a pending call before queuing a new one, so each enable restarts the one-second
        // wait until state is finally set.
        CancelInvoke();
        Invoke("SetState", [this] { state = true; }, 1.0f);
    }
    if (engine::GameObject* vip = WingetBoosterVip.get()) vip->SetActive(ZQTOOL::QxToolTimeManager::hasDetectDateTime());
}

void MenuPanel::OnDisable() { disState = true; }

// --- ten taps -----------------------------------------------------------------------------------

void MultiTap5Button::OnPointerClick(engine::PointerEventData& e) {
    // A click that fails these tests neither adds to the run of taps nor breaks it.
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    Tap();
}

void MultiTap5Button::Tap() {
    const double now = engine::Time::unscaledTimeAsDouble();
    // The gap is measured from the previous tap, not from the first, so a long run counts as long
    // as no single pause exceeds the limit. Unscaled time keeps this working while the game is
    // paused.
    if (now - _lastTap > kResetSeconds) _tapCount = 0;
    _lastTap = now;
    if (++_tapCount < kTaps) return;
    // Reset before the callbacks, so the next tap starts a new run. The onClick listeners hear one
    // completed run, not each tap.
    _tapCount = 0;
    onClick.Invoke();
    engine::Debug::Log("打开调试");
    if (Zq::CoreManager* core = Zq::CoreManager::Instance()) core->ShowPelkDebugDialog();
}

// --- toast --------------------------------------------------------------------------------------

engine::GameObject* HintPanel::Box() const { return box.get(); }

// Creates the toast in code as canvas, image and text, each a child of the one before. Show calls
// it when there is no box yet, and later messages reuse the result.
void HintPanel::Build() {
    engine::GameObject* canvasGo = engine::GameObject::Create("Cansas");
    canvasGo->transform()->SetParent(transform(), false);
    canvasGo->AddComponent<engine::RectTransform>();
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    // Lets this canvas use its own sorting order instead of its parent's, which puts the toast
    // above canvases with an order below 20000.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 20000;
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {640, 1136};

    engine::GameObject* image = engine::GameObject::Create("Image");
    image->transform()->SetParent(canvasGo->transform(), false);
    auto* rt = image->AddComponent<engine::RectTransform>();
    // Anchors and pivot both sit at the centre, so the box grows evenly to all sides as the text
    // gets longer.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    auto* layout = image->AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {10, 10, 5, 5};
    // The layout group reports the text's size plus padding, and the fitter below sizes the box to
    // it.
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    auto* fit = image->AddComponent<engine::ContentSizeFitter>();
    fit->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* bg = image->AddComponent<engine::Image>();
    bg->SetColor({0, 0, 0, 0.8f});
    bg->sprite = "out_ui_kuang";
    bg->type = engine::Image::Type::Sliced;
    // Touches pass through the toast to whatever lies under it; the text is set the same way.
    bg->raycastTarget = false;

    engine::GameObject* label = engine::GameObject::Create("Text");
    label->transform()->SetParent(image->transform(), false);
    label->AddComponent<engine::RectTransform>();
    auto* t = label->AddComponent<engine::Text>();
    t->fontSize = 30;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    auto* textFit = label->AddComponent<engine::ContentSizeFitter>();
    textFit->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    textFit->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    box = image;
    text = t;
    ImageTer = fit;
    TextTer = textFit;
}

void HintPanel::Show(const std::string& message) {
    if (!box) Build();
    box->SetActive(true);
    // Stops the previous message's timer, so a new message gets its full time and is not hidden
    // early.
    StopCoroutine(hiding_);
    hiding_ = StartCoroutine(HideLater());
    // Counted in code points, so a short Chinese toast keeps its own width.
    const bool wide = Zq::NativeReply::Characters(message) > static_cast<std::size_t>(kWrapAfter);
    auto* rt = box->GetComponent<engine::RectTransform>();
    // A long message gets a fixed width and wraps, while the vertical fit still sets the height.
    // The other branch is needed because the box is reused: a short message after a long one must
    // get its natural width back. Exactly kWrapAfter characters still count as short.
    if (wide) {
        ImageTer->horizontalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
        rt->SetSizeDelta({kBoxWidth, rt->sizeDelta().y});
    } else {
        ImageTer->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    }
    text->horizontalOverflow = wide ? engine::Text::HorizontalOverflow::Wrap : engine::Text::HorizontalOverflow::Overflow;
    text->SetText(message);
}

engine::Routine HintPanel::HideLater() {
    // Real time again, so a toast also disappears while the game is paused. The box is only
    // deactivated, ready for the next message.
    co_await engine::WaitForSecondsRealtime(kShowSeconds);
    if (engine::GameObject* b = box.get()) b->SetActive(false);
}

// --- fit and scroll -----------------------------------------------------------------------------

void AutoFit::Start() {
    // The casts keep the fraction: 2400 by 1080 gives about 2.22, where integer division would
    // give 2.
    const float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    engine::Debug::Log(engine::Format("{0}--当前屏幕比例：{1}", kRatio, ratio));
    if (!rect) rect = GetComponent<engine::RectTransform>();
    engine::RectTransform* rt = rect.get();
    // Screens no taller in proportion than kRatio keep the layout as authored.
    if (!rt || ratio <= kRatio) return;
    // Moves the top edge alone; the right edge keeps its present offset.
    rt->SetOffsetMax({rt->offsetMax().x, kTopOffset});
}

void ScrollViewBegin::Start() {
    if (auto* s = scrollBar.get()) s->onValueChanged.Add(this, [](engine::Vector2) {});
}
