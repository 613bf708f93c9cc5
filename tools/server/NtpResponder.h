#pragma once

#include <atomic>
#include <thread>

namespace server {

/// A time server on this machine: it answers every SNTP request that reaches its UDP port on 127.0.0.1 with the
/// system clock, as a stratum-1 server would. The game asks it first for the trusted time when its NTP port
/// setting names this one.
class NtpResponder {
public:
    NtpResponder() = default;
    ~NtpResponder();
    NtpResponder(const NtpResponder&) = delete;
    NtpResponder& operator=(const NtpResponder&) = delete;

    /// Listens on 127.0.0.1 on `port` (0 picks a free one) on a thread of its own; answers the port.
    /// Throws std::runtime_error when the port cannot be had.
    int Start(int port = 0);
    void Stop();

private:
    void serve();

    int descriptor = -1;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

} // namespace server
