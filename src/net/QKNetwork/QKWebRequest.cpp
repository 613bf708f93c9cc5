/*
 * Holds the non-template parts of the plain GET agents for text, bytes and pictures, and the user
 * agent string. Each `CreateDefault` fills in a fresh agent and returns it as its base type, so
 * the right parser is reached through the virtual `ParseResponse`. Nothing is sent here; parsing
 * works on the response body once it has arrived.
 */
#include "net/QKNetwork/QKWebRequest.h"

#include "core/Utils.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace QKNetwork {

std::string UserAgent() {
    return "Vrellin/" + std::string(Utils::ApplicationVersion) + " (Vrellin Engine 1.0)";
}

std::shared_ptr<QKWebRequestGetAgent<std::optional<std::string>>>
QKWebRequestGetTextAgent::CreateDefault(std::string url) {
    auto agent = std::make_shared<QKWebRequestGetTextAgent>();
    agent->Url = std::move(url);
    return agent;
}

std::shared_ptr<QKWebRequestGetAgent<std::shared_ptr<BinaryCacheItem>>>
QKWebRequestGetBinaryAgent::CreateDefault(std::string url) {
    auto agent = std::make_shared<QKWebRequestGetBinaryAgent>();
    agent->Url = std::move(url);
    return agent;
}

std::shared_ptr<BinaryCacheItem> QKWebRequestGetBinaryAgent::ParseResponse(WebRequest& web) {
    auto item = std::make_shared<BinaryCacheItem>();
    // The bytes are copied, so the item stays valid after the request and its response are gone.
    item->rawData.assign(web.response.body.begin(), web.response.body.end());
    return item;
}

std::shared_ptr<QKWebRequestGetAgent<std::shared_ptr<engine::Texture>>>
QKWebRequestGetTextureAgent::CreateDefault(std::string url, bool makeNoReadable) {
    auto agent = std::make_shared<QKWebRequestGetTextureAgent>();
    agent->Url = std::move(url);
    agent->makeNoReadable = makeNoReadable;
    return agent;
}

std::shared_ptr<engine::Texture> QKWebRequestGetTextureAgent::TextureFromFile(std::span<const std::uint8_t> file,
                                                                              bool) {
    // Textures here keep no pixels of their own to make unreadable.
    return engine::Texture::FromImage(engine::DecodeImage(file));
}

std::shared_ptr<engine::Texture> QKWebRequestGetTextureAgent::ParseResponse(WebRequest& web) {
    // The body is viewed as bytes without a copy, so the span must not be kept beyond this call.
    const auto& body = web.response.body;
    return TextureFromFile({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()}, makeNoReadable);
}

} // namespace QKNetwork
