/*
 * Exercises the backlog panel, first with messages fed to it by hand and then with scripts played
 * through a real player. One fixture wires a panel straight to the player; the other makes the
 * player, state and input as services, because going back to a line needs recorded rollback steps.
 * Both give the panel a container and a row-building function before any message is added, and
 * their rows carry just the widgets that the tests look at. Player-driven tests alternate a step
 * such as Continue with a few frames, since printing and loading finish over frames.
 */
#include "story/StoryPlayerTest.h"
#include "story/input/QKInputManager.h"
#include "story/ui/QKBacklogPanel.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"

using namespace novel;
using namespace Vrellin::UI;

namespace {

/// A backlog built in code, with rows of a name, a line and a voice button.
struct Backlog : StoryPlayerTest {
    engine::LogCapture log;
    QKBacklogPanel* panel = nullptr;
    engine::GameObject* container = nullptr;

    Backlog() {
        auto& object = engine::SceneManager::Instance().ActiveScene().CreateRoot("QKBacklogUI");
        container = &engine::GameObject::Create("Messages", object);
        panel = &object.AddComponent<QKBacklogPanel>();
        panel->messagesContainer = *container;
        // The panel fills whatever widgets the row component points to, so the function assigns
        // them before it hands the row back. The row is created under the given parent, which is
        // what lets a test count and order the container's children.
        panel->makeRow = [](engine::GameObject& parent) -> engine::GameObject& {
            auto& row = engine::GameObject::Create("Row", parent);
            auto& ui = row.AddComponent<QKBacklogMessageUI>();
            auto& author = engine::GameObject::Create("Author", row);
            ui.authorPanel = author;
            ui.authorLabel = author.AddComponent<engine::Label>();
            ui.messageLabel = engine::GameObject::Create("Line", row).AddComponent<engine::Label>();
            ui.playVoiceButton = engine::GameObject::Create("Voice", row).AddComponent<engine::Button>();
            return row;
        };
        // The player has to be running before it is given the panel. From then on lines of a
        // played script reach the log without a test calling AddMessage.
        StartPlayer();
        player->SetBacklog(panel);
    }
    // Collects the texts from oldest to newest, so one comparison checks both content and order.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (auto row : panel->Messages())
            texts.push_back(row->Text);
        return texts;
    }
};

TEST_F(Backlog, KeepsAtMostItsCapacityByReusingTheOldestRow) {
    panel->capacity = 3;
    for (auto text : {"一", "二", "三"})
        panel->AddMessage(text, "", "", std::nullopt, "");
    // The pointer is taken before the fourth message, because afterwards the front of the list is
    // a different row.
    auto oldest = panel->Messages().front();
    panel->AddMessage("四", "", "", std::nullopt, "");
    EXPECT_EQ(lines(), (std::vector<std::string>{"二", "三", "四"}));
    EXPECT_EQ(panel->LastMessage(), oldest);
    // The reused row must also move to the end of the container's children. If only the list
    // changed, 四 would be drawn where 一 stood, above 二 and 三.
    EXPECT_EQ(container->Children().back(), &oldest->GetGameObject());
    EXPECT_EQ(container->Children().size(), 3u);

    // A capacity of zero still keeps one row: 五 is added, then 六 takes its place.
    panel->capacity = 0;
    panel->ClearMessages();
    panel->AddMessage("五", "", "", std::nullopt, "");
    panel->AddMessage("六", "", "", std::nullopt, "");
    EXPECT_EQ(lines(), (std::vector<std::string>{"六"}));
}

TEST_F(Backlog, AppendsToTheNewestLineAndKeepsVoicesOnlyWhenAllowed) {
    // With no row to extend, the text and its voice are dropped and no row is made for them.
    panel->AppendMessage("无处可接", "v0");
    EXPECT_TRUE(panel->Messages().empty());

    panel->AddMessage("你好，", "小昼", "", PlaybackSpot{"Day", 3, 0}, "Voice/a");
    panel->AppendMessage("欢迎。", "Voice/b");
    auto row = panel->LastMessage();
    EXPECT_EQ(row->Text, "你好，欢迎。");
    EXPECT_EQ(row->VoicePaths, (std::vector<std::string>{"Voice/a", "Voice/b"}));
    EXPECT_TRUE(row->playVoiceButton->GetGameObject().ActiveSelf());
    // Appending changes the text and the voices but not the spot, so the joined line still leads
    // back to where its first part was printed.
    EXPECT_EQ(row->GetState().spot, (PlaybackSpot{"Day", 3, 0}));

    // The two switches are set before the message is added. Voice/c is then refused on adding and
    // Voice/d on appending, so the row ends without voices and its button is hidden; the spot is
    // refused as well although one is passed.
    panel->allowReplayVoice = false;
    panel->allowRollback = false;
    panel->AddMessage("安静", "", "", PlaybackSpot{"Day", 4, 0}, "Voice/c");
    panel->AppendMessage("地", "Voice/d");
    EXPECT_TRUE(panel->LastMessage()->VoicePaths.empty());
    EXPECT_FALSE(panel->LastMessage()->playVoiceButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->LastMessage()->RollbackSpot);
}

