/*
 * Runs the popup in which the player edits name, comment, portrait and mark. Initialize builds the
 * two item lists and their dropdowns, Setup copies the saved profile into the widgets, and the
 * change handlers keep the preview in step. Confirming checks both texts, writes the shared
 * progress record, raises an event and saves. Dropdown positions are used as indices into
 * portraitList and markList, so options and rows must keep the same order.
 */
#include "workshop/UGC/Profile/AvatarEditUI.h"

#include "platform/PlatformManager.h"
#include "puzzle/ZuroLocale.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/UIStrings.h"
#include "story/input/QKInputManager.h"
#include "story/ui/QKUIManager.h"
#include "story/unlockables/QKUnlockableManager.h"
#include "ui/DialogUtils.h"
#include "workshop/CensorshipService/CensorshipService.h"

#include "core/CmdOptParser.h"
#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "core/StringExtension.h"
#include "core/Utils.h"
#include "engine/assets/Reflection.h"
#include "novel/services/ServiceContainer.h"
#include "novel/text/ManagedText.h"

// Exists for the side effect of its initialiser, which declares the resource path during static
// initialisation; the value itself is not read.
[[maybe_unused]] static const bool avatarEditUIPath = QKUIManager::DeclareResourcePath<AvatarEditUI>("AvatarEditUI");

namespace {

// Shown in the player's language: each is the record of its name in the document "UI". The two notices are the
// panel's own, named with the class since the built-in texts hold shorter ones of the same names.
const novel::ManagedTextFields::Registration avatarEditUITexts{
    {"违规提示", &AvatarEditUI::违规提示},
    {"AvatarEditUI.名字包含敏感词", &AvatarEditUI::名字包含敏感词},
    {"AvatarEditUI.寄语包含敏感词", &AvatarEditUI::寄语包含敏感词}};

} // namespace

VRELLIN_COMPONENT(AvatarEditUI) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(nameInputField);
    VRELLIN_FIELD(commentInputField);
    VRELLIN_FIELD(portraitContentRootTrans);
    VRELLIN_FIELD(markContentRootTrans);
    VRELLIN_FIELD(previewAvatar);
}

namespace {

// Null both when no container is current and when the service is not registered, so each caller
// tests the result.
template <class Service>
Service* Find() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<Service>() : nullptr;
}

// Counts UTF-16 units, so a character outside the basic plane, such as most emoji, counts as two:
// ten of them fill a limit of 20.
std::size_t Length(const std::string& text) {
    return StringExtension::ToUtf16(text).size();
}

void SetInteractable(engine::InputField* field, bool editable) {
    if (!field)
        return;
    field->readOnly = !editable;
    field->interactable = editable;
}

} // namespace

// Tags are compared exactly, so "ja" and also "en-US" get the last pair, 20 and 20.
ProfileTextLimits ProfileTextLimits::ForLocale(std::string_view locale) {
    if (locale == "zh-CN" || locale == "zh-TW")
        return {20, 30};
    if (locale == "en")
        return {30, 40};
    return {20, 20};
}

int AvatarEditUI::MaxNameLength() {
    return ProfileTextLimits::ForLocale(CurrentLocale()).name;
}

int AvatarEditUI::MaxCommentLength() {
    return ProfileTextLimits::ForLocale(CurrentLocale()).comment;
}

// The word check comes first and also covers platform names; a name that is both too long and
// sensitive reports the words. A length equal to the limit passes: in "en", 30 units are accepted
// and 31 refused.
std::optional<std::string> AvatarEditUI::NameProblem(const std::string& name, std::string_view locale,
                                                     bool platformSupplied) {
    if (Utils::ContainsSensitiveWords(name))
        return 名字包含敏感词;
    const int limit = ProfileTextLimits::ForLocale(locale).name;
    if (!platformSupplied && Length(name) > static_cast<std::size_t>(limit))
        return UIStrings::Format(UIStrings::名字过长, limit);
    return std::nullopt;
}

std::optional<std::string> AvatarEditUI::CommentProblem(const std::string& comment, std::string_view locale) {
    if (Utils::ContainsSensitiveWords(comment))
        return 寄语包含敏感词;
    const int limit = ProfileTextLimits::ForLocale(locale).comment;
    if (Length(comment) > static_cast<std::size_t>(limit))
        return UIStrings::Format(UIStrings::寄语过长, limit);
    return std::nullopt;
}

bool AvatarEditUI::VerifyPlayerName(const std::string& name) {
    // The length exemption holds only while the text equals the platform's name exactly; any other
    // text is measured.
    const bool fromPlatform = platformUserName && name == *platformUserName;
    if (auto problem = NameProblem(name, CurrentLocale(), fromPlatform)) {
        Utils::ShowNotifyUI(*problem, 违规提示).Forget();
        return false;
    }
    return true;
}

bool AvatarEditUI::VerifyPlayerComment(const std::string& comment) {
    if (auto problem = CommentProblem(comment, CurrentLocale())) {
        Utils::ShowNotifyUI(*problem, 违规提示).Forget();
        return false;
    }
    return true;
}

