#pragma once
// The factory's classes on a manual clock with a memory preference store, the publisher's
// analytics recorded in memory, and the wall clock at a fixed instant.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "platform/publisher/Analytics.h"
#include "platform/publisher/Config.h"
#include "rewards/factory/FactoryManager.h"
#include "tests/engine/EngineFixture.h"

class FactoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<engine::MemoryPrefStore>());
        publisher::Analytics::ResetForTests();
        publisher::Config::Reset();
        engine::WallClock::SetMode(engine::WallClockMode::Manual);
        engine::WallClock::SetUtcOffset(engine::TimeSpan(0, 0, 0));
        engine::WallClock::Set("2026-03-10T12:00:00+00:00");
    }
    void TearDown() override {
        EngineTest::TearDown();
        publisher::Analytics::ResetForTests();
        publisher::Config::Reset();
        engine::WallClock::ResetForTests();
        engine::Prefs::UseStore(nullptr);
    }
    // A hall with its wallet label.
    FactoryManager* MakeHall() {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("Hall");
        FactoryManager* f = go->AddComponent<FactoryManager>();
        engine::GameObject* label = engine::GameObject::Create("CoinText");
        f->coinText = label->AddComponent<engine::Text>();
        return f;
    }
};
