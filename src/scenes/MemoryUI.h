#pragma once

#include "scenes/MemoryScene.h"
#include "ui/QKCustomUI.h"

#include "novel/spawn/SpawnManager.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/RectTransform.h"

#include <array>
#include <string>
#include <vector>

/// The strip of the eight memories. A script spawns it with a memory's name: the strip slides to it, it plays, and
/// its title is revealed; the script's spawn waits until then.
class MemoryUI : public QKCustomUI, public novel::ISpawnParameters, public novel::ISpawnAwaitable {
public:
    /// The memories' titles in the player's language, in the strip's order.
    static inline std::array<std::string, 8> MemoryTitles{"如梦方醒", "时雨", "格格不入", "恨意",
                                                          "无名之火", "威胁", "白·月·光", "欲求"};
    /// The shown title of a memory's title key; a key outside the table shows as written.
    static const std::string& TitleOf(const std::string& key);

    engine::Handle<engine::RectTransform> rootTransform;
    std::vector<engine::Handle<MemoryScene>> memoryScenes;
    /// Slide speed, in layout units per second.
    float speed = 500;

    /// The spawn's parameters: the first names the memory. A bad or missing name is logged and ends the spawn.
    void SetSpawnParameters(const std::vector<std::string>& parameters, bool asap) override;
    /// Completes once the requested memory has played, or the request failed.
    engine::Task<> AwaitSpawn(engine::CancellationToken token = {}) override;
    engine::Task<> PlayMemoryScene(std::string memorySceneName);
    void InitializeMemoryScenes();

private:
    engine::Task<> playRequested(std::string name);

    bool isEnded = false;
    /// Set when a request could not be played, so its spawn does not wait for ever.
    bool requestFailed = false;
};
