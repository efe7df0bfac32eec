#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/save/Cryptography.h"

using namespace engine;
using Kelo::FormatError;
using Kelo::Save::Cryptography;
using Kelo::Save::XmlFields;

struct Wallet {
    int gold = 0;
    std::string owner;
    bool operator==(const Wallet&) const = default;
};

template <>
struct Kelo::Save::XmlForm<Wallet> {
    static void Write(pugi::xml_node root, const Wallet& w) {
        XmlFields::Set(root, "gold", w.gold);
        XmlFields::Set(root, "owner", w.owner);
    }
    static Wallet Read(pugi::xml_node root) {
        return {XmlFields::Get<int>(root, "gold"), XmlFields::Get<std::string>(root, "owner")};
    }
};

namespace {

class Cipher : public testing::Test {
protected:
    int Errors(const char* start) const {
        int n = 0;
        for (const auto& m : log.Messages(LogLevel::Error)) n += m.rfind(start, 0) == 0;
        return n;
    }
    HeadlessHost host;
    LogCapture log;
    Cryptography cipher{"passphrase1"};
};

TEST_F(Cipher, ValuesRoundTripUnderTheSamePassphrase) {
    const Wallet wallet{250, "Zoë"};
    const std::string text = cipher.Encrypt(wallet);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(text.find("250"), std::string::npos);
    EXPECT_EQ(cipher.Decrypt<Wallet>(text), wallet);
    EXPECT_EQ(cipher.Decrypt<int>(cipher.Encrypt(-12)), -12);
    EXPECT_EQ(cipher.DecryptString(cipher.Encrypt(std::string("hi"))), "<string>hi</string>");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Cipher, MatchesTheKnownTripleDesOfTheMd5Key) {
    // Worked out with the openssl tool (des-ede3-cbc, K1 K2 K1 from the MD5, IV its first half): a
    // change here would break every stored cipher text.
    EXPECT_EQ(cipher.Encrypt(std::string("x")), "Kxa6ew3y/ftXmMsxF0vIp/qv3MORE6Je");
    EXPECT_EQ(cipher.DecryptString("Kxa6ew3y/ftXmMsxF0vIp/qv3MORE6Je"), "<string>x</string>");
    // Characters beyond ASCII read as '?' in the key.
    EXPECT_EQ(Cryptography("pässphrase1").Encrypt(1), Cryptography("p?ssphrase1").Encrypt(1));
}

TEST_F(Cipher, AnotherPassphraseLogsAndGivesTheDefault) {
    const std::string text = cipher.Encrypt(Wallet{5, "a"});
    EXPECT_EQ(Cryptography("otherphrase").Decrypt<Wallet>(text), Wallet{});
    EXPECT_EQ(Errors("Error while decrypting: Read ERRORS-file.\n"), 1);
    EXPECT_FALSE(log.Contains("passphrase1"));
}

TEST_F(Cipher, DecryptStringRefusesNonBase64AndEmptiesBadPadding) {
    EXPECT_THROW(cipher.DecryptString("abc"), FormatError);
    EXPECT_THROW(cipher.DecryptString("ab=c"), FormatError);
    EXPECT_THROW(cipher.DecryptString("a*cd"), FormatError);
    // One block of zeros almost never deciphers to valid padding.
    EXPECT_EQ(cipher.DecryptString("AAAAAAAAAAA="), "");
    EXPECT_EQ(cipher.DecryptString(""), "");
    EXPECT_EQ(cipher.Decrypt<int>("abc"), 0);
    EXPECT_EQ(Errors("Error while decrypting: Read ERRORS-file.\n"), 1);
}

TEST_F(Cipher, Base64IsTheStandardAlphabetWithPadding) {
    EXPECT_EQ(Cryptography::ToBase64({'f', 'o', 'o', 'b'}), "Zm9vYg==");
    EXPECT_EQ(Cryptography::FromBase64("Zm9vYg=="), (std::vector<unsigned char>{'f', 'o', 'o', 'b'}));
    EXPECT_EQ(Cryptography::FromBase64("Zm9vYmE="), (std::vector<unsigned char>{'f', 'o', 'o', 'b', 'a'}));
}

TEST_F(Cipher, EncryptingAValueOverTheSizeLimitLogs) {
    EXPECT_EQ(cipher.Encrypt(std::string(Kelo::Save::XmlValue::MaxDocumentBytes + 1, 'x')), "");
    EXPECT_EQ(Errors("Error while encrypting: Read ERRORS-file.\n"), 1);
}

TEST_F(Cipher, TheDefaultPassphraseIsASetting) {
    unsetenv(Cryptography::PassphraseVariable);
    EXPECT_THROW(Cryptography{}, std::runtime_error);
    Prefs::SetString(Cryptography::PassphrasePrefKey, "fromprefs11");
    EXPECT_EQ(Cryptography{}.Key(), "fromprefs11");
    setenv(Cryptography::PassphraseVariable, "fromenviron", 1);
    EXPECT_EQ(Cryptography{}.Key(), "fromenviron");
    unsetenv(Cryptography::PassphraseVariable);
}

}  // namespace
