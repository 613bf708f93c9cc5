/*
 * Runs HTTP exchanges on libcurl's multi interface without blocking the caller. Send fills a
 * Transfer, parks it in a map keyed by its easy handle and suspends on the transfer's completion
 * source. Pump, hooked to the update phase, drives the sockets; meanwhile OnHeader and OnBody fill
 * the response, and Pump then takes ended transfers out of the map and completes them. The map and
 * the multi handle have no lock, so Send, Pump and CloseIdleConnections must all run on one
 * thread.
 */
#include "net/QKNetwork/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace QKNetwork {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    // Sizes are compared first because this form of std::equal reads as many characters from
    // `name` as the key holds.
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return value;
    return std::nullopt;
}

namespace {

// Not owned: whoever installs a client keeps it alive until another one, or null, is installed.
// Null falls back to the libcurl client.
IHttpClient* installed = nullptr;

// Returns a view into `text`, so it lives no longer than the caller's buffer. " text/html\r\n"
// becomes "text/html"; tabs are kept.
std::string_view TrimLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

} // namespace

CurlHttpClient& CurlHttp() {
    static CurlHttpClient curl;
    return curl;
}

IHttpClient& Http() {
    return installed ? *installed : CurlHttp();
}

void InstallHttp(IHttpClient* client) {
    installed = client;
}

// Holds what libcurl points into during one exchange: the request body, the error buffer and the
// callbacks' target. It must therefore stay at one address until the easy handle is cleaned up,
// which is why it lives behind a unique_ptr.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpResponse response;
    engine::TaskCompletionSource<HttpResponse> done;
    // OnBody ends a transfer by returning 0, which libcurl reports as a write error whatever the
    // cause. These two flags tell Pump which cause it was.
    bool stoppedAfterHeaders = false;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        curl_slist_free_all(headerList);
        curl_easy_cleanup(easy);
    }

    // Gets one header line at a time, without a terminating zero. The first colon splits it, so
    // the colons within a time of day stay in the value; the blank closing line has none and is
    // skipped. Returning another count than the one received would abort the transfer.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // A followed redirect starts a new answer.
            transfer.response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer.response.headers.emplace_back(std::string(TrimLine(line.substr(0, colon))),
                                                   std::string(TrimLine(line.substr(colon + 1))));
        }
        return size * count;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view piece(data, size * count);
        if (transfer.request.headersOnly) {
            transfer.stoppedAfterHeaders = true;
            return 0;
        }
        // Checked before appending, so a body of exactly maxBodySize passes and onChunk sees only
        // pieces that fit. With a limit of 10 and 8 bytes held, a piece of 3 makes 11 and ends the
        // transfer.
        if (transfer.response.body.size() + piece.size() > transfer.request.maxBodySize) {
            transfer.tooLarge = true;
            return 0;
        }
        transfer.response.body.append(piece);
        if (transfer.request.onChunk)
            transfer.request.onChunk(piece);
        return piece.size();
    }
};

struct CurlHttpClient::State {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    engine::PhaseHook pump;
};

CurlHttpClient::CurlHttpClient() : state(std::make_unique<State>()) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    state->multi = curl_multi_init();
    state->pump = engine::Scheduler::Instance().OnPhase(engine::Phase::Update, [this] { Pump(); });
}

CurlHttpClient::~CurlHttpClient() {
    // Each easy handle has to leave the multi handle before its Transfer cleans it up, and the
    // multi handle goes last. Cancelling releases the Send calls still waiting.
    for (auto& [easy, transfer] : state->transfers) {
        curl_multi_remove_handle(state->multi, easy);
        transfer->done.TrySetCanceled();
    }
    state->transfers.clear();
    curl_multi_cleanup(state->multi);
}

std::size_t CurlHttpClient::InFlight() const {
    return state->transfers.size();
}

void CurlHttpClient::CloseIdleConnections() {
    if (!state->transfers.empty())
        return;
    // The multi handle owns the pool of reusable connections, so replacing it closes them. Running
    // transfers are attached to the old handle, hence the early return above.
    curl_multi_cleanup(state->multi);
    state->multi = curl_multi_init();
}

engine::Task<HttpResponse> CurlHttpClient::Send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    // Moved to its final place before any option is set: CURLOPT_POSTFIELDS keeps a pointer to the
    // body instead of copying it.
    transfer->request = std::move(request);
    auto& req = transfer->request;
    CURL* easy = transfer->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which does not go with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    if (!req.proxy.empty())
        curl_easy_setopt(easy, CURLOPT_PROXY, req.proxy.c_str());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (req.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, req.body.data());
        // The explicit size lets a body with zero bytes in it go out whole.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    } else if (req.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    }
    // libcurl would otherwise announce a body it waits to be allowed to send.
    transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
    for (const auto& [name, value] : req.headers)
        transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    // Copied out because Pump destroys the Transfer once it is completed, while this coroutine
    // still awaits the result.
    auto done = transfer->done;
    state->transfers.emplace(easy, std::move(transfer));
    curl_multi_add_handle(state->multi, easy);
    co_return co_await done;
}

void CurlHttpClient::Pump() {
    if (state->transfers.empty())
        return;
    int running = 0;
    curl_multi_perform(state->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(state->multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto found = state->transfers.find(message->easy_handle);
        if (found == state->transfers.end())
            continue;
        // Taken out of the map before it is completed, so InFlight no longer counts it and a
        // follow-up Send may change the map.
        auto transfer = std::move(found->second);
        state->transfers.erase(found);
        curl_multi_remove_handle(state->multi, transfer->easy);

        auto& response = transfer->response;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
        const CURLcode code = message->data.result;
        // A headers-only stop is a success and leaves `error` empty. The size limit comes before
        // the general case, so that the message names the limit and not a write error. An HTTP
        // status such as 404 is no transfer failure: callers have to check IsSuccessStatus
        // themselves.
        if (code == CURLE_WRITE_ERROR && transfer->stoppedAfterHeaders) {
            // Asked for the headers alone.
        } else if (transfer->tooLarge) {
            response.error = "the answer is larger than " + std::to_string(transfer->request.maxBodySize) + " bytes";
        } else if (code != CURLE_OK) {
            response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
        }
        transfer->done.TrySetResult(std::move(response));
    }
}

} // namespace QKNetwork
