#pragma once

#include "novel/resources/ResourceProvider.h"
#include "novel/script/BuiltinCommands.h"
#include "novel/script/ScriptLibrary.h"
#include "novel/script/ScriptParser.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/state/MemorySlotManager.h"
#include "novel/state/StateManager.h"

#include "engine/EngineTest.h"
#include "engine/async/Waits.h"

#include <memory>

/// A printer that keeps revealing until it is asked to complete, as the dialogue box does with a long line.
struct RevealingPrinter : novel::RecordingTextPrinter {
    bool revealing = false;
    engine::Task<> Print(novel::PrintedMessage message, bool reset, novel::PlaybackToken token) override {
        co_await RecordingTextPrinter::Print(message, reset, token);
        revealing = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{revealing};
        co_await engine::WaitUntil([&] { return token.CompletionRequested(); }, token.cancel);
    }
    bool Revealing() const override { return revealing; }
};

/// A script player with the engine's commands, state kept in memory and scripts typed into the test, read by
/// `Parser`. A fixture adds its services and commands, then calls `StartPlayer`.
template <typename Parser = novel::ScriptParser>
struct PlayerTest : EngineTest {
    novel::MemoryResourceProvider resources;
    novel::CommandRegistry commands;
    novel::FunctionRegistry functions;
    Parser parser{commands};
    novel::ScriptLibrary library{resources, parser};
    novel::ServiceContainer services;
    novel::StateManager state{services,
                              {},
                              std::make_unique<novel::MemorySlotManager<novel::SettingsStateMap>>(),
                              std::make_unique<novel::MemorySlotManager<novel::GlobalStateMap>>(),
                              std::make_unique<novel::MemorySlotManager<novel::GameStateMap>>()};
    std::unique_ptr<novel::ScriptPlayer> player;

    PlayerTest() { novel::RegisterBuiltinCommands(commands); }
    ~PlayerTest() override {
        if (player)
            player->Stop();
    }
    void StartPlayer(novel::PlayerConfiguration configuration = {}) {
        player = std::make_unique<novel::ScriptPlayer>(services, functions, library, state, configuration);
    }
};
