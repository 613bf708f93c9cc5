#pragma once

#include "core/Utils/Storage/Record.h"

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace QKNetwork {

using Utils::Member;

/// The player's public record, sent after a first clear and when the player agrees to share it.
struct CreateOrUpdatePlayerRequestBody {
    std::string uid;
    std::int32_t stageClearTotalCount = 0;
    std::int32_t questionCount = 0;
    float answerCorrectRate = 0;
    std::string userName;
    std::string comment;
    std::string mark;
    std::string portrait;
    std::string language;
    std::string channel;

    /// From the saved progress and its profile, read now.
    static CreateOrUpdatePlayerRequestBody CreateFromGlobalData();
    /// "TP" on the TapTap back end, "X" without a platform; start-up points it at the platform manager.
    static inline std::function<std::string()> ChannelCodeSource;
    static std::string ResolveChannelCode();
    /// A player who has cleared puzzles but asked fewer than five questions for each is not listed.
    bool ShouldBlockUpload() const { return stageClearTotalCount >= 1 && questionCount < 5 * stageClearTotalCount; }

    static constexpr auto Fields() {
        using B = CreateOrUpdatePlayerRequestBody;
        return std::tuple{Member("uid", &B::uid),
                          Member("stageClearTotalCount", &B::stageClearTotalCount),
                          Member("questionCount", &B::questionCount),
                          Member("answerCorrectRate", &B::answerCorrectRate),
                          Member("userName", &B::userName),
                          Member("comment", &B::comment),
                          Member("mark", &B::mark),
                          Member("portrait", &B::portrait),
                          Member("language", &B::language),
                          Member("channel", &B::channel)};
    }
};

/// The creator's public record; portrait comes before mark here.
struct UpdateCreatorInfoRequestBody {
    std::string uid;
    std::string portrait;
    std::string mark;
    std::string userName;
    std::string comment;
    std::string language;

    static UpdateCreatorInfoRequestBody CreateFromGlobalData();

    static constexpr auto Fields() {
        using B = UpdateCreatorInfoRequestBody;
        return std::tuple{Member("uid", &B::uid),         Member("portrait", &B::portrait),
                          Member("mark", &B::mark),       Member("userName", &B::userName),
                          Member("comment", &B::comment), Member("language", &B::language)};
    }
};

struct UpdatePlayerStatsRequestBody {
    std::int32_t questionCount = 0;
    float answerCorrectRate = 0;

    static constexpr auto Fields() {
        using B = UpdatePlayerStatsRequestBody;
        return std::tuple{Member("questionCount", &B::questionCount),
                          Member("answerCorrectRate", &B::answerCorrectRate)};
    }
};

struct SubmitIssueFeedbackRequestBody {
    std::string contact;
    std::string content;

    static constexpr auto Fields() {
        using B = SubmitIssueFeedbackRequestBody;
        return std::tuple{Member("contact", &B::contact), Member("content", &B::content)};
    }
};

/// The wrong answers of a failed final judgement, in question order.
struct StoryWrongAnswersRequestBody {
    std::string storyId;
    std::string languageCode;
    std::vector<std::string> wrongAnswerSources;

    static constexpr auto Fields() {
        using B = StoryWrongAnswersRequestBody;
        return std::tuple{Member("storyId", &B::storyId), Member("languageCode", &B::languageCode),
                          Member("wrongAnswerSources", &B::wrongAnswerSources)};
    }
};

enum class QKApiErrorCode : std::int32_t { None = 0 };

/// The envelope of every answer of the server; the client reads only `success`.
struct QKApiCommonResponse {
    bool success = false;
    QKApiErrorCode code = QKApiErrorCode::None;
    bool result = false;
    std::string message;

    static constexpr auto Fields() {
        using R = QKApiCommonResponse;
        return std::tuple{Member("success", &R::success), Member("code", &R::code), Member("result", &R::result),
                          Member("message", &R::message)};
    }
};

} // namespace QKNetwork