// The result points at the table's own rows instead of copying them, so the pointers are good only
// as long as those rows stay in place.
std::vector<const InventoryConfigDB*>
AvatarEditUI::WearableRows(InventoryCatagory category, const std::function<bool(const std::string&)>& unlocked) {
    std::vector<const InventoryConfigDB*> rows;
    auto* db = GlobalDB::Instance();
    if (!db || !db->InventoryData)
        return rows;
    for (const auto& entry : *db->InventoryData) {
        const InventoryConfigDB& row = entry.row;
        if (row.catagroy != category)
            continue;
        const CmdOptParser options(row.extArg.value_or(""));
        // A row marked as default needs no unlock, and an empty `unlocked` function leaves just
        // those rows.
        if (options.TryGetOpt(InventoryConfigDB::SPECIAL_ARG_DEFAULT) || (unlocked && unlocked(row.id)))
            rows.push_back(&row);
    }
    return rows;
}

int AvatarEditUI::SelectedIndex(const std::vector<const InventoryConfigDB*>& rows, const std::string& savedId,
                                const std::string& defaultId) {
    // All rows are searched for the saved id before the default is tried. With rows a, b, c, saved
    // "x" and default "b", the first pass finds nothing and the second returns 1.
    for (const std::string* wanted : {&savedId, &defaultId})
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->id == *wanted)
                return static_cast<int>(i);
    return rows.empty() ? -1 : 0;
}

engine::Task<> AvatarEditUI::Initialize() {
    co_await PopupCommonUI::Initialize();
    auto* unlockables = Find<QKUnlockableManager>();
    // Without the unlock manager nothing counts as unlocked, which leaves the default items to
    // choose from.
    const auto unlocked = [unlockables](const std::string& id) {
        return unlockables && unlockables->ItemUnlocked2(id);
    };
    // The lists are filled here and not in Setup, so an item unlocked later appears only after
    // Initialize runs again.
    portraitList = WearableRows(InventoryCatagory::Portrait, unlocked);
    markList = WearableRows(InventoryCatagory::Mark, unlocked);
    for (auto [list, rows] :
         {std::pair{portraitContentRootTrans.Get(), &portraitList}, {markContentRootTrans.Get(), &markList}}) {
        if (!list)
            continue;
        std::vector<std::string> titles;
        // One title per row, in row order and with the id standing in for a missing title;
        // skipping a row would shift every later index.
        for (const auto* row : *rows)
            titles.push_back(row->title.value_or(row->id));
        list->ClearOptions();
        list->AddOptions(titles);
    }
}

// Values are set without notifying, so the change handlers don't run and the preview has to be
// filled by hand at the end. A missing record leaves the widgets as they were.
void AvatarEditUI::Setup() {
    auto* record = GlobalData::Instance();
    if (!record)
        return;
    const auto& info = record->PlayerInfo;
    const std::string name = info.Name.value_or("");
    if (nameInputField)
        nameInputField->SetTextWithoutNotify(name.empty() ? UIStrings::默认玩家名 : name);
    if (commentInputField)
        commentInputField->SetTextWithoutNotify(info.Comment.value_or(""));
    const int mark = SelectedIndex(markList, info.Mark.value_or(""), GlobalDB::DefaultMarkId);
    const int portrait = SelectedIndex(portraitList, info.Portriat.value_or(""), GlobalDB::DefaultPortraitId);
    if (markContentRootTrans && mark >= 0) {
        markContentRootTrans->SetValueWithoutNotify(mark);
        markContentRootTrans->RefreshShownValue();
    }
    if (portraitContentRootTrans && portrait >= 0) {
        portraitContentRootTrans->SetValueWithoutNotify(portrait);
        portraitContentRootTrans->RefreshShownValue();
    }
    // Must follow the dropdown updates above, because selectedId reads the current dropdown
    // values.
    if (previewAvatar) {
        previewAvatar->SetName(name.empty() ? UIStrings::默认玩家名 : name);
        previewAvatar->SetPortrait(selectedId(portraitList, portraitContentRootTrans.Get()));
        previewAvatar->SetMark(selectedId(markList, markContentRootTrans.Get()));
    }
}

// An empty string stands for no selection: a missing dropdown, an index below zero or one past the
// rows. OnYesClicked relies on this to keep the saved item.
std::string AvatarEditUI::selectedId(const std::vector<const InventoryConfigDB*>& rows,
                                     const engine::Dropdown* list) const {
    const int index = list ? list->Value() : -1;
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[index]->id : "";
}

// A name from the platform replaces whatever Setup put in the field and locks it. Otherwise the
// field is editable if the platform allows it, or if there is no platform manager. The name is
// remembered for VerifyPlayerName.
void AvatarEditUI::applyUserNameRule() {
    auto* platform = Find<PlatformManager>();
    platformUserName = platform ? platform->GetPlatformUserName() : std::nullopt;
    if (platformUserName && nameInputField) {
        nameInputField->SetTextWithoutNotify(*platformUserName);
        SetInteractable(nameInputField.Get(), false);
        return;
    }
    SetInteractable(nameInputField.Get(), !platform || platform->AllowPlayerChangeUserName());
}

