/*
 * Runs the quest manager against a small factory whose missions finish on named events, and
 * follows tiers, waits, rewards and the save. Make builds a manager without starting it, so a test
 * can still set options before Init. CompleteAndClaimFirst then pushes it forward one claim at a
 * time, and claims are what bring in new quests or the next tier. Log lines are collected by the
 * fixture, since some outcomes are checked by how often a message appears.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "metagame/QuestManager.h"
#include "tests/metagame/MetaFixture.h"

namespace {

namespace ms = VorlaGames::Internal::MetaSystems;
using metatest::MetaTest;

// A factory with `perTier` counted missions of objective 1 for each of its tiers.
class TierFactory : public ms::MissionFactory {
public:
    std::vector<std::pair<std::shared_ptr<ms::MissionTier>, int>> tiers;
    // Tiers are matched by address, not by name. A tier that is not listed, or is listed with 0,
    // yields an empty vector, which the empty last tier test depends on.
    std::vector<ms::MissionPtr> GetAllPossibleMissions(const std::string& domain, const ms::MissionTier* tier) const override {
        std::vector<ms::MissionPtr> out;
        for (const auto& [t, n] : tiers) {
            if (t.get() != tier) continue;
            for (int i = 0; i < n; ++i) {
                ms::MissionTerms terms;
                // The index must stay last in the id: CompleteAndClaimFirst cuts it off there to
                // find the mission's event.
                terms.id = domain + "_" + t->name() + "_" + std::to_string(i);
                terms.tier = t;
                // Each mission counts its own event, so they complete one by one.
                out.push_back(std::make_shared<ms::EventCounterCountedObjectiveMission>(
                    terms, 1, "Quest.Tap." + std::to_string(i), nullptr));
            }
        }
        return out;
    }
};

class QuestsTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        sink_ = engine::Debug::AddSink([this](const engine::LogLine& l) { log.push_back(l.text); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture goes away.
        engine::Debug::RemoveSink(sink_);
        MetaTest::TearDown();
    }
    std::shared_ptr<ms::MissionTier> Tier(const std::string& name) {
        auto t = std::make_shared<ms::MissionTier>();
        t->SetName(name);
        t->displayName = name;
        return t;
    }
    // The order of the pairs becomes the order of the tiers, so the first pair is tier 0 in the
    // save. A tier's second number is how many missions exist, while count is how many the manager
    // is asked for.
    ms::QuestManager* Make(const std::vector<std::pair<std::shared_ptr<ms::MissionTier>, int>>& tiers, int count, int parallel) {
        auto f = std::make_shared<TierFactory>();
        f->tiers = tiers;
        auto creator = std::make_shared<ms::MissionFactoryListCreator>();
        creator->factories = {f};
        auto* q = engine::GameObject::Create("Quests")->AddComponent<ms::QuestManager>();
        for (const auto& t : tiers) q->missionTiers.push_back(t.first);
        q->creator = creator;
        q->missionsCount = count;
        q->maxParallelQuests = parallel;
        return q;
    }
    // Completes and claims the first current quest.
    static void CompleteAndClaimFirst(ms::QuestManager* q) {
        ASSERT_FALSE(q->CurrentQuests.empty());
        // Keeps its own shared pointer, because claiming changes CurrentQuests while the mission
        // is still in use.
        ms::MissionPtr m = q->CurrentQuests.front();
        const std::string id = m->Id();
        // An id ending in "_T1_2" gives "2" and raises "Quest.Tap.2", which completes a mission
        // after a single count.
        publisher::DataEvent::Named("Quest.Tap." + id.substr(id.rfind('_') + 1)).Raise();
        ASSERT_TRUE(m->CanBeClaimed());
        m->Claim(nullptr, false);
    }
    // Counts matching lines, so a line that contains the text twice still adds 1.
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> log;
    int sink_ = 0;
};

TEST_F(QuestsTest, ThreeAtATimeAndTheFourthClaimFinishesTheTier) {
    auto t1 = Tier("T1"), t2 = Tier("T2");
    // T1 has 5 missions but needs 4 claims: three are open at first, the fourth joins after one
    // claim, and three more claims move on to T2 with the fifth never needed.
    ms::QuestManager* q = Make({{t1, 5}, {t2, 2}}, 4, 3);
    q->Init();
    EXPECT_EQ(q->CurrentQuests.size(), 3u);
    EXPECT_EQ(q->CurrentTier(), t1.get());
    CompleteAndClaimFirst(q);
    EXPECT_EQ(q->CurrentQuests.size(), 3u);  // the fourth came in
    EXPECT_EQ(q->ClaimedMissionsForTier(), 1);
    for (int i = 0; i < 3; ++i) CompleteAndClaimFirst(q);
    EXPECT_EQ(q->CurrentTier(), t2.get());
    EXPECT_EQ(q->MissionsSave->currentTier, 1);
    // The save holds the new tier.
    EXPECT_NE(engine::Prefs::GetString("QuestsSave").find("\"currentTier\":1"), std::string::npos);
}

TEST_F(QuestsTest, WaitsNeverReportMoreThanTheirLengthWhenTheClockGoesBack) {
    auto t1 = Tier("T1");
    ms::QuestManager* q = Make({{t1, 3}}, 3, 1);
    q->waitSomeTimeBetweenNewQuests = true;
    q->secondsToWaitBetweenQuests = 300;
    q->Init();
    ASSERT_EQ(q->CurrentQuests.size(), 1u);
    CompleteAndClaimFirst(q);  // the second quest comes in and starts its wait
    ASSERT_EQ(q->CurrentQuests.size(), 1u);
    const std::string id = q->CurrentQuests[0]->Id();
    EXPECT_TRUE(q->HasRemainingTime(*q->CurrentQuests[0]));
    engine::WallClock::Advance(engine::TimeSpan::FromSeconds(100));
    EXPECT_NEAR(q->GetRemainingTimeForQuest(id).TotalSeconds(), 200, 0.01);
    // The clock now stands 3500 s before the wait began. Plain subtraction would give 300 + 3500 =
    // 3800 s left, so the result has to be capped at 300.
    engine::WallClock::Advance(engine::TimeSpan::FromHours(-1));
    EXPECT_LE(q->GetRemainingTimeForQuest(id).TotalSeconds(), 300);
    // The wait is kept over a restart, from its saved start.
    engine::DestroyImmediate(q->gameObject());
    ms::QuestManager* again = Make({{t1, 3}}, 3, 1);
    again->waitSomeTimeBetweenNewQuests = true;
    again->Init();
    EXPECT_TRUE(again->HasRemainingTime(*again->CurrentQuests[0]));
    // From -3500 s, adding 3600 and 250 lands 350 s after the saved start, past the 300 s wait.
    engine::WallClock::Advance(engine::TimeSpan::FromHours(1) + engine::TimeSpan::FromSeconds(250));
    std::vector<std::string> ended;
    again->TimerStateChangedForQuest.Add(again, [&](std::string qid, bool running) {
        if (!running) ended.push_back(qid);
    });
    Frames(70);  // the once-a-second check
    // One entry with the old id shows that the end is reported once, and for the same quest as
    // before the restart.
    EXPECT_EQ(ended, std::vector<std::string>{id});
}

TEST_F(QuestsTest, AnEmptyLastTierWithResetStaysLogged) {
    auto t1 = Tier("T1"), t2 = Tier("T2");
    // T1 is asked for 2 missions but has 1, so one claim finishes it. T2 has none, and the manager
    // stays there with no quests.
    ms::QuestManager* q = Make({{t1, 1}, {t2, 0}}, 2, 2);
    q->resetLastTier = true;
    q->Init();
    CompleteAndClaimFirst(q);
    EXPECT_EQ(q->CurrentTier(), t2.get());
    EXPECT_TRUE(q->CurrentQuests.empty());
    EXPECT_EQ(Count("the last tier T2 has no missions"), 1);
    // Another update must not log the message again.
    q->TriggerMissionsUpdated();
    EXPECT_EQ(Count("the last tier T2 has no missions"), 1);
}

TEST_F(QuestsTest, TheLastTierWithoutResetPaysItsRewardOnce) {
    struct Handler : ms::IQuestTierRewardHandler {
        int calls = 0;
        void Get(ms::MissionTier&, engine::Object*) override {
            ++calls;
            // Signals the reward inside the same call, so the payout does not wait for a later
            // frame.
            Rewarded.Invoke();
        }
    };
    auto t1 = Tier("T1");
    auto handler = std::make_shared<Handler>();
    t1->questTierRewardHandler = handler;
    // With a count of 1, the first claim finishes the tier and pays. The second mission can still
    // be claimed, and neither that claim nor an extra update may pay again.
    ms::QuestManager* q = Make({{t1, 2}}, 1, 2);
    q->Init();
    CompleteAndClaimFirst(q);
    EXPECT_EQ(handler->calls, 1);
    CompleteAndClaimFirst(q);
    q->TriggerMissionsUpdated();
    EXPECT_EQ(handler->calls, 1);
    EXPECT_EQ(Count("Got reward for tier T1"), 1);
}

}  // namespace
