/*
 * Drives web request agents against a scripted HTTP server and checks what is sent, what comes
 * back and what is logged. The fixture sets up the routes, starts the server and points the
 * network configuration at it; the /envelope handlers leave headers, body and a request count in
 * the fixture, to be read once the answer has been awaited. An agent is built by a factory call,
 * adjusted, then submitted, and by default a failed exchange yields an empty optional instead of
 * an exception. A raw socket peer covers answers that break off early or exceed a size limit.
 */
#include "NetTest.h"

#include "net/QKNetwork/Models/ApiModels.h"
#include "net/QKNetwork/QKWebRequest.h"

#include <asio.hpp>

using namespace QKNetwork;

namespace {

/// A server whose every route the test sets, with the headers of the last request kept.
class AgentTest : public NetTest {
protected:
    // Some handlers capture this fixture and write to its members, so the server has to stop
    // before the fixture goes.
    void SetUp() override {
        peer.http.Get("/envelope", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            seen = request.headers;
            response.set_content(R"({"success":true,"extra":1})", "application/json");
        });
        peer.http.Post("/envelope", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            seen = request.headers;
            posted = request.body;
            response.set_content(R"({"success":true})", "application/json");
        });
        peer.http.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        peer.http.Get("/empty", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "text/plain");
        });
        peer.http.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        // The body claims success although the status is 500, so a reader that looked at the body
        // alone would take this for a good answer.
        peer.http.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content(R"({"success":true})", "application/json");
        });
        // Sleeps for 1000 ms, well past the 300 ms limit the time-out test sets, so the limit is
        // reached before an answer exists.
        peer.http.Get("/stall", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            response.set_content("late", "text/plain");
        });
        peer.http.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        root = peer.Start();
        Configure(root);
    }

    // An httplib worker can stay on a kept-alive connection until it closes or times out. Dropping
    // the client's idle connections first keeps Stop from waiting on them.
    void TearDown() override {
        QKNetwork::CurlHttp().CloseIdleConnections();
        peer.Stop();
    }

    ScriptedServer peer;
    std::string root;
    // Counts requests to /envelope only, which is how the cache test tells a stored answer from a
    // sent one.
    int requests = 0;
    // Replaced whole by each /envelope request, so a header of an earlier request cannot linger
    // here.
    httplib::Headers seen;
    std::string posted;
    engine::LogCapture log;
};

TEST_F(AgentTest, ApiAgentSendsTheServerHeadersAndReadsTheEnvelopeByName) {
    auto agent = QKWebRequest::ApiGet<QKApiCommonResponse>(root + "/envelope");
    agent->WithPlayerUid("u1");
    const auto envelope = Await(agent->SubmitThenRelease());
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(envelope->success);
    // The answer has no message and one surplus member, extra. The absent one keeps its default
    // and the surplus one does not fail the reading.
    EXPECT_EQ(envelope->message, "");
    EXPECT_EQ(seen.find("x-player-uid")->second, "u1");
    EXPECT_EQ(seen.find("x-player-platform")->second, "mobile");
    EXPECT_TRUE(seen.find("User-Agent")->second.starts_with("Vrellin/"));

    // The uid belongs to the agent it was set on: a second agent without one sends no such header
    // at all, rather than an empty or remembered value.
    Await(QKWebRequest::ApiGet<QKApiCommonResponse>(root + "/envelope")->SubmitThenRelease());
    EXPECT_FALSE(seen.contains("x-player-uid"));
}

TEST_F(AgentTest, PostWithoutBodySendsNothingButStillDeclaresJson) {
    Await(QKWebRequest::ApiPost<QKApiCommonResponse>(root + "/envelope")->SubmitThenRelease());
    EXPECT_EQ(posted, "");
    EXPECT_EQ(seen.find("Content-Type")->second, "application/json");

    Await(QKWebRequest::ApiPost<QKApiCommonResponse, SubmitIssueFeedbackRequestBody>(
              root + "/envelope", SubmitIssueFeedbackRequestBody{"", "卡住了"})
              ->SubmitThenRelease());
    EXPECT_EQ(posted, R"({"contact":"","content":"卡住了"})");
}