TEST_F(Backlog, NamesTheSpeakerAndHidesTheNameForNarration) {
    panel->AddMessage("旁白", "", "", std::nullopt, "");
    EXPECT_FALSE(panel->LastMessage()->authorPanel->ActiveSelf());
    // The blank third argument does not replace the name: the label falls back to the author's id.
    panel->AddMessage("台词", "小昼", " ", std::nullopt, "");
    EXPECT_TRUE(panel->LastMessage()->authorPanel->ActiveSelf());
    EXPECT_EQ(panel->LastMessage()->authorLabel->text, "小昼");
}

TEST_F(Backlog, LogsScriptLinesAndThePickBeforeWhatItLeadsTo) {
    player->PlayTransient("Test", "小昼: 你好。\n@choice 来碗汤吧 goto:.Soup\n@choice 不用了\n# Soup\n汤来了。\n");
    RunFrames(2);
    player->Continue();
    RunFrames(2);
    // The test stops here if the pick is refused, since the expected log below depends on the
    // jump.
    ASSERT_TRUE(player->Choices().Choose(0));
    RunFrames(2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"你好。", "来碗汤吧", "汤来了。"}));
    EXPECT_EQ(panel->Messages().front()->AuthorId, "小昼");
    // Spots count script lines from zero, so the opening line is 0.
    EXPECT_EQ(panel->Messages().front()->RollbackSpot->lineIndex, 0);
}

// The player's report of a pick is one plain line whatever `addChoices` says; the log's own list formats every
// option, and only while `addChoices` is on.
TEST_F(Backlog, APickIsOnePlainLineAndTheOwnListFormatsEveryOption) {
    panel->addChoices = false;
    // The element type of the vector selects the overload. This one is the player's report, and it
    // logs the option marked true, wherever it stands in the list.
    panel->AddChoice(std::vector<novel::BacklogChoice>{{"不用了", true}, {"来碗汤吧", false}});
    // This is the log's own overload. With the switch off it adds nothing, so the log still holds
    // the single line from the call before.
    panel->AddChoice(std::vector<QKBacklogChoice>{{"来碗汤吧", false}, {"不用了", true}});
    EXPECT_EQ(lines(), std::vector<std::string>{"不用了"});

    panel->addChoices = true;
    panel->AddChoice(std::vector<QKBacklogChoice>{{"来碗汤吧", false}, {"不用了", true}});
    // Options keep their given order, each indented and separated by a line break; the chosen one
    // is bold and the other faded.
    EXPECT_EQ(lines().back(), "    <color=#ffffff88>来碗汤吧</color><br>    <b>不用了</b>");
}

// The log opens on the newest control its rows show: a line without a voice has none, so the one above it is taken.
TEST_F(Backlog, OpensOnTheNewestRowThatHasAControl) {
    EXPECT_EQ(panel->FindFocusObject(), nullptr);
    panel->AddMessage("一", "", "", std::nullopt, "Voice/一");
    panel->AddMessage("二", "", "", std::nullopt, "Voice/二");
    panel->AddMessage("三", "", "", std::nullopt, "");
    // The middle of three rows: newer than 一, and the last one with a voice, as 三 was added with
    // an empty path.
    auto* second = *std::next(panel->Messages().begin());
    EXPECT_EQ(panel->FindFocusObject(), &second->playVoiceButton->GetGameObject());
    panel->Show();
    EXPECT_EQ(engine::EventSystem::Instance().Selected(), &second->playVoiceButton->GetGameObject());
}

/// A log whose rows can go back to their line: the state service, the script player and the input service are made
/// as services, as in the game.
struct BacklogRollback : EngineTest {
    // The order of these members matters. The parser takes the commands and the library takes the
    // resources and the parser, so each is built after what it needs; the services come after them
    // and are destroyed first, while the player's library still exists.
    novel::MemoryResourceProvider resources;
    novel::CommandRegistry commands;
    novel::FunctionRegistry functions;
    QKScriptAssetParser parser{commands};
    novel::ScriptLibrary library{resources, parser};
    ServiceContainer services;
    StateManager* state = nullptr;
    ScriptPlayer* player = nullptr;
    QKBacklogPanel* panel = nullptr;

