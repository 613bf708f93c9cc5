/*
 * Runs small fake services through the container and the engine start and checks the order in
 * which things happen. The fakes append a line to one shared event list as they are made,
 * initialised, loaded or saved. One half of the tests drives the container directly with CreateAll
 * and InitializeAll; the other half hands it to StartEngine and runs frames, because loading
 * Progress takes more than one step. Slots kept in memory stand in for save files, so a test can
 * plant a save beforehand and read the text that is left afterwards.
 */
#include "novel/services/ServiceContainer.h"
#include "novel/Engine.h"
#include "novel/input/InputService.h"
#include "novel/state/MemorySlotManager.h"
#include "novel/state/StateManager.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

using namespace novel;

namespace {

// Shared by the fakes and the tests in this namespace. Entries are compared as whole lists, so an
// event that is missing, extra or out of order fails the test.
std::vector<std::string> events;

struct ICamera {
    virtual ~ICamera() = default;
    virtual std::string Kind() const = 0;
};
// The first registration for the camera role. Its constructor logs, so an instance made in spite
// of the replacement would show up in the event list.
struct EngineCamera : IService, ICamera {
    EngineCamera() { events.push_back("make EngineCamera"); }
    std::string Kind() const override { return "engine"; }
};
struct GameCamera : IService, ICamera {
    GameCamera() { events.push_back("make GameCamera"); }
    engine::Task<> InitializeService() override {
        events.push_back("init GameCamera");
        return engine::CompletedTask();
    }
    std::string Kind() const override { return "game"; }
};
struct Panels : IService {
    // Asking the camera for its kind here records which implementation was handed over, and needs
    // the camera to be fully built already.
    explicit Panels(ICamera& camera) : camera(camera) { events.push_back("make Panels with " + camera.Kind()); }
    engine::Task<> InitializeService() override {
        events.push_back("init Panels");
        return engine::CompletedTask();
    }
    // A plain reference without ownership: the camera has to outlive the panels.
    ICamera& camera;
};
struct Chicken;
struct Egg : IService {
    explicit Egg(ServiceContainer& c);
};
struct Chicken : IService {
    explicit Chicken(ServiceContainer& c) { c.Get<Egg>(); }
};
// Defined below Chicken so that Get is instantiated with a complete type. Each of the two
// constructors asks for the other service, which closes the circle.
Egg::Egg(ServiceContainer& c) {
    c.Get<Chicken>();
}

/// Keeps a counter in the global map; loading it asks for a save at once, as the progress record's new-game
/// check does.
struct Progress : IService, IGlobalStatefulService, ISettingsStatefulService {
    struct Record {
        static constexpr std::string_view StateKey = "Progress";
        int clears = 0;
        // Reading through this macro needs the key to be present and to convert to int; otherwise
        // the JSON library throws and the default of 0 is not used.
        NLOHMANN_DEFINE_TYPE_INTRUSIVE(Record, clears)
    };
    explicit Progress(StateManager& state) : state(state) {}
    void SaveServiceState(GlobalStateMap& map) override {
        // Logs the counter as it stands when the save really runs, which tells a save made before
        // the load finished from one made after it.
        events.push_back("save Progress " + std::to_string(clears));
        map.SetState(Record{clears});
    }
    engine::Task<> LoadServiceState(const GlobalStateMap& map) override {
        events.push_back("load Progress, seen " + state.GetVariable("g_seen").value_or("none").AsText());
        // The save is requested while clears still has its old value and is not awaited here.
        // Written at once, it would store 0; the start test expects it to hold back until the load
        // has finished.
        saving = state.SaveGlobal();
        // Gives up a frame in the middle of the load, so that a save which does not wait for the
        // load has a chance to run too early.
        co_await engine::NextFrame();
        // A stored record with 4 clears gives 5; with no record the default 0 gives 1. The tests
        // tell a read save from a fresh start by these numbers.
        clears = map.GetState<Record>().value_or(Record{}).clears + 1;
    }
    void SaveServiceState(SettingsStateMap&) override {}
    engine::Task<> LoadServiceState(const SettingsStateMap&) override {
        events.push_back("load settings");
        return engine::CompletedTask();
    }
    StateManager& state;
    int clears = 0;
    engine::Task<> saving;
};

struct Input : IService, IInputService {
    bool ProcessInput() const override { return process; }
    void SetProcessInput(bool value) override {
        // Logged on each call, so input switched on twice during the start would appear as an
        // extra entry.
        events.push_back("input on");
        process = value;
    }
    IInputSampler* GetSampler(const std::string&) override { return nullptr; }
    void AddBlockingUI(IVisibilityNotifier&, std::vector<std::string>) override {}
    void RemoveBlockingUI(IVisibilityNotifier&) override {}
    bool process = false;
};

struct Services : EngineTest {
    ServiceContainer services;
    // The list is global and outlives a test, so entries left by the previous one have to go
    // first.
    Services() { events.clear(); }
};

} // namespace

