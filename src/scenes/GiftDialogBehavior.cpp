/*
 * Reads one typed line as a command, carries it out and tells the player the outcome in a notice.
 * A click on the commit button normalises the line, locks the button and hands the line to a chain
 * of option checks, where the first match wins and the last branch refuses the line. The commands
 * act on shared state: the GlobalData record, the TmpData flags and the settings service. The
 * unlock manager, the platform and the settings service are looked up at each use, and a missing
 * one is passed over or refuses the command.
 */
#include "scenes/GiftDialogBehavior.h"

#include "puzzle/ZuroRewardPanelController.h"
#include "puzzle/ZuroRewards.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/StateUtils.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "story/services/QKCommonSettingsService.h"
#include "story/unlockables/QKUnlockableManager.h"
#include "ui/DialogUtils.h"

#include "core/CmdOptParser.h"
#include "core/StringExtension.h"
#include "engine/assets/Reflection.h"
#include "engine/io/Settings.h"
#include "novel/services/ServiceContainer.h"
#include "novel/state/StateManager.h"
#include "novel/text/ManagedText.h"
#include "platform/PlatformManager.h"
#include "platform/Providers.h"

#include <charconv>
#include <exception>

namespace {

// Shown in the player's language: each is the record of its name in the document "UI".
const novel::ManagedTextFields::Registration giftDialogBehaviorTexts{
    {"命令无效", &GiftDialogBehavior::命令无效},
    {"秘籍已激活", &GiftDialogBehavior::秘籍已激活},
    {"该秘籍需要叶子", &GiftDialogBehavior::该秘籍需要叶子}};

} // namespace

VRELLIN_COMPONENT(GiftDialogBehavior) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(inputField);
    VRELLIN_FIELD(commitButton);
}

namespace {

// Gives null both when no container is current and when the container lacks the service, so
// callers need one check only.
template <class Service>
Service* Find() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<Service>() : nullptr;
}

void UnlockOutright(const std::string& id) {
    if (auto* unlockables = Find<QKUnlockableManager>())
        unlockables->UnlockItem2(id);
}

void Reveal(const std::string& id) {
    if (auto* unlockables = Find<QKUnlockableManager>())
        unlockables->SetItemUnlocked(id, true);
}

// Replaces the whole entry of each inventory item, so earlier cell states are lost. Each new entry
// is built from the row's own switch length, and items the record did not yet hold are added.
void SetAllCollectionCells(GlobalData& record, char state) {
    for (const auto& entry : *GlobalDB::Instance()->InventoryData)
        record.SwitchVariables.insert_or_assign(entry.id, SwitchVariable(entry.row.SwitchLength(), state));
}

} // namespace

std::string GiftDialogBehavior::SecretCode() {
    return engine::Settings::Instance().GetString("secretCode", "");
}

std::string GiftDialogBehavior::ShowcaseWord() {
    return engine::Settings::Instance().GetString("showcaseWord", "");
}

// Trimming comes first, so a line of blanks ends up empty and is refused by the caller. Only the
// first wide colon is replaced: "pwd：a：b" becomes "pwd:a：b", which leaves the argument as typed.
std::string GiftDialogBehavior::NormaliseLine(std::string_view line) {
    std::string text(StringExtension::TrimUnicode(line));
    constexpr std::string_view wideColon = "\xEF\xBC\x9A";
    if (auto at = text.find(wideColon); at != std::string::npos)
        text.replace(at, wideColon.size(), ":");
    return text;
}

// The base Awake runs on each call; only the listener is guarded. While no button is set, `bound`
// stays false, so a later call can still attach it.
void GiftDialogBehavior::Awake() {
    PopupCommonUI::Awake();
    // Panels are initialised again on each folder load; one commit must still be handled once.
    if (bound || !commitButton)
        return;
    bound = true;
    commitButton->onClick.Listen([this] { OnCommitButtonClicked().Forget(); }, this).Keep();
}

engine::Task<> GiftDialogBehavior::ChangeVisibility(bool visible, std::optional<float> duration,
                                                    engine::CancellationToken token) {
    // The scale is set to full size before the base class takes over, for hiding as well as
    // showing.
    GetTransform().localScale = {1, 1};
    co_await PopupCommonUI::ChangeVisibility(visible, duration, token);
}

