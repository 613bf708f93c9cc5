#include "core/ServiceKeyGenerator.h"

#include "engine/Clock.h"
#include "engine/async/Scheduler.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>

std::string ServiceKeyGenerator::GetMd5Hash(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 cannot be computed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

std::string ServiceKeyGenerator::GenerateKey(int validTokenNum) {
    std::mt19937 generator(static_cast<std::uint32_t>(engine::Time::Frame()));
    const int randomNumber = std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max())(generator);
    return GetMd5Hash(DeviceUniqueIdentifier() + std::to_string(randomNumber) + std::to_string(validTokenNum));
}

std::string ServiceKeyGenerator::DeviceUniqueIdentifier() {
    constexpr std::string_view key = "deviceUniqueIdentifier";
    auto& preferences = engine::Preferences::Instance();
    if (std::string id = preferences.GetString(key); !id.empty())
        return id;
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += hex[engine::Clocks::Random().Range(0, 16)];
    preferences.SetString(key, id);
    preferences.Save();
    return id;
}

std::string ServiceKeyGenerator::GetReturnKey(std::string_view generateKey) {
    const auto secret = engine::Settings::Instance().GetString("serviceKeySecret");
    if (!secret || secret->empty())
        throw std::logic_error("the setting of the return-key secret is not set");
    return GetMd5Hash(std::string(generateKey) + *secret);
}

bool ServiceKeyGenerator::VertifyMd5Hash(std::string_view source, std::string_view hash) {
    const std::string expected = GetReturnKey(source);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return expected.size() == hash.size() && std::equal(expected.begin(), expected.end(), hash.begin(),
                                                        [&](char a, char b) { return lower(a) == lower(b); });
}
