#pragma once

#include "novel/script/Command.h"
#include "novel/text/Backlog.h"
#include "novel/ui/CustomPanel.h"

#include "engine/Delegate.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace novel {
class StateManager;
}

namespace engine {
class Button;
class GameObject;
class Label;
class ScrollRect;
class Selectable;
} // namespace engine

namespace Vrellin::UI {

/// One line of the story log.
struct QKBacklogMessage {
    QKBacklogMessage(std::string text, std::string author, std::optional<novel::PlaybackSpot> spot,
                     std::vector<std::string> voice, std::string authorName);

    std::string text;
    std::string author;
    std::string authorName;
    std::optional<novel::PlaybackSpot> spot;
    std::vector<std::string> voice;

    bool Authored() const { return !author.empty(); }
    bool HasRollback() const { return spot.has_value(); }
    friend bool operator==(const QKBacklogMessage& a, const QKBacklogMessage& b) { return a.text == b.text; }
};

/// One option of a choice as the log's own choice list takes it.
struct QKBacklogChoice {
    std::string Summary;
    bool Selected = false;
    friend bool operator==(const QKBacklogChoice&, const QKBacklogChoice&) = default;
};

/// A row of the story log: the speaker's name, the line, a button that replays its voice and one that goes back to
/// the line.
class QKBacklogMessageUI : public engine::Component {
public:
    engine::Handle<engine::Label> messageLabel;
    engine::Handle<engine::Label> authorLabel;
    /// Shown only for a line with a speaker.
    engine::Handle<engine::GameObject> authorPanel;
    engine::Handle<engine::Button> playVoiceButton;
    /// Shown for a line that can be gone back to, while the player may roll back (the "Rollback" input is on,
    /// which the game allows in debug mode only).
    engine::Handle<engine::Button> rollbackButton;

    void OnEnable() override;
    void OnDisable() override;

    void Initialize(const QKBacklogMessage& message);
    void Append(const std::string& text, const std::string& voicePath);
    void SetText(std::string text);
    /// A blank name shows the character's name in the player's language.
    void SetAuthor(std::string authorId, std::string authorName);
    void SetVoice(std::vector<std::string> paths);
    void SetRollbackSpot(std::optional<novel::PlaybackSpot> spot);
    QKBacklogMessage GetState() const;
    /// Plays the row's voice clips one after another, the button resting meanwhile.
    void PlayVoice();
    /// Goes back to the newest rollback step taken at the row's line, then hides the log that holds the row.
    void HandleRollbackButtonClicked();

    std::string Text;
    std::string AuthorId;
    std::string AuthorName;
    std::optional<novel::PlaybackSpot> RollbackSpot;
    std::vector<std::string> VoicePaths;

private:
    engine::Task<> playVoices();
    engine::Task<> rollBack();
};

/// The story log: the lines printed so far, newest at the bottom, with the choices the player was offered. It
/// keeps at most `capacity` rows, reusing the oldest for the newest. Its rows are never destroyed by it.
class QKBacklogPanel : public novel::CustomPanel, public novel::IBacklog {
public:
    engine::Handle<engine::GameObject> messagesContainer;
    engine::Handle<engine::ScrollRect> scrollRect;
    std::string messageTemplate = "Panels/QKBacklogMessageUI";
    int capacity = 300;
    bool addChoices = true;
    std::string selectedChoiceTemplate = "    <b>%SUMMARY%</b>";
    std::string otherChoiceTemplate = "    <color=#ffffff88>%SUMMARY%</color>";
    std::string choiceSeparator = "<br>";
    bool allowReplayVoice = true;
    bool allowRollback = true;
    engine::Handle<engine::Button> closeButton;
    /// Builds a row below the container; by default from `messageTemplate`.
    std::function<engine::GameObject&(engine::GameObject& parent)> makeRow;

    void Awake() override;
    void OnDestroy() override;
    /// Takes the script player's lines, and the inputs "ShowBacklog" and "Cancel".
    engine::Task<> Initialize() override;

    int Capacity() const { return capacity < 1 ? 1 : capacity; }
    QKBacklogMessageUI* LastMessage() const { return messages.empty() ? nullptr : messages.back(); }
    const std::list<QKBacklogMessageUI*>& Messages() const { return messages; }

    void AddMessage(std::string text, std::string actorId, std::string authorName,
                    std::optional<novel::PlaybackSpot> rollbackSpot, std::string voicePath) override;
    void AppendMessage(std::string text, std::string voicePath) override;
    /// The options of a choice as the script player reports them, the pick first: the pick becomes one plain line,
    /// whether or not `addChoices` is on.
    void AddChoice(const std::vector<novel::BacklogChoice>& choices) override;
    /// Every option as one line, the pick and the others each in their template, when `addChoices` is on.
    void AddChoice(const std::vector<QKBacklogChoice>& choices);
    void Clear() override { ClearMessages(); }
    void SpawnMessage(const QKBacklogMessage& message);
    void ClearMessages();
    /// The spot a new line keeps: none unless rollback is allowed. When the newest rollback step was taken at that
    /// very spot, the step is marked to be kept with a save of the game.
    std::optional<novel::PlaybackSpot> ProcessRollbackSpot(std::optional<novel::PlaybackSpot> spot);
    /// At a rollback to `spot`: the rows from that line on go, since the script prints them again.
    void HandleRollback(const novel::PlaybackSpot& spot);
    std::string FormatChoices(const std::vector<QKBacklogChoice>& choices);
    std::string FormatChoice(const QKBacklogChoice& choice) const;
    /// What the keyboard and pad start on when the log opens: the first control found from the newest row up, or
    /// null when no row has one.
    engine::GameObject* FindFocusObject() const override;
    engine::Task<> ScrollToBottom();
    void OnCloseClicked() { Hide(); }

protected:
    engine::Task<> OnChangeVisibility(bool show) override;

private:
    engine::GameObject& container();
    void bindInputs();
    void onShowInput();
    void onCancelInput();

    std::list<QKBacklogMessageUI*> messages;
    std::vector<QKBacklogMessageUI*> messagesPool;
    std::vector<std::string> formatPool;
    novel::StateManager* stateManager = nullptr;
    engine::Subscription rollbacks;
};

} // namespace Vrellin::UI

template <>
struct std::hash<Vrellin::UI::QKBacklogMessage> {
    std::size_t operator()(const Vrellin::UI::QKBacklogMessage& message) const noexcept {
        return std::hash<std::string>{}(message.text);
    }
};

template <>
struct std::hash<Vrellin::UI::QKBacklogChoice> {
    std::size_t operator()(const Vrellin::UI::QKBacklogChoice& choice) const noexcept {
        return (std::hash<std::string>{}(choice.Summary) * 397) ^ std::hash<bool>{}(choice.Selected);
    }
};