// Each step is awaited, so the notice appears only once the dialog is hidden, and the dialog
// returns only after the notice is done.
engine::Task<> GiftDialogBehavior::tell(std::string text, std::string title, bool stayHidden) {
    co_await ChangeVisibility(false);
    co_await Utils::ShowNotifyUI(std::move(text), std::move(title));
    if (!stayHidden)
        co_await ChangeVisibility(true);
}

engine::Task<> GiftDialogBehavior::OnCommitButtonClicked() {
    const std::string line = NormaliseLine(inputField ? inputField->Text() : "");
    if (line.empty()) {
        co_await tell(命令无效);
        co_return;
    }
    // The button is locked until the command has finished, so a second click cannot start another
    // command while this one is suspended.
    if (commitButton)
        commitButton->interactable = false;
    // Unlocking sits in a destructor so that it also happens when the command ends with an
    // exception or a cancellation. The handle is tested again because the command may have run for
    // a while.
    struct Release {
        engine::Handle<engine::Button> button;
        ~Release() {
            if (button)
                button->interactable = true;
        }
    } release{commitButton};
    co_await handle(line);
}

// The order of the branches matters when a line carries several options, since only the first
// match runs. A "pwd" without an argument does not match its branch and falls through to the later
// checks.
engine::Task<> GiftDialogBehavior::handle(std::string line) {
    const CmdOptParser parsed(line);
    if (auto pwd = parsed.TryGetCmdWithArgList("pwd"); pwd && !pwd->empty()) {
        co_await ProcessPwdCommand((*pwd)[0]);
    } else if (parsed.TryGetOpt("rad")) {
        co_await rewardedAdTest();
    } else if (parsed.TryGetOpt("iad")) {
        // The interstitial ad is started but not awaited, so the result is set without waiting for
        // the ad to end.
        if (auto* root = GlobalBehavior::Instance())
            root->ShowInterstitialAd().Forget();
        // An unset showcase word must not reach the parser, so it is tested for being empty first.
        SetInteractResult("Yes");
    } else if (const std::string word = ShowcaseWord(); !word.empty() && parsed.TryGetOpt(word)) {
        showcaseUnlock();
        co_await tell(秘籍已激活);
    } else if (auto arg = parsed.TryGetCmdWithArg("encyc")) {
        auto* record = GlobalData::Instance();
        // The mode is tested before the call, so outside the venue's debug mode the record is not
        // touched and the command is refused.
        const bool applied = TmpData::Instance().VenueDebugMode && TryApplyVenueDebugEncyclopediaState(*arg, *record);
        co_await tell(applied ? 秘籍已激活 : 命令无效);
    } else if (auto replay = parsed.TryGetCmdWithArgList("replay")) {
        // 0 means the replay was applied: the dialog stays hidden because the title is reloaded
        // next. 2 means the game is not yet fully cleared, and any other result counts as an
        // invalid command.
        const int result = Utils::TryApplyReplayCommand(&*replay);
        if (result == 0) {
            co_await tell(秘籍已激活, {}, true);
            co_await Utils::ReloadTitleAfterReplayAsync();
        } else {
            co_await tell(result == 2 ? UIStrings::游戏尚未完全通关 : 命令无效);
        }
    } else if (auto value = parsed.TryGetCmdWithArg("CleanedDepend")) {
        auto* settings = Find<QKCommonSettingsService>();
        // Only the exact texts "0" and "1" are accepted, so "true" or "01" is refused. The new
        // value takes effect in the service at once; writing it out needs the script player and is
        // not awaited.
        if ((*value == "0" || *value == "1") && settings) {
            settings->CleanedDepend = *value == "1";
            if (auto* root = GlobalBehavior::Instance(); root && root->scriptPlayer)
                root->scriptPlayer->State().SaveSettings().Forget();
            co_await tell(秘籍已激活);
        } else {
            co_await tell(命令无效);
        }
    } else {
        co_await tell(命令无效);
    }
}

