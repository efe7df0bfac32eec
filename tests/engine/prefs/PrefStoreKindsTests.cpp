#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "PrefsTestSupport.h"

using namespace engine;

namespace {

enum class StoreKind { Memory, Sqlite };

// One store of either kind. The SQLite one is reopened before reading, so what is read came from the file.
class StoreUnderTest {
public:
    explicit StoreUnderTest(StoreKind kind) : _kind(kind) { _store = Make(); }
    PrefStore& Store() { return *_store; }
    PrefStore& Reopened() {
        if (_kind == StoreKind::Sqlite) {
            _store.reset();
            _store = Make();
        }
        return *_store;
    }

private:
    std::unique_ptr<PrefStore> Make() {
        if (_kind == StoreKind::Memory) return std::make_unique<MemoryPrefStore>();
        return std::make_unique<SqlitePrefStore>(_dir / "prefs.sqlite3");
    }
    StoreKind _kind;
    prefs_test::TempDir _dir;
    std::unique_ptr<PrefStore> _store;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct KindCase {
    const char* name;
    std::function<void(PrefStore&)> write;  // to the key "k"
    bool has;
    int asInt;
    float asFloat;
    std::string asText;
};

std::vector<KindCase> KindCases() {
    const std::string binary("a\0b\xff", 4);
    return {
        {"Missing", [](PrefStore&) {}, false, 0, 0.0f, ""},
        {"Int", [](PrefStore& s) { s.SetInt("k", 42); }, true, 42, 0.0f, ""},
        {"IntMin", [](PrefStore& s) { s.SetInt("k", std::numeric_limits<int>::min()); }, true,
         std::numeric_limits<int>::min(), 0.0f, ""},
        {"IntMax", [](PrefStore& s) { s.SetInt("k", std::numeric_limits<int>::max()); }, true,
         std::numeric_limits<int>::max(), 0.0f, ""},
        {"Float", [](PrefStore& s) { s.SetFloat("k", 2.5f); }, true, 0, 2.5f, ""},
        {"WholeFloatStaysFloat", [](PrefStore& s) { s.SetFloat("k", 3.0f); }, true, 0, 3.0f, ""},
        {"FloatSmallest", [](PrefStore& s) { s.SetFloat("k", std::numeric_limits<float>::denorm_min()); }, true,
         0, std::numeric_limits<float>::denorm_min(), ""},
        {"FloatLowest", [](PrefStore& s) { s.SetFloat("k", std::numeric_limits<float>::lowest()); }, true, 0,
         std::numeric_limits<float>::lowest(), ""},
        {"FloatInfinity", [](PrefStore& s) { s.SetFloat("k", -std::numeric_limits<float>::infinity()); }, true,
         0, -std::numeric_limits<float>::infinity(), ""},
        {"FloatNaN", [](PrefStore& s) { s.SetFloat("k", kNaN); }, true, 0, kNaN, ""},
        {"Text", [](PrefStore& s) { s.SetString("k", "hello"); }, true, 0, 0.0f, "hello"},
        {"DigitsStayText", [](PrefStore& s) { s.SetString("k", "42"); }, true, 0, 0.0f, "42"},
        {"EmptyTextIsAnEntry", [](PrefStore& s) { s.SetString("k", ""); }, true, 0, 0.0f, ""},
        {"TextWithNulAndRawBytes", [binary](PrefStore& s) { s.SetString("k", binary); }, true, 0, 0.0f, binary},
        {"LongText", [](PrefStore& s) { s.SetString("k", std::string(100000, 'x')); }, true, 0, 0.0f,
         std::string(100000, 'x')},
        {"NewKindReplacesOld",
         [](PrefStore& s) {
             s.SetInt("k", 7);
             s.SetString("k", "seven");
         },
         true, 0, 0.0f, "seven"},
        {"Deleted",
         [](PrefStore& s) {
             s.SetFloat("k", 1.0f);
             s.DeleteKey("k");
         },
         false, 0, 0.0f, ""},
        {"DeletingAMissingKeyChangesNothing",
         [](PrefStore& s) {
             s.SetInt("k", 5);
             s.DeleteKey("other");
         },
         true, 5, 0.0f, ""},
    };
}

class PrefStoreKinds : public testing::TestWithParam<std::tuple<StoreKind, KindCase>> {};

TEST_P(PrefStoreKinds, EachEntryReadsAsItsOwnKindAndDefaultsOtherwise) {
    const auto& [kind, c] = GetParam();
    LogCapture log;
    StoreUnderTest store(kind);
    c.write(store.Store());
    PrefStore& read = store.Reopened();
    EXPECT_EQ(read.HasKey("k"), c.has);
    EXPECT_EQ(read.GetInt("k"), c.asInt);
    if (std::isnan(c.asFloat))
        EXPECT_TRUE(std::isnan(read.GetFloat("k")));
    else
        EXPECT_EQ(read.GetFloat("k"), c.asFloat);
    EXPECT_EQ(read.GetString("k"), c.asText);
    EXPECT_TRUE(log.Lines().empty());
}

std::string StoreName(StoreKind kind) { return kind == StoreKind::Memory ? "Memory" : "Sqlite"; }

INSTANTIATE_TEST_SUITE_P(Table, PrefStoreKinds,
                         testing::Combine(testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                                          testing::ValuesIn(KindCases())),
                         [](const auto& info) {
                             return StoreName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

class PrefStoreKeys : public testing::TestWithParam<StoreKind> {};

TEST_P(PrefStoreKeys, KeysWithQuotesSemicolonsAndUnicodeRoundTrip) {
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "a;b", "'); DROP TABLE entries; --", "ключ", "卵", "🥚 egg", "", "%", "_",
        std::string("nul\0inside", 10), "nul", std::string(5000, 'k'),
    };
    StoreUnderTest store(GetParam());
    for (const auto& key : keys) store.Store().SetString(key, key + "!");
    store.Store().DeleteKey("nul");
    PrefStore& read = store.Reopened();
    for (const auto& key : keys) {
        EXPECT_EQ(read.HasKey(key), key != "nul") << key;
        EXPECT_EQ(read.GetString(key), key == "nul" ? "" : key + "!") << key;
    }
    EXPECT_FALSE(read.HasKey("%%"));
}

INSTANTIATE_TEST_SUITE_P(BothStores, PrefStoreKeys, testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const auto& info) { return StoreName(info.param); });

TEST(MemoryPrefStore, ShowsItsRawEntriesWithTheirKinds) {
    MemoryPrefStore store;
    store.SetInt("Levelint", 3);
    store.SetFloat("Volumefloat", 0.5f);
    store.SetString("SettingsSoundbool", "0");
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
    const std::map<std::string, MemoryPrefStore::Value> expected = {
        {"Levelint", 3}, {"Volumefloat", 0.5f}, {"SettingsSoundbool", std::string("0")}};
    EXPECT_EQ(store.Entries(), expected);
    EXPECT_TRUE(std::holds_alternative<std::string>(store.Entries().at("SettingsSoundbool")));
}

}  // namespace
