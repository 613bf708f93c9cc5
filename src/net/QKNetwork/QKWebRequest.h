/*
 * Defines the requests the network layer can make, and the entry points that create them. API
 * agents add the player, platform and user agent headers and read the answer as JSON, while the
 * plain GET agents send none of these and leave parsing to a subclass or a supplied function. Each
 * agent supplies the virtual steps of `BaseRequestAgent`: checking parameters, computing a cache
 * key, building the request and parsing the response. Addresses, player and body therefore have to
 * be set before the request is submitted, because both the key and the request are made from them.
 */
#pragma once

#include "net/QKNetwork/Models/ApiModels.h"
#include "net/QKNetwork/QKNetworkConfig.h"
#include "net/QKNetwork/RequestAgent.h"

#include "core/StringExtension.h"
#include "core/Utils/Storage/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Texture;
}

namespace QKNetwork {

/// "Vrellin/<version> (<engine> <version>)".
std::string UserAgent();

/// Raw body bytes as UTF-8 text, as they came: no charset guess, no byte-order mark removed.
inline std::string ParseTextFromNative(const HttpResponse& response) {
    return response.body;
}

/// A request to the game's REST server: the server's headers, the answer read as JSON into a `Record`.
template <IResponseModel Record>
class BaseApiRequestAgent : public BaseRequestAgent<std::optional<Record>, BaseApiRequestAgent<Record>> {
public:
    std::optional<std::string> Url;
    std::string PlayerUid;

    // Sets both the header and a part of the cache key, so answers for different players get
    // different key texts. An empty uid means no player and adds neither.
    BaseApiRequestAgent& WithPlayerUid(std::string playerUid) {
        PlayerUid = std::move(playerUid);
        return *this;
    }

    /// "ApiCache.{url}.{method}", with ".{uid}" when a player acts.
    std::string GetApiCacheKey() const {
        // For example, url "notes" read by player "42" gives "ApiCache.notes.GET.42", and without
        // a player "ApiCache.notes.GET". The method is part of the key, so a GET and a POST of one
        // url differ.
        std::string key =
            "ApiCache." + Url.value_or("") + "." + (this->Method() == RequestMethod::GET ? "GET" : "POST");
        if (!PlayerUid.empty())
            key += "." + PlayerUid;
        return key;
    }

protected:
    int ComputeTempCacheKey() const override { return StringExtension::GetFnv1aHashCode(GetApiCacheKey()); }
    // A url that was never set and one set to the empty text are refused alike.
    void ValidateParameters() override {
        if (!Url || Url->empty())
            throw std::invalid_argument("API route is empty!");
    }
    void ApplyInternalRequestSetter(HttpRequest& request) override {
        if (!PlayerUid.empty())
            request.headers.emplace_back(QKNetworkConfig::CustomHeaders::PlayerUidHeader, PlayerUid);
        request.headers.emplace_back(QKNetworkConfig::CustomHeaders::PlatformHeader, QKNetworkConfig::PlayerPlatform());
        request.headers.emplace_back("User-Agent", UserAgent());
    }
    std::optional<Record> ParseResponse(WebRequest& web) override { return Utils::FromJson<Record>(web.response.body); }
};

// Takes everything but the method and the request line from the base. `CreateDefault` returns the
// base type, so callers handle GET and POST agents in the same way.
template <IResponseModel Record>
class QKApiGetAgent : public BaseApiRequestAgent<Record> {
public:
    static std::shared_ptr<BaseApiRequestAgent<Record>> CreateDefault(std::string url) {
        auto agent = std::make_shared<QKApiGetAgent>();
        agent->Url = std::move(url);
        return agent;
    }

protected:
    RequestMethod Method() const override { return RequestMethod::GET; }
    HttpRequest BuildRequest() override { return HttpRequest::Of("GET", this->Url.value_or("")); }
};

/// A POST with a JSON body, or with none when `Body` is void.
template <IResponseModel Record, class Body = void>
    requires std::is_void_v<Body> || IRequestModel<Body>
class QKApiPostAgent : public BaseApiRequestAgent<Record> {
public:
    // `std::conditional_t` needs both of its alternatives to be valid types, and
    // `std::optional<void>` is not one. The inner choice therefore puts int in place of a void
    // `Body`, and the outer one makes the unused member a plain int.
    static constexpr bool HasBody = !std::is_void_v<Body>;
    using BodyValue = std::conditional_t<HasBody, std::optional<std::conditional_t<HasBody, Body, int>>, int>;

