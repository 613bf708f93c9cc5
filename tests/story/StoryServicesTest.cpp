/*
 * Starts the whole set of story services against a temporary save folder and plays one script
 * through them. It follows a flag from the script into the state manager and the progress hooks,
 * and back the other way. Finally it saves the settings, destroys the services and reads the file
 * they left.
 */
#include "story/StoryServices.h"

#include "story/services/QKCommonSettingsService.h"

#include "novel/Engine.h"
#include "novel/input/InputService.h"
#include "novel/state/StateManager.h"

#include "state/GlobalData.h"
#include "state/ProgressEffects.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"
#include "engine/io/Files.h"

#include <unistd.h>

namespace fs = std::filesystem;

TEST_F(EngineTest, TheStoryServicesStartAndPlayAScript) {
    // The process id keeps test runs that overlap from sharing a save folder.
    auto home = fs::temp_directory_path() / ("vrellin-story-" + std::to_string(::getpid()));
    // Handed to the services by pointer, so it is declared outside the block in which they live.
    novel::MemoryResourceProvider resources;
    resources.Add("Scripts/Day", "@set g_visited = true\n主持人: 欢迎。\n@stop rt:done\n");
    auto record = std::make_shared<GlobalData>();
    GlobalData::SetInstance(record);
    {
        engine::LogCapture log;
        novel::ServiceContainer services;
        AddStoryServices(services, {.home = home, .state = {}, .resources = &resources, .actorImplementations = {}});
        auto started = novel::StartEngine(services);
        RunFrames(3);
        ASSERT_TRUE(started.IsDone());
        EXPECT_TRUE(services.Get<novel::IInputService>().ProcessInput());
        // Both files exist after starting alone, before the test saves anything.
        EXPECT_TRUE(fs::exists(home / "Saves/Settings.json"));
        EXPECT_TRUE(fs::exists(home / "Saves/GlobalSave.nson"));

        auto& player = services.Get<novel::ScriptPlayer>();
        auto playing = player.PreloadAndPlay("Day");
        RunFrames(2);
        EXPECT_EQ(player.DefaultPrinter().printed.back().text, "欢迎。");
        player.Continue();
        RunFrames(2);
        EXPECT_FALSE(player.Playing());
        EXPECT_EQ(services.Get<novel::StateManager>().GetVariable("g_visited"), novel::Value(true));
        EXPECT_TRUE(ProgressEffects::Current().getScriptFlag("g_visited"));
        // The hook writes into the same variables that scripts use, so either side sees the
        // other's change.
        ProgressEffects::Current().setScriptFlag("g_allow_day_night_change", true);
        EXPECT_EQ(services.Get<novel::StateManager>().GetVariable("g_allow_day_night_change"), novel::Value(true));

        services.Get<QKCommonSettingsService>().QuickStart = true;
        auto saving = services.Get<novel::StateManager>().SaveSettings();
        RunFrames(1);
        EXPECT_TRUE(saving.IsDone());
        services.DestroyAll();
        // The hooks live outside the container, so destroying the services has to unset them, or a
        // later call would reach a state manager that is gone.
        EXPECT_FALSE(ProgressEffects::Current().setScriptFlag);
    }
    EXPECT_NE(engine::ReadFile(home / "Saves/Settings.json")->find("\"QuickStart\":true"), std::string::npos);
    GlobalData::SetInstance(nullptr);
    fs::remove_all(home);
}
