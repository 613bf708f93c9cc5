#pragma once

#include "platform/GlobalChannel.h"

#include <string>
#include <string_view>

/// The cipher of the share text: AES-256 in CBC mode with PKCS #7 padding, key and vector drawn by PBKDF2 (HMAC-SHA1,
/// 1000 rounds) from the build's pass phrase and a salt. Every copy of the game that exchanges share texts carries
/// the same pass phrase (setting "sharePassPhrase").
namespace Utils::RijndaelEncryption {

/// Base64 of the cipher bytes of the UTF-8 text. Throws std::invalid_argument naming "text" for an empty text, and
/// std::runtime_error when the build has no pass phrase.
std::string EncryptRijndael(std::string_view text, std::string_view salt);
/// Throws std::invalid_argument naming "cipherText" for an empty text, "The cipherText input parameter is not base64
/// encoded" for one that is not Base64, and std::runtime_error for a text that does not decrypt.
std::string DecryptRijndael(std::string_view cipherText, std::string_view salt);
/// A trimmed text whose length is a multiple of 4 and whose characters are Base64's, "=" only at the end.
bool IsBase64String(std::string_view text);

} // namespace Utils::RijndaelEncryption
