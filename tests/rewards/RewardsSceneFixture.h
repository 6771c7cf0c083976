/*
 * Loads the level after resetting the ad, analytics and native state that outlives a scene, and
 * resets it again afterwards. A test sets its preferences and remote values first and then calls
 * Load, which fills `hub`; path lookups and taps start from that pointer and need it.
 */
#pragma once
// The real "BaseLevel" with the ad policy and the desktop stand-in of the native side: for the
// win page's claims and the run-start boosters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "ads/EventsManager.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "frame/UIManager.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "platform/publisher/Pelora.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/GameScenes.h"

class RewardsScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::SetUpGameScenes();
        publisher::AdCard::ResetForTests();
        publisher::Events::ClearForTests();
        publisher::Pelora::Reset();
        publisher::Analytics::ResetForTests();
        native_ = native::DesktopNative::Install();
    }
    void TearDown() override {
        EngineTest::TearDown();
        publisher::AdCard::ResetForTests();
        publisher::Events::ClearForTests();
        publisher::Pelora::Reset();
        publisher::Analytics::ResetForTests();
        native::JavaRuntime::Install(nullptr);
        native_.reset();
        testsupport::TearDownGameScenes();
    }
    static void Remote(const std::string& key, nlohmann::json value) {
        // The value is stored before the config is marked ready, so code that waits for readiness
        // finds the key in place.
        publisher::Config::Set(key, std::move(value));
        publisher::Config::MakeReady();
    }
    // May be called again within a test. The two managers survive scene loads, so they are created
    // only when missing, while `hub` is fetched anew because the reload replaces the UI. A failed
    // assertion leaves only this method; the calling test goes on.
    void Load() {
        {
            engine::BuildScope scope;
            if (!EventsManager::Instance)
                engine::DontDestroyOnLoad(engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>()->gameObject());
            if (!AdManager::Instance)
                engine::DontDestroyOnLoad(engine::GameObject::Create("AdManager")->AddComponent<AdManager>()->gameObject());
        }
        engine::SceneManager::LoadSceneNow("BaseLevel");
        Frames(6);
        hub = UIManager::Instance.get();
        ASSERT_TRUE(hub && hub->_winUI);
    }
    void SetSlotReady(const char* slot, bool ready) { native_->SetAnswer("isAdReady", slot, ready ? "true" : "false"); }
    std::size_t OpenCallsFor(const std::string& slot) const {
        std::size_t count = 0;
        // Calls without arguments are skipped before the first one is compared with the slot.
        for (const auto& c : native_->CallsOf("openAd"))
            if (!c.args.empty() && c.args[0].text == slot) ++count;
        return count;
    }
    std::size_t OpenCalls() const { return native_->CallsOf("openAd").size(); }
    // The path is relative to the UI manager's object, and null is returned when nothing is there.
    // Call Load first, as `hub` is null until then.
    engine::GameObject* Find(const std::string& path) const {
        engine::Transform* t = hub->gameObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    engine::Button* ButtonAt(const std::string& path) const {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // Presses a button as a tap would: only when it is shown and interactable.
    bool Tap(const std::string& path) const {
        engine::Button* b = ButtonAt(path);
        if (!b || !b->gameObject()->activeInHierarchy() || !b->interactable()) return false;
        // The handler is called directly, so a graphic lying over the button does not stop this
        // tap.
        b->onClick();
        return true;
    }
    // Finishes the ad card's video and lets the reply arrive.
    void FinishVideo() {
        publisher::AdCard::Tick(0);
        Frames(5);
        publisher::AdCard::Tick(0);
        Frames(5);
    }

    // Belongs to the loaded scene; valid until that scene is replaced.
    UIManager* hub = nullptr;
    std::shared_ptr<native::DesktopNative> native_;
};
