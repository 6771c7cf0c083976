/*
 * Gives each test a fresh preference store, ad card and application state, and installs the
 * desktop native side whose recorded calls the helpers count. SetUp and TearDown both reset the
 * shared state, so one test's changes do not reach the next.
 */
#pragma once
// The platform ad layer on the desktop stand-in of the native side, with a memory preference store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/platform/AdManager.h"
#include "ads/platform/ZqAdManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "engine/audio/AudioSource.h"
#include "platform/native/DesktopNative.h"
#include "platform/publisher/AdCard.h"
#include "tests/engine/EngineFixture.h"

class AdLayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::AdCard::ResetForTests();
        engine::AudioListener::pause = false;
        n = native::DesktopNative::Install();
        // Components hear focus changes as in the game.
        engine::Application::ResetForTests();
        // Added after the reset, so the reset cannot discard it.
        engine::Application::AddFocusHandler([](bool f) { engine::Engine::SendApplicationFocus(f); });
    }
    void TearDown() override {
        publisher::AdCard::ResetForTests();
        engine::Application::ResetForTests();
        EngineTest::TearDown();
        engine::AudioListener::pause = false;
        // The runtime is detached before the fixture gives up its own reference to the native
        // side.
        native::JavaRuntime::Install(nullptr);
        n.reset();
        engine::Prefs::UseStore(nullptr);
    }
    std::size_t CallsOf(const std::string& method) const { return n->CallsOf(method).size(); }
    // Matches on the first argument only; calls without arguments are not counted.
    std::size_t OpenCallsFor(const std::string& slot) const {
        std::size_t count = 0;
        for (const auto& c : n->CallsOf("openAd"))
            if (!c.args.empty() && c.args[0].text == slot) ++count;
        return count;
    }
    // Nothing is escaped, so the slot must hold no quotes or backslashes. Result("a", 1) gives
    // {"adName":"a","adResult":1,"ecpm":12}.
    static std::string Result(const std::string& slot, int adResult) {
        return "{\"adName\":\"" + slot + "\",\"adResult\":" + std::to_string(adResult) + ",\"ecpm\":12}";
    }
    static ZQTOOL::AdManager& Ads() { return ZQTOOL::AdManager::Instance(); }
    static Zq::ADManager& Sdk() { return *Zq::ADManager::Instance(); }

    std::shared_ptr<native::DesktopNative> n;
};
