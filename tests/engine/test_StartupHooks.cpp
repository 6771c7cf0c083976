/*
 * Checks that startup hooks register on construction, unregister on destruction, and run by phase
 * and order. Hooks append a word to one shared trace, which the tests compare with the expected
 * sequence. A phase runs once until the hooks are rearmed, so the fixture rearms them around each
 * test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/StartupHooks.h"

namespace engine {
namespace {

// The local static is built on first use, so it does not depend on the order in which
// namespace-scope objects are initialised.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Registered during static initialisation, as a game file would.
StartupHook namespaceScopeHook(StartupPhase::AfterAssembliesLoaded, [] { Trace().push_back("static"); });

class StartupHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        RearmStartupHooks();
        Trace().clear();
    }
    void TearDown() override { RearmStartupHooks(); }
};

TEST_F(StartupHooksTest, NamespaceScopeHookRunsOncePerPhase) {
    RunStartupHooks(StartupPhase::BeforeSceneLoad);
    EXPECT_TRUE(Trace().empty());
    RunStartupHooks(StartupPhase::AfterAssembliesLoaded);
    // The second run of the same phase does nothing, hence the single "static" below.
    RunStartupHooks(StartupPhase::AfterAssembliesLoaded);
    EXPECT_EQ(Trace(), std::vector<std::string>{"static"});
    EXPECT_TRUE(StartupPhaseHasRun(StartupPhase::AfterAssembliesLoaded));

    RearmStartupHooks();
    RunStartupHooks(StartupPhase::AfterAssembliesLoaded);
    // The trace was not cleared after rearming, so it holds one entry from each effective run.
    EXPECT_EQ(Trace().size(), 2u);
}

TEST_F(StartupHooksTest, OrderThenRegistrationOrderWithinAPhase) {
    // "c" is registered first but runs last because of its order 5; "a" and "b" have equal order
    // and keep their registration order, after -1.
    StartupHook c(StartupPhase::BeforeSplashScreen, [] { Trace().push_back("c"); }, 5);
    StartupHook a(StartupPhase::BeforeSplashScreen, [] { Trace().push_back("a"); });
    StartupHook b(StartupPhase::BeforeSplashScreen, [] { Trace().push_back("b"); });
    StartupHook first(StartupPhase::BeforeSplashScreen, [] { Trace().push_back("first"); }, -1);
    StartupHook other(StartupPhase::AfterSceneLoad, [] { Trace().push_back("other"); });
    RunStartupHooks(StartupPhase::BeforeSplashScreen);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"first", "a", "b", "c"}));
}

TEST_F(StartupHooksTest, DestroyedHookIsGoneAndAThrowingHookDoesNotStopTheRest) {
    {
        // The inner scope ends before the phase runs, which takes this hook off the list.
        StartupHook gone(StartupPhase::AfterSceneLoad, [] { Trace().push_back("gone"); });
    }
    StartupHook bad(StartupPhase::AfterSceneLoad, [] { throw std::runtime_error("broken save"); });
    StartupHook good(StartupPhase::AfterSceneLoad, [] { Trace().push_back("good"); });
    LogCapture log;
    // The exception is caught and its text logged, so "good", registered later, still runs.
    RunStartupHooks(StartupPhase::AfterSceneLoad);
    EXPECT_EQ(Trace(), std::vector<std::string>{"good"});
    EXPECT_TRUE(log.Contains("broken save"));
}

}  // namespace
}  // namespace engine
