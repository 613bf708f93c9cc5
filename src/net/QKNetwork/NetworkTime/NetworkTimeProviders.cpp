/*
 * Gets the current UTC time in three ways: from NTP hosts over UDP, from a web address that
 * answers with Unix milliseconds, and from the Date header of a web answer. Each TryGetUtcTime
 * awaits its exchange, passes the raw reply to a parser that does no I/O, and turns a failure into
 * a log entry and nullopt. The NTP provider tries its hosts in turn until one yields a time. The
 * time spent travelling is not corrected for.
 */
#include "net/QKNetwork/NetworkTime/NetworkTimeProviders.h"

#include "net/QKNetwork/Http.h"

#include "engine/Log.h"

#include <asio.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace QKNetwork::NetworkTime {
namespace {

constexpr std::size_t NtpPacketSize = 48;

// The caller makes sure that four bytes follow `offset`. Widening before the shift keeps a top
// byte of 0x80 or more out of the sign bit of int. The bytes 00 00 01 02 give 258.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) << 24 | static_cast<std::uint32_t>(bytes[offset + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 8 | static_cast<std::uint32_t>(bytes[offset + 3]);
}

/// One host's exchange, run on a worker: the reply's bytes, or what went wrong, in the log's words.
struct NtpExchange {
    std::vector<std::uint8_t> reply;
    std::string failure;
    // Set with `failure` left empty, so it has to be tested as well as `failure`.
    bool dnsFailed = false;
};

// Blocks its thread: the lookup, the send and the receive run one after another on a private
// io_context, each against a fresh timer.
NtpExchange ExchangeWith(const std::string& host, int port) {
    NtpExchange result;
    asio::io_context io;
    asio::steady_timer timer(io);
    asio::error_code error;
    // Call it after starting the operation. If the operation ends first, it cancels the timer,
    // whose handler then sees an error and does nothing; if the timer fires first, `cancel` aborts
    // the operation. Either way run() returns only when both handlers have finished, so capturing
    // locals by reference holds.
    auto runFor = [&](auto&& cancel) {
        timer.expires_after(std::chrono::milliseconds(NtpTimeProvider::SocketTimeoutMs));
        timer.async_wait([&](const asio::error_code& waited) {
            if (!waited)
                cancel();
        });
        // A context that ran out of work stays stopped; without the restart, the second and third
        // steps would return at once.
        io.restart();
        io.run();
    };

    asio::ip::udp::resolver resolver(io);
    asio::ip::udp::resolver::results_type addresses;
    resolver.async_resolve(host, std::to_string(port), [&](const asio::error_code& resolved, auto found) {
        error = resolved;
        addresses = std::move(found);
        timer.cancel();
    });
    runFor([&] { resolver.cancel(); });
    // A lookup cancelled by the timer also arrives here as an error and counts as a DNS failure.
    if (error || addresses.empty()) {
        result.dnsFailed = true;
        return result;
    }
    const auto endpoint = addresses.begin()->endpoint();
    if (!endpoint.address().is_v4()) {
        result.failure = "the address " + endpoint.address().to_string() + " is not IPv4";
        return result;
    }

    asio::ip::udp::socket socket(io, asio::ip::udp::v4());
    // Sends nothing for UDP, but fixes the peer, so that only datagrams from this endpoint are
    // received.
    socket.connect(endpoint, error);
    std::array<std::uint8_t, NtpPacketSize> buffer{};
    // In bits 00 011 011: no leap warning, NTP version 3, mode 3 for a client. The other bytes
    // stay zero.
    buffer[0] = 0x1B;
    std::size_t moved = 0;
    bool timedOut = false;
    auto cancelSocket = [&] {
        timedOut = true;
        socket.cancel();
    };
    if (!error) {
        socket.async_send(asio::buffer(buffer), [&](const asio::error_code& sent, std::size_t) {
            error = sent;
            timer.cancel();
        });
        runFor(cancelSocket);
    }
    if (!error) {
        socket.async_receive(asio::buffer(buffer), [&](const asio::error_code& received, std::size_t count) {
            error = received;
            moved = count;
            timer.cancel();
        });
        runFor(cancelSocket);
    }
    // Tested before `error`, because the cancelled operation leaves an error as well. On success
    // the reply is cut to the bytes that arrived, so a short one can be recognised by its size.
    if (timedOut)
        result.failure = "timed out after 6000 ms";
    else if (error)
        result.failure = error.message();
    else
        result.reply.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(moved));
    return result;
}

} // namespace

