/*
 * Holds the one current record and gives access to its switches, profile statistics and saves. The
 * statistics are worked out from the current record at each call, so they follow a replaced record
 * by themselves. Switch writes go through GetOrCreateSwitchVariable, whereas plain reads leave an
 * absent row absent. Each save or load asks for the platform's provider anew and answers with a
 * cancel or a failure when none may be used.
 */
#include "state/GlobalData.h"

#include "state/JsonFields.h"
#include "state/ProgressEffects.h"
#include "state/UIStrings.h"

#include <algorithm>

namespace {
std::shared_ptr<GlobalData> theRecord;
} // namespace

GlobalData* GlobalData::Instance() {
    // The pointer does not keep the record alive: after SetInstance it may dangle unless someone
    // holds a SharedInstance.
    return theRecord.get();
}

std::shared_ptr<GlobalData> GlobalData::SharedInstance() {
    return theRecord;
}

void GlobalData::SetInstance(std::shared_ptr<GlobalData> record) {
    theRecord = std::move(record);
}

PlayerInfo::PlayerInfo() : Name(UIStrings::默认玩家名) {}

int PlayerInfo::QuestionCount() const {
    const GlobalData* record = GlobalData::Instance();
    return record ? record->KeywordAskCount : 0;
}

float PlayerInfo::AnswerCorrectRate() const {
    const GlobalData* record = GlobalData::Instance();
    // Also guards the division; 3 successes in 4 judgements give 0.75.
    if (!record || record->JudgeCount == 0)
        return 0;
    return static_cast<float>(record->JudgeSuccessCount) / static_cast<float>(record->JudgeCount);
}

int PlayerInfo::StageClearTotalCount() const {
    const GlobalData* record = GlobalData::Instance();
    if (!record)
        return 0;
    // Workshop clears and built-in clears are added together, and a null list counts as none.
    int count = record->UgcClearRecords ? static_cast<int>(record->UgcClearRecords->size()) : 0;
    for (const auto& [id, story] : record->storyInfos)
        count += story.clear;
    return count;
}

bool GlobalData::AllowUploadPlayerData() const {
    const SwitchVariable* system = FindIn(SwitchVariables, SystemSwitchKey);
    // The length test comes first because the cell is read straight from Data(); a missing or too
    // short row means no agreement.
    return system && system->Length() > System_UserDataAgreement && system->Data()[System_UserDataAgreement] == '2';
}

bool GlobalData::Clear() const {
    // Without a script hook the game counts as not cleared.
    const auto& read = ProgressEffects::Current().getScriptFlag;
    return read && read("g_game_cleared");
}

bool GlobalData::UserTermAgreement() {
    // Asking creates the "system" row when it is absent, which is why this method is not const.
    return GetOrCreateSwitchVariable(SystemSwitchKey, SwitchVariable::DefaultLength, '0')
               .GetState(System_UserTermAgreement) == '2';
}

char GlobalData::GetSwitchState(const std::string& key, int offset) {
    SwitchVariable* row = FindIn(SwitchVariables, key);
    return row ? row->GetState(offset) : SwitchVariable::DefaultValue;
}

void GlobalData::SetSwitchState(const std::string& key, int offset, char value) {
    // SetState takes the value first and the cell second, the reverse of this method; swapped
    // arguments would still compile, since char and int convert to each other.
    GetOrCreateSwitchVariable(key, SwitchVariable::DefaultLength, SwitchVariable::DefaultValue).SetState(value, offset);
}

void GlobalData::ClearSwitchState(const std::string& key) {
    if (SwitchVariable* row = FindIn(SwitchVariables, key))
        row->ClearState(SwitchVariable::DefaultValue);
}

void GlobalData::AddSwitchIfNull(const std::string& key, int initialLength, char initialValue) {
    GetOrCreateSwitchVariable(key, initialLength, initialValue);
}

SwitchVariable& GlobalData::GetOrCreateSwitchVariable(const std::string& key, int initialLength, char initialValue) {
    // The length and initial value matter only for a new row. The returned reference is good until
    // another switch is added.
    if (SwitchVariable* row = FindIn(SwitchVariables, key))
        return *row;
    return SwitchVariables.try_emplace(key, SwitchVariable(initialLength, initialValue)).first->second;
}

bool GlobalData::addUnique(std::optional<std::vector<std::string>>& list, const std::string& id) {
    // A null list is left null and refuses the id, so callers see the same false as for a
    // duplicate.
    if (!list || id.empty() || std::find(list->begin(), list->end(), id) != list->end())
        return false;
    list->push_back(id);
    return true;
}

bool GlobalData::HasAchievement(const std::string& id) const {
    return UnlockedAchievementIds && std::find(UnlockedAchievementIds->begin(), UnlockedAchievementIds->end(), id) !=
                                         UnlockedAchievementIds->end();
}

void GlobalData::AddPiecesAndNotify(int pieces) {
    piece.SilentSet(piece.Value() + pieces);
    piece.ForceNotify();
}

namespace {

std::shared_ptr<IGlobalSaveProvider> saveProvider() {
    // The hold is tested before the platform, so no provider is even asked for while a SaveHold
    // lives.
    if (GlobalData::SavesHeld())
        return nullptr;
    IPlatformGateway* gateway = IPlatformGateway::Current();
    return gateway ? gateway->GetGlobalSaveProvider() : nullptr;
}

GlobalSaveOperationResult noPlatform() {
    // A null provider has two causes, so the hold is tested again: held saves are reported as
    // cancelled, a missing platform as a failure.
    if (GlobalData::SavesHeld())
        return GlobalSaveOperationResult::Cancel("saves are held");
    return GlobalSaveOperationResult::Fail("no platform service to save through");
}

} // namespace

engine::Task<GlobalSaveOperationResult> GlobalData::SaveAsync(bool cloudUpload) {
    // The shared pointer lives in the coroutine's frame and keeps the provider alive until the
    // awaited save has finished.
    const auto provider = saveProvider();
    co_return provider ? co_await provider->SaveGlobal(cloudUpload) : noPlatform();
}

engine::Task<GlobalSaveOperationResult> GlobalData::Load(bool cloudDownload) {
    const auto provider = saveProvider();
    co_return provider ? co_await provider->LoadGlobal(cloudDownload) : noPlatform();
}

engine::Task<GlobalSaveOperationResult> GlobalData::SaveGlobalBakAsync() {
    const auto provider = saveProvider();
    co_return provider ? co_await provider->SaveGlobalBak() : noPlatform();
}

engine::Task<GlobalSaveOperationResult> GlobalData::LoadGlobalBakAsync() {
    // Loads pass the same gate as saves, so a hold also stops a restore from replacing the record
    // under examination.
    const auto provider = saveProvider();
    co_return provider ? co_await provider->LoadGlobalBak() : noPlatform();
}
