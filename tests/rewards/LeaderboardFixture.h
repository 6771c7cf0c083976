#pragma once
// A scene with the fake leaderboard's controller and an animated popup built from the real
// template content, on an in-memory prefs store that counts its flushes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PrefStore.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "rewards/leaderboard/Leaderboard.h"
#include "rewards/leaderboard/Popup.h"
#include "rewards/leaderboard/TwAnimation.h"
#include "scenes/LeaderboardContent.h"
#include "tests/engine/EngineFixture.h"

namespace lb = Merivane::FakeLeaderboard::Src;

class CountingPrefStore : public engine::MemoryPrefStore {
public:
    explicit CountingPrefStore(int* flushes) : flushes_(flushes) {}
    void Flush() override { ++*flushes_; }

private:
    int* flushes_;
};

class LeaderboardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::UseStore(std::make_unique<CountingPrefStore>(&flushes));
        lb::Tween::TwAnimation::ClearForTests();
        data = std::make_shared<lb::LeaderBoardData>();
        data->usernamesText = "Ann\nBo\nCy";
        data->countries = {"flags/flag_01", "flags/flag_02"};
    }
    void TearDown() override {
        lb::Tween::TwAnimation::ClearForTests();
        EngineTest::TearDown();
        engine::Resources::ClearTemplates();
        engine::Prefs::UseStore(nullptr);
    }

    // The controller with `data` and the two leagues {0: 0-100, 1: 100-500} unless told otherwise.
    lb::Leaderboard* AddBoard(std::vector<lb::LeagueSO> leagues = {{0, 100, 0, "LeagueBronze", "b0"},
                                                                   {100, 500, 1, "LeagueSilver", "b1"}}) {
        engine::BuildScope scope;
        auto* board = engine::GameObject::Create("Leaderboard")->AddComponent<lb::Leaderboard>();
        board->data = data;
        board->leagues = std::move(leagues);
        scenes::RegisterLeaderboardTemplates();
        board->leaderBoardPopup = *engine::Resources::Load(scenes::kLeaderboardPopupTemplate);
        board->eventSystem = *engine::Resources::Load(scenes::kLeaderboardEventSystemTemplate);
        return board;
    }

    // An animated popup in the scene (inactive, as a template copy stands) with `rows` rows.
    lb::UI::Popup* AddPopup(int rows) {
        engine::BuildScope scope;
        engine::GameObject* go = engine::GameObject::Create("LeaderboardPopup");
        scenes::BuildLeaderboardPopup(*go, rows);
        auto* popup = go->GetComponent<lb::UI::Popup>();
        popup->data = data;
        return popup;
    }

    static int RankOf(const lb::UI::Item* item) { return item->placeCounter->GetCount(); }
    static std::string Label(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }

    int flushes = 0;
    std::shared_ptr<lb::LeaderBoardData> data;
};
