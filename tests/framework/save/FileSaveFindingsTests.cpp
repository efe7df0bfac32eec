// What fuzzing the file save found: a deeply nested JSON file (refused when read, before anything
// recursive sees it, quoting nothing of the file), XML root names made from type names with blanks, and
// a fraction in a whole-number member, which the JSON reader would cast out of range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/prefs/PrefsTestSupport.h"
#include "engine/core/Log.h"
#include "framework/save/KeloFileSave.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;
using fuzz::Record;  // the fuzz targets' record: every save form can hold it
using Kelo::Save::FileFormat;
using Kelo::Save::KeloFileSave;

namespace {

// Each finding reads or writes one file in a fresh folder and checks what the log says of it.
class FileSaveFinding : public testing::Test {
protected:
    engine::HeadlessHost host;
    engine::LogCapture log;
    const prefs_test::TempDir dir;
};
using FileSaveJson = FileSaveFinding;
using FileSaveXml = FileSaveFinding;

}  // namespace

TEST_F(FileSaveJson, ADeeplyNestedFileIsRefusedInOneLineWithoutItsText) {
    const fs::path path = dir / "nested.json";
    std::ofstream(path, std::ios::binary) << std::string(100000, '[') << "\"secret\"" << std::string(100000, ']');
    EXPECT_EQ(KeloFileSave(FileFormat::Json).ReadFromFile<int>(path.string(), 7), 0);
    const auto errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper than 64 levels"), std::string::npos) << errors[0].substr(0, 200);
    EXPECT_EQ(errors[0].find("secret"), std::string::npos);
    EXPECT_LT(errors[0].size(), 200u);
}

TEST_F(FileSaveXml, ATypeWhoseNameHasABlankReadsBack) {
    const fs::path path = dir / "number.xml";
    KeloFileSave save(FileFormat::Xml);
    save.WriteToFile(path.string(), -5'000'000'000LL);
    EXPECT_EQ(save.ReadFromFile<long long>(path.string()), -5'000'000'000LL);
    save.WriteToFile(path.string(), 18'000'000'000'000'000'000ULL);
    EXPECT_EQ(save.ReadFromFile<unsigned long long>(path.string()), 18'000'000'000'000'000'000ULL);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Kelo::Save::XmlValue::ElementName("unsigned long long"), "unsigned_long_long");
    EXPECT_EQ(Kelo::Save::XmlValue::ElementName("vector<int>"), "vector_int_");
}

TEST_F(FileSaveJson, AFractionWhereAWholeNumberBelongsIsRefused) {
    const fs::path path = dir / "record.json";
    KeloFileSave save(FileFormat::Json);
    for (const char* text : {R"({"points": 3e128, "player": "", "times": []})",
                             R"({"points": 1.5, "player": "", "times": []})"}) {
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(save.ReadFromFile<Record>(path.string()), Record{}) << text;
    }
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 2u);
    log.Clear();
    std::ofstream(path, std::ios::binary) << R"({"points": 4, "player": "p", "times": [2, 0.5]})";
    EXPECT_EQ(save.ReadFromFile<Record>(path.string()), (Record{4, "p", {2.0, 0.5}})) << "a whole number may stand for a double";
    EXPECT_TRUE(log.Lines().empty());
}

// A list's default is empty, so only the type tells what its elements hold: a fraction or a number out
// of range there is refused as it is in a single number, naming the element's place and never its value.
TEST_F(FileSaveJson, AListElementThatIsNoWholeNumberOfItsTypeIsRefused) {
    const fs::path path = dir / "tally.json";
    KeloFileSave save(FileFormat::Json);
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{R"({"counts": [1e300]})", "at \"/counts/0\" is a fraction, not a whole number"},
                          Case{R"({"counts": [4, -2.5]})", "at \"/counts/1\" is a fraction, not a whole number"},
                          Case{R"({"counts": [1, 5000000000]})", "at \"/counts/1\" does not fit the asked type"},
                          Case{R"({"counts": [-2147483649]})", "at \"/counts/0\" does not fit the asked type"}}) {
        log.Clear();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(save.ReadFromFile<fuzz::Tally>(path.string()), fuzz::Tally{}) << c.text;
        const auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        for (const char* value : {"e300", "5000000000", "2147483649"})
            EXPECT_EQ(errors[0].find(value), std::string::npos) << errors[0];
    }
    log.Clear();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << R"({"counts": [3, -4, 2147483647, -2147483648]})";
    EXPECT_EQ(save.ReadFromFile<fuzz::Tally>(path.string()), (fuzz::Tally{{3, -4, 2147483647, -2147483647 - 1}}));
    EXPECT_TRUE(log.Lines().empty());
}

namespace {
// 64-bit lists, where a wrapped element keeps its bits.
struct Wide {
    std::vector<std::int64_t> signedCounts;
    std::vector<std::uint64_t> unsignedCounts;
    bool operator==(const Wide&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Wide, signedCounts, unsignedCounts)
}  // namespace

template <>
struct Kelo::Save::BinaryForm<Wide> {
    static void Write(BinaryWriter& w, const Wide& t) {
        BinaryForm<std::vector<std::int64_t>>::Write(w, t.signedCounts);
        BinaryForm<std::vector<std::uint64_t>>::Write(w, t.unsignedCounts);
    }
    static Wide Read(BinaryReader& r) {
        Wide t;
        t.signedCounts = BinaryForm<std::vector<std::int64_t>>::Read(r);
        t.unsignedCounts = BinaryForm<std::vector<std::uint64_t>>::Read(r);
        return t;
    }
};

template <>
struct Kelo::Save::XmlForm<Wide> {  // unused: only the JSON form is read here
    static void Write(pugi::xml_node, const Wide&) {}
    static Wide Read(pugi::xml_node) { return {}; }
};

// The JSON library calls 18446744073709551615 equal to -1, so an element that wrapped on the way in is
// told from the file's number by its sign as well.
TEST_F(FileSaveJson, ASixtyFourBitListElementThatWrapsIsRefused) {
    const fs::path path = dir / "wide.json";
    KeloFileSave save(FileFormat::Json);
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{R"({"signedCounts": [7, 18446744073709551615], "unsignedCounts": []})",
                               "/signedCounts/1"},
                          Case{R"({"signedCounts": [], "unsignedCounts": [7, -1]})", "/unsignedCounts/1"}}) {
        log.Clear();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(save.ReadFromFile<Wide>(path.string()), Wide{}) << c.text;
        const auto errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(std::string("at \"") + c.error + "\" does not fit the asked type"), std::string::npos)
            << errors[0];
    }
    log.Clear();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << R"({"signedCounts": [-1, 9223372036854775807], "unsignedCounts": [0, 18446744073709551615]})";
    EXPECT_EQ(save.ReadFromFile<Wide>(path.string()),
              (Wide{{-1, 9223372036854775807LL}, {0, 18446744073709551615ULL}}));
    EXPECT_TRUE(log.Lines().empty());
}
