#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/save/KeloSave.h"

using namespace engine;
using Kelo::FormatError;
using Kelo::Save::DateTime;
using Kelo::Save::KeloSave;
using Entries = std::map<std::string, MemoryPrefStore::Value>;

struct Point {
    int x = 0;
    std::string label;
    bool operator==(const Point&) const = default;
};

template <>
struct Kelo::Save::XmlForm<Point> {
    static void Write(pugi::xml_node root, const Point& p) {
        XmlFields::Set(root, "x", p.x);
        XmlFields::Set(root, "label", p.label);
    }
    static Point Read(pugi::xml_node root) {
        return {XmlFields::Get<int>(root, "x"), XmlFields::Get<std::string>(root, "label")};
    }
};

// A type whose writer fails, as a serializer that refuses a value would.
struct Unwritable {};
template <>
struct Kelo::Save::XmlForm<Unwritable> {
    static void Write(pugi::xml_node, const Unwritable&) { throw std::runtime_error("cannot write Unwritable"); }
    static Unwritable Read(pugi::xml_node) { return {}; }
};

namespace {

// The eight text entries of a 64-bit value under base, byte 0 first.
Entries Bytes64(const std::string& base, std::initializer_list<const char*> bytes) {
    Entries out;
    int i = 0;
    for (const char* b : bytes) out[base + "long" + std::to_string(i++) + "byte"] = std::string(b);
    return out;
}

class SaveStore : public testing::Test {
protected:
    const Entries& Raw() { return dynamic_cast<MemoryPrefStore&>(Prefs::Store()).Entries(); }
    HeadlessHost host;
    LogCapture log;
};

// One row of the type table: what it writes, that it reads back, and that Delete removes all of it.
struct RowCase {
    const char* name;
    std::function<void()> save;
    std::function<bool()> readsBack;
    std::function<bool()> hasKey;
    std::function<void()> remove;
    std::function<Entries()> expected;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
RowCase Row(const char* name, T value, std::function<Entries()> expected) {
    return {name,
            [=] { KeloSave::Save<T>("K", value); },
            [=] { return KeloSave::Load<T>("K") == value; },
            [] { return KeloSave::HasKey<T>("K"); },
            [] { KeloSave::Delete<T>("K"); },
            std::move(expected)};
}

class SaveStoreRows : public SaveStore, public testing::WithParamInterface<RowCase> {};

TEST_P(SaveStoreRows, WritesExactlyItsEntriesReadsBackAndDeletesThem) {
    const RowCase& row = GetParam();
    EXPECT_FALSE(row.hasKey());
    row.save();
    EXPECT_EQ(Raw(), row.expected());
    EXPECT_TRUE(row.hasKey());
    EXPECT_TRUE(row.readsBack());
    row.remove();
    EXPECT_TRUE(Raw().empty());
    EXPECT_FALSE(row.hasKey());
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveStoreRows,
    testing::Values(
        Row<int>("Int", 3, [] { return Entries{{"Kint", 3}}; }),
        Row<float>("Float", 1.5f, [] { return Entries{{"Kfloat", 1.5f}}; }),
        Row<std::string>("String", "abc", [] { return Entries{{"Kstring", std::string("abc")}}; }),
        Row<bool>("BoolTrue", true, [] { return Entries{{"Kbool", std::string("1")}}; }),
        Row<bool>("BoolFalse", false, [] { return Entries{{"Kbool", std::string("0")}}; }),
        Row<double>("Double", 1.0,
                    [] { return Bytes64("Kdouble", {"0", "0", "0", "0", "0", "0", "240", "63"}); }),
        Row<long>("LongMinusTwo", -2L,
                  [] { return Bytes64("K", {"254", "255", "255", "255", "255", "255", "255", "255"}); }),
        Row<long long>("Long258", 258LL, [] { return Bytes64("K", {"2", "1", "0", "0", "0", "0", "0", "0"}); }),
        Row<unsigned char>("Byte", static_cast<unsigned char>(200), [] { return Entries{{"Kbyte", std::string("200")}}; }),
        Row<short>("Short", static_cast<short>(-1), [] { return Entries{{"Kshort", -1}}; }),
        Row<char16_t>("Char", u'\u00e9', [] { return Entries{{"Kchar", std::string("\xc3\xa9")}}; }),
        Row<unsigned>("UInt", 4294967295u, [] { return Entries{{"Kuint", -1}}; }),
        Row<unsigned long>("ULong", std::numeric_limits<unsigned long>::max(),
                           [] { return Bytes64("Kulong", {"255", "255", "255", "255", "255", "255", "255", "255"}); }),
        Row<unsigned short>("UShort", static_cast<unsigned short>(65535), [] { return Entries{{"Kushort", 65535}}; }),
        Row<Point>("Object", Point{4, "a<b"}, [] {
            return Entries{{"KPoint", std::string("<?xml version=\"1.0\"?><Point><x>4</x><label>a&lt;b</label></Point>")}};
        })),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveStore, SameCallerKeyHoldsSeveralTypesSideBySide) {
    KeloSave::Save<int>("Level", 3);
    KeloSave::Save<bool>("Level", true);
    EXPECT_EQ(Raw(), (Entries{{"Levelint", 3}, {"Levelbool", std::string("1")}}));
    EXPECT_EQ(KeloSave::Load<int>("Level", 0), 3);
}

TEST_F(SaveStore, MissingKeyReadsTheDefaultAndWritesNothing) {
    EXPECT_EQ(KeloSave::Load<int>("Money", 0), 0);
    EXPECT_EQ(KeloSave::Load<int>("Money", 9), 9);
    EXPECT_EQ(KeloSave::Load<long>("K", 7), 7);
    EXPECT_EQ(KeloSave::Load<double>("K"), 0.0);
    EXPECT_EQ(KeloSave::Load<std::string>("K", "d"), "d");
    EXPECT_EQ(KeloSave::Load<Point>("K", Point{1, "d"}), (Point{1, "d"}));
    KeloSave::Delete<double>("K");
    EXPECT_TRUE(Raw().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStore, SixtyFourBitValueWithAnEntryMissingCountsAsAbsent) {
    KeloSave::Save<long>("K", 123456789012345L);
    Prefs::DeleteKey("Klong5byte");
    EXPECT_FALSE(KeloSave::HasKey<long>("K"));
    EXPECT_EQ(KeloSave::Load<long>("K", 7), 7);
}

TEST_F(SaveStore, ReadsTakeWhatTheStoreHolds) {
    Prefs::SetString("Kbool", "true");
    Prefs::SetInt("Kushort", 70000);
    Prefs::SetInt("Kshort", 40000);
    EXPECT_FALSE(KeloSave::Load<bool>("K", true)) << "only \"1\" is true";
    EXPECT_EQ(KeloSave::Load<unsigned short>("K"), 70000 & 0xFFFF);
    EXPECT_EQ(KeloSave::Load<short>("K"), static_cast<short>(40000 - 65536));
}

struct DamagedCase {
    const char* entry;
    const char* text;
    std::function<void()> load;
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.entry << " = '" << c.text << "'"; }
};

class SaveStoreDamaged : public SaveStore, public testing::WithParamInterface<DamagedCase> {};

TEST_P(SaveStoreDamaged, UnreadableTextThrowsNamingTheEntryButNotItsText) {
    const auto& [entry, text, load] = GetParam();
    KeloSave::Save<long>("K", 1);
    KeloSave::Save<double>("K", 1.0);
    Prefs::SetString(entry, text);
    try {
        load();
        FAIL() << "no error for " << entry;
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("\"") + entry + "\""), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(std::string("\"") + text + "\""), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveStoreDamaged,
    testing::Values(DamagedCase{"Kbyte", "abc", [] { (void)KeloSave::Load<unsigned char>("K", 1); }},
                    DamagedCase{"Kbyte", "256", [] { (void)KeloSave::Load<unsigned char>("K", 1); }},
                    DamagedCase{"Klong3byte", "-1", [] { (void)KeloSave::Load<long>("K", 1); }},
                    DamagedCase{"Kdoublelong7byte", "", [] { (void)KeloSave::Load<double>("K", 1); }},
                    DamagedCase{"Kchar", "", [] { (void)KeloSave::Load<char16_t>("K", u'x'); }},
                    DamagedCase{"Kchar", "\xff", [] { (void)KeloSave::Load<char16_t>("K", u'x'); }},
                    DamagedCase{"KDateTime", "01/05/2024 13:45:10", [] { (void)KeloSave::Load<DateTime>("K"); }},
                    DamagedCase{"KDateTime", "2024-02-30T10:00:00Z", [] { (void)KeloSave::Load<DateTime>("K"); }}));

// Runs with a fixed time zone, then another, as a player's phone might between two runs.
class SaveStoreDates : public SaveStore {
protected:
    SaveStoreDates() {
        if (const char* tz = std::getenv("TZ")) _previous = tz;
        SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    }
    ~SaveStoreDates() override {
        if (_previous) setenv("TZ", _previous->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    static void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    std::optional<std::string> _previous;
};

TEST_F(SaveStoreDates, DateTimeIsLocalTimeWithItsOffsetAndKeepsTheInstant) {
    using namespace std::chrono;
    const DateTime instant = sys_days(2024y / May / 1) + 11h + 45min + 10s;
    KeloSave::Save("K", instant);
    EXPECT_EQ(Raw(), (Entries{{"KDateTime", std::string("2024-05-01T13:45:10+02:00")}}));
    SetZone("EST5");
    EXPECT_EQ(KeloSave::Load<DateTime>("K"), instant);
    KeloSave::Save("K", system_clock::time_point(instant) + 999ms);
    EXPECT_EQ(std::get<std::string>(Raw().at("KDateTime")), "2024-05-01T06:45:10-05:00") << "to the second";
    EXPECT_EQ(KeloSave::Load<system_clock::time_point>("K"), system_clock::time_point(instant));
    Prefs::SetString("KDateTime", "2024-05-01T11:45:10Z");
    EXPECT_EQ(KeloSave::Load<DateTime>("K"), instant);
}

TEST_F(SaveStore, GeneralObjectIsStoredInTheFormOfWhatItHolds) {
    KeloSave::Save<std::any>("K", std::any(5));
    EXPECT_EQ(Raw(), (Entries{{"Kint", 5}}));
    EXPECT_EQ(KeloSave::Load<int>("K"), 5);
    EXPECT_FALSE(KeloSave::HasKey<std::any>("K"));
    EXPECT_FALSE(KeloSave::Load<std::any>("K").has_value()) << "a general object looks under its own name";
}

TEST_F(SaveStore, ValueThatCannotBeWrittenLogsTheSavingErrorAndStoresNothing) {
    KeloSave::Save<const char*>("K", nullptr);
    KeloSave::Save<std::any>("K", std::any());
    KeloSave::Save("K", Unwritable{});
    EXPECT_TRUE(Raw().empty());
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& e : errors) EXPECT_EQ(e.rfind("Error while saving: Read ERRORS-file.\n", 0), 0u) << e;
    EXPECT_EQ(errors[2], "Error while saving: Read ERRORS-file.\ncannot write Unwritable");
    KeloSave::Save<const char*>("K", "text");
    EXPECT_EQ(KeloSave::Load<std::string>("K"), "text");
    KeloSave::Save("K", "literal");
    EXPECT_EQ(KeloSave::Load<std::string>("K"), "literal");
}

struct XmlCase {
    const char* name;
    std::string text;
    friend void PrintTo(const XmlCase& c, std::ostream* os) { *os << c.name; }
};

class SaveStoreBadXml : public SaveStore, public testing::WithParamInterface<XmlCase> {};

TEST_P(SaveStoreBadXml, LogsTheLoadingErrorAndReturnsTheTypesDefaultNotTheCallers) {
    Prefs::SetString("KPoint", GetParam().text);
    EXPECT_EQ(KeloSave::Load<Point>("K", Point{9, "caller"}), Point{});
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Error while loading: Read ERRORS-file.\n", 0), 0u) << errors[0];
    EXPECT_GT(errors[0].size(), std::string("Error while loading: Read ERRORS-file.\n").size()) << "and the error";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveStoreBadXml,
    testing::Values(XmlCase{"Truncated", "<Point><x>4</x><label>a</lab"},
                    XmlCase{"FieldNotANumber", "<Point><x>four</x><label>a</label></Point>"},
                    XmlCase{"FieldMissing", "<Point><label>a</label></Point>"},
                    XmlCase{"OtherRoot", "<Other><x>4</x><label>a</label></Other>"},
                    XmlCase{"Empty", ""},
                    XmlCase{"DocumentType", "<!DOCTYPE Point [<!ENTITY e \"boom\">]><Point><x>4</x><label>&e;</label></Point>"},
                    XmlCase{"OverTheSizeLimit",
                            "<Point><x>4</x><label>" + std::string(KeloSave::MaxObjectTextBytes, 'a') + "</label></Point>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
