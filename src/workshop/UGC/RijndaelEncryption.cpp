/*
 * Turns a text into Base64 cipher text and back, with key and vector computed anew on each call
 * from the pass phrase and the salt. Encryption runs derive, run and ToBase64 in that order;
 * decryption checks the Base64 form, decodes it and sends the bytes through the same run with the
 * direction reversed. Both sides must use the same salt and pass phrase.
 */
#include "workshop/UGC/RijndaelEncryption.h"

#include "core/StringExtension.h"
#include "core/Utils/Base64.h"
#include "engine/io/Settings.h"

#include <algorithm>
#include <array>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

namespace Utils::RijndaelEncryption {

namespace {

// Sizes fixed by the cipher: AES-256 takes a 32-byte key, and CBC takes a vector of one 16-byte
// block.
struct KeyMaterial {
    std::array<unsigned char, 32> key;
    std::array<unsigned char, 16> iv;
};

KeyMaterial derive(std::string_view salt) {
    const std::string passPhrase = engine::Settings::Instance().GetString("sharePassPhrase", "");
    if (passPhrase.empty())
        throw std::runtime_error("the build has no share pass phrase (setting \"sharePassPhrase\")");
    // One derivation yields 48 bytes: bytes 0 to 31 become the key and 32 to 47 the vector.
    // Changing the split, the round count or the hash makes existing share texts undecipherable.
    std::array<unsigned char, 48> derived{};
    if (PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()),
                               reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), 1000,
                               static_cast<int>(derived.size()), derived.data()) != 1)
        throw std::runtime_error("the share key cannot be derived");
    KeyMaterial material{};
    std::copy_n(derived.begin(), 32, material.key.begin());
    std::copy_n(derived.begin() + 32, 16, material.iv.begin());
    return material;
}

std::vector<unsigned char> run(bool encrypt, std::span<const unsigned char> input, const KeyMaterial& material) {
    // The smart pointer frees the context on the throwing paths too.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, material.key.data(),
                                      material.iv.data(), encrypt ? 1 : 0) != 1)
        throw std::runtime_error("the share cipher cannot start");
    // Padding adds 1 to 16 bytes, so one spare block is enough. A 20-byte text gets a 36-byte
    // buffer; the update writes 16 bytes, the final call 16 more, and the resize cuts it to 32.
    std::vector<unsigned char> output(input.size() + 16);
    int written = 0;
    int last = 0;
    // The final call writes behind what the update produced. When decrypting it also checks the
    // padding, so an input that is not whole blocks, or whose padding is wrong, throws here.
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        throw std::runtime_error(encrypt ? "the text cannot be encrypted" : "the cipher text does not decrypt");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

} // namespace

std::string EncryptRijndael(std::string_view text, std::string_view salt) {
    if (text.empty())
        throw std::invalid_argument("text");
    const auto cipher = run(true, {reinterpret_cast<const unsigned char*>(text.data()), text.size()}, derive(salt));
    return ToBase64(cipher);
}

std::string DecryptRijndael(std::string_view cipherText, std::string_view salt) {
    // Tested apart from the Base64 check, which accepts an empty text: its length 0 is a multiple
    // of 4 and it has no character to refuse.
    if (cipherText.empty())
        throw std::invalid_argument("cipherText");
    if (!IsBase64String(cipherText))
        throw std::invalid_argument("The cipherText input parameter is not base64 encoded");
    const auto cipher = FromBase64(cipherText);
    const auto plain = run(false, cipher, derive(salt));
    return {plain.begin(), plain.end()};
}

bool IsBase64String(std::string_view text) {
    // By hand rather than by a regular expression, which recurses once a character and overflows the stack on a
    // long share text.
    std::string_view trimmed = StringExtension::TrimUnicode(text);
    // Measured before the "=" signs come off, because they count towards the multiple of 4. "QUI="
    // has length 4, loses one sign, and "QUI" is then checked.
    if (trimmed.size() % 4 != 0)
        return false;
    int padding = 0;
    while (padding < 3 && !trimmed.empty() && trimmed.back() == '=') {
        trimmed.remove_suffix(1);
        ++padding;
    }
    // The alphabet here has no "=", so a sign left in the middle, as in "QQ=A", fails.
    return std::ranges::all_of(trimmed, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    });
}

} // namespace Utils::RijndaelEncryption
