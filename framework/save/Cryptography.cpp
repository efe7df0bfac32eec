#include "framework/save/Cryptography.h"

#include <openssl/evp.h>

#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/prefs/Prefs.h"

namespace Kelo::Save {

namespace {

// One byte per character: a UTF-8 sequence beyond 7-bit ASCII becomes a single '?'.
std::string AsciiOf(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) out += static_cast<char>(c);
        else if ((c & 0xC0) != 0x80) out += '?';
    }
    return out;
}

std::array<unsigned char, 16> Md5(const std::string& bytes) {
    std::array<unsigned char, 16> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length != 16)
        throw std::runtime_error("MD5 is not available.");
    return digest;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

Cryptography::Cryptography() {
    if (const char* fromEnvironment = std::getenv(PassphraseVariable); fromEnvironment && *fromEnvironment)
        key = fromEnvironment;
    else if (engine::Prefs::HasKey(PassphrasePrefKey))
        key = engine::Prefs::GetString(PassphrasePrefKey);
    if (key.empty())
        throw std::runtime_error(std::string("No cipher passphrase is set: set ") + PassphraseVariable +
                                 " or the preference entry " + PassphrasePrefKey + ".");
}

std::string Cryptography::EncryptString(const std::string& toEncrypt) const {
    return ToBase64(Encrypt(std::vector<unsigned char>(toEncrypt.begin(), toEncrypt.end()), key));
}

std::string Cryptography::DecryptString(const std::string& toDecrypt) const {
    const std::vector<unsigned char> plain = Decrypt(FromBase64(toDecrypt), key);
    return std::string(plain.begin(), plain.end());
}

std::vector<unsigned char> Cryptography::Encrypt(const std::vector<unsigned char>& input, const std::string& password) {
    return Transform(input, password, true);
}

std::vector<unsigned char> Cryptography::Decrypt(const std::vector<unsigned char>& input, const std::string& password) {
    return Transform(input, password, false);
}

std::vector<unsigned char> Cryptography::Transform(const std::vector<unsigned char>& input,
                                                   const std::string& password, bool encrypt) {
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 16)) return {};
    try {
        // K1 K2 with K3 = K1; the IV is the digest's first 8 bytes.
        const auto digest = Md5(AsciiOf(password));
        std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
        if (!context) return {};
        if (EVP_CipherInit_ex(context.get(), EVP_des_ede_cbc(), nullptr, digest.data(), digest.data(),
                              encrypt ? 1 : 0) != 1)
            return {};
        std::vector<unsigned char> out(input.size() + 16);
        int written = 0, last = 0;
        if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
            return {};
        if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) return {};
        out.resize(static_cast<std::size_t>(written + last));
        return out;
    } catch (const std::exception&) {
        return {};
    }
}

std::string Cryptography::ToBase64(const std::vector<unsigned char>& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::vector<unsigned char> Cryptography::FromBase64(const std::string& text) {
    // EVP_DecodeBlock is lenient about the layout, so the text is checked first.
    std::size_t padding = 0;
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw FormatError("The Base64 text is too long to decode.");
    if (text.size() % 4 != 0) throw FormatError("The text is not Base64: its length is not a multiple of 4.");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 >= text.size() && (padding > 0 || i + 1 == text.size() || text[i + 1] == '=')) {
            ++padding;
            continue;
        }
        if (padding > 0 || !IsBase64Char(text[i]))
            throw FormatError("The text is not Base64: character " + std::to_string(i) + " does not belong.");
    }
    std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
    const int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) throw FormatError("The text is not Base64.");
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

}  // namespace Kelo::Save
