#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Log.h"
#include "framework/save/KeloFileSave.h"

using namespace engine;
using namespace Kelo::Save;
namespace fs = std::filesystem;

struct Score {
    int points = 0;
    std::string player;
    std::vector<double> times;
    bool operator==(const Score&) const = default;
};

template <>
struct Kelo::Save::BinaryForm<Score> {
    static void Write(BinaryWriter& w, const Score& s) {
        BinaryForm<int>::Write(w, s.points);
        BinaryForm<std::string>::Write(w, s.player);
        BinaryForm<std::vector<double>>::Write(w, s.times);
    }
    static Score Read(BinaryReader& r) {
        Score s;
        s.points = BinaryForm<int>::Read(r);
        s.player = BinaryForm<std::string>::Read(r);
        s.times = BinaryForm<std::vector<double>>::Read(r);
        return s;
    }
};

template <>
struct Kelo::Save::XmlForm<Score> {
    static void Write(pugi::xml_node root, const Score& s) {
        XmlFields::Set(root, "points", s.points);
        XmlFields::Set(root, "player", s.player);
        for (double t : s.times) XmlFields::Set(root.append_child("times"), "t", t);
    }
    static Score Read(pugi::xml_node root) {
        Score s{XmlFields::Get<int>(root, "points"), XmlFields::Get<std::string>(root, "player"), {}};
        for (pugi::xml_node t : root.children("times")) s.times.push_back(XmlFields::Get<double>(t, "t"));
        return s;
    }
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Score, points, player, times)

namespace {

class FileSaveFiles : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kelo-file-save-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Put(const std::string& name, const std::string& contents) const {
        std::ofstream(Path(name), std::ios::binary) << contents;
    }
    // Names in the folder that a write left beside its files.
    std::vector<std::string> SideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".part") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
    int Errors(const char* start) const {
        int n = 0;
        for (const auto& m : log.Messages(LogLevel::Error)) n += m.rfind(start, 0) == 0;
        return n;
    }
    fs::path dir;
    HeadlessHost host;
    LogCapture log;
};

class FileSave : public FileSaveFiles, public testing::WithParamInterface<FileFormat> {};

std::string FormName(const testing::TestParamInfo<FileFormat>& info) {
    switch (info.param) {
        case FileFormat::Binary: return "Binary";
        case FileFormat::Xml: return "Xml";
        case FileFormat::Json: return "Json";
    }
    return "Unknown";
}

TEST_P(FileSave, ValuesReadBackAsWritten) {
    KeloFileSave save(GetParam());
    const Score score{1200, "Ada <&> \"Lovelace\"", {1.5, 0.1, -3}};
    save.WriteToFile(Path("score"), score);
    EXPECT_EQ(save.ReadFromFile<Score>(Path("score")), score);
    save.WriteToFile(Path("int"), -7);
    EXPECT_EQ(save.ReadFromFile<int>(Path("int")), -7);
    save.WriteToFile(Path("text"), std::string("héllo\nworld"));
    EXPECT_EQ(save.ReadFromFile<std::string>(Path("text")), "héllo\nworld");
    save.WriteToFile(Path("int"), 9);  // replaces the old file whole
    EXPECT_EQ(save.ReadFromFile<int>(Path("int")), 9);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(SideFiles().empty());
}

