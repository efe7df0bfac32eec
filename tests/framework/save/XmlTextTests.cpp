// Every XML form of the framework (the file save, the save store's object form, the cipher helper) gives
// back each text exactly, or refuses one it cannot hold with an error line; no error line quotes a value.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/prefs/PrefsTestSupport.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/save/Cryptography.h"
#include "framework/save/KeloFileSave.h"
#include "framework/save/KeloSave.h"

using namespace engine;
using namespace Kelo::Save;
namespace fs = std::filesystem;

struct Note {
    int id = 0;
    std::string text;
    bool operator==(const Note&) const = default;
};

template <>
struct Kelo::Save::XmlForm<Note> {
    static void Write(pugi::xml_node root, const Note& n) {
        XmlFields::Set(root, "id", n.id);
        XmlFields::Set(root, "text", n.text);
    }
    static Note Read(pugi::xml_node root) {
        return {XmlFields::Get<int>(root, "id"), XmlFields::Get<std::string>(root, "text")};
    }
};

// The file save builds every form of a type it saves.
template <>
struct Kelo::Save::BinaryForm<Note> {
    static void Write(BinaryWriter& w, const Note& n) {
        BinaryForm<int>::Write(w, n.id);
        BinaryForm<std::string>::Write(w, n.text);
    }
    static Note Read(BinaryReader& r) {
        Note n;
        n.id = BinaryForm<int>::Read(r);
        n.text = BinaryForm<std::string>::Read(r);
        return n;
    }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Note, id, text)

namespace {

class XmlText : public testing::Test {
protected:
    // The text back through each form, or nothing when the form refused it.
    using RoundTrip = std::function<std::optional<std::string>(const std::string&)>;

    std::optional<std::string> ThroughFile(const std::string& text) {
        const std::string path = (dir / "text.xml").string();
        fs::remove(path);
        KeloFileSave save(FileFormat::Xml);
        save.WriteToFile(path, text);
        if (!fs::exists(path)) return std::nullopt;
        return save.ReadFromFile<std::string>(path);
    }
    std::optional<std::string> ThroughFileField(const std::string& text) {
        const std::string path = (dir / "note.xml").string();
        fs::remove(path);
        KeloFileSave save(FileFormat::Xml);
        save.WriteToFile(path, Note{1, text});
        if (!fs::exists(path)) return std::nullopt;
        return save.ReadFromFile<Note>(path).text;
    }
    std::optional<std::string> ThroughSaveStore(const std::string& text) {
        KeloSave::Delete<Note>("K");
        KeloSave::Save("K", Note{2, text});
        if (!KeloSave::HasKey<Note>("K")) return std::nullopt;
        return KeloSave::Load<Note>("K").text;
    }
    std::optional<std::string> ThroughCipher(const std::string& text) {
        const std::string enciphered = cipher.Encrypt(text);
        if (enciphered.empty()) return std::nullopt;
        return cipher.Decrypt<std::string>(enciphered);
    }
    std::optional<std::string> ThroughCipherField(const std::string& text) {
        const std::string enciphered = cipher.Encrypt(Note{3, text});
        if (enciphered.empty()) return std::nullopt;
        return cipher.Decrypt<Note>(enciphered).text;
    }

    std::vector<std::pair<const char*, RoundTrip>> Forms() {
        return {{"file", [this](const std::string& t) { return ThroughFile(t); }},
                {"file field", [this](const std::string& t) { return ThroughFileField(t); }},
                {"save store object", [this](const std::string& t) { return ThroughSaveStore(t); }},
                {"cipher", [this](const std::string& t) { return ThroughCipher(t); }},
                {"cipher field", [this](const std::string& t) { return ThroughCipherField(t); }}};
    }

