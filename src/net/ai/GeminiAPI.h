#pragma once

#include "core/Extensions/TaskProgressExtension.h"
#include "core/Utils/Storage/Record.h"
#include "engine/async/Task.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace GeminiAI {

using Json = nlohmann::ordered_json;

/// What is to be translated, and how.
struct TranslationPayload {
    std::string SystemInstructions;
    Json Context;
    Json Content;
};

/// A failure of the text service, with the message the caller receives.
class GeminiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GeminiRequest {
    Json request;
    std::string text;
    std::vector<std::uint8_t> bytes;
};

/// A client of the generative-language service: one structured request, answered as the model's JSON text. The
/// service root and the proxy are settings ("ai.serviceRoot", "ai.proxyUrl"); the caller brings the key and the
/// model. The key travels in the address, so no address is ever logged.
struct GeminiAPI {
    static constexpr int RequestTimeout = 300;
    static constexpr int MaxRetries = 1;
    static constexpr int RetryDelaySeconds = 10;
    static constexpr int StreamingTimeout = 210;

    static GeminiRequest BuildGeminiRequest(const std::string& apiKey, const std::string& model,
                                            const TranslationPayload& payload,
                                            const std::string& customSystemInstruction,
                                            const std::optional<std::string>& thinkingLevel,
                                            const std::string& responseSchema, bool isStreaming);

    /// Two attempts at most, ten seconds of game time apart. Throws GeminiError or the transport's error.
    static engine::Task<std::string> CallAPIAsync(std::string apiKey, std::string model, TranslationPayload payload,
                                                  std::string customSystemInstruction,
                                                  std::optional<std::string> thinkingLevel, std::string responseSchema);
    /// As above, reading the answer as it streams; `progressInfo` (may be null) shows how far it got.
    static engine::Task<std::string>
    CallAPIStreamingAsync(std::string apiKey, std::string model, TranslationPayload payload,
                          std::string customSystemInstruction, std::optional<std::string> thinkingLevel,
                          std::string responseSchema, std::shared_ptr<ProgressInfo> progressInfo);

    static std::string ExtractTextFromResponse(const std::string& responseJson);
    static std::string ExtractTextFromStreamingResponse(const std::string& responseJson);
    static std::string ExtractFinalTextFromStreamingResponses(const Json& responses);
};

/// The names of an enumeration's members, for its schema; specialise it for each enumeration that is described.
template <class T>
struct SchemaEnumNames;

/// The JSON schema text of a type, for the structured answer a request asks for.
class OpenSchemaGenerator {
public:
    template <class T>
    static std::string GetSchemaJson() {
        std::string builder;
        BuildSchema<T>(builder);
        return builder;
    }

    template <class T>
    static void BuildSchema(std::string& builder);

private:
    template <class T>
    struct IsStringMap : std::false_type {};
    template <class V, class C, class A>
    struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {
        using Value = V;
    };
    template <class T>
    struct IsOtherMap : std::false_type {};
    template <class K, class V, class C, class A>
        requires(!std::is_same_v<K, std::string>)
    struct IsOtherMap<std::map<K, V, C, A>> : std::true_type {};

    static void WarnKeyType(const char* name);
};

template <class T>
void OpenSchemaGenerator::BuildSchema(std::string& builder) {
    if constexpr (std::is_same_v<T, std::string>) {
        builder += R"({"type": "STRING"})";
    } else if constexpr (std::is_same_v<T, bool>) {
        builder += R"({"type": "BOOLEAN"})";
    } else if constexpr (std::is_integral_v<T>) {
        builder += R"({"type": "INTEGER"})";
    } else if constexpr (std::is_floating_point_v<T>) {
        builder += R"({"type": "NUMBER"})";
    } else if constexpr (std::is_enum_v<T>) {
        builder += R"({"type": "STRING", "enum": [)";
        bool first = true;
        for (const char* name : SchemaEnumNames<T>::names) {
            builder += first ? "\"" : ", \"";
            builder += name;
            builder += '"';
            first = false;
        }
        builder += "]}";
    } else if constexpr (IsStringMap<T>::value) {
        builder += R"({"type": "OBJECT", "additionalProperties": )";
        BuildSchema<typename IsStringMap<T>::Value>(builder);
        builder += '}';
    } else if constexpr (IsOtherMap<T>::value) {
        WarnKeyType(typeid(typename T::key_type).name());
        builder += R"({"type": "OBJECT"})";
    } else if constexpr (Utils::IsVector<T>::value) {
        builder += R"({"type": "ARRAY", "items": )";
        BuildSchema<typename T::value_type>(builder);
        builder += '}';
    } else if constexpr (Utils::Record<T>) {
        builder += R"({"type": "OBJECT", "properties": {)";
        std::string required;
        bool first = true;
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        using Value = std::remove_cvref_t<decltype(field.Get(std::declval<const T&>()))>;
                        builder += first ? "\"" : ", \"";
                        builder += field.name;
                        builder += "\": ";
                        BuildSchema<Value>(builder);
                        required += first ? "\"" : ", \"";
                        required += field.name;
                        required += '"';
                        first = false;
                    }(),
                    ...);
            },
            T::Fields());
        builder += R"(}, "required": [)" + required + "]}";
    }
}

} // namespace GeminiAI
