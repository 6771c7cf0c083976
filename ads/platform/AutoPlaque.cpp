/*
 * Fetches the configuration and runs the periodic interstitial from it. GetWebManager's answer
 * goes through OnFetched to SetAdPlaqueTime, which writes the period into AutoPlaqueManager, and
 * then starts the loop that reads it on each turn. HttpConfig makes a request of its own and keeps
 * its value apart from the loop.
 */
#include "ads/platform/AutoPlaque.h"

#include <cctype>
#include <charconv>

#include "ads/platform/AdManager.h"
#include "ads/platform/CallActivity.h"
#include "ads/platform/CoreManager.h"
#include "engine/Debug.h"
#include "engine/Prefs.h"

// Accepts the whole text or nothing: " 45 " gives 45 and "-3" gives -3, while "45s" and "4 5" give
// nothing.
std::optional<int> ParseWholeNumber(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') {
        ++b;
        // from_chars reads a minus but no plus, so the plus is skipped by hand; without this test
        // "+-5" would pass as -5.
        if (b < e && text[b] == '-') return std::nullopt;
    }
    if (b == e) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
    // The end check rejects trailing characters, and the error code rejects values out of range
    // such as 2147483648.
    if (ec != std::errc() || p != text.data() + e) return std::nullopt;
    return v;
}

// --- AutoPlaqueManager --------------------------------------------------------------------------

bool AutoPlaqueManager::First() const { return engine::Prefs::GetInt(kFirstKey, 0) == 0; }
// Stored inverted: true writes 0, which First() reads as true, so a missing key also counts as
// first.
void AutoPlaqueManager::SetFirst(bool value) { engine::Prefs::SetInt(kFirstKey, value ? 0 : 1); }

// Every call starts a further routine beside those already running; loops_ counts the starts.
void AutoPlaqueManager::StartLoop() {
    ++loops_;
    StartCoroutine(SetAutoPlaque());
}

// The period is read when a wait begins. Changing it from 60 to 30 ten seconds into a wait still
// lets that wait run its 60 seconds.
engine::Routine AutoPlaqueManager::SetAutoPlaque() {
    for (;;) {
        // Without this stop a period of 0 would lead from one ad straight to the next.
        co_await engine::WaitUntil([this] { return IsPlaqueTime != 0; });
        // Scaled time: a paused game stops the count.
        co_await engine::WaitForSeconds(static_cast<float>(IsPlaqueTime));
        ZQTOOL::AdManager::Instance().OpenAd(ZQTOOL::ADNAME::active_plaqueA);
    }
}

// --- GetWebManager ------------------------------------------------------------------------------

void GetWebManager::Init() {
    Zq::CoreManager* core = Zq::CoreManager::Instance();
    if (!core) {
        // Without the facade no answer can come; the loop still runs on its defaults.
        OnFetched(false);
        return;
    }
    // The answer may come later, so the lambda goes through the reference and drops the answer
    // when the object is gone.
    engine::Ref<GetWebManager> self(this);
    core->InitGameConfig(1, [self](bool result) {
        if (GetWebManager* me = self.get()) me->OnFetched(result);
    });
}

void GetWebManager::OnFetched(bool result) {
    engine::Debug::Log(std::string("Fectched...result") + (result ? "True" : "False"));
    if (result) {
        IsResult = true;
        SetAdPlaqueTime();
    }
    // Runs for both outcomes, and after the settings, so that the first wait already uses a
    // fetched period.
    AutoPlaqueManager::Instance()->StartLoop();
}

void GetWebManager::SetAdPlaqueTime() {
    Zq::CoreManager* core = Zq::CoreManager::Instance();
    if (!core) return;
    AutoPlaqueManager* plaque = AutoPlaqueManager::Instance();
    const std::string cp = core->GetGameConfigValue("cp");
    engine::Debug::Log("Fectched...cp" + cp);
    // 0 is accepted and pauses the loop; a negative or unreadable value keeps the current period.
    if (auto v = ParseWholeNumber(cp); v && *v >= 0) plaque->IsPlaqueTime = *v;
    const std::string jg = core->GetGameConfigValue("jg");
    engine::Debug::Log("Fectched...jg" + jg);
    // Unlike "cp", a negative number is accepted here.
    if (auto v = ParseWholeNumber(jg)) plaque->IsGemPlaqueTime = *v;
}

// --- HttpConfig ---------------------------------------------------------------------------------

void HttpConfig::Awake() {
    // A later HttpConfig that wakes replaces the earlier one as Instance.
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void HttpConfig::Start() {
    engine::Debug::Log("CoreADManager获取广告配置数据");
    Zq::CoreManager* core = Zq::CoreManager::Instance();
    if (!core) return;
    engine::Ref<HttpConfig> self(this);
    core->InitGameConfig(1, [self](bool result) {
        if (HttpConfig* me = self.get()) me->OnFetched(result);
    });
}

void HttpConfig::OnFetched(bool result) {
    Zq::CoreManager* core = Zq::CoreManager::Instance();
    // Read before the result is tested, so the log shows the value for a failed fetch too.
    const std::string hthd = core ? core->GetConfigValue("hthd") : std::string();
    engine::Debug::Log(std::string("CoreADManager,result: ") + (result ? "True" : "False") + ",hthd:" + hthd);
    if (!result) return;
    // In the editor the fetched value is ignored in favour of a fixed 5.
    if (ZQTOOL::InEditor()) {
        hthd_ = 5;
        return;
    }
    // There is no range check, so any number that parses is kept, including 0 and negative ones.
    if (auto v = ParseWholeNumber(hthd)) hthd_ = *v;
    else engine::Debug::LogError("HttpConfig: \"hthd\" is not a whole number; " + std::to_string(hthd_) + " kept");
}