    BodyValue requestBody{};

    static std::shared_ptr<BaseApiRequestAgent<Record>> CreateDefault(std::string url, BodyValue body = {}) {
        auto agent = std::make_shared<QKApiPostAgent>();
        agent->Url = std::move(url);
        agent->requestBody = std::move(body);
        return agent;
    }

protected:
    RequestMethod Method() const override { return RequestMethod::POST; }
    // Mixes the hash of the body into the key, so that POSTs to one url with different bodies do
    // not share an answer. A missing body counts as 0 but is still mixed: a base key of 1 gives 1
    // ^ (0 + 0x9E3779B9 + 64 + 0) = 0x9E3779F8. An agent whose `Body` is void keeps the base key
    // unchanged.
    int ComputeTempCacheKey() const override {
        const int key = BaseApiRequestAgent<Record>::ComputeTempCacheKey();
        if constexpr (!HasBody) {
            return key;
        } else {
            const int body =
                requestBody ? StringExtension::GetFnv1aHashCode(Utils::ToJson(*requestBody, Utils::JsonStyle::Compact))
                            : 0;
            // The mixing is done unsigned because it is meant to wrap, and signed overflow would
            // be undefined.
            auto combined = static_cast<std::uint32_t>(key);
            combined ^= static_cast<std::uint32_t>(body) + 0x9E3779B9u + (combined << 6) + (combined >> 2);
            return static_cast<int>(combined);
        }
    }
    HttpRequest BuildRequest() override {
        auto request = HttpRequest::Of("POST", this->Url.value_or(""));
        // Sent even when there is no body; the header does not depend on `requestBody`.
        request.headers.emplace_back("Content-Type", "application/json");
        if constexpr (HasBody) {
            // Uses the same compact JSON as the cache key, so the key describes the text that is
            // sent. Change both together.
            if (requestBody)
                request.body = Utils::ToJson(*requestBody, Utils::JsonStyle::Compact);
        }
        return request;
    }
};

/// A bare GET of a resource by address, without the server's headers.
template <class T>
class QKWebRequestGetAgent : public BaseRequestAgent<T, QKWebRequestGetAgent<T>> {
public:
    std::string Url;

