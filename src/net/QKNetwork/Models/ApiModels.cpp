/*
 * Builds the two request bodies that describe the player, reading the saved progress afresh on
 * each call. Both factories go through Profile, which throws std::logic_error when there is no
 * record; absent optional fields and a missing localization service merely become empty strings.
 */
#include "net/QKNetwork/Models/ApiModels.h"

#include "state/GlobalData.h"

#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

namespace QKNetwork {
namespace {

std::string SelectedLocale() {
    auto* services = novel::ServiceContainer::Current();
    auto* localization = services ? services->TryGet<novel::LocalizationService>() : nullptr;
    return localization ? localization->SelectedLocale() : std::string();
}

// Returns a reference into the global record, not a copy, so use it at once and do not store it.
const PlayerInfo& Profile() {
    auto* record = GlobalData::Instance();
    if (!record)
        throw std::logic_error("no saved progress to build the player's record from");
    return record->PlayerInfo;
}

} // namespace

std::string CreateOrUpdatePlayerRequestBody::ResolveChannelCode() {
    return ChannelCodeSource ? ChannelCodeSource() : "X";
}

CreateOrUpdatePlayerRequestBody CreateOrUpdatePlayerRequestBody::CreateFromGlobalData() {
    const auto& info = Profile();
    CreateOrUpdatePlayerRequestBody body;
    body.uid = info.UID.value_or("");
    body.stageClearTotalCount = info.StageClearTotalCount();
    body.questionCount = info.QuestionCount();
    body.answerCorrectRate = info.AnswerCorrectRate();
    body.comment = info.Comment.value_or("");
    body.portrait = info.Portriat.value_or("");
    body.mark = info.Mark.value_or("");
    body.userName = info.Name.value_or("");
    body.language = SelectedLocale();
    body.channel = ResolveChannelCode();
    return body;
}

UpdateCreatorInfoRequestBody UpdateCreatorInfoRequestBody::CreateFromGlobalData() {
    const auto& info = Profile();
    // Filled by position: the order must match the struct's declaration. All six members are
    // strings, so a swapped pair would still compile.
    return {info.UID.value_or(""),  info.Portriat.value_or(""), info.Mark.value_or(""),
            info.Name.value_or(""), info.Comment.value_or(""),  SelectedLocale()};
}

} // namespace QKNetwork