    prefs_test::TempDir dir;
    HeadlessHost host;
    LogCapture log;
    Cryptography cipher{"passphrase1"};
};

TEST_F(XmlText, EveryTextComesBackExactly) {
    const std::string texts[] = {"",           " ",           " \t\n ",      "a\r\nb",       "\r",
                                 "\r\n\r\n",   "  lead",      "trail  ",     "<&>\"']]>",    "h\xc3\xa9llo",
                                 "\x01\x1f\x7f", "\xff\xfe",  "&#13; &amp;", std::string(300, ' ')};
    for (const auto& [form, roundTrip] : Forms())
        for (const std::string& text : texts) {
            EXPECT_EQ(roundTrip(text), std::optional<std::string>(text)) << form << ", text of " << text.size() << " bytes";
        }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
}

TEST_F(XmlText, ATextWithANulIsRefusedByNameWithoutItsValue) {
    const std::string secret("open\0sesame", 11);
    for (const auto& [form, roundTrip] : Forms()) {
        log.Clear();
        EXPECT_EQ(roundTrip(secret), std::nullopt) << form;
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u) << form;
        const std::string line = log.Messages(LogLevel::Error)[0];
        EXPECT_NE(line.find("holds a NUL character"), std::string::npos) << line;
        EXPECT_EQ(line.find("open"), std::string::npos) << line;
        EXPECT_EQ(line.find("sesame"), std::string::npos) << line;
    }
}

// The documents of these cases are what a damaged file, a damaged entry or a wrong cipher text give; the
// cipher texts are those documents under "passphrase1", worked out with the openssl tool.
struct BadField {
    const char* name;
    const char* document;
    const char* cipherText;
    const char* named;  // what the error line must name
    friend void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }
};

const BadField kBadFields[] = {
    {"NotANumber", "<Note><id>hunter2</id><text>x</text></Note>",
     "0s0OETx8Bz7rtHGNGjiw+wAPzCxqO1j0/v3DRj2hjQofek6TwUzcs6giIVRSi0mD", "<id> does not hold a number"},
    {"OutOfRange", "<Note><id>99999999999999999999</id><text>x</text></Note>",
     "0s0OETx8Bz6l0n+xqXrp23BcBCXoBlAvGQBnFozMCfd29i3CUzzxYLw+Zzixsg1OguSO8C2R8T+k+TC2+MecHw==",
     "<id> holds a number out of its range"},
    {"MissingField", "<Note><id>1</id></Note>", "0s0OETx8Bz77cWrIgKmudLDZ+cc2i25R", "<Note> has no <text>"},
    {"OtherRoot", "<hunter2><id>1</id><text>x</text></hunter2>",
     "ayNLBI4AfmSea9ARSTtmSb3H6jnp1mIw5NGFQbHKoqkaf016qtAd06m7RYPchJ4C", "root element is not <Note>"},
};

class XmlFieldErrors : public testing::TestWithParam<BadField> {
protected:
    void ExpectOneLineNamingTheFaultNotTheValue(const char* start) {
        ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
        const std::string line = log.Messages(LogLevel::Error)[0];
        EXPECT_EQ(line.rfind(start, 0), 0u) << line;
        EXPECT_NE(line.find(GetParam().named), std::string::npos) << line;
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("99999"), std::string::npos) << line;
    }
    prefs_test::TempDir dir;
    HeadlessHost host;
    LogCapture log;
};

TEST_P(XmlFieldErrors, FileSaveNamesTheFieldAndTheFault) {
    const fs::path path = dir / "note.xml";
    prefs_test::WriteFile(path, GetParam().document);
    EXPECT_EQ(KeloFileSave(FileFormat::Xml).ReadFromFile<Note>(path.string()), Note{});
    ExpectOneLineNamingTheFaultNotTheValue("Error while loading: Read ERRORS-file.\n");
}

TEST_P(XmlFieldErrors, SaveStoreNamesTheFieldAndTheFault) {
    Prefs::SetString("KNote", GetParam().document);
    EXPECT_EQ(KeloSave::Load<Note>("K"), Note{});
    ExpectOneLineNamingTheFaultNotTheValue("Error while loading: Read ERRORS-file.\n");
}

TEST_P(XmlFieldErrors, TheCipherNeverLogsTheDecipheredText) {
    const Cryptography cipher("passphrase1");
    ASSERT_EQ(cipher.DecryptString(GetParam().cipherText), GetParam().document);
    EXPECT_EQ(cipher.Decrypt<Note>(GetParam().cipherText), Note{});
    ExpectOneLineNamingTheFaultNotTheValue("Error while decrypting: Read ERRORS-file.\n");
}

INSTANTIATE_TEST_SUITE_P(Table, XmlFieldErrors, testing::ValuesIn(kBadFields),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