    static std::shared_ptr<QKWebRequestGetAgent> CreateDefault(std::string url) {
        auto agent = std::make_shared<QKWebRequestGetAgent>();
        agent->Url = std::move(url);
        return agent;
    }

protected:
    RequestMethod Method() const override { return RequestMethod::GET; }
    // Hashes the address alone: agents for text, bytes and pictures of one address compute the
    // same key.
    int ComputeTempCacheKey() const override { return StringExtension::GetFnv1aHashCode(Url); }
    void ValidateParameters() override {
        if (Url.empty())
            throw std::invalid_argument("网络请求地址为空");
    }
    HttpRequest BuildRequest() override { return HttpRequest::Of("GET", Url); }
    // Reached only when no subclass overrides it and no parser was supplied. Code that creates
    // this base class directly must call `OverrideObjectParser`, as `Get` does.
    T ParseResponse(WebRequest&) override { throw std::runtime_error("没有设置Response Parser"); }
};

/// The body as text; an empty body is the empty text, a failure no text at all.
class QKWebRequestGetTextAgent : public QKWebRequestGetAgent<std::optional<std::string>> {
public:
    static std::shared_ptr<QKWebRequestGetAgent<std::optional<std::string>>> CreateDefault(std::string url);

protected:
    std::optional<std::string> ParseResponse(WebRequest& web) override { return ParseTextFromNative(web.response); }
};

/// The received bytes of one download.
struct BinaryCacheItem {
    std::vector<std::uint8_t> rawData;
    // A view into `rawData`: valid only while the item lives and its bytes are not changed.
    std::span<const std::uint8_t> Data() const { return rawData; }
    int Size() const { return static_cast<int>(rawData.size()); }
};

class QKWebRequestGetBinaryAgent : public QKWebRequestGetAgent<std::shared_ptr<BinaryCacheItem>> {
public:
    static std::shared_ptr<QKWebRequestGetAgent<std::shared_ptr<BinaryCacheItem>>> CreateDefault(std::string url);

protected:
    std::shared_ptr<BinaryCacheItem> ParseResponse(WebRequest& web) override;
};

/// The body decoded as a picture; the caller owns the texture.
class QKWebRequestGetTextureAgent : public QKWebRequestGetAgent<std::shared_ptr<engine::Texture>> {
public:
    bool makeNoReadable = false;

    static std::shared_ptr<QKWebRequestGetAgent<std::shared_ptr<engine::Texture>>> CreateDefault(std::string url,
                                                                                                 bool makeNoReadable);
    /// A picture file (PNG or JPEG) decoded into a texture; throws for bytes that hold no picture.
    static std::shared_ptr<engine::Texture> TextureFromFile(std::span<const std::uint8_t> file, bool makeNoReadable);

protected:
    bool BuffersBody() const override { return false; }
    std::shared_ptr<engine::Texture> ParseResponse(WebRequest& web) override;
};

/// The entry points for requests: each answers a fresh agent for the address.
struct QKWebRequest {
    template <class Record>
    static std::shared_ptr<BaseApiRequestAgent<Record>> ApiGet(std::string url) {
        return QKApiGetAgent<Record>::CreateDefault(std::move(url));
    }
    template <class Record>
    static std::shared_ptr<BaseApiRequestAgent<Record>> ApiPost(std::string url) {
        return QKApiPostAgent<Record>::CreateDefault(std::move(url));
    }
    // `Body` can be deduced only from an argument that is already a `std::optional`; for a plain
    // value the caller must name the type. An empty optional sends no body.
    template <class Record, class Body>
    static std::shared_ptr<BaseApiRequestAgent<Record>> ApiPost(std::string url, std::optional<Body> body) {
        return QKApiPostAgent<Record, Body>::CreateDefault(std::move(url), std::move(body));
    }
    static auto GetText(std::string url) { return QKWebRequestGetTextAgent::CreateDefault(std::move(url)); }
    static auto GetBinary(std::string url) { return QKWebRequestGetBinaryAgent::CreateDefault(std::move(url)); }
    static auto GetTexture(std::string url, bool nonReadable) {
        return QKWebRequestGetTextureAgent::CreateDefault(std::move(url), nonReadable);
    }
    // The parser must be given before submitting, since the agent created here has none of its own
    // and its default throws.
    template <class T>
    static std::shared_ptr<QKWebRequestGetAgent<T>> Get(std::string url, std::function<T(WebRequest&)> parser) {
        auto agent = QKWebRequestGetAgent<T>::CreateDefault(std::move(url));
        agent->OverrideObjectParser(std::move(parser));
        return agent;
    }
    /// The body read as JSON into a T, by member name; type names in the text choose nothing.
    template <class T>
    static std::shared_ptr<QKWebRequestGetAgent<T>> Get(std::string url) {
        return Get<T>(std::move(url),
                      [](WebRequest& web) { return Utils::FromJson<T>(ParseTextFromNative(web.response)); });
    }
};

} // namespace QKNetwork
