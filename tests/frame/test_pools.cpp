/*
 * Exercises two ways of re-using objects. PoolObject scans its list for an inactive copy, returns
 * it still inactive and grows when none is left; ObjectPooler keeps a fixed ring per name,
 * activates the copy at the front and moves it to the back, even if it is still in use. A
 * PoolObject is filled by calling SpawnPool, while the pooler builds its rings during its first
 * frame, so its tests run Frames(1) before spawning. Copies are built from templates that the
 * fixture registers by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "frame/ObjectPooler.h"
#include "frame/PoolObject.h"
#include "runner/DroppedPiece.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Remembers where its object stood when it was enabled.
class EnableProbe : public engine::Component {
public:
    // Records one position per activation, so back() is the latest. Comparing it with the final
    // position shows whether a copy was enabled before or after it was moved.
    void OnEnable() override { seenAt.push_back(transform()->position()); }
    std::vector<Vector3> seenAt;
};

class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::RegisterTemplate("Fx", [](GameObject& go) { go.AddComponent<EnableProbe>(); });
        engine::Resources::RegisterTemplate("Popup", [](GameObject& go) { engine::EnsureRectTransform(&go); });
    }
    void TearDown() override {
        engine::Resources::ClearTemplates();
        EngineTest::TearDown();
    }

    // Only describes the pool; no copy exists until SpawnPool is called, so a test can still
    // change poolObject first.
    static std::unique_ptr<PoolObject> MakeAsset(int count) {
        auto asset = std::make_unique<PoolObject>();
        asset->poolObject = "Fx";
        asset->count = count;
        return asset;
    }

    // The pools and the canvas are assigned while the BuildScope is still open. poolDictionary is
    // filled in the next frame, so callers can set further fields, or open a log capture, before
    // running it.
    ObjectPooler* MakePooler(std::vector<ObjectPooler::Pool> pools, engine::Transform* canvas = nullptr) {
        engine::BuildScope scope;
        auto* pooler = GameObject::Create("Pooler")->AddComponent<ObjectPooler>();
        pooler->pools = std::move(pools);
        pooler->canvasParent = canvas;
        return pooler;
    }
};

TEST_F(PoolTest, HandsOutTheFirstInactiveCopyAndGrowsByOneWhenAllAreInUse) {
    auto asset = MakeAsset(3);
    asset->SpawnPool();
    ASSERT_EQ(asset->spawnedPool.size(), 3u);
    GameObject* parent = asset->pooledObjectsParent.get();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->name(), "Fx Pool");
    for (auto& copy : asset->spawnedPool) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->parent(), parent->transform());
        EXPECT_EQ(copy->transform()->position(), Vector3(0, -5, 0));
    }

    // Not activated by the caller: the same copy again.
    GameObject* first = asset->GetNonActive();
    EXPECT_EQ(first, asset->spawnedPool[0].get());
    // Being handed out does not mark a copy as used; only its active flag does. A caller that
    // needs two copies must activate the first before asking again.
    EXPECT_EQ(asset->GetNonActive(), first);

    for (auto& copy : asset->spawnedPool) copy->SetActive(true);
    GameObject* grown = asset->GetNonActive();
    ASSERT_EQ(asset->spawnedPool.size(), 4u);
    EXPECT_EQ(grown, asset->spawnedPool[3].get());
    EXPECT_FALSE(grown->activeSelf());
    // A grown copy is parked at y -50, not at the -5 used for the initial fill.
    EXPECT_EQ(grown->transform()->position(), Vector3(0, -50, 0));
    EXPECT_EQ(grown->transform()->parent(), parent->transform());

    // A copy handed back is the one handed out next, before the grown one.
    grown->SetActive(true);
    // With the grown copy active too, copy 1 is the only inactive one, so the list stays at 4.
    asset->spawnedPool[1]->SetActive(false);
    EXPECT_EQ(asset->GetNonActive(), asset->spawnedPool[1].get());
    EXPECT_EQ(asset->spawnedPool.size(), 4u);
}

TEST_F(PoolTest, RefillingStartsANewListAndParentAndSkipsCopiesThatAreGone) {
    auto asset = MakeAsset(2);
    asset->SpawnPool();
    GameObject* oldParent = asset->pooledObjectsParent.get();
    GameObject* oldCopy = asset->spawnedPool[0].get();
    asset->SpawnPool();
    EXPECT_NE(asset->pooledObjectsParent.get(), oldParent);
    EXPECT_EQ(asset->spawnedPool.size(), 2u);
    EXPECT_NE(asset->spawnedPool[0].get(), oldCopy);

    // A copy destroyed elsewhere (its scene unloaded) is never handed out.
    engine::DestroyImmediate(asset->spawnedPool[0].get());
    EXPECT_EQ(asset->GetNonActive(), asset->spawnedPool[1].get());
}

TEST_F(PoolTest, RingHandsOutTheOldestCopyActivatedBeforeItIsPlaced) {
    ObjectPooler* pooler = MakePooler({{"Hit", "Fx", 3, false}});
    Frames(1);
    ASSERT_EQ(pooler->poolDictionary["Hit"].size(), 3u);

    std::vector<GameObject*> handed;
    for (int i = 0; i < 4; ++i) {
        // Copies go to x = 1, 2, 3, and the fourth call takes the first copy again and moves it
        // from 1 to 4.
        GameObject* go = pooler->SpawnFromPool("Hit", Vector3(static_cast<float>(i + 1), 0, 0), engine::Quaternion(1, 0, 0, 0));
        ASSERT_NE(go, nullptr);
        handed.push_back(go);
    }
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_NE(handed[1], handed[2]);
    EXPECT_EQ(handed[3], handed[0]);  // the ring came round; no growth
    EXPECT_EQ(pooler->poolDictionary["Hit"].size(), 3u);

    GameObject* again = handed[0];
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->parent(), nullptr);
    EXPECT_EQ(again->transform()->position(), Vector3(4, 0, 0));
    // Its first hand-out was enabled where the ring kept it, not where it was sent.
    auto* probe = again->GetComponent<EnableProbe>();
    ASSERT_FALSE(probe->seenAt.empty());
    // The copy was still active at its second hand-out, so OnEnable did not run again. Another run
    // would have recorded (1, 0, 0), where the first hand-out had put it.
    EXPECT_EQ(probe->seenAt.back(), Vector3(0, 0, 0));

    // A re-used copy that was finished (inactive) is enabled at its old place.
    GameObject* second = handed[1];
    second->SetActive(false);
    // After four hand-outs the ring order is copy 1, 2, 0, so this call gets copy 1. It is enabled
    // at (2, 0, 0), where it was last placed, and only then moved.
    GameObject* fifth = pooler->SpawnFromPool("Hit", Vector3(7, 7, 7), engine::Quaternion(1, 0, 0, 0));
    ASSERT_EQ(fifth, second);
    auto* secondProbe = second->GetComponent<EnableProbe>();
    EXPECT_EQ(secondProbe->seenAt.back(), Vector3(2, 0, 0));
    EXPECT_EQ(second->transform()->position(), Vector3(7, 7, 7));
}

TEST_F(PoolTest, UnknownOrEmptyRingGivesNothingAndLogsOnce) {
    ObjectPooler* pooler = MakePooler({{"Empty", "Fx", 0, false}});
    Frames(1);
    engine::LogCapture log;
    EXPECT_EQ(pooler->SpawnFromPool("Nope", Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(pooler->SpawnFromPool("Nope", Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0)), nullptr);
    // The canvas variant shares the once-per-name logging: three failed requests for this name
    // give one line.
    EXPECT_EQ(pooler->SpawnFromPoolCanvas("Nope", engine::Vector2(0, 0)), nullptr);
    EXPECT_EQ(pooler->SpawnFromPool("Empty", Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(log.Count("'Nope'"), 1u);
    EXPECT_EQ(log.Count("'Empty'"), 1u);
}

TEST_F(PoolTest, ASecondRingOfOneNameIsSkippedAndTheRestAreBuilt) {
    ObjectPooler* pooler = MakePooler({{"Hit", "Fx", 2, false}, {"Hit", "Fx", 5, false}, {"Other", "Fx", 1, false}});
    // The capture is opened before the frame because the duplicate is reported while the rings are
    // built. The first definition wins, giving 2 copies rather than 5.
    engine::LogCapture log;
    Frames(1);
    EXPECT_EQ(pooler->poolDictionary["Hit"].size(), 2u);
    EXPECT_EQ(pooler->poolDictionary["Other"].size(), 1u);
    EXPECT_TRUE(log.Contains("defined twice"));
}

TEST_F(PoolTest, ACopyDestroyedElsewhereLeavesTheRing) {
    ObjectPooler* pooler = MakePooler({{"Hit", "Fx", 2, false}});
    Frames(1);
    GameObject* head = pooler->poolDictionary["Hit"].front().get();
    engine::DestroyImmediate(head);
    // The destroyed head is dropped from the ring instead of being handed out or queued again. One
    // copy is left, so both calls return it.
    GameObject* a = pooler->SpawnFromPool("Hit", Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0));
    GameObject* b = pooler->SpawnFromPool("Hit", Vector3(0, 0, 0), engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(pooler->poolDictionary["Hit"].size(), 1u);
}

TEST_F(PoolTest, CloseBulletsDeactivatesEveryDecalIncludingUnusedOnesAndKeepsTheOrder) {
    ObjectPooler* pooler = MakePooler({{"TargetDecal", "Fx", 3, false}});
    Frames(1);
    // This is a copy of the ring in its original order. The spawn moves the front copy to the back
    // of the real ring, but before.front() still names it.
    auto before = pooler->poolDictionary["TargetDecal"];
    GameObject* used = pooler->SpawnFromPool("TargetDecal", Vector3(1, 1, 1), engine::Quaternion(1, 0, 0, 0));
    // Active flags are now the reverse of what the hand-outs suggest: the used copy is off and an
    // unused one is on. Closing only copies that were handed out would miss before[1].
    before.front()->SetActive(false);
    before[1]->SetActive(true);  // one never handed out, yet active
    pooler->CloseBullets();
    for (auto& ref : pooler->poolDictionary["TargetDecal"]) EXPECT_FALSE(ref->activeSelf());
    EXPECT_EQ(pooler->poolDictionary["TargetDecal"].back().get(), used);
}

TEST_F(PoolTest, CanvasRingStaysUnderTheCanvasAndTakesTheAnchoredPosition) {
    GameObject* canvas = GameObject::Create("Canvas");
    engine::EnsureRectTransform(canvas);
    // The last pool field, true here, places the copies under the canvas. The spawn then keeps
    // that parent, whereas SpawnFromPool detaches its copy.
    ObjectPooler* pooler = MakePooler({{"MoneyPopUp", "Popup", 2, true}}, canvas->transform());
    Frames(1);
    for (auto& ref : pooler->poolDictionary["MoneyPopUp"]) EXPECT_EQ(ref->transform()->parent(), canvas->transform());

    GameObject* go = pooler->SpawnFromPoolCanvas("MoneyPopUp", engine::Vector2(120, -40));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), canvas->transform());
    EXPECT_EQ(go->GetComponent<engine::RectTransform>()->anchoredPosition(), engine::Vector2(120, -40));
}

TEST_F(PoolTest, StartFillsTheDummyBulletAsset) {
    engine::Assets::Register<PoolObject>("TestDummyBullets", [] { return MakeAsset(4); });
    ObjectPooler* pooler = MakePooler({});
    // The asset is attached before the first frame, since that is when the pooler fills it. The
    // empty ring list shows that this does not depend on any ring.
    pooler->dummyBulletPool = engine::Assets::Get<PoolObject>("TestDummyBullets");
    Frames(1);
    EXPECT_EQ(pooler->dummyBulletPool->spawnedPool.size(), 4u);
    engine::Assets::UnloadAll();
}

TEST_F(PoolTest, GetNonActiveWithDamageGivesThePieceItsPower) {
    engine::Resources::RegisterTemplate("Piece", [](GameObject& go) { go.AddComponent<DroppedPiece>(); });
    auto asset = MakeAsset(2);
    // Replaces the template name set by MakeAsset, and has to come before SpawnPool, which creates
    // the copies from it.
    asset->poolObject = "Piece";
    asset->SpawnPool();
    GameObject* first = asset->GetNonActive(7);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->GetComponent<DroppedPiece>()->power, 7);
    // Without this activation the next call would return the same copy and overwrite its power of
    // 7 with 3.
    first->SetActive(true);
    GameObject* second = asset->GetNonActive(3);
    EXPECT_EQ(second, asset->spawnedPool[1].get());
    EXPECT_EQ(second->GetComponent<DroppedPiece>()->power, 3);
    EXPECT_EQ(first->GetComponent<DroppedPiece>()->power, 7);
    second->SetActive(true);
    GameObject* grown = asset->GetNonActive(12);  // all in use: the pool grows, the new copy gets the power
    EXPECT_EQ(asset->spawnedPool.size(), 3u);
    EXPECT_EQ(grown->GetComponent<DroppedPiece>()->power, 12);

    // A copy without a piece is still handed out, with a log line.
    auto plain = MakeAsset(1);
    // These copies come from the "Fx" template, which adds only the probe, so there is no piece to
    // receive the power of 5.
    plain->SpawnPool();
    engine::LogCapture log;
    EXPECT_NE(plain->GetNonActive(5), nullptr);
    EXPECT_TRUE(log.Contains("has no DroppedPiece"));
}

}  // namespace