// Covers three ways to fail: a 404, a 500 whose body looks fine, and a 200 whose text "ok" is no
// JSON. Each gives an empty result and an error entry that starts with the full address.
TEST_F(AgentTest, EveryFailureAnswersNothingAndIsLoggedWithItsAddress) {
    int errorCallbacks = 0;
    for (const char* path : {"/missing", "/broken", "/ok"}) {
        auto agent = QKWebRequest::ApiGet<QKApiCommonResponse>(root + path);
        // Registered on each agent, yet the count is still 0 after the loop: none of these
        // failures reaches this callback.
        agent->OnRequestError([&](WebRequest&) { ++errorCallbacks; });
        EXPECT_FALSE(Await(agent->SubmitThenRelease())) << path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "请求失败 " + root + path + "\n： ")) << path;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HTTP 404\nno such page"));
    EXPECT_EQ(errorCallbacks, 0);

    Configure(RefusedRoot());
    EXPECT_FALSE(Await(QKWebRequest::ApiGet<QKApiCommonResponse>(RefusedRoot() + "/x")->SubmitThenRelease()));
}

TEST_F(AgentTest, ATimeOutSetBeforeSubmitEndsAStalledExchange) {
    auto agent = QKWebRequest::GetText(root + "/stall");
    // The hook runs before the exchange starts and works on the request itself, so a limit set
    // here already applies to this submission.
    agent->BeforeSubmitRequest([](WebRequest& web) { web.request.timeout = std::chrono::milliseconds(300); });
    EXPECT_FALSE(Await(agent->SubmitThenRelease()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "timed out"));
}

TEST_F(AgentTest, OnlyHttpIsSpokenAlsoAfterARedirect) {
    // The first address names a file outright; the second is plain HTTP that redirects to one.
    // Both must fail, and each leaves exactly one error, hence the count of 2.
    for (const std::string& url : {std::string("file:///etc/hostname"), root + "/to-file"}) {
        EXPECT_FALSE(Await(QKWebRequest::GetText(url)->SubmitThenRelease())) << url;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// By default an empty address is logged and answered with nothing. With rethrowing on, the
// exception leaves SubmitThenRelease itself, before there is a task to await, which is why the
// second half has no Await.
TEST_F(AgentTest, AnEmptyAddressSendsNothingAndThrowsFromTheCallWhenAsked) {
    EXPECT_FALSE(Await(QKWebRequest::GetText("")->SubmitThenRelease()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "缓存/参数校验失败：网络请求地址为空"));

    auto agent = QKWebRequest::ApiGet<QKApiCommonResponse>("");
    agent->SetRethrowOnError(true);
    EXPECT_THROW((void)agent->SubmitThenRelease(), std::invalid_argument);
}

TEST_F(AgentTest, AFailedExchangeFailsTheTaskWhenAsked) {
    auto agent = QKWebRequest::GetText(root + "/missing");
    agent->SetRethrowOnError(true);
    // Submitting stays outside the throw check: unlike the empty address, a failed exchange must
    // surface only when the task is awaited.
    auto task = agent->SubmitThenRelease();
    EXPECT_THROW(Await(std::move(task)), RequestError);
}

TEST_F(AgentTest, TextKeepsAnEmptyBodyApartFromNoAnswer) {
    // An optional holding "" is a real answer of no bytes; an empty optional would mean the
    // exchange failed. Comparing against the wrapped string keeps the two apart.
    EXPECT_EQ(Await(QKWebRequest::GetText(root + "/empty")->SubmitThenRelease()), std::optional<std::string>(""));
    const auto bytes = Await(QKWebRequest::GetBinary(root + "/ok")->SubmitThenRelease());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->Size(), 2);
}

// Submit, unlike SubmitThenRelease, leaves the agent usable for another exchange. The first one
// runs both hooks in the order added and takes the later parser's "second"; the next one yields
// the real body "ok" and leaves order at "ab", so hooks and parser last for a single exchange.
TEST_F(AgentTest, CallbacksRunInOrderForOneExchangeAndTheLastParserWins) {
    std::string order;
    auto agent = QKWebRequest::GetText(root + "/ok");
    agent->BeforeSubmitRequest([&](WebRequest&) { order += "a"; }).BeforeSubmitRequest([&](WebRequest&) {
        order += "b";
    });
    agent->OverrideObjectParser([](WebRequest&) { return std::optional<std::string>("first"); });
    agent->OverrideObjectParser([](WebRequest&) { return std::optional<std::string>("second"); });
    EXPECT_EQ(Await(agent->Submit()), "second");
    EXPECT_EQ(Await(agent->Submit()), "ok");
    EXPECT_EQ(order, "ab");
}

TEST_F(AgentTest, MemoryCacheAnswersARepeatWithoutSendingUntilTheEntryExpires) {
    MemoryCacheService memory;
    // Builds a new agent for each question, so a repeat can only be answered from the shared
    // cache, not from state in the agent.
    auto ask = [&] {
        auto agent = QKWebRequest::ApiGet<QKApiCommonResponse>(root + "/envelope");
        agent->WithCacheService(&memory, CacheOptions::Default());
        return Await(agent->SubmitThenRelease());
    };
    EXPECT_TRUE(ask());
    // Default entries last 300 seconds: at 299 the stored answer still serves and requests stays
    // 1, while one second later the entry has expired and a second request goes out.
    deviceClock.Advance(std::chrono::seconds(299));
    EXPECT_TRUE(ask());
    EXPECT_EQ(requests, 1);
    deviceClock.Advance(std::chrono::seconds(1));
    EXPECT_TRUE(ask());
    EXPECT_EQ(requests, 2);
}

TEST_F(AgentTest, CacheOptionsDecideWhatIsReadAndWritten) {
    MemoryCacheService memory;
    auto submit = [&](CacheOptions options, std::function<bool(const std::optional<std::string>&)> write = {}) {
        auto agent = QKWebRequest::GetText(root + "/empty");
        // The fixed key makes all these submissions share one entry, whatever their options.
        agent->WithCacheService(&memory, options.WithCacheKey(7));
        if (write)
            agent->WithCacheWriteValidator(write);
        return Await(agent->SubmitThenRelease());
    };
    // Read-cache-only on an empty store answers nothing, and sends nothing.
    EXPECT_EQ(submit(CacheOptions::ReadCacheOnly({})), std::nullopt);
    // A validator keeps the empty text out, while the caller still gets it.
    EXPECT_EQ(submit(CacheOptions::Default(), [](const auto& text) { return text && !text->empty(); }), "");
    // Still nothing stored, which proves the validator stopped the write of the previous
    // submission.
    EXPECT_EQ(submit(CacheOptions::ReadCacheOnly({})), std::nullopt);
    // Without a validator the empty text is stored, so the read after it finds "" instead of
    // nothing.
    EXPECT_EQ(submit(CacheOptions::WriteOnly()), "");
    EXPECT_EQ(submit(CacheOptions::ReadCacheOnly({})), "");
}

} // namespace