engine::Task<> AvatarEditUI::ChangeVisibility(bool visible, std::optional<float> duration,
                                              engine::CancellationToken token) {
    if (visible) {
        // Asked again at each showing, before the base class makes the popup visible, so the
        // field's text and lock are settled by then.
        applyUserNameRule();
        GetTransform().localScale = {1, 1};
    }
    co_await PopupCommonUI::ChangeVisibility(visible, duration, std::move(token));
}

void AvatarEditUI::OnYesClicked() {
    auto* record = GlobalData::Instance();
    if (!IsVisible() || !record)
        return;
    const std::string typed = nameInputField ? nameInputField->Text() : "";
    const std::string comment = commentInputField ? commentInputField->Text() : "";
    // Both checks precede any write, so a refused text leaves the record untouched and the popup
    // open. A refused name stops the test, and the comment's notice is not shown as well.
    if (!VerifyPlayerName(typed) || !VerifyPlayerComment(comment))
        return;
    // An empty field stores the default name itself. If the record had no name, this differs from
    // the empty fallback below and counts as a change.
    const std::string name = typed.empty() ? UIStrings::默认玩家名 : typed;
    auto& info = record->PlayerInfo;
    // With nothing to choose from, the saved items stay.
    std::string mark = selectedId(markList, markContentRootTrans.Get());
    std::string portrait = selectedId(portraitList, portraitContentRootTrans.Get());
    if (mark.empty())
        mark = info.Mark.value_or("");
    if (portrait.empty())
        portrait = info.Portriat.value_or("");
    // Has to be computed before the assignments below, since `info` refers to the record itself
    // and would then equal the new values.
    const bool dirty = name != info.Name.value_or("") || comment != info.Comment.value_or("") ||
                       mark != info.Mark.value_or("") || portrait != info.Portriat.value_or("");
    info.Name = name;
    info.Mark = mark;
    info.Portriat = portrait;
    info.Comment = comment;
    // Raised after the record holds the new values, and also when nothing changed; the flag tells
    // the two cases apart.
    EventBus::Global().Raise(ConfirmUpdatePlayerInfoEvent(dirty));
    GlobalData::Save(false);
    PopupCommonUI::OnYesClicked();
}

void AvatarEditUI::OnNoClicked() {
    PopupCommonUI::OnNoClicked();
}

// The index passed in is ignored; selectedId reads the dropdown again and checks its range.
void AvatarEditUI::onPortraitChanged(int) {
    if (previewAvatar)
        previewAvatar->SetPortrait(selectedId(portraitList, portraitContentRootTrans.Get()));
}

void AvatarEditUI::onMarkChanged(int) {
    if (previewAvatar)
        previewAvatar->SetMark(selectedId(markList, markContentRootTrans.Get()));
}

// Shows the default name for an empty field, matching what confirming would store.
void AvatarEditUI::onNameChanged(const std::string& name) {
    if (previewAvatar)
        previewAvatar->SetName(name.empty() ? UIStrings::默认玩家名 : name);
}

// Switches the "Novel" action map off for as long as the popup is enabled. Every handler added
// here needs its matching removal in OnDisable, or enabling again would add it a second time.
void AvatarEditUI::OnEnable() {
    if (auto* input = Find<QKInputManager>())
        input->SetActionMapEnabled("Novel", false);
    if (nameInputField)
        nameInputField->onValueChanged.Add(*this, &AvatarEditUI::onNameChanged);
    if (portraitContentRootTrans)
        portraitContentRootTrans->onValueChanged.Add(*this, &AvatarEditUI::onPortraitChanged);
    if (markContentRootTrans)
        markContentRootTrans->onValueChanged.Add(*this, &AvatarEditUI::onMarkChanged);
}

void AvatarEditUI::OnDisable() {
    // Turns the map on whatever its state was before OnEnable.
    if (auto* input = Find<QKInputManager>())
        input->SetActionMapEnabled("Novel", true);
    if (nameInputField)
        nameInputField->onValueChanged.Remove(*this, &AvatarEditUI::onNameChanged);
    if (portraitContentRootTrans)
        portraitContentRootTrans->onValueChanged.Remove(*this, &AvatarEditUI::onPortraitChanged);
    if (markContentRootTrans)
        markContentRootTrans->onValueChanged.Remove(*this, &AvatarEditUI::onMarkChanged);
}

engine::Task<> AvatarEditUI::EditProfile() {
    auto* ui = QKUIManager::Current();
    if (!ui)
        co_return;
    auto* editor = co_await ui->GetOrLoadUI<AvatarEditUI>();
    if (!editor)
        co_return;
    // Fills the widgets before they are shown, so values left from an earlier opening are replaced
    // first.
    editor->Setup();
    editor->Show();
    co_await editor->WaitForInteraction();
}
