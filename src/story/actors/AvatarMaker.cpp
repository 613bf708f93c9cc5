/*
 * Walks a dialogue script line by line and lets the user pick a portrait for each spoken line,
 * collecting the annotated script in outputString. Ending an edit of the script field starts
 * parse, a coroutine that shows a page of portraits for each recognised line and waits until
 * setAppearance has a value. Clicking a portrait supplies it from the skin and the toggles that
 * are on. Status and hand toggles share their code through Group, where one index stands for the
 * same choice in toggles, labels and attachment names. Pages are cloned from a template once per
 * id and kept in cacheAvatars.
 */
#include "story/actors/AvatarMaker.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/input/TextInput.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/text/Unicode.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Toggle.h"

#include <algorithm>
#include <regex>

namespace story {

VRELLIN_COMPONENT(AvatarEditBehavior) {
    VRELLIN_FIELD(skAnim);
    VRELLIN_FIELD(btn);
    VRELLIN_FIELD(text);
}

VRELLIN_COMPONENT(AvatarMaker) {
    VRELLIN_FIELD(avatarTemplates);
    VRELLIN_FIELD(avatarContainer);
    VRELLIN_FIELD(inputSenario);
    VRELLIN_FIELD(current);
    VRELLIN_FIELD(exportBtn);
    VRELLIN_FIELD(nextBtn);
    VRELLIN_FIELD(statusToggles);
    VRELLIN_FIELD(handToggles);
    VRELLIN_FIELD(closeEyesToggle);
    VRELLIN_FIELD(infoText);
}

namespace {

// The slot names must match those in the skeleton data and the words JoinAvatarAppearance writes
// into a line. StatusSlot also serves to tell the two toggle groups apart.
constexpr std::string_view StatusSlot = "状态";
constexpr std::string_view HandSlot = "手";
constexpr std::string_view AvatarMark = "头像";

std::string withoutAvatarMark(std::string id) {
    // Each search starts again from the front, so a mark that forms when an erased one closes up
    // is removed too.
    for (auto at = id.find(AvatarMark); at != std::string::npos; at = id.find(AvatarMark))
        id.erase(at, AvatarMark.size());
    return id;
}

/// Plays the first of `names` the portrait's skeleton has on the eye track, once; null when it has none of them.
engine::TrackEntry* playEyes(AvatarEditBehavior& avatar, std::initializer_list<std::string_view> names) {
    if (!avatar.skAnim)
        return nullptr;
    auto& skeleton = *avatar.skAnim;
    // The order of `names` is the order of preference. Track 1 is used so that an animation on
    // track 0 is left running.
    for (auto name : names)
        if (skeleton.GetSkeleton().Data().FindAnimation(name))
            return skeleton.State().SetAnimation(1, name, false).get();
    return nullptr;
}

} // namespace

std::optional<AvatarLine> ParseAvatarLine(std::string_view line) {
    // The full-width colon is several bytes in UTF-8, so it stands as an alternative of its own;
    // in a bracket class each byte would match alone. The lazy groups split at the first dot and
    // the first colon: "A.b.c: hi: you" gives id "A", appearance "b.c" and text "hi: you". A line
    // with nothing after its colon does not match.
    static const std::regex pattern(R"(^(\S+?)(?:\.(\S+?))?\s*(?::|：)\s*(.+)$)");
    auto trimmed = engine::TrimUnicode(line);
    std::smatch match;
    if (!std::regex_match(trimmed, match, pattern))
        return std::nullopt;
    AvatarLine parsed{match[1].str(), std::nullopt, match[3].str()};
    if (match[2].matched)
        parsed.appearance = match[2].str();
    return parsed;
}

std::string AnnotateAvatarLine(std::string_view raw, const AvatarLine& line, std::string_view editedText,
                               std::string_view choice, bool closeEyes) {
    // Without a choice the original line goes out untouched, so a changed `editedText` is not used
    // either.
    if (choice.empty())
        return std::string(raw);
    // Lines of this speaker are written without an appearance, whatever portrait was clicked and
    // however the eye toggle stands.
    if (line.id == "旁白")
        return "旁白： " + std::string(editedText);
    std::string appearance(choice);
    // The mark is added once at most: "笑" becomes "笑,闭眼", while a skin whose name already contains
    // 闭眼 stays as it is.
    if (closeEyes && appearance.find("闭眼") == std::string::npos)
        appearance += ",闭眼";
    return line.id + "." + appearance + "： " + std::string(editedText);
}

// Builds the appearance part of a line. Skin "a" with status "b" and hand "c" gives
// "a,s.状态.b,s.手.c"; an absent status or hand leaves its part out entirely.
std::string JoinAvatarAppearance(std::string_view skin, std::optional<std::string_view> status,
                                 std::optional<std::string_view> hand) {
    // The status always goes in as a slot part of its own, closed eyes or not: the grammar reads nothing else.
    std::string appearance(skin);
    if (status)
        appearance += ",s.状态." + std::string(*status);
    if (hand)
        appearance += ",s.手." + std::string(*hand);
    return appearance;
}

// Gathers the names over all skins, since a slot's attachments may be spread among them. Each name
// is kept once, in the order first met, and that order decides which toggle offers it. An unknown
// slot gives an empty list.
std::vector<std::string> SlotAttachmentNames(const engine::SkeletonData& skeleton, std::string_view slot) {
    std::vector<std::string> names;
    int index = skeleton.FindSlot(slot);
    if (index < 0)
        return names;
    for (const auto& skin : skeleton.skins)
        for (const auto& [key, region] : skin.attachments)
            if (key.first == index && std::ranges::find(names, key.second) == names.end())
                names.push_back(key.second);
    return names;
}

// Fills only the handles that are still unset, so parts assigned beforehand win and repeated calls
// do no harm.
void AvatarEditBehavior::FindParts() {
    if (!skAnim)
        if (auto* found = GetComponentInChildren<engine::SkeletonGraphic>(true))
            skAnim = *found;
    if (!btn)
        if (auto* found = GetComponent<engine::Button>())
            btn = *found;
    if (!text)
        if (auto* found = GetComponentInChildren<engine::Label>(true))
            text = *found;
}

void AvatarEditBehavior::Awake() {
    FindParts();
    if (btn)
        btn->onClick
            .Listen(
                [this] {
                    // Both the callback and the appearance are read at the time of the click, so
                    // they can be set after Awake, as CreateOrShowAvatarPage does.
                    if (onClicked)
                        onClicked(appearance);
                },
                this)
            .Keep();
}

void AvatarEditBehavior::SetAppearance(std::string value) {
    appearance = std::move(value);
    // A missing skin is only logged: the name is kept and still shown on the label, and a click
    // would report it.
    if (skAnim && !skAnim->GetSkeleton().SetSkin(appearance))
        engine::Log::Error("avatar {} has no skin '{}'", GetGameObject().Name(), appearance);
    if (text)
        text->SetText(appearance);
}

// Closing plays the animation once through and leaves its end pose to the track; opening is passed
// on to SetOpenEyesState.
void SetCloseEyesState(AvatarEditBehavior& avatar, bool isCloseEyes) {
    if (!isCloseEyes) {
        SetOpenEyesState(avatar);
        return;
    }
    if (!playEyes(avatar, {"闭眼", "close_eyes", "blink", "eye_close", "闭眼动画"}))
        engine::Log::Error("avatar {} 没有找到任何闭眼动画", avatar.GetGameObject().Name());
}

void SetOpenEyesState(AvatarEditBehavior& avatar) {
    auto* entry = playEyes(avatar, {"眨眼", "blink", "eye_blink", "眨眼动画", "正常", "睁眼"});
    if (!entry) {
        engine::Log::Error("avatar {} 没有找到任何眨眼动画", avatar.GetGameObject().Name());
        return;
    }
    // Freezing the animation at its first frame holds the eyes in that pose. This is why "blink"
    // can serve both states: played through for closed eyes, stopped at the start for open ones.
    entry->trackTime = 0;
    entry->timeScale = 0;
}

AvatarMaker::Group AvatarMaker::status() {
    return {statusToggles, statusToggleTexts, currentStatusAttachments, StatusSlot, "Status"};
}

AvatarMaker::Group AvatarMaker::hand() {
    return {handToggles, handToggleTexts, currentHandAttachments, HandSlot, "Hand"};
}

// Copies just the fields registered for reflection above; a new field belongs in both lists.
// Output, page cache, labels and the running parse stay behind, so a copy starts with its own, and
// its Awake attaches listeners bound to itself.
AvatarMaker::AvatarMaker(const AvatarMaker& other)
    : Component(other),
      avatarTemplates(other.avatarTemplates),
      avatarContainer(other.avatarContainer),
      inputSenario(other.inputSenario),
      current(other.current),
      exportBtn(other.exportBtn),
      nextBtn(other.nextBtn),
      statusToggles(other.statusToggles),
      handToggles(other.handToggles),
      closeEyesToggle(other.closeEyesToggle),
      infoText(other.infoText) {}

void AvatarMaker::Awake() {
    if (exportBtn)
        exportBtn->onClick.Listen([this] { OnExportBtnClicked(); }, this).Keep();
    if (nextBtn)
        nextBtn->onClick.Listen([this] { OnNextBtnClicked(); }, this).Keep();
    if (inputSenario)
        inputSenario->onEndEdit
            .Listen(
                [this](const std::string& text) {
                    if (!text.empty())
                        StartParse();
                },
                this)
            .Keep();
    for (auto group : {status(), hand()}) {
        group.labels.clear();
        for (int i = 0; i < static_cast<int>(group.toggles.size()); ++i) {
            auto& toggle = group.toggles[static_cast<std::size_t>(i)];
            auto* label = toggle ? toggle->GetComponentInChildren<engine::Label>(true) : nullptr;
            // An empty handle is stored when the label is missing, so that labels keep the same
            // indexes as the toggles.
            group.labels.push_back(label ? engine::Handle<engine::Label>(*label) : engine::Handle<engine::Label>());
            if (!label)
                engine::Log::Error("{} Toggle {} 没有找到Text组件，请检查UI结构", group.kind, i);
            if (!toggle)
                continue;
            bool isStatus = group.slot == StatusSlot;
            // The listener keeps the index and a flag by value, because `group` is gone when the
            // loop ends; the handlers build the group anew.
            toggle->onValueChanged
                .Listen(
                    [this, i, isStatus](bool isOn) {
                        if (isStatus)
                            OnStatusToggleChanged(i, isOn);
                        else
                            OnHandToggleChanged(i, isOn);
                    },
                    this)
                .Keep();
        }
    }
    if (closeEyesToggle)
        closeEyesToggle->onValueChanged.Listen([this](bool isOn) { OnCloseEyesToggleChanged(isOn); }, this).Keep();
}

void AvatarMaker::StartParse() {
    // An earlier run is cancelled before its token source is replaced, otherwise two runs would
    // wait for the same click and write to the same output.
    if (parsing)
        parsing->Cancel();
    parsing.emplace();
    parse(inputSenario ? inputSenario->Text() : std::string(), parsing->Token()).Forget();
}

// The text is taken by value because the coroutine outlives the call that started it. Lines are
// split at '\n', and each one ends with '\n' in the output, the last included.
engine::Task<> AvatarMaker::parse(std::string text, engine::CancellationToken token) {
    outputString.clear();
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    for (const auto& raw : lines) {
        auto line = ParseAvatarLine(raw);
        // Lines that are not dialogue go out unchanged and need no click.
        if (!line) {
            outputString += raw + "\n";
            continue;
        }
        // The answer is cleared before the wait; one left from the previous line would end it at
        // once. The mark is removed only for finding the page, so the id written out still has it.
        setAppearance.reset();
        CreateOrShowAvatarPage(withoutAvatarMark(line->id));
        if (current)
            current->SetTextWithoutNotify(line->text);
        if (infoText)
            infoText->SetText(line->id + "." + line->appearance.value_or("") + "：");
        // The portraits keep the eyes they have; only the toggle starts open again.
        if (closeEyesToggle)
            closeEyesToggle->SetIsOnWithoutNotify(false);
        waiting = true;
        // The destructor clears `waiting` at the end of each pass, and also when the coroutine is
        // left early.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{waiting};
        // Having a value is what counts, even an empty one, which makes AnnotateAvatarLine keep
        // the raw line. Text and eye toggle are read after the wait, so changes made while the
        // page is open are included.
        co_await engine::WaitUntil([this] { return setAppearance.has_value(); }, token);
        bool closed = closeEyesToggle && closeEyesToggle->IsOn();
        outputString +=
            AnnotateAvatarLine(raw, *line, current ? current->Text() : line->text, *setAppearance, closed) + "\n";
    }
    engine::Log::Info("已经到达文本末尾");
}

AvatarEditBehavior* AvatarMaker::templateOf(const std::string& id) const {
    for (const auto& avatar : avatarTemplates)
        if (avatar && avatar->GetGameObject().Name() == id) {
            // The template's parts are looked up here, so callers can use its skeleton without
            // depending on its Awake.
            avatar->FindParts();
            return avatar.Get();
        }
    return nullptr;
}

std::vector<AvatarEditBehavior*> AvatarMaker::Portraits(const std::string& id) const {
    std::vector<AvatarEditBehavior*> portraits;
    if (auto found = cacheAvatars.find(id); found != cacheAvatars.end())
        for (const auto& avatar : found->second)
            if (avatar)
                portraits.push_back(avatar.Get());
    return portraits;
}

// Hides every page, fits the toggles to the new id and then shows the cached portraits or clones
// them. The toggles are set up first in both cases, as a page may offer other attachments than the
// one before.
void AvatarMaker::CreateOrShowAvatarPage(const std::string& id) {
    currentAvatarId = id;
    if (avatarContainer)
        for (auto* child : avatarContainer->Children())
            child->SetActive(false);
    SetupStatusToggles(id);
    SetupHandToggles(id);
    if (cacheAvatars.contains(id)) {
        for (auto* avatar : Portraits(id)) {
            avatar->GetGameObject().SetActive(true);
            // The status toggles have just been switched off, so the status drawn on a previous
            // visit is taken off the portraits too.
            if (avatar->skAnim)
                avatar->skAnim->GetSkeleton().SetAttachment(StatusSlot, "");
        }
        return;
    }
    auto* made = templateOf(id);
    // Returning before the cache entry is made lets a later call for this id try again.
    if (!made || !made->skAnim || !avatarContainer)
        return;
    auto& portraits = cacheAvatars[id];
    for (const auto& skin : made->skAnim->GetSkeleton().Data().skins) {
        // The "default" skin holds what the other skins share and is no portrait of its own.
        if (skin.name == "default")
            continue;
        auto& object = made->GetGameObject().Clone(avatarContainer.Get());
        object.SetActive(true);
        auto* avatar = object.GetComponent<AvatarEditBehavior>();
        avatar->SetAppearance(skin.name);
        avatar->id = id;
        object.SetName(id + "." + skin.name);
        avatar->onClicked = [this](std::string appearance) { OnAvatarClicked(std::move(appearance)); };
        portraits.push_back(*avatar);
        if (avatar->skAnim)
            avatar->skAnim->GetSkeleton().SetAttachment(StatusSlot, "");
    }
}

void AvatarMaker::SetupStatusToggles(const std::string& id) {
    setupToggles(status(), id);
}

void AvatarMaker::SetupHandToggles(const std::string& id) {
    setupToggles(hand(), id);
}

void AvatarMaker::setupToggles(Group group, const std::string& id) {
    auto* made = templateOf(id);
    if (!made || !made->skAnim) {
        engine::Log::Error("{}: 没有找到这个头像的模板", id);
        return;
    }
    const auto& data = made->skAnim->GetSkeleton().Data();
    bool isStatus = group.slot == StatusSlot;
    if (data.FindSlot(group.slot) < 0) {
        // A missing status slot is logged as an error and then handled below, where the empty name
        // list hides all status toggles. A missing hand slot is accepted quietly.
        if (isStatus) {
            engine::Log::Error("{} 没有找到名为'状态'的slot", id);
        } else {
            for (auto& toggle : group.toggles)
                if (toggle) {
                    toggle->SetIsOnWithoutNotify(false);
                    toggle->GetGameObject().SetActive(false);
                }
            group.attachments.clear();
            return;
        }
    }
    group.attachments = SlotAttachmentNames(data, group.slot);
    for (std::size_t i = 0; i < group.toggles.size(); ++i) {
        auto& toggle = group.toggles[i];
        if (!toggle)
            continue;
        bool offered = i < group.attachments.size();
        toggle->GetGameObject().SetActive(offered);
        if (offered) {
            if (i < group.labels.size() && group.labels[i])
                group.labels[i]->SetText(group.attachments[i]);
            else
                engine::Log::Error("{} Toggle {} 的Text组件为null，无法设置文本", group.kind, i);
        }
        // Status choices are reset for each page, while a hand toggle that is still offered stays
        // on and so carries over to the next line.
        if (isStatus || !offered)
            toggle->SetIsOnWithoutNotify(false);
    }
}

void AvatarMaker::OnAvatarClicked(std::string appearance) {
    auto firstOn = [](const std::vector<engine::Handle<engine::Toggle>>& toggles,
                      const std::vector<std::string>& names) -> std::optional<std::string_view> {
        for (std::size_t i = 0; i < toggles.size(); ++i)
            if (toggles[i] && toggles[i]->IsOn())
                return i < names.size() ? std::optional<std::string_view>(names[i]) : std::nullopt;
        return std::nullopt;
    };
    // Storing the appearance is what lets the waiting parse continue with its line.
    setAppearance = JoinAvatarAppearance(appearance, firstOn(statusToggles, currentStatusAttachments),
                                         firstOn(handToggles, currentHandAttachments));
}

void AvatarMaker::OnStatusToggleChanged(int toggleIndex, bool isOn) {
    onToggleChanged(status(), toggleIndex, isOn);
}

void AvatarMaker::OnHandToggleChanged(int toggleIndex, bool isOn) {
    onToggleChanged(hand(), toggleIndex, isOn);
}

void AvatarMaker::onToggleChanged(Group group, int index, bool isOn) {
    auto portraits = Portraits(currentAvatarId);
    if (currentAvatarId.empty() || portraits.empty())
        return;
    auto at = static_cast<std::size_t>(index);
    auto setOnPage = [&](std::string_view attachment) {
        for (auto* avatar : portraits)
            if (avatar->skAnim && avatar->skAnim->GetSkeleton().FindSlot(group.slot))
                avatar->skAnim->GetSkeleton().SetAttachment(group.slot, attachment);
    };
    if (isOn) {
        // The others are switched off silently; with notification each would come back into this
        // method as a switch-off of its own.
        for (std::size_t i = 0; i < group.toggles.size(); ++i)
            if (i != at && group.toggles[i])
                group.toggles[i]->SetIsOnWithoutNotify(false);
        if (at < group.attachments.size())
            setOnPage(group.attachments[at]);
        return;
    }
    // The slot is emptied only when no toggle of the group is left on, so turning off the last
    // choice removes the attachment from every portrait on the page.
    bool anotherOn = std::ranges::any_of(group.toggles, [](const auto& toggle) { return toggle && toggle->IsOn(); });
    if (!anotherOn)
        setOnPage("");
}

// Changes only the portraits on the current page; the mark in the exported line comes from parse
// reading the toggle itself.
void AvatarMaker::OnCloseEyesToggleChanged(bool isOn) {
    for (auto* avatar : Portraits(currentAvatarId)) {
        if (!avatar->skAnim)
            continue;
        if (isOn)
            SetCloseEyesState(*avatar, true);
        else
            SetOpenEyesState(*avatar);
    }
}

void AvatarMaker::OnExportBtnClicked() {
    // With no output yet the clipboard keeps what it had. During a run this copies the lines
    // finished so far.
    if (!outputString.empty())
        engine::IClipboard::Current().SetText(outputString);
}

} // namespace story
