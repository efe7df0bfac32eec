#pragma once
// Enciphers a value's XML as Base64 text under a passphrase: Triple DES (two-part key, CBC, PKCS #7) with
// key and IV from the passphrase's MD5. This hides a value from casual reading; it is not authenticated.
// The default passphrase is a setting, EGG_CIPHER_PASSPHRASE in the environment or the preference
// entry "Cryptography_Passphrase"; it is never written to the log.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/save/XmlValue.h"

namespace Kelo::Save {

class Cryptography {
public:
    static constexpr const char* PassphraseVariable = "EGG_CIPHER_PASSPHRASE";
    static constexpr const char* PassphrasePrefKey = "Cryptography_Passphrase";

    // From the setting; throws naming both places when neither holds a passphrase.
    Cryptography();
    explicit Cryptography(std::string key_) : key(std::move(key_)) {}

    const std::string& Key() const { return key; }

    // The empty text (logged) when the value cannot be written.
    template <class T>
    std::string Encrypt(const T& toEncrypt) const {
        try {
            return EncryptString(XmlValue::Write(toEncrypt));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Error while encrypting: Read ERRORS-file.\n") + e.what());
            return {};
        }
    }

    // T's default (logged) for bad Base64, a wrong passphrase or text that is not a document of T.
    template <class T>
    T Decrypt(const std::string& toDecrypt) const {
        try {
            return XmlValue::Read<T>(DecryptString(toDecrypt));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Error while decrypting: Read ERRORS-file.\n") + e.what());
            return T{};
        }
    }

    // The empty text when deciphering fails; throws FormatError for text that is not Base64.
    std::string DecryptString(const std::string& toDecrypt) const;

    static std::string ToBase64(const std::vector<unsigned char>& bytes);
    static std::vector<unsigned char> FromBase64(const std::string& text);

private:
    std::string EncryptString(const std::string& toEncrypt) const;
    // Any failure gives no bytes.
    static std::vector<unsigned char> Encrypt(const std::vector<unsigned char>& input, const std::string& password);
    static std::vector<unsigned char> Decrypt(const std::vector<unsigned char>& input, const std::string& password);
    static std::vector<unsigned char> Transform(const std::vector<unsigned char>& input, const std::string& password,
                                                bool encrypt);

    std::string key;
};

}  // namespace Kelo::Save