// A link planted where a side file of a fixed name would go must not redirect the write to its target.
TEST_P(FileSave, ALinkPlantedBesideTheFileIsNeverWrittenThrough) {
    Put("victim", "precious");
    fs::create_symlink(Path("victim"), Path("score.part"));
    KeloFileSave save(GetParam());
    save.WriteToFile(Path("score"), 5);
    std::ifstream in(Path("victim"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "precious");
    EXPECT_EQ(save.ReadFromFile<int>(Path("score")), 5);
    EXPECT_EQ(SideFiles(), std::vector<std::string>{"score.part"}) << "the link is left alone, nothing else stays";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(FileSave, NoFileGivesTheDefaultSilently) {
    KeloFileSave save(GetParam());
    EXPECT_EQ(save.ReadFromFile<int>(Path("none"), 7), 7);
    EXPECT_EQ(save.ReadFromFile<int>(Path("none")), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(FileSave, ADamagedFileLogsAndGivesTheTypesDefaultNotTheCallers) {
    KeloFileSave save(GetParam());
    for (const char* contents : {"", "garbage\x01\x02", "KELOBIN\x01" "s\xff\xff\xff\x7f"}) {
        Put("bad", contents);
        EXPECT_EQ(save.ReadFromFile<int>(Path("bad"), 7), 0) << contents;
    }
    EXPECT_EQ(Errors("Error while loading: Read ERRORS-file.\n"), 3);
}

TEST_P(FileSave, AValueOfAnotherTypeIsRefused) {
    KeloFileSave save(GetParam());
    save.WriteToFile(Path("text"), std::string("seven"));
    EXPECT_EQ(save.ReadFromFile<int>(Path("text"), 5), 0);
    save.WriteToFile(Path("big"), 5'000'000'000LL);
    EXPECT_EQ(save.ReadFromFile<int>(Path("big")), 0);
    EXPECT_EQ(Errors("Error while loading: Read ERRORS-file.\n"), 2);
    // A saved value may be a secret: the error names the fault, not the value.
    EXPECT_FALSE(log.Contains("seven"));
    EXPECT_FALSE(log.Contains("5000000000"));
}

TEST_P(FileSave, AnUnwritablePathLogsAndCreatesNothing) {
    KeloFileSave save(GetParam());
    save.WriteToFile(Path("missing/folder/score"), 3);
    EXPECT_EQ(Errors("Error while saving: Read ERRORS-file.\n"), 1);
    EXPECT_FALSE(fs::exists(Path("missing")));
}

INSTANTIATE_TEST_SUITE_P(Forms, FileSave, testing::Values(FileFormat::Binary, FileFormat::Xml, FileFormat::Json),
                         FormName);

TEST_F(FileSaveFiles, AReplacedFileKeepsItsPermissions) {
    Put("score", "old");
    fs::permissions(Path("score"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    KeloFileSave(FileFormat::Json).WriteToFile(Path("score"), 3);
    EXPECT_EQ(fs::status(Path("score")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileSaveFiles, JsonRefusesNaNAndInfinitiesWhenWritingAndKeepsTheOldFile) {
    KeloFileSave save(FileFormat::Json);
    const Score kept{1, "a", {1.5}};
    save.WriteToFile(Path("score"), kept);
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) save.WriteToFile(Path("score"), Score{2, "b", {0.5, bad}});
    save.WriteToFile(Path("number"), std::nan(""));
    EXPECT_EQ(Errors("Error while saving: Read ERRORS-file.\n"), 4);
    EXPECT_TRUE(log.Contains("The value at \"/times/1\" is NaN, which JSON cannot hold."));
    EXPECT_TRUE(log.Contains("The value at \"/times/1\" is infinite"));
    EXPECT_EQ(save.ReadFromFile<Score>(Path("score")), kept);
    EXPECT_FALSE(fs::exists(Path("number")));
    EXPECT_TRUE(SideFiles().empty());
}

TEST_F(FileSaveFiles, XmlRefusesADocumentTypeDeclaration) {
    Put("entity", "<!DOCTYPE int [<!ENTITY x \"7\">]><int>&x;</int>");
    EXPECT_EQ(KeloFileSave(FileFormat::Xml).ReadFromFile<int>(Path("entity")), 0);
    EXPECT_EQ(Errors("Error while loading: Read ERRORS-file.\n"), 1);
}

TEST_F(FileSaveFiles, XmlFileIsUtf8WithoutAByteOrderMark) {
    KeloFileSave(FileFormat::Xml).WriteToFile(Path("n"), 42);
    std::ifstream in(Path("n"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "<int>42</int>");
}

TEST_F(FileSaveFiles, AFormValueWithNoFormReachesTheCaller) {
    KeloFileSave save(static_cast<FileFormat>(3));
    EXPECT_THROW(save.WriteToFile(Path("x"), 1), std::invalid_argument);
    EXPECT_FALSE(fs::exists(Path("x")));
    Put("x", "1");
    EXPECT_THROW(save.ReadFromFile<int>(Path("x")), std::invalid_argument);
    EXPECT_EQ(save.ReadFromFile<int>(Path("none"), 4), 4);
}

}  // namespace
