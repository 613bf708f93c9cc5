#pragma once

#include "story/state/SlotFiles.h"

#include "novel/state/SlotManagerBase.h"

#include "engine/Log.h"
#include "engine/async/Waits.h"
#include "engine/io/Files.h"

#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <string>

/// Where a state map's slots are kept: one file each, or under keys of the player's preferences.
enum class SlotStore { Files, Preferences };

/// Where and how the state slots are stored.
struct QKStateConfiguration {
    /// Under the player's data folder; may hold "/".
    std::string savesFolder = "Saves";
    std::string settingsSlotId = "Settings";
    std::string globalSlotId = "GlobalSave";
    /// `{}` stands for the slot number.
    std::string saveSlotMask = "GameSave{}";
    std::string quickSaveSlotMask = "GameQuickSave{}";
    bool binarySaveFiles = true;
    /// Indented JSON, for development builds.
    bool prettifyJson = false;
    /// The cloud save and its backup read the global slot's file, so progress stays in files.
    SlotStore settingsStore = SlotStore::Files;
    SlotStore globalStore = SlotStore::Files;
    SlotStore gameStore = SlotStore::Files;
};

/// Stores each state map as one file per slot, one save at a time; an unreadable slot is set aside as its name +
/// ".corrupt".
template <typename Map>
class QKIOSaveSlotManager : public novel::SlotManagerBase<Map> {
public:
    QKIOSaveSlotManager(std::filesystem::path gameDataPath, QKStateConfiguration config)
        : gameDataPath(std::move(gameDataPath)), config(std::move(config)) {}

    virtual bool Binary() const { return false; }
    std::string Extension() const { return Binary() ? "nson" : "json"; }
    const std::filesystem::path& GameDataPath() const { return gameDataPath; }
    virtual std::filesystem::path SaveDataPath() const { return gameDataPath / "SaveData"; }
    std::filesystem::path SlotIdToFilePath(const std::string& slotId) const {
        return SaveDataPath() / (slotId + "." + Extension());
    }

    bool SaveSlotExists(const std::string& slotId) const override {
        return std::filesystem::exists(SlotIdToFilePath(slotId));
    }
    bool AnySaveExists() const override {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(SaveDataPath(), error))
            if (entry.is_regular_file() && entry.path().extension() == "." + Extension())
                return true;
        return false;
    }

    engine::Task<> Save(std::string slotId, std::shared_ptr<Map> map) override {
        while (saveInProgress)
            co_await engine::Yield(engine::Phase::EndOfFrame);
        saveInProgress = true;
        this->Saving = true;
        struct Done {
            QKIOSaveSlotManager& manager;
            ~Done() { manager.saveInProgress = manager.Saving = false; }
        } done{*this};
        this->OnBeforeSave.Raise(slotId);
        co_await SerializeData(slotId, map);
        this->OnSaved.Raise(slotId);
    }

    /// Writes without events and without waiting for other saves. Throws when the file cannot be written; the old
    /// file is then left as it was.
    engine::Task<> SerializeData(std::string slotId, std::shared_ptr<Map> map) {
        map->OnBeforeSerialize();
        auto json = map->ToJson().dump(config.prettifyJson ? 2 : -1);
        engine::WriteFile(SlotIdToFilePath(slotId), EncodeSlot(json, Binary()));
        co_return;
    }

    /// Answers null after logging when the slot is missing, unreadable or damaged.
    engine::Task<std::shared_ptr<Map>> DeserializeData(std::string slotId) {
        auto path = SlotIdToFilePath(slotId);
        try {
            co_return this->ParseSlot(DecodeSlot(ReadSlotFile(path), Binary()), slotId);
        } catch (const novel::Json::exception& error) {
            engine::Log::Error("反序列化槽位 '{}' 失败: {}\n存档文件可能已损坏: {}", slotId, error.what(),
                               path.string());
        } catch (const std::exception& error) {
            engine::Log::Error("读取槽位 '{}' 时发生未知错误: {}\n文件路径: {}", slotId, error.what(), path.string());
        }
        co_return nullptr;
    }

    void SetAsideDamagedSlot(const std::string& slotId) override {
        auto path = SlotIdToFilePath(slotId);
        this->OnBeforeDelete.Raise(slotId);
        std::filesystem::rename(path, path.string() + ".corrupt");
        this->OnDeleted.Raise(slotId);
    }

protected:
    void RemoveSlot(const std::string& slotId) override { std::filesystem::remove(SlotIdToFilePath(slotId)); }
    // rename replaces the destination in one step.
    void MoveSlot(const std::string& sourceSlotId, const std::string& destSlotId) override {
        std::filesystem::rename(SlotIdToFilePath(sourceSlotId), SlotIdToFilePath(destSlotId));
    }
    engine::Task<std::shared_ptr<Map>> ReadSlot(std::string slotId) override { return DeserializeData(slotId); }
    engine::Task<> WriteSlot(std::string slotId, std::shared_ptr<Map> map) override {
        return SerializeData(slotId, map);
    }

    std::filesystem::path gameDataPath;
    QKStateConfiguration config;

private:
    bool saveInProgress = false;
};

/// The settings slot: always a text file.
class QKIOSettingsSlotManager : public QKIOSaveSlotManager<novel::SettingsStateMap> {
public:
    using QKIOSaveSlotManager::QKIOSaveSlotManager;
    std::filesystem::path SaveDataPath() const override { return gameDataPath / config.savesFolder; }
    bool AnySaveExists() const override { return SaveSlotExists(config.settingsSlotId); }
};

class QKIOGlobalStateSlotManager : public QKIOSaveSlotManager<novel::GlobalStateMap> {
public:
    using QKIOSaveSlotManager::QKIOSaveSlotManager;
    bool Binary() const override { return config.binarySaveFiles; }
    std::filesystem::path SaveDataPath() const override { return gameDataPath / config.savesFolder; }
    bool AnySaveExists() const override { return SaveSlotExists(config.globalSlotId); }
};

class QKIOGameStateSlotManager : public QKIOSaveSlotManager<novel::GameStateMap> {
public:
    QKIOGameStateSlotManager(std::filesystem::path gameDataPath, QKStateConfiguration config);
    bool Binary() const override { return config.binarySaveFiles; }
    std::filesystem::path SaveDataPath() const override { return gameDataPath / config.savesFolder; }
    /// A file named like a save slot or a quick-save slot.
    bool AnySaveExists() const override;

private:
    std::string savePattern;
    std::string quickSavePattern;
};
