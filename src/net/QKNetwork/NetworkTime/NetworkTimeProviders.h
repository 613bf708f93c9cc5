#pragma once

#include "net/QKNetwork/QKNetworkConfig.h"

#include "state/TimeProviders.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace QKNetwork::NetworkTime {

/// A clock source that asks outside parties. It never throws for a network problem: it logs one warning and
/// answers nothing.
class INetWorkTimeProviders {
public:
    virtual ~INetWorkTimeProviders() = default;
    virtual engine::Task<std::optional<engine::DateTime>> TryGetUtcTime() = 0;
};

/// The transmit time of an NTP reply, or nothing for a reply that is short, not from a server (mode 4), a refusal
/// (stratum 0) or without a time. Seconds with the top bit clear count from 2036-02-07, the start of the next era.
std::optional<engine::DateTime> ReadNtpReply(std::span<const std::uint8_t> reply);

/// SNTP over UDP against four servers in turn; the first that gives a valid reply wins.
class NtpTimeProvider : public ITimeProvider, public INetWorkTimeProviders {
public:
    explicit NtpTimeProvider(bool useGlobalServers, NetworkTimeSettings settings = NetworkTimeSettings::FromSettings());

    engine::Task<std::optional<engine::DateTime>> TryGetUtcTime() override;
    engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken) override {
        return TryGetUtcTime();
    }

    static constexpr int SocketTimeoutMs = 6000;
    const std::vector<std::string> ntpServers;

private:
    int port;
};

/// The game server's "/utc": milliseconds since 1970 as the whole body of a successful answer.
class QKTimeProvider : public ITimeProvider, public INetWorkTimeProviders {
public:
    static constexpr int TimeoutSeconds = 6;
    explicit QKTimeProvider(std::string url = NetworkTimeSettings::FromSettings().timeServerUrl)
        : URL(std::move(url)) {}

    engine::Task<std::optional<engine::DateTime>> TryGetUtcTime() override;
    engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken) override {
        return TryGetUtcTime();
    }

    const std::string URL;
};

/// The time in a "/utc" body; nothing unless it is a finite number of milliseconds within the calendar.
std::optional<engine::DateTime> ParseUtcMilliseconds(std::string_view body);
/// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT", or with a numeric offset) as UTC.
std::optional<engine::DateTime> ParseHttpDate(std::string_view text);

/// The `Date` header of a search page: only the headers are read, whatever their status.
class DateHeaderTimeProvider : public ITimeProvider, public INetWorkTimeProviders {
public:
    static constexpr int TimeoutSeconds = 6;

    engine::Task<std::optional<engine::DateTime>> TryGetUtcTime() override;
    engine::Task<std::optional<engine::DateTime>> SyncUtcTime(engine::CancellationToken) override {
        return TryGetUtcTime();
    }

    const std::string URL;

protected:
    DateHeaderTimeProvider(std::string url, std::string logName, std::string className)
        : URL(std::move(url)), logName(std::move(logName)), className(std::move(className)) {}

private:
    std::string logName;
    std::string className;
};

/// The search page of the China network stack.
class BaiduTimeProvider : public DateHeaderTimeProvider {
public:
    explicit BaiduTimeProvider(std::string url = NetworkTimeSettings::FromSettings().chinaSearchPageUrl)
        : DateHeaderTimeProvider(std::move(url), "Baidu", "BaiduTimeProvider") {}
};

/// The search page of the global network stack.
class GoogleTimeProvider : public DateHeaderTimeProvider {
public:
    explicit GoogleTimeProvider(std::string url = NetworkTimeSettings::FromSettings().globalSearchPageUrl)
        : DateHeaderTimeProvider(std::move(url), "Google", "GoogleTimeProvider") {}
};

} // namespace QKNetwork::NetworkTime