    BacklogRollback() {
        novel::RegisterBuiltinCommands(commands);
        services.Add<StateManager>(-10, [](ServiceContainer& c) {
            return std::make_unique<StateManager>(c, StateConfiguration{},
                                                  std::make_unique<MemorySlotManager<SettingsStateMap>>(),
                                                  std::make_unique<MemorySlotManager<GlobalStateMap>>(),
                                                  std::make_unique<MemorySlotManager<GameStateMap>>());
        });
        // The factory asks the container for the state manager, so that service has to be
        // available by the time the player is made.
        services.Add<ScriptPlayer>(0, [this](ServiceContainer& c) {
            return std::make_unique<ScriptPlayer>(c, functions, library, c.Get<StateManager>());
        });
        services.Add<QKInputManager, IInputService>();
        services.CreateAll();
        auto started = services.InitializeAll();
        // The container is published through a static pointer, which the destructor has to clear
        // again because the container dies with the fixture.
        ServiceContainer::SetCurrent(&services);
        state = &services.Get<StateManager>();
        player = &services.Get<ScriptPlayer>();
        auto& object = engine::SceneManager::Instance().ActiveScene().CreateRoot("QKBacklogUI");
        auto& container = engine::GameObject::Create("Messages", object);
        panel = &object.AddComponent<QKBacklogPanel>();
        panel->messagesContainer = container;
        panel->makeRow = [](engine::GameObject& parent) -> engine::GameObject& {
            auto& row = engine::GameObject::Create("Row", parent);
            auto& ui = row.AddComponent<QKBacklogMessageUI>();
            ui.rollbackButton = engine::GameObject::Create("Rollback", row).AddComponent<engine::Button>();
            return row;
        };
        player->SetBacklog(panel);
        // Three plain lines with indices 0, 1 and 2; tests refer to them by these in spots and
        // rows.
        resources.Add("Scripts/Day", "一。\n二。\n三。\n");
    }
    ~BacklogRollback() override {
        // Playback ends while the container is still current; only then is the static pointer
        // cleared.
        player->Stop();
        ServiceContainer::SetCurrent(nullptr);
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (auto row : panel->Messages())
            texts.push_back(row->Text);
        return texts;
    }
    // Counts from the oldest row, starting at 0. The index must be below the number of rows, as
    // nothing checks it.
    QKBacklogMessageUI& row(int index) { return **std::next(panel->Messages().begin(), index); }
    // Looks at the button object's own active flag, so it can be asked before the panel is shown.
    bool canGoBack(QKBacklogMessageUI& row) { return row.rollbackButton->GetGameObject().ActiveSelf(); }
};

} // namespace

TEST_F(BacklogRollback, ALineGoesBackToWhereItWasPrintedAndTheLinesAfterItGo) {
    auto started = player->PreloadAndPlay("Day");
    RunFrames(2);
    // The first line prints on its own, so two taps bring the log to three lines.
    for (int tap = 0; tap < 2; ++tap) {
        player->Continue();
        RunFrames(2);
    }
    ASSERT_EQ(lines(), (std::vector<std::string>{"一。", "二。", "三。"}));
    EXPECT_TRUE(canGoBack(row(1)));
    for (const auto& step : state->RollbackStack())
        EXPECT_TRUE(step.serialize) << "line " << step.spot.lineIndex << " is asked for by its row";

    panel->Show();
    // Row 1 holds 二。, so the player returns to that line and prints it again. The log must lose 三。
    // and must not show 二。 twice, which would happen if the reprint were added below the old row.
    row(1).HandleRollbackButtonClicked();
    RunFrames(2);
    EXPECT_EQ(player->DefaultPrinter().printed.back().text, "二。");
    EXPECT_EQ(lines(), (std::vector<std::string>{"一。", "二。"})) << "the line printed again, once";
    EXPECT_FALSE(panel->Visible());

    // A spot that is not the newest step's stays with its line, unmarked; without the rollback input no row offers
    // to go back.
    state->PushRollbackSnapshot({"Day", 2, 0});
    services.Get<QKInputManager>().GetSampler("Rollback")->SetEnabled(false);
    panel->AddMessage("别处", "", "", PlaybackSpot{"Night", 0, 0}, "");
    EXPECT_EQ(panel->LastMessage()->RollbackSpot, (PlaybackSpot{"Night", 0, 0}));
    EXPECT_FALSE(state->PeekRollbackSnapshot()->serialize);
    EXPECT_FALSE(canGoBack(*panel->LastMessage()));
}
