#include "state/GlobalBehavior.h"
#include "state/TmpData.h"

#include "novel/resources/ResourceMessages.h"
#include "novel/services/ServiceContainer.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

// Kept at file scope because the controller component and the capture-free hooks have no access to
// the fixture. SetUp empties it for each test.
std::vector<std::string> calls;

class Booter : public engine::Component, public IBootSource {
public:
    BootParameters parameters;
    BootParameters Parameters() const override { return parameters; }
};

class Controller : public engine::Component, public ISceneController {
public:
    engine::Task<> Prepare() override {
        calls.push_back("prepare");
        co_return;
    }
    void Ready() override { calls.push_back("ready"); }
    void Exit() override { calls.push_back("exit"); }
};

} // namespace

class Boot : public ::testing::Test {
protected:
    // Clocks are installed before the scene and scheduler are reset, and TearDown removes them
    // last. The singletons would otherwise carry objects and tasks over from the test before.
    void SetUp() override {
        engine::Clocks::Install(frame, device, random);
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        novel::ServiceContainer::SetCurrent(nullptr);
        TmpData::Reset();
        calls.clear();
        hooks.startEngine = [] {
            calls.push_back("engine");
            return engine::CompletedTask();
        };
        // Writes "late" if the scene name is already set when the hook runs, so the expected
        // "attach" also proves that attaching comes first.
        hooks.attach = [](GlobalBehavior& root) { calls.push_back(root.SceneName.empty() ? "attach" : "late"); };
    }
    void TearDown() override {
        engine::SceneManager::Instance().Reset();
        engine::Scheduler::Instance().Reset();
        engine::Clocks::Uninstall();
    }
    Booter& AddBooter() {
        auto& object = engine::GameObject::Create("Booter");
        // The object carries both the tag and the component that supplies the boot parameters.
        object.SetTag("Booter");
        return object.AddComponent<Booter>();
    }
    // The hooks are taken by value, so the coroutine owns them for as long as it runs. The result
    // is a reference, so the caller's variable must outlive the task.
    static engine::Task<> Booting(GlobalBehavior::BootHooks hooks, std::optional<bool>& booted) {
        booted = co_await GlobalBehavior::Boot(std::move(hooks));
    }
    // Runs five frames of 100 ms. An empty result means the boot did not finish in that time,
    // which keeps it apart from a boot that finished with false.
    std::optional<bool> RunBoot() {
        std::optional<bool> booted;
        // The task is held in a local until the frames have run, so it stays owned while
        // suspended.
        auto boot = Booting(hooks, booted);
        for (int i = 0; i < 5; ++i) {
            frame.Advance(milliseconds(100));
            engine::Scheduler::Instance().RunFrame();
        }
        return booted;
    }

    engine::VirtualFrameClock frame;
    engine::VirtualDeviceClock device;
    engine::DefaultRandom random{5};
    GlobalBehavior::BootHooks hooks;
    engine::LogCapture log;
};

TEST_F(Boot, StartsTheEngineThenTheRootBehaviourAndPreparesTheOpenScene) {
    auto& booter = AddBooter();
    booter.parameters = {.loadMode = SceneLoadMode::PressStart,
                         .loadArg = "loading:2.5",
                         .sceneName = "Title",
                         .debugMode = true,
                         .language = "ja",
                         .quickBoot = true};
    engine::GameObject::Create("SceneController").AddComponent<Controller>();

    EXPECT_EQ(RunBoot(), true);
    EXPECT_EQ(calls, (std::vector<std::string>{"engine", "attach", "prepare", "ready"}));
    auto* root = GlobalBehavior::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&root->GetGameObject().GetScene(), &engine::SceneManager::Instance().PersistentScene())
        << "the root behaviour outlives the first scene";
    EXPECT_EQ(root->SceneName, engine::SceneManager::Instance().ActiveScene().Name()) << "a quick boot keeps its scene";
    EXPECT_EQ(root->SceneMode, SceneLoadMode::PressStart);
    EXPECT_TRUE(TmpData::Instance().debugMode);
    EXPECT_EQ(TmpData::Instance().LanguageOverride, "ja");

    calls.clear();
    // The root behaviour from the first boot still exists, so this call must return false without
    // running any hook.
    EXPECT_EQ(RunBoot(), false) << "a second boot finds the root behaviour running";
    EXPECT_TRUE(calls.empty());
}

TEST_F(Boot, LogsWhatTheResourceProvidersSayOnlyWhenTheSettingsAskAndUntilTheRootBehaviourGoes) {
    AddBooter().parameters.quickBoot = true;
    engine::GameObject::Create("SceneController").AddComponent<Controller>();
    auto heard = [this](const char* message) {
        // The log is cleared first, so only the message just sent can match, and an earlier one
        // cannot give a false positive.
        log.Clear();
        novel::ResourceProviderMessages()(message);
        return log.Contains(engine::LogLevel::Message, std::string("RES: ") + message);
    };
    RunBoot();
    EXPECT_FALSE(heard("loaded Scripts/Day")) << "off by default";

    // The old root has to go before the next boot, which would otherwise return false and not read
    // the changed setting. The frame lets the destruction take effect.
    engine::Destroy(*GlobalBehavior::Instance());
    engine::Scheduler::Instance().RunFrame();
    engine::Settings::Instance().Set("logResourceLoading", "true");
    RunBoot();
    // The setting is shared, so it is switched back at once. Messages are still logged afterwards,
    // which shows that the choice is made at boot and lasts until the root is destroyed.
    engine::Settings::Instance().Set("logResourceLoading", "false");
    EXPECT_TRUE(heard("loaded Scripts/Day"));
    engine::Destroy(*GlobalBehavior::Instance());
    engine::Scheduler::Instance().RunFrame();
    EXPECT_FALSE(heard("cannot load UI/x"));
}

TEST_F(Boot, DoesNothingWithoutABooter) {
    EXPECT_EQ(RunBoot(), false);
    // Not even the engine hook may run when no booter is found.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GlobalBehavior::Instance(), nullptr);
}

TEST(BootParameters, TheLanguageNotSetClearsAnEarlierOverride) {
    TmpData::Reset();
    BootParameters english;
    english.language = "en";
    GlobalBehavior::ApplyBootParameters(english);
    EXPECT_EQ(TmpData::Instance().LanguageOverride, "en");
    // Default parameters carry no language, and applying them must erase "en" rather than leave it
    // in force.
    GlobalBehavior::ApplyBootParameters({});
    EXPECT_EQ(TmpData::Instance().LanguageOverride, std::nullopt);
}
