/*
 * Saves and loads the global state through the state manager, in its regular slot and in a backup
 * slot, and turns exceptions into results. Both loads read a map first and then pass it to apply,
 * which puts it in force or goes back to the state before. Cancellation is no failure here:
 * saving, reading and applying a loaded map each pass it on to the caller.
 */
#include "platform/DefaultGlobalSaveProvider.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "state/UIStrings.h"

engine::Task<GlobalSaveOperationResult> DefaultGlobalSaveProvider::SaveGlobal(bool) {
    try {
        co_await states.SaveGlobal();
        co_return GlobalSaveOperationResult::Ok();
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[GlobalSave] Failed to save: {}", error.what());
        co_return GlobalSaveOperationResult::Fail(error.what());
    }
}

engine::Task<GlobalSaveOperationResult> DefaultGlobalSaveProvider::LoadGlobal(bool) {
    std::shared_ptr<novel::GlobalStateMap> map;
    try {
        map = co_await states.GlobalSlots().LoadOrDefault(states.Configuration().globalSlotId);
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[GlobalSave] Failed to load: {}", error.what());
        co_return GlobalSaveOperationResult::Fail(error.what());
    }
    // Outside the try, since apply logs and reports its own failures; the text passed along only
    // starts its log line.
    co_return co_await apply(map, "[GlobalSave] Failed to load: ");
}

engine::Task<GlobalSaveOperationResult> DefaultGlobalSaveProvider::LoadGlobalBak() {
    const std::string slotId = BackupSlotId();
    // Checked first, so that a backup never made is told apart from one that cannot be read.
    if (!states.GlobalSlots().SaveSlotExists(slotId))
        co_return GlobalSaveOperationResult::NotFound(UIStrings::未找到备份存档);
    std::shared_ptr<novel::GlobalStateMap> map;
    try {
        map = co_await states.GlobalSlots().Load(slotId);
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[GlobalSaveBak] Failed to load backup: {}", error.what());
        co_return GlobalSaveOperationResult::Fail(UIStrings::读取备份存档失败);
    }
    const auto result = co_await apply(map, "[GlobalSaveBak] Failed to load backup: ");
    // Whatever went wrong, the caller gets the same fixed text as for a failed read; the cause is
    // found only in the log.
    co_return result.Success() ? result : GlobalSaveOperationResult::Fail(UIStrings::读取备份存档失败);
}

// Writes the current global state under the backup's id. Unlike a failed backup load, a failure
// here returns the exception's own text.
engine::Task<GlobalSaveOperationResult> DefaultGlobalSaveProvider::SaveGlobalBak() {
    const std::string slotId = BackupSlotId();
    try {
        co_await states.SaveGlobalAs(slotId);
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[GlobalSaveBak] Failed to create backup: {}", error.what());
        co_return GlobalSaveOperationResult::Fail(error.what());
    }
    engine::Log::Info("[GlobalSaveBak] Backup created: {}", slotId);
    co_return GlobalSaveOperationResult::Ok();
}

// Puts a loaded map in force, all or nothing as far as it can: when applying throws halfway, the
// state copied beforehand is applied again. The result is a failure even when going back worked,
// because the requested map is not in force.
engine::Task<GlobalSaveOperationResult> DefaultGlobalSaveProvider::apply(std::shared_ptr<novel::GlobalStateMap> map,
                                                                         std::string failure) {
    // The state as it stands, records collected now, to go back to.
    auto previous = std::make_shared<novel::GlobalStateMap>(states.Global());
    previous->OnBeforeSerialize();
    // Carries the error out of the handler, because C++ allows no co_await inside a catch block
    // and going back needs one.
    std::string message;
    try {
        co_await states.ApplyGlobal(map);
        co_return GlobalSaveOperationResult::Ok();
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    }
    engine::Log::Error("{}{}", failure, message);
    try {
        co_await states.ApplyGlobal(previous);
    } catch (const std::exception& error) {
        engine::Log::Error("[GlobalSave] Could not put the previous state back: {}", error.what());
    }
    co_return GlobalSaveOperationResult::Fail(message);
}

// This provider has no cloud saves, so the answer is ready at once and the same for every
// argument.
engine::Task<CloudSaveInfoResult> DefaultGlobalSaveProvider::GetCloudSaveInfo(int) {
    return engine::FromResult(CloudSaveInfoResult::NotFound());
}
