#pragma once
// The tool kit's ready-made panels and widgets: the exit confirmation the Back key opens, the
// periodic-ad companion, a buy confirmation with a delayed coin button, a coin-award text, a guide
// with a highlight mask, the home and menu panels, the hidden ten-tap debug button, a self-built
// toast, a tall-screen fit and an empty scroll component.
#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/platform/ZqSingleton.h"
#include "ads/platform/ZqUIManager.h"
#include "engine/DataAsset.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenMask.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Text;
class RectTransform;
class Image;
class ScrollRect;
class ContentSizeFitter;
}  // namespace engine

namespace ZQTOOL {

// Pauses the game while shown and gives back the time scale it found.
class ExitPanel : public UIBase {
public:
    engine::Ref<engine::Button> ButExit, ButContinue, ButClose;

    void Start() override;
    void Show(const std::any& data = {}) override;
    void Hide() override;
    // Holds the pause while shown: another pauser letting go (a popup closing, an idle timer
    // restoring its scale) raises the scale, which becomes the one given back on hide.
    void LateUpdate() override;
    void OnExit();
    void OnContinue();
    void OnClose();

private:
    bool shown_ = false;
    float timeScaleFound_ = 1;
};

}  // namespace ZQTOOL

class AutoPlaquePanel : public ZQTOOL::UIBase {
public:
    engine::Ref<engine::Button> AdButton, NextButton;
    engine::Ref<engine::Text> MoneyTxt, GemTxt;
    float Money = 0, Gem = 0;
    bool htState = false;  // this panel suppressed the native banner

    void Show(const std::any& data = {}) override;
    void Hide() override;

private:
    void OnAd() {}
    void OnNext() { Hide(); }
};

class AutoPlaquePanelMediator : public engine::Component {};

struct BuyData {
    long long Coin = 0;
    bool CoinState = false;
    std::function<void()> CoinBack, AdBack;
    BuyData() = default;
    BuyData(long long coin, long long coinMax, std::function<void()> coinBack, std::function<void()> adBack)
        : Coin(coin), CoinState(coinMax >= coin), CoinBack(std::move(coinBack)), AdBack(std::move(adBack)) {}
};

class BuyPanel : public ZQTOOL::UIBase {
public:
    static constexpr float kCoinDelaySeconds = 1.5f;  // real time
    engine::Ref<engine::Button> CoinBut, AdBut;
    engine::Ref<engine::Text> CoinText;
    BuyData buyData;

    void Start() override;
    void Show(const std::any& data = {}) override;

private:
    void OnCoin();
    void OnAd() {}
    engine::Routine RevealCoin();
    engine::RoutineHandle reveal_;
};

class CoinAwardPanel : public ZQTOOL::UIBase {
public:
    engine::Ref<engine::Text> m_AwardText;
    void Show(const std::any& data = {}) override;
    // The text form of int, long, float, double and text data; "" for anything else.
    static std::string TextOf(const std::any& data);
};

class EditorSetPanel : public engine::Component {
public:
    void Show();
    void Hide();
};

enum class GuideType { LEVEL_FOUR = 0 };

struct TitleConfig {
    GuideType guideName = GuideType::LEVEL_FOUR;
    std::string guideTitle;
};

class GuideConfig : public engine::DataAsset {
public:
    static constexpr const char* kAssetName = "GuideConfig";
    std::vector<TitleConfig> titleConfig;
};

class GuideData {
public:
    // Filled once from the asset "GuideConfig".
    static const std::map<GuideType, std::string>& getGuideData();
    static void ResetForTests();
};

namespace Guider {

// Darkens the screen except its targets; what the window draws of it is the mask object's.
class GuideMaskView : public engine::ScreenMask {
public:
    std::vector<engine::Ref<engine::RectTransform>> targets, contents, appended;
    bool autoRefresh = false;
    // The targets and the guide's own content stay lit.
    std::vector<const engine::RectTransform*> CutOuts() const override;
};

class GuideManager {
public:
    static GuideManager& inst();
    GuideManager& SetGuide(engine::RectTransform* target);
    GuideManager& SetGuideContent(engine::RectTransform* content);
    GuideManager& AppendGuide(engine::RectTransform* target);
    void ShowGuide(bool autoRefresh);
    void HideGuide();
    engine::GameObject* Mask() const { return mask_.get(); }
    std::size_t Targets() const { return targets_.size(); }

private:
    std::vector<engine::Ref<engine::RectTransform>> targets_, contents_, appended_;
    engine::Ref<engine::GameObject> mask_;
};

}  // namespace Guider

class GuidePanel : public ZQTOOL::UIBase {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::RectTransform> Guide, GuideContent;
    void Show(const std::any& data = {}) override;
    void Hide() override;
};

class HomePanel : public ZQTOOL::UIBase {
public:
    engine::Ref<engine::Button> b_Debug;
    void Start() override;

private:
    void OnDebug();
};

class MenuPanel : public ZQTOOL::UIBase {
public:
    bool state = false, disState = false;
    engine::Ref<engine::GameObject> WingetBoosterVip;
    void OnEnable() override;
    void OnDisable() override;
};

// A button whose click runs only on the tenth tap in a row, each less than 2 s (unscaled) after
// the one before; that tap also opens the platform's debug dialog.
class MultiTap5Button : public engine::Selectable, public engine::IPointerClickHandler {
public:
    static constexpr int kTaps = 10;
    static constexpr float kResetSeconds = 2.0f;
    int RequiredTapCount = 5;  // not used
    float ResetTime = 1.0f;    // not used
    engine::Event<> onClick;

    void OnPointerClick(engine::PointerEventData& e) override;
    void Tap();
    int TapCount() const { return _tapCount; }

private:
    double _lastTap = -1e9;
    int _tapCount = 0;
};

class HintPanel : public ZQTOOL::MonoSingleton<HintPanel> {
public:
    static constexpr int kWrapAfter = 17;  // code points
    static constexpr float kBoxWidth = 500;
    static constexpr float kShowSeconds = 2.0f;  // real time

    void Show(const std::string& text);
    engine::GameObject* Box() const;
    engine::Text* Label() const { return text.get(); }

    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::ContentSizeFitter> ImageTer, TextTer;

private:
    void Build();
    engine::Routine HideLater();
    engine::RoutineHandle hiding_;
};

class AutoFit : public engine::Component {
public:
    static constexpr float kRatio = 16.0f / 9.0f;
    static constexpr float kTopOffset = -52;
    engine::Ref<engine::RectTransform> rect;
    void Start() override;
};

class ScrollViewBegin : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollBar;
    int UpdateItemNumber = 3;
    void Start() override;
};
