/*
 * Moves state between the services and three maps, one each for settings, global progress and the
 * play-through. On a save the slot manager fires the map's `beforeSerialize` hook, which comes
 * back to the collect methods here and has the services write their records. A load goes the other
 * way: a new map takes the old one's place, then the services read it in turn. Since the hook sits
 * on the map, code that swaps a map has to carry the hook over. Rollback uses the same service
 * calls on copies held in memory.
 */
#include "novel/state/StateManager.h"

#include "engine/Log.h"
#include "engine/async/Waits.h"

#include <algorithm>

namespace novel {

StateManager::StateManager(ServiceContainer& services, StateConfiguration configuration,
                           std::unique_ptr<ISaveSlotManager<SettingsStateMap>> settingsSlots,
                           std::unique_ptr<ISaveSlotManager<GlobalStateMap>> globalSlots,
                           std::unique_ptr<ISaveSlotManager<GameStateMap>> gameSlots)
    : services(services),
      configuration(std::move(configuration)),
      settingsSlots(std::move(settingsSlots)),
      globalSlots(std::move(globalSlots)),
      gameSlots(std::move(gameSlots)) {
    // Each hook gets the map being written as its argument instead of reaching for the member, so
    // it also works on a map that has since taken the first one's place.
    settings->beforeSerialize = [this](StateMap& map) { collectSettings(map); };
    global->beforeSerialize = [this](StateMap& map) { collectGlobal(map); };
    game->beforeSerialize = [this](StateMap& map) { collectGame(map); };
}

// Reads and writes pick the map by the same prefix test, so a name is looked up where it was set.
// "g_" variables outlive `LoadGame`, `Rollback` and `ResetGame`, which replace the game map alone.
std::optional<Value> StateManager::GetVariable(const std::string& name) const {
    return IsGlobalVariable(name) ? global->variables.Get(name) : game->variables.Get(name);
}

void StateManager::SetVariable(const std::string& name, Value value) {
    (IsGlobalVariable(name) ? global->variables : game->variables).Set(name, std::move(value));
}

// The cast relies on the hook's placement: the constructor sets it on the settings map and
// `LoadSettings` copies it to settings maps. The two collectors below rest on the same rule.
void StateManager::collectSettings(StateMap& map) {
    for (auto service : services.GetAll<ISettingsStatefulService>())
        service->SaveServiceState(static_cast<SettingsStateMap&>(map));
}

void StateManager::collectGlobal(StateMap& map) {
    for (auto service : services.GetAll<IGlobalStatefulService>())
        service->SaveServiceState(static_cast<GlobalStateMap&>(map));
}

void StateManager::collectGame(StateMap& map) {
    for (auto service : services.GetAll<IGameStatefulService>())
        service->SaveServiceState(static_cast<GameStateMap&>(map));
}

engine::Task<> StateManager::SaveSettings() {
    co_await settingsSlots->Save(configuration.settingsSlotId, settings);
}

engine::Task<> StateManager::SaveGlobal() {
    co_await SaveGlobalAs(configuration.globalSlotId);
}

engine::Task<> StateManager::SaveGlobalAs(std::string slotId) {
    // The wait comes before `global` is read, so the map handed to the slot manager is the one the
    // load put in place.
    if (globalLoads > 0)
        co_await engine::WaitUntil([this] { return globalLoads == 0; });
    co_await globalSlots->Save(slotId, global);
}

namespace {

/// Keeps a slot whose records the services cannot read beside the saves as slot id + ".corrupt", as an unreadable
/// file is kept, so that the next start does not meet it again and nothing of it is lost.
template <typename Map>
void SetAsideUnreadable(ISaveSlotManager<Map>& slots, const std::string& slotId, const std::string& error) {
    engine::Log::Error("槽位 '{}' 中有无法读取的记录: {}。已保留为 '{}.corrupt'，以默认数据继续。", slotId, error,
                       slotId);
    // A manager may answer `LoadOrDefault` with a default map and store nothing, so there can be
    // no slot to rename.
    if (slots.SaveSlotExists(slotId))
        slots.RenameSaveSlot(slotId, slotId + ".corrupt");
}

} // namespace

engine::Task<> StateManager::LoadSettings() {
    auto loaded = co_await settingsSlots->LoadOrDefault(configuration.settingsSlotId);
    // A map fresh from storage has no hook. It is copied before `settings` is replaced, while the
    // old map can still be reached.
    loaded->beforeSerialize = settings->beforeSerialize;
    settings = loaded;
    std::string unreadable;
    try {
        for (auto service : services.GetAll<ISettingsStatefulService>())
            co_await service->LoadServiceState(*settings);
    } catch (const Json::exception& error) {
        // A catch block cannot `co_await`, so only the message is kept and the recovery runs after
        // it. Other exception types are not caught and go to the caller.
        unreadable = error.what();
    }
    if (unreadable.empty())
        co_return;
    SetAsideUnreadable(*settingsSlots, configuration.settingsSlotId, unreadable);
    auto fresh = std::make_shared<SettingsStateMap>();
    fresh->beforeSerialize = settings->beforeSerialize;
    settings = fresh;
    // Services that read their record before the failure hold values from the rejected slot, so
    // all of them read again, now from the empty map.
    for (auto service : services.GetAll<ISettingsStatefulService>())
        co_await service->LoadServiceState(*settings);
}

namespace {

/// Counts the global loads under way; saves wait while any is.
struct LoadingGuard {
    int& loads;
    explicit LoadingGuard(int& loads) : loads(loads) { ++loads; }
    ~LoadingGuard() { --loads; }
};

} // namespace

engine::Task<> StateManager::LoadGlobal() {
    // The count, not a flag, keeps saves waiting through the whole recovery: it is 1 here, 2
    // inside `ApplyGlobal`, and back to 1 while the slot is set aside and the defaults are
    // applied. The destructor lowers it on an exception too.
    LoadingGuard guard(globalLoads);
    auto loaded = co_await globalSlots->LoadOrDefault(configuration.globalSlotId);
    std::string unreadable;
    try {
        co_await ApplyGlobal(loaded);
    } catch (const Json::exception& error) {
        unreadable = error.what();
    }
    if (unreadable.empty())
        co_return;
    SetAsideUnreadable(*globalSlots, configuration.globalSlotId, unreadable);
    co_await ApplyGlobal(std::make_shared<GlobalStateMap>());
}

engine::Task<> StateManager::ApplyGlobal(std::shared_ptr<GlobalStateMap> map) {
    LoadingGuard guard(globalLoads);
    map->beforeSerialize = global->beforeSerialize;
    // The variables go in first: the progress record's own checks may read them.
    global = map;
    for (auto service : services.GetAll<IGlobalStatefulService>())
        co_await service->LoadServiceState(*global);
}

engine::Task<> StateManager::SaveGame(std::string slotId) {
    co_await gameSlots->Save(slotId, game);
}

engine::Task<> StateManager::LoadGame(std::string slotId) {
    // A missing or unreadable slot throws here, before `game` is touched.
    auto loaded = co_await gameSlots->Load(slotId);
    loaded->beforeSerialize = game->beforeSerialize;
    game = loaded;
    for (auto service : services.GetAll<IGameStatefulService>())
        co_await service->LoadServiceState(*game);
}

void StateManager::PushRollbackSnapshot(const PlaybackSpot& spot) {
    // Zero turns rollback off. Without this return the size check below would hold for an empty
    // stack, and `pop_front` on an empty deque is undefined.
    if (configuration.rollbackSteps == 0)
        return;
    // The copy takes the `beforeSerialize` hook along, so the map that `Rollback` later installs
    // still collects on a save. The services then write into the copy, leaving the live map alone.
    RollbackSnapshot snapshot{spot, *game};
    for (auto service : services.GetAll<IGameStatefulService>())
        service->SaveServiceState(snapshot.state);
    // With 128 steps kept, the 129th push first drops the oldest, leaving 127, and ends at 128
    // again.
    if (rollbackStack.size() >= configuration.rollbackSteps)
        rollbackStack.pop_front();
    rollbackStack.push_back(std::move(snapshot));
}

RollbackSnapshot* StateManager::PeekRollbackSnapshot() {
    // Points at the stack's own entry, so setting `serialize` through it marks the step itself.
    // The pointer dies when that entry leaves the stack.
    return rollbackStack.empty() ? nullptr : &rollbackStack.back();
}

engine::Task<bool> StateManager::Rollback(std::function<bool(const RollbackSnapshot&)> matches) {
    // Searches from the back, so the newest match wins.
    auto found = std::find_if(rollbackStack.rbegin(), rollbackStack.rend(), matches);
    if (rollingBack || found == rollbackStack.rend())
        co_return false;
    rollingBack = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{rollingBack};
    // Taken out before the erase, which destroys the entry.
    auto target = std::move(*found);
    // The base of a reverse iterator lies one past its element, hence `std::prev`. With steps A,
    // B, C and a match on B, the base is C, so B and C go and A stays.
    rollbackStack.erase(std::prev(found.base()), rollbackStack.end());
    onRollback(target.spot);
    // The script plays the step's command again, and that records the step anew.
    game = std::make_shared<GameStateMap>(std::move(target.state));
    for (auto service : services.GetAll<IGameStatefulService>())
        co_await service->LoadServiceState(*game);
    co_return true;
}

void StateManager::ResetGame() {
    auto fresh = std::make_shared<GameStateMap>();
    // Without the hook, saves of the new play-through would miss the services' records.
    fresh->beforeSerialize = game->beforeSerialize;
    game = fresh;
    services.ResetAll();
}

} // namespace novel
