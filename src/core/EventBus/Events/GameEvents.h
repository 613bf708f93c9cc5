#pragma once

#include "core/EventBus/Events/PlayerInfoSource.h"
#include "core/EventBus/IEvent.h"

#include <string>

/// The profile editor confirmed; the new profile is already in the progress record.
struct ConfirmUpdatePlayerInfoEvent : IEvent {
    bool isPlayerInfoDirty = false;

    explicit ConfirmUpdatePlayerInfoEvent(bool isPlayerInfoDirty) : isPlayerInfoDirty(isPlayerInfoDirty) {}
    std::string PlayerUid() const { return IPlayerInfoSource::Current().PlayerUid(); }
    std::string PlayerName() const { return IPlayerInfoSource::Current().PlayerName(); }
    std::string PlayerComment() const { return IPlayerInfoSource::Current().PlayerComment(); }
    std::string PlayerMark() const { return IPlayerInfoSource::Current().PlayerMark(); }
    std::string PlayerPortrait() const { return IPlayerInfoSource::Current().PlayerPortrait(); }
};

/// The player liked a listed puzzle; the like is already saved.
struct PlayerLikeUgcStory : IEvent {
    std::string storyUid;

    explicit PlayerLikeUgcStory(std::string storyUid) : storyUid(std::move(storyUid)) {}
    std::string PlayerUid() const { return IPlayerInfoSource::Current().PlayerUid(); }
};

/// A puzzle was solved for the first time.
struct ClearZuroEvent : IEvent {
    bool isUgc = false;
    std::string storyUid;

    ClearZuroEvent(std::string storyUid, bool isUgc) : isUgc(isUgc), storyUid(std::move(storyUid)) {}
    std::string PlayerUid() const { return IPlayerInfoSource::Current().PlayerUid(); }
};

/// The scene `oldSceneName` is about to make way for `newSceneName`.
struct SceneChangingEvent : IEvent {
    std::string oldSceneName;
    std::string newSceneName;

    SceneChangingEvent(std::string oldSceneName, std::string newSceneName)
        : oldSceneName(std::move(oldSceneName)), newSceneName(std::move(newSceneName)) {}
};

/// The scene `sceneName` is ready, before it fades in.
struct SceneChangedEvent : IEvent {
    std::string sceneName;

    explicit SceneChangedEvent(std::string sceneName) : sceneName(std::move(sceneName)) {}
};

/// The list item of the puzzle `storyUid` should be built again.
struct RefreshUgcZuroSlotEvent : IEvent {
    std::string storyUid;

    explicit RefreshUgcZuroSlotEvent(std::string storyUid) : storyUid(std::move(storyUid)) {}
};

struct ClosingStorySelectionUIEvent : IEvent {};
struct ClosingChapterSelectionUIEvent : IEvent {};
struct StartPlayingStoryScriptEvent : IEvent {};
struct FinishPlayingStoryScriptEvent : IEvent {};

/// A puzzle is being prepared.
struct StartZuroEvent : IEvent {
    std::string zuroId;
    bool isUgc = false;

    StartZuroEvent(std::string zuroId, bool isUgc) : zuroId(std::move(zuroId)), isUgc(isUgc) {}
};
