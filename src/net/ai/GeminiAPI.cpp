/*
 * Posts one JSON prompt to a text-generation HTTP service and returns the model's text, from a
 * single reply or from a streamed one. Both calls build the body once, then loop: post it, turn
 * the reply into text, and after a failure count the attempt, wait and post again. One helper
 * reads the replies of both forms and collects the first candidate's text. A blank or misshapen
 * answer is thrown as an error, so the loop treats it like a failed transfer.
 */
#include "net/ai/GeminiAPI.h"

#include "net/QKNetwork/Http.h"

#include "engine/Log.h"
#include "engine/io/Settings.h"

#include <chrono>
#include <exception>

namespace GeminiAI {
namespace {

std::string ServiceRoot() {
    return engine::Settings::Instance().GetString("ai.serviceRoot", "http://127.0.0.1:8751");
}
std::string ProxyUrl() {
    return engine::Settings::Instance().GetString("ai.proxyUrl", "");
}

// Gives the name used in logs and error messages; a status without one is shown as its number, so
// 418 becomes "418".
std::string StatusName(long status) {
    switch (status) {
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 429: return "TooManyRequests";
    case 500: return "InternalServerError";
    case 502: return "BadGateway";
    case 503: return "ServiceUnavailable";
    case 504: return "GatewayTimeout";
    default: return std::to_string(status);
    }
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

/// The non-empty texts of the first candidate's parts; false when there is no candidate with content.
bool AppendFirstCandidate(const Json& response, std::string& text, bool& hadParts) {
    const auto candidates = response.find("candidates");
    if (candidates == response.end() || !candidates->is_array() || candidates->empty())
        return false;
    // A candidate without "content" gives null here, which sets hadParts to false but still
    // returns true. So callers can tell no candidate from one with nothing in it.
    const auto& content = (*candidates)[0].value("content", Json());
    const auto parts = content.is_object() ? content.find("parts") : content.end();
    // True only says that parts exist; they may hold no text, so callers test for blank text as
    // well. Text is appended to what the caller passes in, which lets the pieces of a stream add
    // up.
    hadParts = content.is_object() && parts != content.end() && parts->is_array() && !parts->empty();
    if (hadParts)
        for (const auto& part : *parts)
            if (part.is_object() && part.contains("text") && part["text"].is_string())
                text += part["text"].get<std::string>();
    return true;
}

// Made anew for each attempt, because the streaming call moves its request into the transport.
QKNetwork::HttpRequest PostOf(std::string url, const GeminiRequest& built, int timeoutSeconds) {
    auto request = QKNetwork::HttpRequest::Of("POST", std::move(url));
    request.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    request.body = built.text;
    request.timeout = std::chrono::seconds(timeoutSeconds);
    request.proxy = ProxyUrl();
    request.maxBodySize = 64 * 1024 * 1024;
    return request;
}

// The first try plus the retries, so 2 with MaxRetries at 1. A first failure brings retryCount to
// 1, which is not above MaxRetries, and the call tries again; a second brings it to 2 and ends the
// call.
constexpr int Attempts = GeminiAPI::MaxRetries + 1;

/// Counts an attempt that ended in an error; the last one passes the error on.
void CountFailedAttempt(std::exception_ptr failure, int& retryCount) {
    ++retryCount;
    try {
        // The stored exception is thrown again to read its message. It stops here unless the bare
        // throw below sends it on to the caller.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        engine::Log::Warning("HttpClient Exception (Attempt {}/{}): {}", retryCount, Attempts, error.what());
        if (retryCount > GeminiAPI::MaxRetries) {
            engine::Log::Error("HttpClient Exception after {} attempts: {}", Attempts, error.what());
            throw;
        }
    }
}

} // namespace

// The key, the model and the streaming flag have no part in the body and stay unnamed; the callers
// use them to form the address.
GeminiRequest GeminiAPI::BuildGeminiRequest(const std::string&, const std::string&, const TranslationPayload& payload,
                                            const std::string& customSystemInstruction,
                                            const std::optional<std::string>& thinkingLevel,
                                            const std::string& responseSchema, bool) {
    const Json payloadJson = {
        {"SystemInstructions", payload.SystemInstructions}, {"Context", payload.Context}, {"Content", payload.Content}};
    Json parts = Json::array();
    // The custom instruction is a text part of the user's turn, ahead of the payload, and not a
    // separate system field.
    if (!customSystemInstruction.empty())
        parts.push_back({{"text", customSystemInstruction}});
    parts.push_back({{"text", payloadJson.dump(2)}});
    // An empty schema becomes JSON null and its key stays in the request. Malformed schema text
    // throws here, which the calls reach before their retry loop, so it is not retried.
    Json schema = responseSchema.empty() ? Json() : Json::parse(responseSchema);
    GeminiRequest built;
    // nlohmann reads a braced list of pairs that start with a string as an object; Json::array
    // keeps "contents" and "tools" lists although each holds one object.
    built.request = {
        {"contents", Json::array({{{"role", "user"}, {"parts", parts}}})},
        {"generationConfig",
         {{"responseMimeType", "application/json"},
          {"responseSchema", schema},
          {"thinkingConfig", {{"thinkingLevel", thinkingLevel ? Json(*thinkingLevel) : Json()}}}}},
        {"tools", Json::array({{{"googleSearch", Json::object()}}})},
    };
    built.text = built.request.dump(2);
    built.bytes.assign(built.text.begin(), built.text.end());
    return built;
}

// Checks from the outside in, so the message tells how far the reply got: no candidate, no parts,
// or only blank text. Input that is not JSON throws nlohmann's own parse error.
std::string GeminiAPI::ExtractTextFromResponse(const std::string& responseJson) {
    const Json response = Json::parse(responseJson);
    std::string text;
    bool hadParts = false;
    if (!response.is_object() || !AppendFirstCandidate(response, text, hadParts))
        throw GeminiError("Gemini returned no candidates.");
    if (!hadParts)
        throw GeminiError("Gemini returned empty content (Check if response was blocked).");
    if (IsBlank(text))
        throw GeminiError("Gemini returned empty text content.");
    return text;
}

// Each array element is one reply holding a piece of the text: "Hel" and "lo" come out as "Hello".
// Elements without a candidate or parts add nothing; only the joined text must not be blank. A
// value that is not an array ends in the same error.
std::string GeminiAPI::ExtractFinalTextFromStreamingResponses(const Json& responses) {
    std::string text;
    if (responses.is_array())
        for (const auto& response : responses) {
            bool hadParts = false;
            if (response.is_object())
                AppendFirstCandidate(response, text, hadParts);
        }
    if (IsBlank(text))
        throw GeminiError("Gemini returned empty content (Check if response was blocked).");
    return text;
}

std::string GeminiAPI::ExtractTextFromStreamingResponse(const std::string& responseJson) {
    return ExtractFinalTextFromStreamingResponses(Json::parse(responseJson));
}

// Parameters are taken by value because the coroutine can still be suspended when the caller's own
// strings are gone.
engine::Task<std::string> GeminiAPI::CallAPIAsync(std::string apiKey, std::string model, TranslationPayload payload,
                                                  std::string customSystemInstruction,
                                                  std::optional<std::string> thinkingLevel,
                                                  std::string responseSchema) {
    const auto built =
        BuildGeminiRequest(apiKey, model, payload, customSystemInstruction, thinkingLevel, responseSchema, false);
    const std::string url = ServiceRoot() + "/v1beta/models/" + model + ":generateContent?key=" + apiKey;
    int retryCount = 0;
    while (retryCount < Attempts) {
        // C++ does not allow co_await inside a catch handler, so the handler only stores the
        // failure; counting and waiting come after it.
        std::exception_ptr failure;
        try {
            const auto response = co_await QKNetwork::Http().Send(PostOf(url, built, RequestTimeout));
            if (!response.Completed())
                throw GeminiError(response.error);
            if (response.IsSuccessStatus()) {
                try {
                    co_return ExtractTextFromResponse(response.body);
                } catch (const std::exception& error) {
                    engine::Log::Error("JSON Parsing Error: {}\nResponse: {}", error.what(), response.body);
                    throw;
                }
            }
            ++retryCount;
            const auto status = StatusName(response.status);
            engine::Log::Warning("Gemini API Error (Attempt {}/{}): {}\nResponse: {}", retryCount, Attempts, status,
                                 response.body);
            if (retryCount > MaxRetries) {
                engine::Log::Error("Gemini API Error after {} attempts: {}\nResponse: {}", Attempts, status,
                                   response.body);
                throw GeminiError(fmt::format("Gemini API Request Failed after {} attempts: {}", Attempts, status));
            }
        } catch (const engine::Cancelled&) {
            // Cancelling ends the call at once and is not counted as a failed attempt.
            throw;
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        if (failure)
            CountFailedAttempt(failure, retryCount);
        engine::Log::Info("Waiting 10 seconds before retry...");
        co_await engine::Delay(std::chrono::seconds(RetryDelaySeconds));
    }
    throw GeminiError("Unexpected error in Gemini API call");
}

// Follows the loop of CallAPIAsync, but gathers the reply from chunks and treats a timeout as a
// case of its own. The lines must add up to one JSON array, parsed when the transfer is complete;
// until then progressInfo shows the raw JSON.
engine::Task<std::string>
GeminiAPI::CallAPIStreamingAsync(std::string apiKey, std::string model, TranslationPayload payload,
                                 std::string customSystemInstruction, std::optional<std::string> thinkingLevel,
                                 std::string responseSchema, std::shared_ptr<ProgressInfo> progressInfo) {
    const auto built =
        BuildGeminiRequest(apiKey, model, payload, customSystemInstruction, thinkingLevel, responseSchema, true);
    const std::string url = ServiceRoot() + "/v1beta/models/" + model + ":streamGenerateContent?key=" + apiKey;
    const auto start = engine::Time::RealNow();
    auto elapsed = [&] { return (engine::Time::RealNow() - start).count(); };
    // Without a result the earlier Result stays, so a new message does not wipe what is already
    // shown.
    auto report = [&](std::string message, const std::string* result = nullptr) {
        if (!progressInfo)
            return;
        progressInfo->Message = std::move(message);
        if (result)
            progressInfo->Result = *result;
    };
    int retryCount = 0;
    while (retryCount < Attempts) {
        std::exception_ptr failure;
        bool timedOut = false;
        try {
            auto request = PostOf(url, built, StreamingTimeout);
            request.headers.emplace_back("Connection", "keep-alive");
            request.headers.emplace_back("Proxy-Connection", "keep-alive");
            // New buffers for each attempt, so a broken reply does not mix with the next one and a
            // late chunk still writes to those of its own attempt.
            auto collected = std::make_shared<std::string>();
            auto lines = std::make_shared<int>(0);
            auto pending = std::make_shared<std::string>();
            // The transfer may outlive this flow, so the callback holds only what it shares.
            request.onChunk = [=](std::string_view piece) {
                // A chunk can end anywhere, so an unfinished line waits in `pending`: the chunks
                // "ab\ncd" and "e\n" give the lines "ab" and "cde". Dropping the line breaks does
                // no harm, since JSON has them only as space between tokens.
                pending->append(piece);
                std::size_t from = 0;
                for (auto end = pending->find('\n'); end != std::string::npos; end = pending->find('\n', from)) {
                    std::string line = pending->substr(from, end - from);
                    if (!line.empty() && line.back() == '\r')
                        line.pop_back();
                    from = end + 1;
                    if (line.empty())
                        continue;
                    *collected += line;
                    ++*lines;
                    if (progressInfo) {
                        progressInfo->Message = fmt::format("正在接收数据...（已耗时: {:.1f}s，已接收 {} 行）",
                                                            (engine::Time::RealNow() - start).count(), *lines);
                        progressInfo->Result = *collected;
                    }
                }
                pending->erase(0, from);
            };
            report("发送数据中");
            const auto response = co_await QKNetwork::Http().Send(std::move(request));
            // A timeout is tested first and not thrown, so that it gets its own messages below.
            if (response.timedOut) {
                timedOut = true;
            } else if (!response.Completed()) {
                throw GeminiError(response.error);
            } else if (response.IsSuccessStatus()) {
                report("已响应，开始接受数据");
                *collected += *pending;
                // The last line may come without a line break and stay in `pending` until the step
                // above adds it; the JSON would be cut short without it.
                try {
                    const std::string text = ExtractFinalTextFromStreamingResponses(Json::parse(*collected));
                    report(fmt::format("完成！（总耗时: {:.1f}s）", elapsed()), &text);
                    co_return text;
                } catch (const std::exception& error) {
                    engine::Log::Error("JSON Parsing Error: {}\nResponse: {}", error.what(), *collected);
                    throw;
                }
            } else {
                ++retryCount;
                const auto status = StatusName(response.status);
                engine::Log::Warning("Gemini API Error (Attempt {}/{}): {}\nResponse: {}", retryCount, Attempts, status,
                                     response.body);
                report(fmt::format("Gemini API Error (Attempt {}/{}): {}", retryCount, Attempts, status),
                       &response.body);
                if (retryCount > MaxRetries) {
                    engine::Log::Error("Gemini API Error after {} attempts: {}", Attempts, status);
                    throw GeminiError(fmt::format("Gemini API Request Failed after {} attempts: {}", Attempts, status));
                }
            }
        } catch (const engine::Cancelled&) {
            throw;
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        // Handled outside the try block, so the error of the last timeout goes straight to the
        // caller.
        if (timedOut) {
            ++retryCount;
            report(fmt::format("流式传输超时 ({}s)，触发重试 (Attempt {}/{})", StreamingTimeout, retryCount, Attempts));
            engine::Log::Warning("Streaming Timeout ({}s) - Triggering retry (Attempt {}/{})", StreamingTimeout,
                                 retryCount, Attempts);
            if (retryCount > MaxRetries) {
                engine::Log::Error("Streaming Timeout after {} attempts", Attempts);
                throw GeminiError(fmt::format("Streaming request timed out after {} attempts ({}s each)", Attempts,
                                              StreamingTimeout));
            }
        } else if (failure) {
            // Reported before counting, because CountFailedAttempt throws on the last attempt; the
            // + 1 gives the number it is about to reach.
            report(fmt::format("HttpClient Exception (Attempt {}/{})", retryCount + 1, Attempts));
            CountFailedAttempt(failure, retryCount);
        }
        engine::Log::Info("Waiting 10 seconds before retry...");
        co_await engine::Delay(std::chrono::seconds(RetryDelaySeconds));
    }
    throw GeminiError("Unexpected error in Gemini API call");
}

// BuildSchema calls this for a map whose key is not a string, then writes a plain OBJECT without a
// value type. It only warns, so a schema is still produced.
void OpenSchemaGenerator::WarnKeyType(const char* name) {
    engine::Log::Warning("Gemini JSON Schema 不支持非 String 类型的 Key: {}", name);
}

} // namespace GeminiAI