TEST_F(Services, MakesDependenciesFirstAndLetsTheGameReplaceARole) {
    // Panels is registered before any camera, yet its factory asks for ICamera, so the camera has
    // to be made while the panels are still being created.
    services.Add<Panels>(0, [](ServiceContainer& c) { return std::make_unique<Panels>(c.Get<ICamera>()); });
    services.Add<EngineCamera, ICamera>(5);
    // Same role and same number as the line above: the later registration wins.
    services.Add<GameCamera, ICamera>(5);
    services.CreateAll();
    auto initialized = services.InitializeAll();
    EXPECT_TRUE(initialized.IsDone());
    EXPECT_EQ(events,
              (std::vector<std::string>{"make GameCamera", "make Panels with game", "init GameCamera", "init Panels"}));
    EXPECT_EQ(services.Get<ICamera>().Kind(), "game");
    // The replaced service is gone under its own type as well, not just under the shared role.
    EXPECT_FALSE(services.TryGet<EngineCamera>());
    // For a type that was never registered Get throws, while TryGet above gives an empty answer.
    EXPECT_THROW(services.Get<Input>(), ServiceError);
}

TEST_F(Services, RefusesServicesThatNeedEachOther) {
    services.Add<Egg>(0, [](ServiceContainer& c) { return std::make_unique<Egg>(c); });
    services.Add<Chicken>(0, [](ServiceContainer& c) { return std::make_unique<Chicken>(c); });
    // Whichever of the two is made first, its constructor leads back to itself. The container has
    // to notice this and throw, as the calls would otherwise recurse without end.
    EXPECT_THROW(services.CreateAll(), ServiceError);
}

TEST_F(Services, StartsInOrderAndASaveDuringTheGlobalLoadWritesTheFinishedRecord) {
    auto globalSlots = std::make_unique<MemorySlotManager<GlobalStateMap>>();
    // Taken before the pointer is moved into the state manager, so the test can still reach the
    // slots afterwards.
    auto& slots = *globalSlots;
    GlobalStateMap saved;
    saved.variables.Set("g_seen", true);
    saved.SetState(Progress::Record{4});
    slots.slots["GlobalSave"] = saved.ToJson().dump();
    // The factory moves globalSlots out of the captured local, so it can run just once, and it
    // must run while this scope is alive.
    services.Add<StateManager>(-10, [&](ServiceContainer& c) {
        return std::make_unique<StateManager>(
            c, StateConfiguration{}, std::make_unique<MemorySlotManager<SettingsStateMap>>(), std::move(globalSlots),
            std::make_unique<MemorySlotManager<GameStateMap>>());
    });
    services.Add<Progress>(0, [](ServiceContainer& c) { return std::make_unique<Progress>(c.Get<StateManager>()); });
    services.Add<Input, IInputService>();
    services.AddPostInitializationTask([]() -> engine::Task<> {
        events.push_back("post-initialisation");
        co_return;
    });
    // The returned handle is what withdraws the task again. The task added before it is left in
    // place and has to run.
    auto withdrawn = services.AddPostInitializationTask([]() -> engine::Task<> {
        events.push_back("withdrawn task");
        co_return;
    });
    services.RemovePostInitializationTask(withdrawn);

    auto started = StartEngine(services);
    RunFrames(3);
    ASSERT_TRUE(started.IsDone());
    // The save comes last and carries 5, that is 4 from the slot plus 1, although it was requested
    // during the load when clears was still 0.
    EXPECT_EQ(events, (std::vector<std::string>{"load settings", "load Progress, seen true", "post-initialisation",
                                                "input on", "save Progress 5"}));
    GlobalStateMap written;
    written.FromJson(Json::parse(slots.slots.at("GlobalSave")));
    EXPECT_EQ(written.GetState<Progress::Record>()->clears, 5);
    // The rewritten slot must also keep the variable, which Progress itself never saves.
    EXPECT_EQ(written.variables.Get("g_seen"), Value(true));
}

TEST_F(Services, AGlobalSlotWhoseRecordDoesNotReadIsKeptAsideAndTheGameStartsAfresh) {
    auto globalSlots = std::make_unique<MemorySlotManager<GlobalStateMap>>();
    auto& slots = *globalSlots;
    // Valid JSON of the right outer shape; the failure comes from the record, where clears is a
    // string instead of a number.
    const std::string damaged = R"({"records":{"Progress":{"clears":"many"}},"variables":{}})";
    slots.slots["GlobalSave"] = damaged;
    services.Add<StateManager>(-10, [&](ServiceContainer& c) {
        return std::make_unique<StateManager>(
            c, StateConfiguration{}, std::make_unique<MemorySlotManager<SettingsStateMap>>(), std::move(globalSlots),
            std::make_unique<MemorySlotManager<GameStateMap>>());
    });
    services.Add<Progress>(0, [](ServiceContainer& c) { return std::make_unique<Progress>(c.Get<StateManager>()); });
    services.Add<Input, IInputService>();
    engine::LogCapture log;

    auto started = StartEngine(services);
    RunFrames(3);
    ASSERT_TRUE(started.IsDone());
    EXPECT_FALSE(started.IsFaulted());
    // The damaged text is kept unchanged under a second name, so the new save cannot destroy it.
    EXPECT_EQ(slots.slots.at("GlobalSave.corrupt"), damaged);
    // Nothing could be read, so the count starts at 0 and the load adds 1.
    EXPECT_EQ(services.Get<Progress>().clears, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GlobalSave"));
}
