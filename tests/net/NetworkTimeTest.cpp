/*
 * Checks the sources of network time against peers on loopback: NTP replies, an endpoint that
 * returns Unix milliseconds, and the Date header of a web page. Reply builds raw NTP packets,
 * which are either read directly by ReadNtpReply or sent by an NtpPeer to an NtpTimeProvider. The
 * providers answer with an optional, so a failed source shows up as nullopt plus a log entry, and
 * the tests check both.
 */
#include "NetTest.h"

#include "net/QKNetwork/NetworkTime/NetworkTimeProviders.h"

#include "NtpResponder.h"

#include <asio.hpp>

using namespace QKNetwork;
using namespace QKNetwork::NetworkTime;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

DateTime Utc(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
    return DateTime(year, month, day, hour, minute, second, millisecond, DateTimeKind::Utc);
}

/// A server reply: mode, stratum and the transmit timestamp's two words.
std::vector<std::uint8_t> Reply(int mode, int stratum, std::uint32_t seconds, std::uint32_t fraction = 0,
                                std::size_t size = 48) {
    // The size must be at least 1, because the first byte is written unconditionally.
    std::vector<std::uint8_t> bytes(size);
    // 0x20 sets leap indicator 0 and version 4, and the low three bits hold the mode; mode 4, a
    // server, gives 0x24.
    bytes[0] = static_cast<std::uint8_t>(0x20 | mode);
    if (size > 1)
        bytes[1] = static_cast<std::uint8_t>(stratum);
    // The transmit timestamp fills bytes 40 to 47, high byte first: seconds = 5 is stored as 0, 0,
    // 0, 5 in bytes 40 to 43. A packet under 48 bytes gets no timestamp, as it would not fit.
    for (int i = 0; i < 4 && size >= 48; ++i) {
        bytes[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
        bytes[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
    return bytes;
}

// 2026-01-01 00:00:00 UTC in seconds since 1900.
constexpr std::uint32_t NewYear2026 = 3'976'214'400u;

TEST(ReadNtpReply, TakesOnlyAValidServerTime) {
    // The fraction counts in units of 1/2^32 second, so 0x80000000 is one half and becomes 500 ms.
    EXPECT_EQ(ReadNtpReply(Reply(4, 2, NewYear2026, 0x8000'0000u)), Utc(2026, 1, 1, 0, 0, 0, 500));
    // The seconds wrap on 2036-02-07 06:28:16; a small count is the next era.
    EXPECT_EQ(ReadNtpReply(Reply(4, 2, 5)), Utc(2036, 2, 7, 6, 28, 21));
    // Refused in turn: stratum 0, a packet in client mode, an all-zero transmit time, and a packet
    // one byte short.
    for (const auto& refused :
         {Reply(4, 0, NewYear2026), Reply(3, 2, NewYear2026), Reply(4, 2, 0), Reply(4, 2, NewYear2026, 0, 47)})
        EXPECT_FALSE(ReadNtpReply(refused));
}

/// A UDP peer on a loopback address that answers every request with one reply.
class NtpPeer {
public:
    NtpPeer(const char* address, unsigned short port, std::vector<std::uint8_t> reply)
        : socket(io, asio::ip::udp::endpoint(asio::ip::make_address(address), port)), reply(std::move(reply)) {
        // The first receive must be pending before the thread starts, because run() returns at
        // once when there is no work.
        receive();
        thread = std::thread([this] { io.run(); });
    }
    ~NtpPeer() {
        // stop() makes run() return although a receive is still pending; without it join() would
        // wait forever.
        io.stop();
        thread.join();
    }
    // Tells the port the system chose when the peer was built with port 0.
    unsigned short Port() const { return socket.local_endpoint().port(); }

private:
    void receive() {
        // Each completed receive answers and then arms the next, so just one is pending at a time
        // and request and sender are never shared. The handler keeps this, so the peer must stay
        // where it was built.
        socket.async_receive_from(asio::buffer(request), sender, [this](const asio::error_code& error, std::size_t) {
            if (error)
                return;
            socket.send_to(asio::buffer(reply), sender);
            receive();
        });
    }

    // Declared before socket, which is constructed from it and must be destroyed first.
    asio::io_context io;
    asio::ip::udp::socket socket;
    asio::ip::udp::endpoint sender;
    std::array<std::uint8_t, 48> request{};
    std::vector<std::uint8_t> reply;
    std::thread thread;
};

class NetworkTimeTest : public NetTest {
protected:
    engine::LogCapture log;
};

TEST_F(NetworkTimeTest, NtpMovesPastSilentAndRefusingHostsToTheFirstTrueTime) {
    NtpPeer truthful("127.0.0.3", 0, Reply(4, 1, NewYear2026));
    // The settings hold one port for all hosts, so this peer takes the port the first one was
    // given, on another address.
    NtpPeer refusing("127.0.0.2", truthful.Port(), Reply(4, 0, 0));
    NetworkTimeSettings settings;
    settings.chinaNtpServers = {"127.0.0.4", "127.0.0.2", "127.0.0.3", "127.0.0.5"};
    settings.ntpPort = truthful.Port();
    // With false the provider uses chinaNtpServers; the second half passes true to use
    // globalNtpServers.
    NtpTimeProvider provider(false, settings);
    EXPECT_EQ(Await(provider.TryGetUtcTime()), Utc(2026, 1, 1, 0, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NTP 127.0.0.4 失败: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NTP 127.0.0.2"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "NTP 127.0.0.3 获取时间成功: 2026-01-01 00:00:00"));

    // The .invalid domain is reserved and never resolves, which produces the failure in name
    // lookup.
    settings.globalNtpServers = {"127.0.0.2", "no-such-host.invalid"};
    EXPECT_EQ(Await(NtpTimeProvider(true, settings).TryGetUtcTime()), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NTP no-such-host.invalid DNS解析失败"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "所有NTP服务器均失败"));
}

TEST_F(NetworkTimeTest, TheTimeServerOfThePlaysAnswersWithThisMachinesClock) {
    server::NtpResponder responder;
    NetworkTimeSettings settings;
    settings.chinaNtpServers = {"127.0.0.1"};
    settings.ntpPort = responder.Start();
    const auto now = [] {
        return DateTime::FromUnixMilliseconds(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
    const DateTime before = now();
    const auto answer = Await(NtpTimeProvider(false, settings).TryGetUtcTime());
    ASSERT_TRUE(answer);
    // A second of slack on each side absorbs rounding and the time spent on the way.
    EXPECT_GE(*answer, before - std::chrono::seconds(1));
    EXPECT_LE(*answer, now() + std::chrono::seconds(1));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "NTP"));
}

TEST(ParseHttpDate, ReadsTheDateHeaderAsUtc) {
    EXPECT_EQ(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), Utc(1994, 11, 6, 8, 49, 37));
    // The offset is subtracted: 10:49:37 at +0200 is 08:49:37 UTC.
    EXPECT_EQ(ParseHttpDate("Sun, 06 Nov 1994 10:49:37 +0200"), Utc(1994, 11, 6, 8, 49, 37));
    // Besides text that is no date, an unknown month name and a day the month does not have are
    // refused.
    for (const char* broken : {"", "yesterday", "Sun, 06 Nev 1994 08:49:37 GMT", "Sun, 31 Feb 1994 08:49:37 GMT"})
        EXPECT_FALSE(ParseHttpDate(broken)) << broken;
}

TEST_F(NetworkTimeTest, UtcEndpointIsBelievedOnlyForASuccessfulNumber) {
    ScriptedServer peer;
    int status = 200;
    std::string body;
    // The handlers read status and body by reference at request time, so the loop below scripts
    // the next reply by assigning them between awaited calls.
    peer.http.Get("/utc", [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, "text/plain");
    });
    peer.http.Get("/", [&](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_header("Date", "Sun, 06 Nov 1994 08:49:37 GMT");
        // The time is in the header alone; the large body must not get in its way.
        response.set_content(std::string(100'000, 'x'), "text/html");
    });
    const std::string root = peer.Start();
    QKTimeProvider provider(root + "/utc");
    const std::optional<DateTime> none;
    // 1,700,000,000,000 ms is 2023-11-14 22:13:20, and a fraction of a millisecond is dropped. The
    // body "404" is a readable number, yet its status rules it out. 1e300 and -1e18 are numbers
    // too, but far beyond the dates a DateTime is expected to hold.
    for (auto [code, text, expected] : {std::tuple{200, "1700000000000", std::optional(Utc(2023, 11, 14, 22, 13, 20))},
                                        {200, "1700000000000.9", std::optional(Utc(2023, 11, 14, 22, 13, 20))},
                                        {404, "404", none},
                                        {500, "1700000000000", none},
                                        {200, "", none},
                                        {200, "soon", none},
                                        {200, "1e300", none},
                                        {200, "-1e18", none}}) {
        status = code;
        body = text;
        EXPECT_EQ(Await(provider.TryGetUtcTime()), expected) << code << " " << text;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "QKTimeProvider: 响应为空"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "QKTimeProvider 失败: HTTP 404"));

    // A search page's Date counts whatever the status.
    status = 503;
    EXPECT_EQ(Await(GoogleTimeProvider(root + "/").TryGetUtcTime()), Utc(1994, 11, 6, 8, 49, 37));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Message, "Google Time: 1994-11-06 08:49:37"));
    EXPECT_EQ(Await(BaiduTimeProvider(RefusedRoot()).TryGetUtcTime()), none);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BaiduTimeProvider 失败: "));
    // The peer is local and stops at the end of this scope, before the fixture's destructor would
    // close these connections.
    CurlHttp().CloseIdleConnections();
}

} // namespace
