/*
 * Keeps the story log as a bounded list of rows, oldest first, and recycles the row objects.
 * `Initialize` registers the panel with the script player as its backlog and binds the inputs;
 * messages then pass through `SpawnMessage`, which takes a row from the pool, builds one, or
 * reuses the oldest. A row can replay its voices or ask the state manager to roll back to its
 * line. The resulting rollback event returns to the panel, which moves the undone rows to the
 * pool.
 */
#include "story/ui/QKBacklogPanel.h"

#include "story/services/QKTextManager.h"

#include "novel/audio/AudioManager.h"
#include "novel/input/InputService.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/services/ServiceContainer.h"
#include "novel/state/StateManager.h"

#include "engine/Log.h"
#include "engine/assets/Loader.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/ScrollRect.h"

#include <algorithm>

namespace Vrellin::UI {

VRELLIN_COMPONENT(QKBacklogMessageUI) {
    VRELLIN_FIELD(messageLabel);
    VRELLIN_FIELD(authorLabel);
    VRELLIN_FIELD(authorPanel);
    VRELLIN_FIELD(playVoiceButton);
    VRELLIN_FIELD(rollbackButton);
    VRELLIN_METHOD(PlayVoice);
    VRELLIN_METHOD(HandleRollbackButtonClicked);
}

VRELLIN_COMPONENT(QKBacklogPanel) {
    VRELLIN_FIELD(messagesContainer);
    VRELLIN_FIELD(scrollRect);
    VRELLIN_FIELD(messageTemplate);
    VRELLIN_FIELD(capacity);
    VRELLIN_FIELD(addChoices);
    VRELLIN_FIELD(allowReplayVoice);
    VRELLIN_FIELD(allowRollback);
    VRELLIN_FIELD(closeButton);
    VRELLIN_METHOD(OnCloseClicked);
}

namespace {

template <typename Service>
Service* service() {
    // Null stands for both a missing container and a missing service, so callers need a single
    // check.
    auto services = novel::ServiceContainer::Current();
    return services ? services->TryGet<Service>() : nullptr;
}

bool blank(const std::string& text) {
    // Empty text counts as blank too, since the search finds nothing in it.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

/// The player may roll back while the "Rollback" input is on.
bool rollbackAllowed() {
    auto input = service<novel::IInputService>();
    auto sampler = input ? input->GetSampler("Rollback") : nullptr;
    // A missing input service or sampler counts as not allowed.
    return sampler && sampler->Enabled();
}

} // namespace

QKBacklogMessage::QKBacklogMessage(std::string text, std::string author, std::optional<novel::PlaybackSpot> spot,
                                   std::vector<std::string> voice, std::string authorName)
    : text(std::move(text)),
      author(std::move(author)),
      authorName(std::move(authorName)),
      spot(std::move(spot)),
      voice(std::move(voice)) {}

// Rows are switched off and on again as they pass through the pool. Pairing these additions with
// the removals in `OnDisable` keeps a reused row from handling one click several times.
void QKBacklogMessageUI::OnEnable() {
    if (playVoiceButton)
        playVoiceButton->onClick.Add(*this, &QKBacklogMessageUI::PlayVoice);
    if (rollbackButton)
        rollbackButton->onClick.Add(*this, &QKBacklogMessageUI::HandleRollbackButtonClicked);
}

void QKBacklogMessageUI::OnDisable() {
    if (playVoiceButton)
        playVoiceButton->onClick.Remove(*this, &QKBacklogMessageUI::PlayVoice);
    if (rollbackButton)
        rollbackButton->onClick.Remove(*this, &QKBacklogMessageUI::HandleRollbackButtonClicked);
}

// Each part is overwritten, empty ones included, so a recycled row carries nothing over from its
// former message.
void QKBacklogMessageUI::Initialize(const QKBacklogMessage& message) {
    SetText(message.text);
    SetAuthor(message.author, message.authorName);
    SetVoice(message.voice);
    SetRollbackSpot(message.spot);
}

void QKBacklogMessageUI::Append(const std::string& text, const std::string& voicePath) {
    // The texts are joined as they are, with no separator, so any space or line break must come
    // with `text`.
    SetText(Text + text);
    if (!voicePath.empty()) {
        VoicePaths.push_back(voicePath);
        // `SetVoice` hides the button of a row that starts without voices, so the first appended
        // one has to bring it back.
        if (playVoiceButton)
            playVoiceButton->GetGameObject().SetActive(true);
    }
}

void QKBacklogMessageUI::SetText(std::string text) {
    Text = std::move(text);
    if (messageLabel)
        messageLabel->SetText(Text);
}

void QKBacklogMessageUI::SetAuthor(std::string authorId, std::string authorName) {
    AuthorId = std::move(authorId);
    AuthorName = std::move(authorName);
    // The label prefers the given name, then the record in "CharacterNames", then the bare id: a
    // blank name with id "anna" and no record shows "anna". The resolved name stays local, so
    // `GetState` still returns the name as it was given.
    auto shown = AuthorName;
    if (blank(shown) && !AuthorId.empty()) {
        auto texts = service<QKTextManager>();
        shown = texts ? texts->GetRecordValue("CharacterNames", AuthorId).value_or(AuthorId) : AuthorId;
    }
    if (authorPanel)
        authorPanel->SetActive(!blank(shown));
    if (authorLabel)
        authorLabel->SetText(shown);
}

void QKBacklogMessageUI::SetVoice(std::vector<std::string> paths) {
    VoicePaths = std::move(paths);
    if (playVoiceButton)
        playVoiceButton->GetGameObject().SetActive(!VoicePaths.empty());
}

void QKBacklogMessageUI::SetRollbackSpot(std::optional<novel::PlaybackSpot> spot) {
    RollbackSpot = std::move(spot);
    // The spot is kept even while the button is hidden. The input's state is read at this moment,
    // when the spot is set.
    if (rollbackButton)
        rollbackButton->GetGameObject().SetActive(RollbackSpot && rollbackAllowed());
}

QKBacklogMessage QKBacklogMessageUI::GetState() const {
    return {Text, AuthorId, RollbackSpot, VoicePaths, AuthorName};
}

void QKBacklogMessageUI::PlayVoice() {
    playVoices().Forget();
}

engine::Task<> QKBacklogMessageUI::playVoices() {
    auto audio = service<novel::AudioManager>();
    if (!audio || VoicePaths.empty())
        co_return;
    if (playVoiceButton)
        playVoiceButton->interactable = false;
    // The destructor gives the button back however the coroutine ends, by finishing or by an
    // exception. It holds a handle because the button may be destroyed during the waits.
    struct Rest {
        engine::Handle<engine::Button> button;
        ~Rest() {
            if (button)
                button->interactable = true;
        }
    } rest{playVoiceButton};
    // Iterates over a copy, because `Append` or a reuse of the row can change `VoicePaths` while a
    // clip plays.
    for (auto path : std::vector(VoicePaths)) {
        co_await audio->PlayVoice(path, 1, AuthorId.empty() ? std::nullopt : std::optional(AuthorId), {});
        co_await engine::NextFrame();
        // Waiting until no voice plays keeps the next clip from starting over this one.
        co_await engine::WaitUntil([audio] { return audio->PlayingVoice().empty(); });
    }
}

void QKBacklogMessageUI::HandleRollbackButtonClicked() {
    rollBack().Forget();
}

engine::Task<> QKBacklogMessageUI::rollBack() {
    auto state = service<novel::StateManager>();
    if (!state || !RollbackSpot)
        co_return;
    // Panel and spot are taken before the wait: the rollback can send this very row to the pool
    // through `HandleRollback`, and its own fields may then serve another message.
    auto log = engine::Handle<QKBacklogPanel>(GetComponentInParent<QKBacklogPanel>(true));
    auto spot = *RollbackSpot;
    if (!co_await state->Rollback([spot](const novel::RollbackSnapshot& step) { return step.spot == spot; }))
        engine::Log::Warning("{}:{}: no rollback step is left at this line", spot.scriptName, spot.lineIndex + 1);
    if (log)
        log->Hide();
}

void QKBacklogPanel::Awake() {
    // Reports each missing setting by name and carries on, so one start-up can log all three.
    for (auto [missing, what] :
         {std::pair{!messagesContainer, "messagesContainer"}, std::pair{!scrollRect, "scrollRect"},
          std::pair{messageTemplate.empty(), "messageTemplate"}})
        if (missing)
            engine::Log::Error("QKBacklogPanel on '{}' has no {}", GetGameObject().Name(), what);
    if (closeButton)
        closeButton->onClick.Add(*this, &QKBacklogPanel::OnCloseClicked);
    stateManager = service<novel::StateManager>();
    if (stateManager)
        rollbacks =
            stateManager->onRollback.Listen([this](const novel::PlaybackSpot& spot) { HandleRollback(spot); }, this);
}

void QKBacklogPanel::OnDestroy() {
    // Another panel may have registered itself since; its registration must stay.
    if (auto player = service<novel::ScriptPlayer>(); player && player->Backlog() == this)
        player->SetBacklog(nullptr);
}

engine::Task<> QKBacklogPanel::Initialize() {
    if (auto player = service<novel::ScriptPlayer>())
        player->SetBacklog(this);
    bindInputs();
    co_return;
}

void QKBacklogPanel::bindInputs() {
    auto input = service<novel::IInputService>();
    if (!input)
        return;
    // Set-up runs again with every folder load; each input keeps one listener of this panel.
    if (auto show = input->GetSampler("ShowBacklog")) {
        show->onStart.Remove(*this, &QKBacklogPanel::onShowInput);
        show->onStart.Add(*this, &QKBacklogPanel::onShowInput);
    }
    // "Cancel" serves other panels too: the backlog only closes itself with it.
    if (auto cancel = input->GetSampler("Cancel")) {
        cancel->onEnd.Remove(*this, &QKBacklogPanel::onCancelInput);
        cancel->onEnd.Add(*this, &QKBacklogPanel::onCancelInput);
    }
}

void QKBacklogPanel::onShowInput() {
    Show();
}

void QKBacklogPanel::onCancelInput() {
    if (Visible())
        Hide();
}

engine::GameObject& QKBacklogPanel::container() {
    return messagesContainer ? *messagesContainer : GetGameObject();
}

void QKBacklogPanel::AddMessage(std::string text, std::string actorId, std::string authorName,
                                std::optional<novel::PlaybackSpot> rollbackSpot, std::string voicePath) {
    std::vector<std::string> voice;
    // With replay off the path is dropped here, which leaves the row without voices and hides its
    // play button.
    if (allowReplayVoice && !voicePath.empty())
        voice.push_back(std::move(voicePath));
    auto spot = ProcessRollbackSpot(std::move(rollbackSpot));
    SpawnMessage({std::move(text), std::move(actorId), std::move(spot), std::move(voice), std::move(authorName)});
}

std::optional<novel::PlaybackSpot> QKBacklogPanel::ProcessRollbackSpot(std::optional<novel::PlaybackSpot> spot) {
    if (!allowRollback || !spot)
        return std::nullopt;
    // Only the newest snapshot is compared, and it is marked for serialization when it belongs to
    // this line. The row keeps its spot either way.
    if (auto* newest = stateManager ? stateManager->PeekRollbackSnapshot() : nullptr; newest && newest->spot == *spot)
        newest->serialize = true;
    return spot;
}

void QKBacklogPanel::HandleRollback(const novel::PlaybackSpot& spot) {
    // A line played more than once goes back to its newest row.
    auto newest = std::find_if(messages.rbegin(), messages.rend(),
                               [&](const QKBacklogMessageUI* row) { return row->RollbackSpot == spot; });
    if (newest == messages.rend())
        return;
    // A reverse iterator's `base()` lies one past the element it refers to, hence the step back.
    // With rows A B C B D and a rollback to B, the match is the second B; it and D are retired,
    // and A B C remain.
    auto from = std::prev(newest.base());
    for (auto row = from; row != messages.end(); ++row) {
        (*row)->GetGameObject().SetActive(false);
        // Rows enter the pool before the erase, which drops just the list's pointers; the objects
        // live on for `SpawnMessage`.
        messagesPool.push_back(*row);
    }
    messages.erase(from, messages.end());
}

void QKBacklogPanel::AppendMessage(std::string text, std::string voicePath) {
    // With no row in the log the text is dropped. An empty path tells `Append` that there is no
    // voice to add.
    if (auto last = LastMessage())
        last->Append(text, allowReplayVoice ? voicePath : std::string());
}

std::string QKBacklogPanel::FormatChoice(const QKBacklogChoice& choice) const {
    auto formatted = choice.Selected ? selectedChoiceTemplate : otherChoiceTemplate;
    static constexpr std::string_view placeholder = "%SUMMARY%";
    // The search resumes behind the inserted summary, so a summary that itself contains the
    // placeholder is not expanded again. In "> %SUMMARY%" the match is at 2; after inserting
    // "Stay" the next search starts at 6.
    for (auto at = formatted.find(placeholder); at != std::string::npos;
         at = formatted.find(placeholder, at + choice.Summary.size()))
        formatted.replace(at, placeholder.size(), choice.Summary);
    return formatted;
}

std::string QKBacklogPanel::FormatChoices(const std::vector<QKBacklogChoice>& choices) {
    formatPool.clear();
    for (const auto& choice : choices)
        formatPool.push_back(FormatChoice(choice));
    std::string text;
    for (const auto& formatted : formatPool) {
        // Comparing addresses rather than texts singles out the first entry even when two choices
        // read alike, so three choices get two separators.
        if (&formatted != &formatPool.front())
            text += choiceSeparator;
        text += formatted;
    }
    return text;
}

void QKBacklogPanel::AddChoice(const std::vector<QKBacklogChoice>& choices) {
    if (!addChoices)
        return;
    // No author, spot or voice is given, so the row shows its text with the author panel and both
    // buttons hidden.
    SpawnMessage({FormatChoices(choices), "", std::nullopt, {}, ""});
}

void QKBacklogPanel::AddChoice(const std::vector<novel::BacklogChoice>& choices) {
    if (choices.empty())
        return;
    // Only the first entry is logged, its summary unformatted.
    SpawnMessage({choices.front().summary, "", std::nullopt, {}, ""});
}

engine::GameObject* QKBacklogPanel::FindFocusObject() const {
    // Searches from the newest row, so focus lands nearest the end of the log. Null means no row
    // offers a control.
    for (auto row = messages.rbegin(); row != messages.rend(); ++row)
        if (auto* control = (*row)->GetGameObject().GetComponentInChildren<engine::Selectable>())
            return &control->GetGameObject();
    return nullptr;
}

void QKBacklogPanel::SpawnMessage(const QKBacklogMessage& message) {
    QKBacklogMessageUI* row = nullptr;
    // Below capacity a pooled row is preferred to building a new one. At capacity the oldest row
    // is taken over: with room for three and A B C shown, D reuses A's object and the log reads B
    // C D.
    if (static_cast<int>(messages.size()) < Capacity()) {
        if (!messagesPool.empty()) {
            row = messagesPool.back();
            messagesPool.pop_back();
        } else {
            auto& object = makeRow ? makeRow(container()) : engine::Loader::Instantiate(messageTemplate, &container());
            row = object.GetComponent<QKBacklogMessageUI>();
            // A template without the row component gets one here, so the code below can rely on
            // `row`.
            if (!row)
                row = &object.AddComponent<QKBacklogMessageUI>();
        }
    } else {
        row = messages.front();
        messages.pop_front();
    }
    row->GetGameObject().SetActive(true);
    // A reused object still has its old place among its siblings; moving it last matches its place
    // at the end of `messages`.
    row->GetGameObject().SetAsLastSibling();
    messages.push_back(row);
    row->Initialize(message);
}

void QKBacklogPanel::ClearMessages() {
    for (auto row : messages) {
        row->GetGameObject().SetActive(false);
        // The objects are kept for reuse, so clearing the log destroys nothing.
        messagesPool.push_back(row);
    }
    messages.clear();
}

engine::Task<> QKBacklogPanel::OnChangeVisibility(bool show) {
    // The base transition finishes first, so on a hide the rows stay active until it is over.
    co_await novel::CustomPanel::OnChangeVisibility(show);
    if (messagesContainer)
        messagesContainer->SetActive(show);
    if (!show)
        co_return;
    SelectFocusObject();
    co_await ScrollToBottom();
}

engine::Task<> QKBacklogPanel::ScrollToBottom() {
    // Rows may have been added or resized this frame. The layout is brought up to date before
    // scrolling, as position 0, the bottom, depends on the content's height.
    co_await engine::Yield(engine::Phase::EndOfFrame);
    if (messagesContainer)
        if (auto layout = messagesContainer->GetComponent<engine::LayoutGroup>())
            layout->LayOutNow();
    if (scrollRect)
        scrollRect->SetVerticalNormalizedPosition(0);
}

} // namespace Vrellin::UI
