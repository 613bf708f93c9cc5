#pragma once

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class InputField;
class Label;
class SkeletonGraphic;
class Toggle;
struct SkeletonData;
} // namespace engine

namespace story {

/// A dialogue line of a script as the annotation tool reads it: "id.appearance：text", the appearance optional.
struct AvatarLine {
    std::string id;
    std::optional<std::string> appearance;
    std::string text;
};

/// The line, trimmed, when it is a dialogue line; absent for commands, labels and anything else.
std::optional<AvatarLine> ParseAvatarLine(std::string_view line);
/// The line written back for the writer's `choice`: empty keeps the line as it was read; the narrator "旁白" gets no
/// appearance; any other speaker gets the choice, its eyes closed when asked, and the text as edited.
std::string AnnotateAvatarLine(std::string_view raw, const AvatarLine& line, std::string_view editedText,
                               std::string_view choice, bool closeEyes);
/// An appearance of a portrait's skin with the status and hand attachments the toggles offer, in the character
/// grammar: "微笑,s.状态.汗,s.手.握拳".
std::string JoinAvatarAppearance(std::string_view skin, std::optional<std::string_view> status,
                                 std::optional<std::string_view> hand);
/// The attachment names of `slot` over every skin, each once, in the order first met.
std::vector<std::string> SlotAttachmentNames(const engine::SkeletonData& skeleton, std::string_view slot);

/// One portrait button of the annotation tool: a character's skeleton in one skin, clicked to choose that skin.
class AvatarEditBehavior : public engine::Component {
public:
    engine::Handle<engine::SkeletonGraphic> skAnim;
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::Label> text;
    std::string id;
    std::string appearance;
    std::function<void(std::string)> onClicked;

    void Awake() override;
    /// Finds the skeleton, button and label among its children when they are not set; a template out of sight has
    /// not woken to do it.
    void FindParts();
    /// Shows the skin of that name and names it on the label.
    void SetAppearance(std::string value);
};

/// The writers' tool screen: a pasted stretch of script is walked one dialogue line at a time; for each line every
/// skin of the speaker's portrait is offered, with toggles for the status overlay, the hand and closed eyes, and the
/// line is written back with the appearance clicked. The annotated text goes to the clipboard on request.
class AvatarMaker : public engine::Component {
public:
    /// One template per avatar id, named after the id.
    std::vector<engine::Handle<AvatarEditBehavior>> avatarTemplates;
    engine::Handle<engine::GameObject> avatarContainer;
    engine::Handle<engine::InputField> inputSenario;
    engine::Handle<engine::InputField> current;
    engine::Handle<engine::Button> exportBtn;
    engine::Handle<engine::Button> nextBtn;
    std::vector<engine::Handle<engine::Toggle>> statusToggles;
    std::vector<engine::Handle<engine::Toggle>> handToggles;
    engine::Handle<engine::Toggle> closeEyesToggle;
    engine::Handle<engine::Label> infoText;

    AvatarMaker() = default;
    /// A copy has the fields and walks on its own.
    AvatarMaker(const AvatarMaker& other);

    void Awake() override;

    /// Walks the text of `inputSenario` afresh, waiting for the writer at each dialogue line.
    void StartParse();
    /// The annotated text so far.
    const std::string& Output() const { return outputString; }
    /// Whether the walk waits for the writer's choice on a line.
    bool Waiting() const { return waiting; }
    const std::string& CurrentAvatarId() const { return currentAvatarId; }
    /// The portraits made for an id; empty for none.
    std::vector<AvatarEditBehavior*> Portraits(const std::string& id) const;
    const std::vector<std::string>& StatusAttachments() const { return currentStatusAttachments; }
    const std::vector<std::string>& HandAttachments() const { return currentHandAttachments; }

    void CreateOrShowAvatarPage(const std::string& id);
    void SetupStatusToggles(const std::string& id);
    void SetupHandToggles(const std::string& id);
    void OnAvatarClicked(std::string appearance);
    void OnStatusToggleChanged(int toggleIndex, bool isOn);
    void OnHandToggleChanged(int toggleIndex, bool isOn);
    void OnCloseEyesToggleChanged(bool isOn);
    void OnExportBtnClicked();
    /// Keeps the current line as it was read and goes on.
    void OnNextBtnClicked() { setAppearance = std::string(); }

private:
    struct Group {
        std::vector<engine::Handle<engine::Toggle>>& toggles;
        std::vector<engine::Handle<engine::Label>>& labels;
        std::vector<std::string>& attachments;
        std::string_view slot;
        const char* kind;
    };
    Group status();
    Group hand();
    void setupToggles(Group group, const std::string& id);
    void onToggleChanged(Group group, int index, bool isOn);
    AvatarEditBehavior* templateOf(const std::string& id) const;
    engine::Task<> parse(std::string text, engine::CancellationToken token);

    std::map<std::string, std::vector<engine::Handle<AvatarEditBehavior>>> cacheAvatars;
    std::vector<engine::Handle<engine::Label>> statusToggleTexts, handToggleTexts;
    std::vector<std::string> currentStatusAttachments, currentHandAttachments;
    std::optional<std::string> setAppearance;
    std::string currentAvatarId;
    std::string outputString;
    std::optional<engine::CancellationTokenSource> parsing;
    bool waiting = false;
};

/// Plays the closed-eyes animation of a portrait on its eye track, held.
void SetCloseEyesState(AvatarEditBehavior& avatar, bool isCloseEyes);
/// Holds a portrait's eyes open on the first pose of its blink.
void SetOpenEyesState(AvatarEditBehavior& avatar);

} // namespace story
