/*
 * Checks that sounds asked for by name play on sources borrowed from a pool, while a sound row
 * also keeps a source of its own for queries and stops. The fixture registers a pool of one
 * source, makes a half-second tone and builds a manager with one row from them. Tests start sounds
 * through PlaySound, advance the engine clock and look at which pooled objects are active and
 * playing. The sound switch is static, so set-up and tear-down both put it back on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/DataAsset.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "frame/AudioManager.h"
#include "tests/engine/EngineFixture.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

class AudioTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioManager::soundOn = true;
        // Template and pool asset must be there before the manager is made, as waking fills the
        // pool from them. playOnAwake is off so a spawned source stays silent until asked to play;
        // Playing() would otherwise count it.
        engine::Resources::RegisterTemplate("TestSource", [](GameObject& go) {
            go.AddComponent<AudioSource>()->playOnAwake = false;
        });
        engine::Assets::Register<PoolObject>("TestSourcePool", [] {
            auto a = std::make_unique<PoolObject>();
            a->poolObject = "TestSource";
            // One source, so a second sound at the same time forces the pool to grow.
            a->count = 1;
            return a;
        });
        beep = engine::AudioClip::Tone("Beep", 440, 0.5f);
        manager = MakeManager();
    }
    void TearDown() override {
        AudioManager::soundOn = true;
        engine::Assets::UnloadAll();
        engine::Resources::ClearTemplates();
        EngineTest::TearDown();
    }

    AudioManager* MakeManager() {
        // Holds waking back until the function returns, so the manager wakes with its pool and
        // rows set, although they are assigned after AddComponent.
        engine::BuildScope scope;
        auto* m = GameObject::Create("Audio")->AddComponent<AudioManager>();
        m->audioSourcePool = engine::Assets::Get<PoolObject>("TestSourcePool");
        Sound row;
        row.name = "Beep";
        row.clip = beep;
        row.volume = 0.7f;
        row.pitch = 1.0f;
        m->sounds.push_back(row);
        return m;
    }

    PoolObject& pool() { return *manager->audioSourcePool; }
    std::vector<GameObject*> Playing() {
        std::vector<GameObject*> out;
        for (auto& ref : pool().spawnedPool)
            if (ref && ref->activeSelf() && ref->GetComponent<AudioSource>()->isPlaying()) out.push_back(ref.get());
        return out;
    }

    std::shared_ptr<engine::AudioClip> beep;
    AudioManager* manager = nullptr;
};

TEST_F(AudioTest, WakingGivesEachRowItsOwnSourceAndFillsThePool) {
    const Sound& row = manager->sounds[0];
    ASSERT_TRUE(row.audioSource);
    EXPECT_EQ(row.audioSource->clip, beep);
    EXPECT_FLOAT_EQ(row.audioSource->volume, 0.7f);
    EXPECT_FALSE(row.audioSource->playOnAwake);
    EXPECT_EQ(pool().spawnedPool.size(), 1u);
}

TEST_F(AudioTest, APooledSourceIsFreedHalfASecondAfterItsClip) {
    manager->PlaySound("Beep");
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    auto* source = playing[0]->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip, beep);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    ASSERT_EQ(source->oneShots().size(), 1u);

    engine::Engine::Advance(0.9);  // clip over, the source still held
    EXPECT_TRUE(playing[0]->activeSelf());

    engine::Engine::Advance(0.2);  // 0.5 s clip + 0.5 s
    EXPECT_FALSE(playing[0]->activeSelf());
    EXPECT_EQ(pool().GetNonActive(), playing[0]);
}

TEST_F(AudioTest, OverlappingCallsPlayOnSeparateSourcesAndThePoolGrows) {
    manager->PlaySound("Beep");
    manager->PlaySound("Beep");
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_NE(playing[0], playing[1]);
    EXPECT_EQ(pool().spawnedPool.size(), 2u);
}

TEST_F(AudioTest, WithSoundOffNothingPlaysAndNothingIsLogged) {
    AudioManager::soundOn = false;
    engine::LogCapture log;
    manager->PlaySound("Beep");
    // A missing name is silent too: with sound off nothing may be logged, not even the failed
    // lookup.
    manager->PlaySound("Missing");
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioTest, AnUnknownNameLogsAndPlaysNothing) {
    engine::LogCapture log;
    manager->PlaySound("Missing");
    EXPECT_TRUE(log.Contains("Sound: Missingnot found!"));
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(manager->CheckIfSoundPlaying("Missing"));
}

TEST_F(AudioTest, RowQueriesActOnTheRowsOwnSourceOnly) {
    manager->PlaySound("Beep");
    // The sound plays on a pooled source, so the row's own one is still idle and the query says
    // no.
    EXPECT_FALSE(manager->CheckIfSoundPlaying("Beep"));
    manager->sounds[0].audioSource->Play();
    EXPECT_TRUE(manager->CheckIfSoundPlaying("Beep"));
    manager->StopSound("Beep");
    EXPECT_FALSE(manager->CheckIfSoundPlaying("Beep"));
    EXPECT_EQ(Playing().size(), 1u);  // the pooled one-shot goes on
}

TEST_F(AudioTest, AddedRowsKeepTheirPitch) {
    Sound low;
    low.name = "Low";
    low.clip = beep;
    low.pitch = 0.5f;
    manager->AddSounds({low});
    ASSERT_EQ(manager->sounds.size(), 2u);
    // The manager is already awake, so AddSounds itself has to give the new row its source.
    ASSERT_TRUE(manager->sounds[1].audioSource);
    EXPECT_FLOAT_EQ(manager->sounds[1].audioSource->pitch, 0.5f);
    manager->PlaySound("Low");
    EXPECT_FLOAT_EQ(Playing()[0]->GetComponent<AudioSource>()->pitch, 0.5f);
}

TEST_F(AudioTest, ASecondManagerRemovesItselfAndLeavesThePoolAlone) {
    auto before = pool().spawnedPool;
    // The Ref turns false once its object is destroyed, which the frame below allows for. The copy
    // of the pool was taken first and shows that the second manager spawned nothing into it.
    engine::Ref<AudioManager> second = MakeManager();
    Frames(1);
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    EXPECT_FALSE(second);
    EXPECT_EQ(pool().spawnedPool, before);
}

}  // namespace
