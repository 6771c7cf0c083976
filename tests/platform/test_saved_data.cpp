/*
 * Covers saved values, the data event and the template pool on a preference store that is replaced
 * before and after each test. Registration is the point where a value and its stored key are
 * reconciled: a stored value of the right kind wins, otherwise the held one is written, and later
 * SetValue calls reach the store. One test proves this on a real file by killing a second process
 * right after its write. The pool tests add an engine reset on both sides, because the pooled
 * copies are game objects.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "platform/publisher/SavedData.h"

namespace {

using publisher::Persistence;
using publisher::SavedValue;

class SavedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The tests reuse keys such as "Count", and the HasKey check below holds only if each test
        // starts with none of them stored.
        engine::Prefs::UseStore(nullptr);
    }
    void TearDown() override { engine::Prefs::UseStore(nullptr); }
};

TEST_F(SavedDataTest, RegistrationPutsAStoredValueBackWithoutAChangeEvent) {
    engine::Prefs::SetInt("Flag", 1);
    SavedValue<bool> flag("Flag");
    int changes = 0;
    auto sub = flag.Changed.Subscribe([&](bool) { ++changes; });
    flag.SetValue(false);  // a default set before registration never reaches the store
    // Zeroing here drops whatever SetValue(false) raised, so the last check counts events from
    // registration alone.
    changes = 0;
    Persistence::Register(flag);
    EXPECT_TRUE(flag.Value());
    EXPECT_EQ(engine::Prefs::GetInt("Flag"), 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(SavedDataTest, RegistrationStoresTheHeldValueWhenNothingIsStored) {
    SavedValue<int> value("Count");
    value.SetValue(5);
    EXPECT_FALSE(engine::Prefs::HasKey("Count"));
    Persistence::Register(value);
    EXPECT_EQ(value.Value(), 5);
    EXPECT_EQ(engine::Prefs::GetInt("Count"), 5);
    EXPECT_EQ(engine::Prefs::TypeOf("Count"), engine::PrefType::Int);
}

TEST_F(SavedDataTest, RegisteringAgainChangesNothing) {
    SavedValue<int> value("Count", 3);
    Persistence::Register(value);
    value.SetValue(9);
    engine::Prefs::SetInt("Count", 4);  // someone else's write after registration
    // The second call neither reads the stored 4 into the value nor writes the held 9 over it.
    Persistence::Register(value);
    EXPECT_EQ(value.Value(), 9);
    EXPECT_EQ(engine::Prefs::GetInt("Count"), 4);
}

TEST_F(SavedDataTest, AStoredValueOfAnotherKindLogsOnceAndTheHeldValueStays) {
    struct Case {
        const char* what;
        void (*store)();
    };
    for (const Case& c : {Case{"text", [] { engine::Prefs::SetString("Gems", "lots"); }},
                          Case{"float", [] { engine::Prefs::SetFloat("Gems", 2.5f); }}}) {
        // The first case ends with "Gems" readable as the int 12, so the store is replaced before
        // the next case writes its own kind.
        engine::Prefs::UseStore(nullptr);
        c.store();
        SavedValue<int> gems("Gems", 12);
        engine::LogCapture log;
        Persistence::Register(gems);
        std::size_t mentions = 0;
        for (const auto& line : log.Lines())
            if (line.text.find("Gems") != std::string::npos) ++mentions;
        EXPECT_EQ(mentions, 1u) << c.what;
        // The first count shows that one line names the key, this one that registration logged
        // nothing else.
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_EQ(gems.Value(), 12) << c.what;
        EXPECT_EQ(engine::Prefs::GetInt("Gems"), 12) << c.what;
    }
}

TEST_F(SavedDataTest, AValueWithoutAKeyStaysInMemory) {
    SavedValue<int> value;
    Persistence::Register(value);
    value.SetValue(3);
    EXPECT_FALSE(value.IsRegistered());
    EXPECT_EQ(value.Value(), 3);
}

TEST_F(SavedDataTest, AWriteAfterRegistrationSurvivesAKill) {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/ironvale-saved-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    const std::string path = dir + "/prefs.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        engine::Debug::SetEcho(false);
        // _exit ends the forked child without running the exit handlers it inherited from the test
        // process.
        if (!engine::Prefs::OpenFile(path)) _exit(3);
        SavedValue<int> value("Coins", 1);
        Persistence::Register(value);
        value.SetValue(7);
        // The byte goes out only after SetValue has returned, so the parent cannot kill the child
        // before the write was made. The endless pause then rules out a normal exit that could
        // save the value late.
        const char done = 1;
        if (write(fds[1], &done, 1) != 1) _exit(4);
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 and the test fail, where it would otherwise block forever.
    close(fds[1]);
    char got = 0;
    ASSERT_EQ(read(fds[0], &got, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells death by the signal from an early _exit(3) or _exit(4).
    ASSERT_TRUE(WIFSIGNALED(status));
    close(fds[0]);
    {
        engine::SqlitePrefStore store(path);
        ASSERT_TRUE(store.ok());
        // The default 0 differs from both 1 and 7, so a missing key and a lost second write give
        // different failures.
        EXPECT_EQ(store.GetInt("Coins", 0), 7);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(SavedDataTest, ABalanceNeverWraps) {
    publisher::IntValueAsset coins;
    coins.SetValue(2147483647);
    coins.Add(1);
    EXPECT_EQ(coins.Value(), 2147483647);
    // The lowest int is spelled as a subtraction because 2147483648 alone does not fit an int.
    coins.SetValue(-2147483647 - 1);
    coins.Add(-1);
    EXPECT_EQ(coins.Value(), -2147483647 - 1);
}

TEST_F(SavedDataTest, AnObserverRemovedDuringARaiseIsNeverCalledAgain) {
    publisher::DataEvent& event = publisher::DataEvent::Named("Test.Removal");
    int first = 0, second = 0;
    // Declared before the first observer, whose lambda captures it by reference and resets it in
    // the middle of the raise. The second observer is still subscribed when Raise starts, yet must
    // not be reached.
    engine::Subscription b;
    engine::Subscription a = event.Subscribe([&](engine::Object*) {
        ++first;
        b.Reset();
    });
    b = event.Subscribe([&](engine::Object*) { ++second; });
    event.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    event.Raise();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(&publisher::DataEvent::Named("Test.Removal"), &event);
}

class TemplatePoolTest : public SavedDataTest {
protected:
    void SetUp() override {
        SavedDataTest::SetUp();
        engine::Engine::Reset();
        publisher::TemplatePool::ClearForTests();
    }
    // Undoes SetUp in reverse: the pool first, then the engine, then the store.
    void TearDown() override {
        publisher::TemplatePool::ClearForTests();
        engine::Engine::Reset();
        SavedDataTest::TearDown();
    }
};

TEST_F(TemplatePoolTest, ACopyComesBackInactiveAndIsHandedOutAgainUnderTheNewParent) {
    int built = 0;
    // Counts runs of the template's builder. A copy that is handed out again does not run it, so
    // the count stays at 1 until a new copy is really made.
    engine::Template tpl{"Dot", [&](engine::GameObject&) { ++built; }};
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    engine::GameObject* copy = publisher::TemplatePool::Get(tpl, a->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), a->transform());
    publisher::TemplatePool::Return(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(publisher::TemplatePool::Idle("Dot"), 1u);
    EXPECT_EQ(publisher::TemplatePool::Get(tpl, b->transform()), copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), b->transform());
    EXPECT_EQ(built, 1);
    // A copy destroyed with its parent is not handed out again.
    publisher::TemplatePool::Return(copy);
    // The returned copy still sits under B and goes with it, so `copy` dangles from here on. The
    // check therefore counts builds and does not compare pointers, since a new object may reuse
    // the old address.
    engine::DestroyImmediate(b);
    engine::GameObject* fresh = publisher::TemplatePool::Get(tpl, a->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(built, 2);
}

}  // namespace
