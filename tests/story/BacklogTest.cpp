#include "story/StoryPlayerTest.h"
#include "story/ui/QKBacklogPanel.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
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
        StartPlayer();
        player->SetBacklog(panel);
    }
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
    auto oldest = panel->Messages().front();
    panel->AddMessage("四", "", "", std::nullopt, "");
    EXPECT_EQ(lines(), (std::vector<std::string>{"二", "三", "四"}));
    EXPECT_EQ(panel->LastMessage(), oldest);
    EXPECT_EQ(container->Children().back(), &oldest->GetGameObject());
    EXPECT_EQ(container->Children().size(), 3u);

    panel->capacity = 0;
    panel->ClearMessages();
    panel->AddMessage("五", "", "", std::nullopt, "");
    panel->AddMessage("六", "", "", std::nullopt, "");
    EXPECT_EQ(lines(), (std::vector<std::string>{"六"}));
}

TEST_F(Backlog, AppendsToTheNewestLineAndKeepsVoicesOnlyWhenAllowed) {
    panel->AppendMessage("无处可接", "v0");
    EXPECT_TRUE(panel->Messages().empty());

    panel->AddMessage("你好，", "小昼", "", PlaybackSpot{"Day", 3, 0}, "Voice/a");
    panel->AppendMessage("欢迎。", "Voice/b");
    auto row = panel->LastMessage();
    EXPECT_EQ(row->Text, "你好，欢迎。");
    EXPECT_EQ(row->VoicePaths, (std::vector<std::string>{"Voice/a", "Voice/b"}));
    EXPECT_TRUE(row->playVoiceButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(row->GetState().spot, (PlaybackSpot{"Day", 3, 0}));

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
    panel->AddMessage("台词", "小昼", " ", std::nullopt, "");
    EXPECT_TRUE(panel->LastMessage()->authorPanel->ActiveSelf());
    EXPECT_EQ(panel->LastMessage()->authorLabel->text, "小昼");
}

TEST_F(Backlog, LogsScriptLinesAndThePickBeforeWhatItLeadsTo) {
    player->PlayTransient("Test", "小昼: 你好。\n@choice 来碗汤吧 goto:.Soup\n@choice 不用了\n# Soup\n汤来了。\n");
    RunFrames(2);
    player->Continue();
    RunFrames(2);
    ASSERT_TRUE(player->Choices().Choose(0));
    RunFrames(2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"你好。", "    <b>来碗汤吧</b><br>    <color=#ffffff88>不用了</color>",
                                                 "汤来了。"}));
    EXPECT_EQ(panel->Messages().front()->AuthorId, "小昼");
    EXPECT_EQ(panel->Messages().front()->RollbackSpot->lineIndex, 0);

    panel->addChoices = false;
    panel->AddChoice({{"甲", true}});
    EXPECT_EQ(panel->Messages().size(), 3u);
}

} // namespace
