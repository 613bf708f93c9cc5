#pragma once

#include "engine/async/Task.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QKNetwork {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    Headers headers;
    /// Sent as it stands for a POST; nothing is sent for a GET.
    std::string body;
    std::chrono::milliseconds timeout{10'000};
    /// A larger body fails the exchange, so a hostile server cannot fill the memory.
    std::size_t maxBodySize = 16 * 1024 * 1024;
    /// An HTTP proxy to go through; none when empty.
    std::string proxy;
    /// Completes as soon as the headers have arrived; the body is not read.
    bool headersOnly = false;
    /// Called on the main loop with each piece of the body as it arrives.
    std::function<void(std::string_view)> onChunk;

    static HttpRequest Of(std::string method, std::string url) {
        HttpRequest request;
        request.method = std::move(method);
        request.url = std::move(url);
        return request;
    }
};

struct HttpResponse {
    /// 0 when no answer arrived.
    long status = 0;
    std::string body;
    Headers headers;
    /// What went wrong with the transfer itself; empty when an answer arrived whole.
    std::string error;
    bool timedOut = false;

    bool Completed() const { return error.empty(); }
    bool IsSuccessStatus() const { return status >= 200 && status < 300; }
    /// The first header of that name, ignoring case.
    std::optional<std::string> Header(std::string_view name) const;
};

/// Sends HTTP requests without blocking a frame. Only http and https are spoken, on redirects too, and
/// certificates are checked. Failures are answered, never thrown: see `HttpResponse::error`.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual engine::Task<HttpResponse> Send(HttpRequest request) = 0;
};

/// The client of the process, handed in at start-up; the libcurl one until then.
IHttpClient& Http();
void InstallHttp(IHttpClient* client);

/// libcurl's multi interface, pumped once a frame in the update phase of the main loop.
class CurlHttpClient : public IHttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    engine::Task<HttpResponse> Send(HttpRequest request) override;
    /// Moves every transfer along and completes those that ended. The main loop calls it.
    void Pump();
    std::size_t InFlight() const;
    /// Closes the connections kept open for reuse, once nothing is in flight, so that a server may stop at once.
    void CloseIdleConnections();

private:
    struct Transfer;
    struct State;
    std::unique_ptr<State> state;
};

/// The libcurl client of the process, made on first use.
CurlHttpClient& CurlHttp();

} // namespace QKNetwork
