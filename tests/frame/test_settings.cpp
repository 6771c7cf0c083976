/*
 * Exercises the settings popup and what it controls: stored preferences, haptics, the sound flag,
 * music mute, time scale, board input and native calls. SettingsTest resets the process-wide state
 * around a test and supplies the builders; the parameterized fixtures derive from it and add their
 * case rows. A test usually seeds preferences or native answers, calls Build and steps one frame,
 * because the stored states are loaded during that frame. AutoPowerSave goes further: it feeds the
 * frame rate sampler frames of chosen length, then raises level loads to see whether power save
 * switches itself on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <optional>
#include <string>

#include "ads/platform/ZqUIManager.h"
#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "frame/AudioManager.h"
#include "frame/CameraController.h"
#include "frame/FpsAnalyzer.h"
#include "frame/GameManager.h"
#include "frame/SettingsManager.h"
#include "frame/SettingsPopup.h"
#include "frame/UIManager.h"
#include "frame/UIToggle.h"
#include "platform/haptics/Haptics.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/Config.h"
#include "tests/engine/EngineFixture.h"
#include "weapons/Chest.h"
#include "weapons/SelectManager.h"

using engine::GameObject;
using engine::Prefs;

namespace {

// The statics reset here outlive a test, so a value left behind would be read by the next one.
// Build is not called from SetUp because many tests must seed preferences or answers first.
class SettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A new memory store holds no keys, which lets the init test tell an absent key from a
        // stored 0.
        Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Config::Reset();
        platform::Haptics::ResetForTests();
        AudioManager::soundOn = true;
        SettingsPopup::oneLevelHasPassed = false;
        native_ = native::DesktopNative::Install();
    }
    void TearDown() override {
        // The engine goes down first, while the native runtime, the assets and the preference
        // store are still in place.
        EngineTest::TearDown();
        // The installed runtime is cleared before the fixture gives up its own reference on the
        // next line.
        native::JavaRuntime::Install(nullptr);
        native_.reset();
        platform::Haptics::ResetForTests();
        AudioManager::soundOn = true;
        SettingsPopup::oneLevelHasPassed = false;
        publisher::Config::Reset();
        engine::Assets::UnloadAll();
        engine::Resources::ClearTemplates();
        // Comes last, so the memory store stays in place through all the resets above.
        Prefs::UseStore(nullptr);
    }

    // A sound player with one short tone and a one-source pool.
    static AudioManager* Audio() {
        engine::Resources::RegisterTemplate("SettingsTestSource", [](GameObject& go) {
            // Without play on awake, a source counted as playing must have been started by
            // PlaySound.
            go.AddComponent<engine::AudioSource>()->playOnAwake = false;
        });
        // The pool asset refers to the template by name, so both strings have to match.
        engine::Assets::Register<PoolObject>("SettingsTestSourcePool", [] {
            auto a = std::make_unique<PoolObject>();
            a->poolObject = "SettingsTestSource";
            a->count = 1;
            return a;
        });
        // The scope stays open until the function returns, so the pool and the sound row are set
        // before it closes.
        engine::BuildScope scope;
        auto* m = GameObject::Create("Audio")->AddComponent<AudioManager>();
        m->audioSourcePool = engine::Assets::Get<PoolObject>("SettingsTestSourcePool");
        Sound row;
        row.name = "Beep";
        row.clip = engine::AudioClip::Tone("Beep", 440, 0.5f);
        m->sounds.push_back(row);
        return m;
    }
    // Counts pool entries that exist, are active and are sounding. An entry can be empty, so the
    // reference is tested before it is used.
    static std::size_t PlayingSources(AudioManager& audio) {
        std::size_t n = 0;
        for (auto& ref : audio.audioSourcePool->spawnedPool)
            if (ref && ref->activeSelf() && ref->GetComponent<engine::AudioSource>()->isPlaying()) ++n;
        return n;
    }

    static UIToggle* Toggle(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* t = go->AddComponent<UIToggle>();
        // The child's name picks the field: "On" goes to onState and "Off" to offState. The
        // conversion to std::string makes the test compare text instead of pointers.
        for (const char* state : {"On", "Off"}) {
            GameObject* s = GameObject::Create(state);
            s->transform()->SetParent(go->transform(), false);
            (std::string(state) == "On" ? t->onState : t->offState) = s;
        }
        return t;
    }

    // The popup, inactive, with its toggles, contact line and more-games button; the tool kit's
    // music source when asked.
    void Build(bool withMusic = true) {
        // References between the popup, its toggles and the manager are all set while this scope
        // is open.
        engine::BuildScope scope;
        if (withMusic) {
            GameObject* tool = GameObject::Create("TRELLUIManager");
            auto* z = tool->AddComponent<ZQTOOL::ZqUIManager>();
            bgm = tool->AddComponent<engine::AudioSource>();
            // Starts disabled, so the enabled check in the init test proves that loading the
            // states switched the music source on.
            bgm->SetEnabled(false);
            z->Bgm = bgm;
        }
        GameObject* go = GameObject::Create("SettingsPopup");
        popup = go->AddComponent<SettingsPopup>();
        popup->hapticsToggle = Toggle("Haptics", go);
        popup->soundToggle = Toggle("Sound", go);
        popup->powerSaveToggle = Toggle("PowerSave", go);
        GameObject* contact = GameObject::Create("Contact");
        contact->transform()->SetParent(go->transform(), false);
        popup->textEmail = contact->AddComponent<engine::Text>();
        GameObject* more = GameObject::Create("MoreGames");
        more->transform()->SetParent(go->transform(), false);
        popup->Gdjc = more;
        // The popup is hidden before the first frame, so loading the stored states cannot depend
        // on it being shown. The manager sits on a separate object that stays active.
        go->SetActive(false);
        GameObject* gear = GameObject::Create("SettingsButton");
        manager = gear->AddComponent<SettingsManager>();
        manager->settingsPopup = popup;
    }

    // Held for the whole test so that answers can be set and native calls counted.
    std::shared_ptr<native::DesktopNative> native_;
    // Build fills these three pointers; bgm stays null after Build(false).
    SettingsPopup* popup = nullptr;
    SettingsManager* manager = nullptr;
    engine::AudioSource* bgm = nullptr;
};

// Keeps a missing key apart from a stored 0. An empty optional never equals a number, so comparing
// the result with 0 or 1 also proves that the key was written.
std::optional<int> StoredInt(const char* key) {
    if (!Prefs::HasKey(key)) return std::nullopt;
    return Prefs::GetInt(key);
}

// The three optionals are stored before Build, empty meaning that the key is left absent. The rest
// is expected after one frame: the toggle states, the values written back and whether the music is
// audible.
struct InitCase {
    std::optional<int> haptic, sound, powerSave;
    bool hapticsOn, soundOn, powerSaveOn;
    int hapticWritten, soundWritten;
    bool musicPlays;
};
class SettingsInit : public SettingsTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(SettingsInit, LoadsTheStoredStatesOneFrameAfterStartAndWritesBackTwo) {
    const InitCase& c = GetParam();
    if (c.haptic) Prefs::SetInt("HapticOn", *c.haptic);
    if (c.sound) Prefs::SetInt("SoundOn", *c.sound);
    if (c.powerSave) Prefs::SetInt("PowerSaveOn", *c.powerSave);
    // Both live flags start opposite to the expected result, so an init that left them alone would
    // fail. In the first row haptics should end on, so they start off.
    platform::Haptics::SetEnabled(!c.hapticsOn);
    AudioManager::soundOn = !c.soundOn;
    Build();
    EXPECT_EQ(StoredInt("HapticOn"), c.haptic) << "nothing is written before the first frame ends";
    Frames(1);
    EXPECT_EQ(popup->hapticsToggle->IsOn(), c.hapticsOn);
    EXPECT_EQ(popup->soundToggle->IsOn(), c.soundOn);
    EXPECT_EQ(popup->powerSaveToggle->IsOn(), c.powerSaveOn);
    EXPECT_EQ(popup->soundToggle->offState->activeSelf(), !c.soundOn);
    EXPECT_EQ(StoredInt("HapticOn"), c.hapticWritten);
    EXPECT_EQ(StoredInt("SoundOn"), c.soundWritten);
    EXPECT_EQ(StoredInt("PowerSaveOn"), c.powerSave) << "the power-save state is not written back";
    EXPECT_EQ(platform::Haptics::Enabled(), c.hapticsOn);
    EXPECT_EQ(AudioManager::soundOn, c.soundOn);
    // The source ends up enabled in both rows; silence comes from mute, not from disabling it.
    EXPECT_TRUE(bgm->enabled());
    EXPECT_EQ(bgm->mute, !c.musicPlays);
}

// With no keys at all, haptics and sound come up on and are written as 1, while power save comes
// up off and its key stays absent. The second row has sound off and power save on together; a
// later test shows that power save alone is enough to mute.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsInit,
                         ::testing::Values(InitCase{std::nullopt, std::nullopt, std::nullopt, true, true, false, 1, 1, true},
                                           InitCase{0, 0, 1, false, false, true, 0, 0, false}));

TEST_F(SettingsTest, WithoutTheToolKitsMusicTheInitStillLoadsTheToggles) {
    // With no music source in the scene, the init has to carry on and still load and write the
    // toggle states.
    Build(false);
    Frames(1);
    EXPECT_EQ(StoredInt("HapticOn"), 1);
    EXPECT_TRUE(popup->hapticsToggle->IsOn());
}

TEST_F(SettingsTest, SoundOffSilencesThePlayerAndHapticsOffSilencesTheShake) {
    Build();
    // The init sets the sound flag from the preferences, so it has to run before the toggle is
    // flipped or its result would overwrite the flip.
    Frames(1);
    AudioManager* audio = Audio();
    audio->PlaySound("Beep");
    ASSERT_EQ(PlayingSources(*audio), 1u);
    // One flip has to reach two places: the stored preference and the static flag on AudioManager.
    popup->soundToggle->Toggle();
    EXPECT_EQ(Prefs::GetInt("SoundOn"), 0);
    EXPECT_FALSE(AudioManager::soundOn);
    audio->PlaySound("Beep");
    EXPECT_EQ(PlayingSources(*audio), 1u) << "a sound played with the sound off";

    popup->hapticsToggle->Toggle();
    EXPECT_EQ(Prefs::GetInt("HapticOn"), 0);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<engine::Camera>();
    auto* rig = cam->AddComponent<CameraController>();
    rig->Shake();
    // No pulse is recorded while haptics are off, so the count of 1 further down belongs to the
    // second shake alone.
    EXPECT_TRUE(platform::Haptics::Pulses().empty());
    popup->hapticsToggle->Toggle();
    rig->Shake();
    EXPECT_EQ(platform::Haptics::Pulses().size(), 1u) << "the shake pulses again once haptics are back on";
}

TEST_F(SettingsTest, PowerSaveOnMutesTheMusicAndLowersTheQuality) {
    Build();
    Frames(1);
    // Quality is 1 with power save off and 0 with it on. The popup and the camera controller each
    // report a level, and the two must agree.
    EXPECT_EQ(SettingsPopup::QualityLevel(), 1);
    popup->powerSaveToggle->Toggle();
    EXPECT_EQ(Prefs::GetInt("PowerSaveOn"), 1);
    EXPECT_TRUE(bgm->mute);
    EXPECT_EQ(SettingsPopup::QualityLevel(), 0);
    EXPECT_EQ(CameraController::QualityLevel(), 0);
    popup->powerSaveToggle->Toggle();
    // The sound preference was loaded as on, so nothing else keeps the music muted once power save
    // is off.
    EXPECT_FALSE(bgm->mute);
    EXPECT_EQ(Prefs::GetInt("PowerSaveOn"), 0);
}

TEST_F(SettingsTest, SettingAToggleToItsValueRaisesItOnce) {
    // This toggle gets no On and Off children, so changing its value must also work with both
    // references empty.
    auto* toggle = GameObject::Create("T")->AddComponent<UIToggle>();
    std::vector<bool> raised;
    toggle->onValueChanged.Add(toggle, [&raised](bool v) { raised.push_back(v); });
    // A new toggle set to false still has to report it, once. The flip after it adds true, which
    // gives {false, true}.
    toggle->SetIsOn(false);
    EXPECT_EQ(raised, std::vector<bool>{false});
    toggle->Toggle();
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

// Holds whether a run is active, the time scale before opening and the scale expected while the
// popup is open.
struct TimeCase {
    bool running;
    float before;
    float whileOpen;
};
class SettingsTime : public SettingsTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(SettingsTime, ARunStandsStillWhileOpenAndGetsItsScaleBack) {
    Build();
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    Frames(1);
    gm->Running = GetParam().running;
    // Set after the init frame and just before opening, so this is the scale the popup finds and
    // has to remember.
    engine::Time::SetTimeScale(GetParam().before);
    manager->ClickButton();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), GetParam().whileOpen);
    gm->Running = false;  // whatever the run reads by now, the popup gives back what it took
    // Closes by deactivating the object instead of calling ClosePanel, so giving the scale back
    // must be tied to the popup being hidden.
    popup->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), GetParam().before);
}

// The 0.5 row shows that the old scale is remembered: it goes from 0.5 to 0 and back to 0.5, not
// to 1. With no run active the scale stays at 1 throughout.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsTime,
                         ::testing::Values(TimeCase{true, 1, 0}, TimeCase{true, 0.5f, 0}, TimeCase{false, 1, 1}));

TEST_F(SettingsTest, APopupDestroyedWhileOpenLeavesNoPausedTime) {
    Build();
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    Frames(1);
    gm->Running = true;
    manager->ClickButton();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // The popup is never closed here, so restoring the scale cannot rely on ClosePanel having been
    // called.
    engine::Destroy(popup->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SettingsTest, TheBoardTakesNoPressWhileTheSettingsAreOpen) {
    Build();
    auto* hub = GameObject::Create("Canvas")->AddComponent<UIManager>();
    auto* box = GameObject::Create("Chest")->AddComponent<Chest>();
    Frames(1);
    manager->ClickButton();
    EXPECT_TRUE(hub->returnSelect);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // The same box is refused while returnSelect is set and accepted after closing, so the open
    // popup is what blocks it, not the state of the box.
    EXPECT_FALSE(SelectManager::CanPick(*box));
    popup->ClosePanel();
    EXPECT_FALSE(hub->returnSelect);
    EXPECT_TRUE(SelectManager::CanPick(*box));
}

// The flag becomes the first native answer; the string is the whole text expected in the contact
// line.
struct ContactCase {
    bool vivo;
    std::string expected;
};
class SettingsContact : public SettingsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(SettingsContact, TheContactLineComesFromThePlatform) {
    // Native answers are strings, so the flag is passed as "true" or "false". Both answers are set
    // before Build, ahead of any code that may ask for them.
    ASSERT_TRUE(native_->SetAnswer("GetEmailVivo", GetParam().vivo ? "true" : "false"));
    ASSERT_TRUE(native_->SetAnswer("getConfigPlexaValue", "Email", "a@b.c"));
    Build();
    // No frame is stepped afterwards, so the text must be final by the time activation returns.
    popup->gameObject()->SetActive(true);
    EXPECT_EQ(popup->textEmail->text(), GetParam().expected);
}

// When the first answer is true, the address follows a fixed prefix. When it is false the line is
// empty, even though an address is available.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsContact,
                         ::testing::Values(ContactCase{true, "客服邮箱:a@b.c"}, ContactCase{false, ""}));

TEST_F(SettingsTest, MoreGamesShowsOnlyWhileThePlatformOffersIt) {
    Build();
    popup->gameObject()->SetActive(true);
    EXPECT_FALSE(popup->Gdjc->activeSelf());
    popup->gameObject()->SetActive(false);
    // The answer changes while the popup is closed, so the popup has to ask again on a later
    // opening instead of keeping what it learned at first.
    ASSERT_TRUE(native_->SetAnswer("isMoreGameBtn", "true"));
    popup->gameObject()->SetActive(true);
    EXPECT_TRUE(popup->Gdjc->activeSelf());
}

TEST_F(SettingsTest, EachLinkMakesItsNativeCallOnce) {
    Build();
    // A local copy, because a lambda cannot capture the member popup by name.
    SettingsPopup* p = popup;
    // The handler names do not give away the target: OnGDPRButtonClicked opens the user agreement
    // and OnRestorePurchasesButtonClicked the privacy policy.
    const std::vector<std::pair<std::function<void()>, std::string>> links = {
        {[p] { p->OnGDPRButtonClicked(); }, "openUserAgreementByWeb"},
        {[p] { p->OnRestorePurchasesButtonClicked(); }, "openPrivacyPolicy"},
        {[p] { p->OpenMoreGame(); }, "openMoreGame"}};
    for (const auto& [press, method] : links) {
        // Also drops calls made while the scene was built, so a total of 1 means that the press
        // made this call and nothing else.
        native_->ClearCalls();
        press();
        EXPECT_EQ(native_->CallsOf(method).size(), 1u) << method;
        EXPECT_EQ(native_->Calls().size(), 1u) << method << " makes no other call";
    }
}

TEST_F(SettingsTest, TheOlderButtonsFlipStoreAndShowTheirSprites) {
    Build();
    manager->hapticImage = GameObject::Create("HapticImage")->AddComponent<engine::Image>();
    manager->soundImage = GameObject::Create("SoundImage")->AddComponent<engine::Image>();
    manager->HapticOnSprite = "hOn";
    manager->HapticOffSprite = "hOff";
    manager->SoundOnSprite = "sOn";
    manager->SoundOffSprite = "sOff";
    // No frame has run since Build and no key is stored, so a first flip that writes 0 shows that
    // the state counts as on by default.
    manager->HapticToogle();
    EXPECT_EQ(Prefs::GetInt("HapticOn"), 0);
    EXPECT_EQ(manager->hapticImage->sprite, "hOff");
    EXPECT_FALSE(platform::Haptics::Enabled());
    manager->HapticToogle();
    EXPECT_EQ(Prefs::GetInt("HapticOn"), 1);
    EXPECT_TRUE(platform::Haptics::Enabled());

    // The preference is changed without going through the manager. AdjustSprite must read it again
    // and bring the field, the sprite and the static sound flag into line.
    Prefs::SetInt("SoundOn", 0);
    manager->AdjustSprite();
    EXPECT_FALSE(manager->SoundOn);
    EXPECT_EQ(manager->soundImage->sprite, "sOff");
    EXPECT_EQ(manager->hapticImage->sprite, "hOn");
    EXPECT_FALSE(AudioManager::soundOn);
    manager->SoundToogle();
    EXPECT_EQ(Prefs::GetInt("SoundOn"), 1);
    EXPECT_TRUE(AudioManager::soundOn);
}

// The automatic power save, with the remote switch on, check level 3 and threshold 30.
class AutoPowerSave : public SettingsTest {
protected:
    // The order matters: the remote values are ready and the sampler exists before Build, because
    // the init frame decides whether to listen to level loads and start sampling.
    void SetUp() override {
        SettingsTest::SetUp();
        publisher::Config::Set("B_USE_SETTINGS_POPUP", true);
        publisher::Config::Set("I_POWERSAVE_CHECK_LEVEL", 3);
        publisher::Config::Set("I_POWERSAVE_FPS_THRESHOLD", 30);
        publisher::Config::MakeReady();
        fps = GameObject::Create("FpsAnalyzer")->AddComponent<FpsAnalyzer>();
        Build();
        Frames(1);
        // Capturing starts after the setup, so log lines from building the scene are not recorded.
        log = std::make_unique<engine::LogCapture>();
    }
    // Three samples of `average` frames, each a little shorter than `average` frames would take
    // at that rate, so the whole-number rate is exactly `average`.
    void SetAverage(int average) {
        fps->SetIsRunning(true);
        constexpr float kTiny = 0.001f;
        // For an average of 20 this is 20 / 20.5, about 0.976 s: nineteen frames of 0.001 s and
        // one of about 0.957 s. Twenty frames in that time make 20.5 per second, which reads as
        // 20. The extra half keeps float rounding from tipping the result to 19.
        const float seconds = static_cast<float>(average) / (static_cast<float>(average) + 0.5f);
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < average - 1; ++i) engine::Engine::Step(kTiny);
            engine::Engine::Step(seconds - static_cast<float>(average - 1) * kTiny);
        }
        // The helper returns void because ASSERT_EQ can only be used in such a function.
        ASSERT_EQ(fps->AverageFrameRate(), static_cast<float>(average));
    }
    // Picks out the two kinds of power-save line so that other log output cannot upset an exact
    // comparison. Calling rfind with position 0 tests for a prefix.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : log->Lines())
            if (l.text.rfind("At level", 0) == 0 || l.text.rfind("Power Save", 0) == 0) out.push_back(l.text);
        return out;
    }
    std::unique_ptr<engine::LogCapture> log;
    FpsAnalyzer* fps = nullptr;
};

TEST_F(AutoPowerSave, ItsStartRunsTheSamplerAndItListensToLevelLoads) {
    // SetUp never starts the sampler itself, so it was the init that did.
    EXPECT_TRUE(fps->IsRunning());
    SetAverage(20);
    GameManager::LevelLoaded.Invoke(5);
    EXPECT_TRUE(SettingsPopup::oneLevelHasPassed);
    EXPECT_TRUE(Lines().empty()) << "the first load only marks that one level passed";
    // Index 5 is logged as level 6. It passes the check level of 3, and 20 lies below the
    // threshold of 30, so power save goes on and is stored.
    GameManager::LevelLoaded.Invoke(5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"At level 6, Average FPS: 20", "Power Save Mode Auto Enabled"}));
    EXPECT_EQ(Prefs::GetInt("PowerSaveOn"), 1);
    EXPECT_TRUE(popup->powerSaveToggle->IsOn());
}

// The first four fields set the state and the level load; the lines and the stored value are what
// must follow.
struct AutoCase {
    bool powerSaveOn;
    bool samplerRunning;
    int levelIndex;
    int average;
    std::vector<std::string> lines;
    int stored;
};
class AutoPowerSaveCases : public AutoPowerSave, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoPowerSaveCases, LaterLoads) {
    const AutoCase& c = GetParam();
    // SetAverage switches the sampler on, so a row that wants it stopped has to stop it
    // afterwards.
    SetAverage(c.average);
    if (!c.samplerRunning) fps->SetIsRunning(false);
    // Setting the toggle stores 1 by itself, which is why that row expects 1 although the load
    // does nothing.
    if (c.powerSaveOn) popup->powerSaveToggle->SetIsOn(true);
    // Skips the first load, which would merely set this flag.
    SettingsPopup::oneLevelHasPassed = true;
    log->Clear();
    GameManager::LevelLoaded.Invoke(c.levelIndex);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(Prefs::GetInt("PowerSaveOn"), c.stored);
}

// An average of 45 is logged but does not enable anything. Index 2 is too early to be checked,
// even at 20. With power save already on, or with the sampler stopped, nothing is logged either.
// Where 0 is expected the key was never written, and 0 is what GetInt gives for an absent key.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoPowerSaveCases,
    ::testing::Values(AutoCase{false, true, 5, 45, {"At level 6, Average FPS: 45"}, 0},
                      AutoCase{false, true, 2, 20, {}, 0}, AutoCase{true, true, 5, 20, {}, 1},
                      AutoCase{false, false, 5, 20, {}, 0}));

TEST_F(SettingsTest, WithTheRemoteSwitchOffNothingListensAndTheSamplerStaysOff) {
    // The configuration is ready but the switch was never set, so the missing listener is due to
    // the switch and not to waiting.
    publisher::Config::MakeReady();
    auto* fps = GameObject::Create("FpsAnalyzer")->AddComponent<FpsAnalyzer>();
    // Compared with a count taken before Build, so listeners that are already registered do not
    // matter.
    const std::size_t before = GameManager::LevelLoaded.Count();
    Build();
    Frames(2);
    EXPECT_EQ(GameManager::LevelLoaded.Count(), before);
    EXPECT_FALSE(fps->IsRunning());
}

}  // namespace
