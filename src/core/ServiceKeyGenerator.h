#pragma once

#include <string>
#include <string_view>

/// Makes and checks MD5 challenge keys. Both ends of the exchange share a secret, the setting "serviceKeySecret";
/// without it the return key cannot be made.
class ServiceKeyGenerator {
public:
    /// MD5 of the UTF-8 bytes, as 32 lower-case hexadecimal digits.
    static std::string GetMd5Hash(std::string_view input);
    /// A challenge from the device identifier, a random number drawn by a generator seeded with the frame count, and
    /// `validTokenNum`.
    static std::string GenerateKey(int validTokenNum);
    /// A random identifier made on first use and kept in the preferences.
    static std::string DeviceUniqueIdentifier();
    /// Throws std::logic_error while the secret is not set.
    static std::string GetReturnKey(std::string_view generateKey);
    static bool VertifyMd5Hash(std::string_view source, std::string_view hash);
};
