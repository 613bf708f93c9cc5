#pragma once

#include "core/Utils/Storage/Record.h"

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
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

    /// The refusal of a player who has not agreed to send play data.
    static const QKApiCommonResponse& UploadNotAllowed() {
        static const QKApiCommonResponse refused{false, QKApiErrorCode::None, false,
                                                 "Data upload is not allowed for this player"};
        return refused;
    }

    static constexpr auto Fields() {
        using R = QKApiCommonResponse;
        return std::tuple{Member("success", &R::success), Member("code", &R::code), Member("result", &R::result),
                          Member("message", &R::message)};
    }
};

/// The envelope of an answer that carries a payload: the same four members, then `data`.
template <class T>
struct QKApiBaseResponse {
    bool success = false;
    QKApiErrorCode code = QKApiErrorCode::None;
    bool result = false;
    std::string message;
    T data{};

    static constexpr auto Fields() {
        using R = QKApiBaseResponse;
        return std::tuple{Member("success", &R::success), Member("code", &R::code), Member("result", &R::result),
                          Member("message", &R::message), Member("data", &R::data)};
    }
};

/// A player's statistics as the server would give them back.
struct UpdatePlayerStatsResponsePayload {
    std::int32_t questionCount = 0;
    float answerCorrectRate = 0;

    static constexpr auto Fields() {
        using P = UpdatePlayerStatsResponsePayload;
        return std::tuple{Member("questionCount", &P::questionCount),
                          Member("answerCorrectRate", &P::answerCorrectRate)};
    }
};

/// The answer to a request for a player's statistics; the server offers no such request yet.
using GetPlayerStatsResponse = QKApiBaseResponse<UpdatePlayerStatsResponsePayload>;

/// The documents the client sends as bodies, and the envelopes it reads answers into.
template <class T>
inline constexpr bool IsRequestModel =
    std::is_same_v<T, CreateOrUpdatePlayerRequestBody> || std::is_same_v<T, UpdateCreatorInfoRequestBody> ||
    std::is_same_v<T, UpdatePlayerStatsRequestBody> || std::is_same_v<T, SubmitIssueFeedbackRequestBody> ||
    std::is_same_v<T, StoryWrongAnswersRequestBody>;
template <class T>
concept IRequestModel = IsRequestModel<T>;

template <class T>
inline constexpr bool IsResponseModel = std::is_same_v<T, QKApiCommonResponse>;
template <class T>
inline constexpr bool IsResponseModel<QKApiBaseResponse<T>> = true;
template <class T>
concept IResponseModel = IsResponseModel<T>;

} // namespace QKNetwork
