/*
 * Ties game buttons and icons to rewarded videos. IsReadyVideo polls the ad manager for its slot
 * until it is ready, and a click opens the video, whose result reaches callBack and then handler.
 * Apart from that, IsAdVidieoManager reads one remote switch into isSwitch, which the image and
 * text components look up once as they wake or are enabled, so a later change of the switch does
 * not reach them by itself.
 */
#include "ads/platform/VideoButtons.h"

#include "ads/platform/AdManager.h"
#include "ads/platform/CallActivity.h"
#include "ads/platform/CoreManager.h"
#include "ads/platform/SdkRecords.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// --- IsReadyVideo -------------------------------------------------------------------------------

void IsReadyVideo::Start() {
    // Saved before the scale is set to zero below; read afterwards it would be zero and the button
    // could not come back.
    localState = transform()->localScale();
    isAdReady = ZQTOOL::AdManager::Instance().IsAdReady(adName);
    transform()->SetLocalScale(isAdReady ? localState : engine::Vector3{0, 0, 0});
    StartCoroutine(WaitReady());
    if (!openVideo) openVideo = GetComponent<engine::Button>();
    if (engine::Button* b = openVideo.get()) b->onClick.Add(this, &IsReadyVideo::OpenVideo);
    else engine::Debug::LogWarning("IsReadyVideo: no button on " + gameObject()->name());
}

engine::Routine IsReadyVideo::WaitReady() {
    // Ends at the first ready answer and skips the body if Start already got one, so from then on
    // the scale is left alone.
    while (!isAdReady) {
        co_await engine::WaitForSeconds(kPollSeconds);
        isAdReady = ZQTOOL::AdManager::Instance().IsAdReady(adName);
        // Nothing writes this per-slot value; while it is 0 the button shows whatever the answer.
        if (engine::Prefs::GetInt(std::string(ZQTOOL::ToString(adName)), 0) != 0)
            transform()->SetLocalScale(isAdReady ? localState : engine::Vector3{0, 0, 0});
        else
            transform()->SetLocalScale({1, 1, 1});
    }
}

void IsReadyVideo::OpenVideo() {
    // The result may come after this component is destroyed, so the callback holds a Ref and
    // checks it before touching any member.
    engine::Ref<IsReadyVideo> self(this);
    ZQTOOL::AdManager::Instance().OpenAd(adName, [self](bool ok) {
        IsReadyVideo* me = self.get();
        if (!me) return;
        if (me->callBack) me->callBack(ok);
        if (ok) me->handler.Invoke();
    });
}

// --- IsAdVidieoManager --------------------------------------------------------------------------

void IsAdVidieoManager::GetSwitch() {
    if (reading_.Running()) return;
    reading_ = StartCoroutine(ReadSwitch());
}

engine::Routine IsAdVidieoManager::ReadSwitch() {
    engine::Debug::Log("拉取视频图标数据");
    for (;;) {
        // In the editor this "0" stays, which counts as a value: the switch turns off and the
        // routine ends on its first pass.
        std::string value = "0";
        if (!ZQTOOL::InEditor()) {
            Zq::CoreManager* core = Zq::CoreManager::Instance();
            value = core ? core->GetCustomSwitch("vlogo") : std::string();
        }
        engine::Debug::Log("是否展示视频图标result：" + value);
        // A blank answer leaves isSwitch as it was and asks again after the wait; "1" turns it on
        // and other values, such as "0", turn it off.
        if (!Zq::IsBlank(value)) {
            isSwitch = value == "1";
            engine::Debug::Log(std::string("是否展示视频图标：") + (isSwitch ? "True" : "False"));
            co_return;
        }
        co_await engine::WaitForSeconds(kRetrySeconds);
    }
}

// --- icon and text ------------------------------------------------------------------------------

void IsAdVideoImage::OnEnable() { gameObject()->SetActive(IsAdVidieoManager::Instance()->isSwitch); }

void VideoImageActive::Awake() {
    if (state) return;
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Debug::LogWarning("VideoImageActive: no text on " + gameObject()->name());
        return;
    }
    text->SetText(VideoName + IsAdVidieoManager::Instance()->AdCoinText());
}
