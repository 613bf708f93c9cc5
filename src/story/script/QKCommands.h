#pragma once

#include "novel/script/Command.h"

/// `@end`: stops the script without ending the run for game code.
class End : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

/// `@stop` ends the run and hands `rt` back to game code; `@stop false` only stops the player, and a caller
/// waiting for the run keeps waiting.
class QKStop : public novel::Command {
public:
    QKStop();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::BooleanParameter endSign{true};
    novel::StringListParameter returnArg;
};

/// `@loadScene Zuro loadMode:ReturnFromZuro loadArg::101;loading:2.5`.
class LoadSceneAndRunScenario : public novel::Command {
public:
    LoadSceneAndRunScenario();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringParameter sceneName;
    novel::StringParameter loadMode{std::string("None")};
    novel::StringParameter loadArg;
};

/// `@msg a,b channel:StoryScript type:Ended`.
class BroadcastMsg : public novel::Command {
public:
    BroadcastMsg();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringListParameter msg;
    novel::StringParameter channel;
    novel::StringParameter type;
};

class GlobalSave : public novel::Command {
public:
    GlobalSave();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::BooleanParameter cloudUpload;
};

class SwitchDayNight : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

class MainStoryReset : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

class UpdateChapterProgressCommand : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

/// `@setSwitch day_story Offset:3 Value:2`.
class SetSwitch : public novel::Command {
public:
    SetSwitch();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringParameter key;
    novel::IntegerParameter offset;
    novel::StringParameter value{std::string("1")};
};

class SetRedDot : public novel::Command {
public:
    SetRedDot();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::IntegerParameter target;
};

class AddSwitchIfNull : public novel::Command {
public:
    AddSwitchIfNull();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringParameter key;
    novel::IntegerParameter length{8};
    novel::StringParameter initialValue{std::string("0")};
};

/// `@unlock doc_1,pic`: unlocks items, then saves the global state.
class Unlocks : public novel::Command {
public:
    Unlocks();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringListParameter ids;
};

class AddToken : public novel::Command {
public:
    AddToken();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringParameter token;
    novel::IntegerParameter amount;
};

class UnlockAchievement : public novel::Command {
public:
    UnlockAchievement();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::StringParameter achievementId;
};

class OpenRating : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

/// `@reward 3`: small pieces, shown on the reward panel.
class ShowReward : public novel::Command {
public:
    ShowReward();
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
    novel::IntegerParameter amount;
};

class ResetLastActiveScenario : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

class PlayLastActiveZuro : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

class ShowShop : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

class ShowChapter : public novel::Command {
public:
    engine::Task<> Execute(novel::ScriptPlayer& player) override;
};

/// The game's commands, registered over the engine's: `stop` and `return` take their places.
void RegisterQKCommands(novel::CommandRegistry& registry);
/// Every command a story script may use: the engine's, then the game's.
void RegisterStoryCommands(novel::CommandRegistry& registry);