engine::Task<> GiftDialogBehavior::ProcessPwdCommand(std::string pwd) {
    const std::string code = SecretCode();
    auto* record = GlobalData::Instance();
    // An unset code refuses every entry, so the comparison counts only when the build has a code.
    if (code.empty() || pwd != code) {
        // A wrong code leaves the dialog closed.
        co_await tell(命令无效, {}, true);
        co_return;
    }
    // The state '2' marks the code as used. It is set below before the gift is granted, so a later
    // entry of the right code stops here and pays nothing.
    if (record->GetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_PwdUnlocked) == '2') {
        co_await tell(命令无效);
        co_return;
    }
    record->SetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_PwdUnlocked, '2');
    // The gift is saved with the code's use, before any notice can be skipped by quitting; the count-up after the
    // notice only shows it.
    const SmallPieceGrant gift = GrantSmallPieces(*record, PwdSmallPieces);
    GlobalData::Save(false);
    if (auto* platform = Find<PlatformManager>())
        if (auto achievements = platform->GetAchievementProvider())
            achievements->SetAchievement("PWD_UNLOCK");
    co_await tell(UIStrings::小夜存款余额, UIStrings::请注意, true);
    co_await Utils::ShowGrantedRewardAnimation(gift, 1.0f, 0.5f, 1.0f);
}

// Shows the dialog again after the ad even when the ad failed. A co_await is not allowed inside a
// catch handler, so the error is stored, the dialog restored and the error thrown on. A
// cancellation leaves at once, without bringing the dialog back.
engine::Task<> GiftDialogBehavior::rewardedAdTest() {
    std::exception_ptr failure;
    try {
        co_await ChangeVisibility(false);
        if (auto* root = GlobalBehavior::Instance())
            co_await root->ShowRewardAd(RewardAdPurpose::StaminaRefill);
    } catch (const engine::Cancelled&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    co_await ChangeVisibility(true);
    if (failure)
        std::rethrow_exception(failure);
}

// Turns on debug mode, opens those of the chapters "1" to "8" that the record holds, and unlocks
// each inventory item through the manager. A chapter id missing from the record is skipped.
void GiftDialogBehavior::showcaseUnlock() {
    TmpData::Instance().debugMode = true;
    auto* record = GlobalData::Instance();
    for (const char* id : {"1", "2", "3", "4", "5", "6", "7", "8"})
        if (auto* chapter = FindIn(record->chapterInfos, std::string(id)))
            chapter->Unlocked = true;
    for (const auto& entry : *GlobalDB::Instance()->InventoryData)
        UnlockOutright(entry.id);
}

// The whole argument must be a number from 0 to 2, and the checks come before any change. "2"
// passes; "2x" fails because parsing stops before the end, "-1" fails the range test, and an empty
// argument or "+1" fails to parse.
bool GiftDialogBehavior::TryApplyVenueDebugEncyclopediaState(const std::string& arg, GlobalData& record) {
    int state = -1;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), state);
    auto* db = GlobalDB::Instance();
    if (error != std::errc{} || end != arg.data() + arg.size() || state < 0 || state > 2 || !db || !db->InventoryData)
        return false;
    // 2 unlocks each item through the manager, whereas 1 and 0 write the cells of the record
    // directly.
    if (state == 2) {
        for (const auto& entry : *db->InventoryData)
            UnlockOutright(entry.id);
    } else if (state == 1) {
        SetAllCollectionCells(record, '1');
    } else {
        // The reset must come first, as it overwrites each cell and would wipe out the items
        // opened below.
        SetAllCollectionCells(record, '0');
        for (const char* id : {"1_1", "3_0", "39", "110"})
            Reveal(id);
        for (const char* id : {"100", "201"})
            UnlockOutright(id);
        for (const char* id : {"101", "202"})
            if (record.GetSwitchState(id, 0) == '0')
                Reveal(id);
    }
    // The rebuild follows all the changes to the cells, so that it works from the new states.
    if (auto* growth = InventoryGrowthService::Instance())
        growth->RebuildCache();
    GlobalData::Save(false);
    return true;
}
