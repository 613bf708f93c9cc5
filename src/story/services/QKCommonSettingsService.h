#pragma once

#include "novel/services/Service.h"
#include "novel/state/StateMap.h"

/// Three player settings of the game: quick start and keyword dependencies in cleared stories are kept in the
/// settings slot; quick ask is off at every start.
class QKCommonSettingsService : public novel::IService, public novel::ISettingsStatefulService {
public:
    struct Settings {
        static constexpr std::string_view StateKey = "QKCommonSettingsService.Settings";
        bool QuickStart = false;
        bool CleanedDepend = false;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Settings, QuickStart, CleanedDepend)
    };

    bool QuickStart = false;
    bool QuickAsk = false;
    bool CleanedDepend = false;

    void SaveServiceState(novel::SettingsStateMap& map) override { map.SetState(Settings{QuickStart, CleanedDepend}); }
    engine::Task<> LoadServiceState(const novel::SettingsStateMap& map) override {
        auto record = map.GetState<Settings>().value_or(Settings{});
        QuickStart = record.QuickStart;
        CleanedDepend = record.CleanedDepend;
        return engine::CompletedTask();
    }
};
