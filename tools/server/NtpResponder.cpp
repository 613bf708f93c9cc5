#include "NtpResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace server {
namespace {

constexpr std::size_t PacketSize = 48;
/// Seconds from the NTP era (1900-01-01) to the Unix epoch.
constexpr std::uint64_t EraToUnix = 2'208'988'800;

void PutBigEndian32(std::uint8_t* to, std::uint32_t value) {
    to[0] = static_cast<std::uint8_t>(value >> 24);
    to[1] = static_cast<std::uint8_t>(value >> 16);
    to[2] = static_cast<std::uint8_t>(value >> 8);
    to[3] = static_cast<std::uint8_t>(value);
}

/// The system clock as an NTP timestamp: seconds since 1900 (modulo the era) and a binary fraction.
void PutNow(std::uint8_t* to) {
    const auto sinceUnix = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceUnix).count();
    const auto seconds = static_cast<std::uint64_t>(nanoseconds / 1'000'000'000) + EraToUnix;
    const auto fraction = (static_cast<std::uint64_t>(nanoseconds % 1'000'000'000) << 32) / 1'000'000'000;
    PutBigEndian32(to, static_cast<std::uint32_t>(seconds));
    PutBigEndian32(to + 4, static_cast<std::uint32_t>(fraction));
}

/// The server's reply to a client's request: its version, mode 4 (server), stratum 1 with the reference "LOCL",
/// the client's transmit time as the origin, and the system clock as reference, receive and transmit time.
std::array<std::uint8_t, PacketSize> ReplyTo(const std::uint8_t* request) {
    std::array<std::uint8_t, PacketSize> reply{};
    const int version = (request[0] >> 3) & 0x7;
    reply[0] = static_cast<std::uint8_t>((version == 0 ? 4 : version) << 3 | 4);
    reply[1] = 1;
    reply[2] = request[2];
    reply[3] = 0xEC; // about a microsecond of precision
    std::memcpy(reply.data() + 12, "LOCL", 4);
    PutNow(reply.data() + 16);
    std::memcpy(reply.data() + 24, request + 40, 8);
    PutNow(reply.data() + 32);
    PutNow(reply.data() + 40);
    return reply;
}

} // namespace

NtpResponder::~NtpResponder() {
    Stop();
}

int NtpResponder::Start(int port) {
    descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        throw std::runtime_error(std::string("NTP responder: no socket: ") + std::strerror(errno));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const std::string reason = std::strerror(errno);
        close(descriptor);
        descriptor = -1;
        throw std::runtime_error("NTP responder: cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + reason);
    }
    stopping = false;
    thread = std::thread([this] { serve(); });
    return ntohs(address.sin_port);
}

void NtpResponder::serve() {
    std::array<std::uint8_t, 512> request{};
    while (!stopping) {
        pollfd ready{descriptor, POLLIN, 0};
        // Wakes now and then to see whether it should stop.
        if (poll(&ready, 1, 50) <= 0)
            continue;
        sockaddr_in client{};
        socklen_t length = sizeof client;
        const auto received =
            recvfrom(descriptor, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&client), &length);
        // Anything shorter than a whole request is not answered, as a real server would not.
        if (received < static_cast<ssize_t>(PacketSize))
            continue;
        const auto reply = ReplyTo(request.data());
        sendto(descriptor, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&client), length);
    }
}

void NtpResponder::Stop() {
    if (thread.joinable()) {
        stopping = true;
        thread.join();
    }
    if (descriptor >= 0) {
        close(descriptor);
        descriptor = -1;
    }
}

} // namespace server
