#pragma once
// A fresh meta-game package for each test: empty in-memory prefs, a temporary data folder, no
// bridge installed, the two packages registered, the publisher stand-in's records cleared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/PeloraProxy.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "metagame/MetaServices.h"
#include "platform/AnalyticsLog.h"
#include "platform/publisher/AdCard.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Pelora.h"
#include "tests/engine/EngineFixture.h"

namespace metatest {

namespace ms = VorlaGames::Internal::MetaSystems;

class MetaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char pattern[] = "/tmp/ironvale-meta-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::Application::ResetForTests();
        engine::Application::SetDataPath(dir_.string());
        // As the boot wires them: the app's pause, focus and quit reach the components.
        engine::Application::AddPauseHandler([](bool p) { engine::Engine::SendApplicationPause(p); });
        engine::Application::AddFocusHandler([](bool f) { engine::Engine::SendApplicationFocus(f); });
        engine::Application::AddQuitHandler([] { engine::Engine::SendApplicationQuit(); });
        engine::Prefs::UseStore(nullptr);
        engine::Input::Install();
        platform::AnalyticsLog::ResetForTests();
        publisher::Analytics::ResetForTests();
        publisher::AdCard::ResetForTests();
        publisher::Events::ClearForTests();
        PeloraExtension::PeloraProxy::ResetForTests();
        ms::MetaServices::ResetInstance();
        ms::PackageInfo_AFKTimer::RuntimeRegister();
        ms::PackageInfo_ForceInternetPopup::RuntimeRegister();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ms::MetaServices::ResetInstance();
        PeloraExtension::PeloraProxy::ResetForTests();
        publisher::Events::ClearForTests();
        publisher::AdCard::ResetForTests();
        publisher::Analytics::ResetForTests();
        platform::AnalyticsLog::ResetForTests();
        engine::Prefs::UseStore(nullptr);
        engine::Application::ResetForTests();
        engine::Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    // Initialises the service root from the shipped asset: the live bridge is installed.
    static void InitServices() { ms::MetaServices::Init(); }

    // Names of the events recorded since the last call, with their source and value.
    struct Sent {
        std::string source, name;
        std::vector<std::string> dims;
        std::optional<double> value;
    };
    static std::vector<Sent> TakeSent() {
        std::vector<Sent> out;
        for (auto& e : publisher::Analytics::TakeEvents()) out.push_back({e.source, e.name, e.dims, e.value});
        return out;
    }
    static std::vector<std::string> TakeNames() {
        std::vector<std::string> out;
        for (auto& s : TakeSent()) out.push_back(s.name);
        return out;
    }

    std::filesystem::path dir_;
};

}  // namespace metatest