// Reads the transmit timestamp in bytes 40 to 47: whole seconds since 1900, then a fraction in
// units of 1/2^32 second. Mode 4 marks a server's reply; stratum 0 marks one that carries no
// usable time.
std::optional<engine::DateTime> ReadNtpReply(std::span<const std::uint8_t> reply) {
    if (reply.size() < NtpPacketSize)
        return std::nullopt;
    const int mode = reply[0] & 0x7;
    const int stratum = reply[1];
    std::uint64_t seconds = BigEndian32(reply, 40);
    const std::uint64_t fraction = BigEndian32(reply, 44);
    if (mode != 4 || stratum == 0 || (seconds == 0 && fraction == 0))
        return std::nullopt;
    // The 32-bit count wraps in February 2036. A clear top bit is taken as the time after that, so
    // 100 becomes 4294967396.
    if ((seconds & 0x8000'0000u) == 0)
        seconds += std::uint64_t(1) << 32;
    // A fraction of 0x80000000 gives 500 ms. The product stays below 2^42, well within 64 bits.
    const std::uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
    const engine::DateTime era(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
    return era + engine::Ticks(static_cast<std::int64_t>(milliseconds) * 10'000);
}

NtpTimeProvider::NtpTimeProvider(bool useGlobalServers, NetworkTimeSettings settings)
    : ntpServers(useGlobalServers ? settings.globalNtpServers : settings.chinaNtpServers), port(settings.ntpPort) {}

engine::Task<std::optional<engine::DateTime>> NtpTimeProvider::TryGetUtcTime() {
    // `host` refers into the provider's own list across the await, so the provider must outlive
    // the call. The worker gets copies and touches no member.
    for (const auto& host : ntpServers) {
        const int hostPort = port;
        auto exchange = co_await engine::RunOnWorker([host, hostPort] { return ExchangeWith(host, hostPort); });
        if (exchange.dnsFailed) {
            engine::Log::Warning("NTP {} DNS解析失败", host);
            continue;
        }
        if (!exchange.failure.empty()) {
            engine::Log::Warning("NTP {} 失败: {}", host, exchange.failure);
            continue;
        }
        if (exchange.reply.size() < NtpPacketSize) {
            engine::Log::Warning("NTP {} 接收数据不完整", host);
            continue;
        }
        const auto time = ReadNtpReply(exchange.reply);
        if (!time) {
            engine::Log::Warning("NTP {} 的回复不是有效的时间", host);
            continue;
        }
        engine::Log::Info("NTP {} 获取时间成功: {}", host, time->ToString("yyyy-MM-dd HH:mm:ss"));
        co_return time;
    }
    engine::Log::Error("所有NTP服务器均失败");
    co_return std::nullopt;
}

// The number must reach the end of the body: "1700000000000" passes, but a trailing newline makes
// it nullopt. Decimals are cut off.
std::optional<engine::DateTime> ParseUtcMilliseconds(std::string_view body) {
    const std::string text(body);
    char* end = nullptr;
    const double milliseconds = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(milliseconds))
        return std::nullopt;
    // The range is checked in double, before the cast, because converting a double that does not
    // fit into an int64 is undefined. Negative values are dates before 1970 and pass as long as
    // the sum is not below zero.
    const double epoch = static_cast<double>(engine::DateTime::unixEpochTicks) / 10'000;
    const double fromStart = epoch + milliseconds;
    if (fromStart < 0 || fromStart > static_cast<double>(engine::DateTime::maxTicks) / 10'000)
        return std::nullopt;
    return engine::DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(milliseconds));
}

engine::Task<std::optional<engine::DateTime>> QKTimeProvider::TryGetUtcTime() {
    auto request = HttpRequest::Of("GET", URL);
    request.timeout = std::chrono::seconds(TimeoutSeconds);
    const auto response = co_await Http().Send(std::move(request));
    // A timeout fills `error` too, so it is tested first to get its own message.
    if (response.timedOut) {
        engine::Log::Warning("QKTimeProvider: 请求超时");
        co_return std::nullopt;
    }
    if (!response.Completed()) {
        engine::Log::Warning("QKTimeProvider 失败: {}", response.error);
        co_return std::nullopt;
    }
    if (response.body.empty()) {
        engine::Log::Warning("QKTimeProvider: 响应为空");
        co_return std::nullopt;
    }
    // An error page whose body happens to be a number is no time.
    if (!response.IsSuccessStatus()) {
        engine::Log::Warning("QKTimeProvider 失败: HTTP {}", response.status);
        co_return std::nullopt;
    }
    const auto time = ParseUtcMilliseconds(response.body);
    if (!time) {
        engine::Log::Warning("QKTimeProvider 失败: '{}' is not a time in milliseconds", response.body.substr(0, 64));
        co_return std::nullopt;
    }
    engine::Log::Info("Quenlark Time: {}", time->ToString("yyyy-MM-dd HH:mm:ss"));
    co_return time;
}

// Takes the form "Tue, 01 Jan 2030 10:00:00 GMT", or a numeric offset in place of the zone name.
// All eight fields must be read; the weekday is not compared with the date, and month names are
// case-sensitive.
std::optional<engine::DateTime> ParseHttpDate(std::string_view text) {
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char weekday[4] = {}, month[4] = {}, zone[8] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    const std::string line(text);
    // The widths leave room for the terminating zero: 3 characters in an array of 4, 7 in one of
    // 8.
    if (std::sscanf(line.c_str(), "%3s, %d %3s %d %d:%d:%d %7s", weekday, &day, month, &year, &hour, &minute, &second,
                    zone) != 8)
        return std::nullopt;
    int monthNumber = 0;
    for (int i = 0; i < 12; ++i)
        if (std::strcmp(month, months[i]) == 0)
            monthNumber = i + 1;
    if (monthNumber == 0)
        return std::nullopt;
    int offsetMinutes = 0;
    if (zone[0] == '+' || zone[0] == '-') {
        const int value = std::atoi(zone + 1);
        // "+0830" is read as 830, giving 8 * 60 + 30 = 510 minutes. Subtracting that below turns
        // 10:00 into 01:30 UTC.
        offsetMinutes = (value / 100 * 60 + value % 100) * (zone[0] == '-' ? -1 : 1);
    } else if (std::strcmp(zone, "GMT") != 0 && std::strcmp(zone, "UTC") != 0) {
        return std::nullopt;
    }
    // sscanf checks no ranges, so a std::out_of_range from the date type is answered like any
    // other unreadable text.
    try {
        const engine::DateTime local(year, monthNumber, day, hour, minute, second, 0, engine::DateTimeKind::Utc);
        return local - engine::Ticks(static_cast<std::int64_t>(offsetMinutes) * 60 * 10'000'000);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

engine::Task<std::optional<engine::DateTime>> DateHeaderTimeProvider::TryGetUtcTime() {
    auto request = HttpRequest::Of("GET", URL);
    request.timeout = std::chrono::seconds(TimeoutSeconds);
    request.headersOnly = true;
    const auto response = co_await Http().Send(std::move(request));
    if (response.timedOut) {
        engine::Log::Warning("{}: 请求超时", className);
        co_return std::nullopt;
    }
    if (!response.Completed()) {
        engine::Log::Warning("{} 失败: {}", className, response.error);
        co_return std::nullopt;
    }
    // The status is not looked at, since an error page carries a Date too. After a redirect only
    // the last answer's headers are left. A missing header and an unreadable one end in the same
    // warning.
    const auto header = response.Header("Date");
    const auto time = header ? ParseHttpDate(*header) : std::nullopt;
    if (!time) {
        engine::Log::Warning("{} Time: 未找到Date头", logName);
        co_return std::nullopt;
    }
    engine::Log::Info("{} Time: {}", logName, time->ToString("yyyy-MM-dd HH:mm:ss"));
    co_return time;
}

} // namespace QKNetwork::NetworkTime