namespace {

/// Answers one connection with a fixed text and closes it: for answers no well-behaved server gives.
class RawPeer {
public:
    // Port 0 lets the system pick a free port. The acceptor is bound and listening before the
    // thread starts, so Url is valid at once and a client may connect before accept is reached.
    explicit RawPeer(std::string answer) : acceptor(io, {asio::ip::make_address("127.0.0.1"), 0}) {
        thread = std::thread([this, answer = std::move(answer)] {
            asio::ip::tcp::socket socket(io);
            asio::error_code error;
            acceptor.accept(socket, error);
            if (error)
                return;
            std::array<char, 4096> request{};
            // The request's content does not matter, but it should be read: closing a socket with
            // unread input can reset the connection and lose the answer.
            socket.read_some(asio::buffer(request), error);
            asio::write(socket, asio::buffer(answer), error);
        });
    }
    ~RawPeer() {
        asio::error_code ignored;
        acceptor.close(ignored);
        // The thread uses io and acceptor, so it must end before they are destroyed; destroying a
        // std::thread that is still joinable would also terminate the program.
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()) + "/"; }

private:
    // Declared before the acceptor because the acceptor is built from it, and members are
    // initialised in this order.
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor;
    std::thread thread;
};

TEST_F(NetTest, ACutOffOrOversizedAnswerFailsTheTransfer) {
    {
        // Promises 100 bytes, sends the 5 of "short" and closes, so the transfer must not count as
        // completed despite its 200 status.
        RawPeer cut("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort");
        auto request = HttpRequest::Of("GET", cut.Url());
        const auto response = Await(Http().Send(request));
        EXPECT_FALSE(response.Completed());
    }
    RawPeer large("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n0123456789");
    auto request = HttpRequest::Of("GET", large.Url());
    // The answer is complete and well formed with 10 bytes, one over this limit, so only the size
    // can be what fails it.
    request.maxBodySize = 9;
    const auto response = Await(Http().Send(request));
    EXPECT_EQ(response.error, "the answer is larger than 9 bytes");
}

} // namespace
