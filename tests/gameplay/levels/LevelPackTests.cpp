#include <gtest/gtest.h>

#include "gameplay/LevelPack.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

TEST(LevelPackSheetLines, FollowTheSheetRowRules) {
    EXPECT_EQ(LevelPack::SheetLines("a\tb\t\t\r\n\r\nc\n\n\n"), (Lines{{"a", "b"}, {}, {"c"}}));
    EXPECT_EQ(LevelPack::SheetLines("\xEF\xBB\xBF" "a\t\tb"), (Lines{{"a", "", "b"}}));
    EXPECT_EQ(LevelPack::SheetLines("a"), (Lines{{"a"}}));
    EXPECT_TRUE(LevelPack::SheetLines("\n\t\t\n").empty());
}

const std::string BaseSheet =
    "Level 1\t10\t3x2\t1/1/1\tR-G5\t10\t10\t10\n"
    "1\t2\t3\n"
    "3\t1\t2\n"
    "Level 2\t12\t2x3\t1/0/1\tB-G1\t5\t5\t5\n"
    "1B2\t2\n"
    "3\t1\n"
    "3\t3\n";
const std::string BaseManifest = R"({
  "levels": ["Level 1", "Level 2"],
  "loopsLevel": [1],
  "leftComboAllowed": {"Level 2": 3}
})";

TEST(LevelPackRead, BuildsTheCatalogFromBothFiles) {
    const LevelCatalog catalog = LevelPack::Read(BaseSheet, BaseManifest);
    ASSERT_EQ(catalog.levels.size(), 2u);
    EXPECT_EQ(catalog.LoopsLevel, (std::vector<int>{1}));
    EXPECT_EQ(catalog.levels[0].levelName, "Level 1");
    EXPECT_EQ(catalog.levels[0].leftComboAllowed, 6);
    EXPECT_EQ(catalog.levels[1].leftComboAllowed, 3);
    EXPECT_EQ(catalog.levels[1].boosterAllowed, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(catalog.levels[1].squareTypes[0], SquareType::Box);
    EXPECT_EQ(&catalog.Select(7), &catalog.levels[1]);
}

struct Edit {
    std::string from, to;
};

std::string Edited(std::string text, const std::vector<Edit>& edits) {
    for (const Edit& e : edits) {
        const auto at = text.find(e.from);
        if (at == std::string::npos) ADD_FAILURE() << "'" << e.from << "' is not in the base pack";
        else text.replace(at, e.from.size(), e.to);
    }
    return text;
}

struct BadPack {
    const char* what;
    std::vector<Edit> sheetEdits;
    std::vector<Edit> manifestEdits;
    const char* file;
    int line;
    const char* cell;
    const char* fragment;
};

void PrintTo(const BadPack& c, std::ostream* os) { *os << c.what; }

class LevelPackRefuses : public testing::TestWithParam<BadPack> {};

TEST_P(LevelPackRefuses, WithOneLineNamingFileLineCellAndRule) {
    const BadPack& c = GetParam();
    try {
        LevelPack::Read(Edited(BaseSheet, c.sheetEdits), Edited(BaseManifest, c.manifestEdits));
        FAIL() << c.what << " was accepted";
    } catch (const LevelPackError& e) {
        const std::string text = e.what();
        EXPECT_EQ(e.File(), c.file) << text;
        EXPECT_EQ(e.Line(), c.line) << text;
        EXPECT_EQ(e.Cell(), c.cell) << text;
        EXPECT_NE(text.find(c.fragment), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
}

// The base manifest with a drop table after its combo periods, on line 5.
Edit Drops(const std::string& table) { return {"{\"Level 2\": 3}", "{\"Level 2\": 3},\n  \"dropTable\": " + table}; }

TEST(LevelPackRead, AnExplicitDropTableReplacesTheHeadersWeightsRowByRow) {
    const LevelCatalog catalog = LevelPack::Read(
        BaseSheet, Edited(BaseManifest, {Drops(R"({"Level 1": [{"egg": 2, "weight": 10}, {"egg": 3, "weight": 0}, {"egg": 1, "weight": 1}]})")}));
    EXPECT_EQ(catalog.levels[0].dropObjectChances, (std::vector<DropObjectChance>{{2, 10}, {3, 0}, {1, 1}}));
    EXPECT_EQ(catalog.levels[1].dropObjectChances, (std::vector<DropObjectChance>{{1, 5}, {2, 5}, {3, 5}})) << "from its header";
}

// A combo period of 1 with every switch on, and a last weight of 1 in a header that a drop table of
// the manifest replaces, are what the rules of the refill allow.
TEST(LevelPackRead, AcceptsWhatTheRefillRulesAllow) {
    const std::string sheet = Edited(BaseSheet, {{"R-G5\t10\t10\t10", "R-G5\t9\t1"}});
    const std::string manifest = Edited(BaseManifest, {Drops(R"({"Level 1": [{"egg": 2, "weight": 1}, {"egg": 3, "weight": 0}, {"egg": 2, "weight": 1}]})"),
                                                       {"{\"Level 2\": 3}", "{\"Level 2\": 3, \"Level 1\": 1}"}});
    const LevelCatalog catalog = LevelPack::Read(sheet, manifest);
    EXPECT_EQ(catalog.levels[0].leftComboAllowed, 1);
    EXPECT_EQ(catalog.levels[0].dropObjectChances.size(), 3u);
}

const char* Sheet = "levels.tsv";
const char* Manifest = "manifest.json";

INSTANTIATE_TEST_SUITE_P(
    Sheet, LevelPackRefuses,
    testing::Values(
        BadPack{"two switches", {{"3x2\t1/1/1", "3x2\t1/1"}}, {}, Sheet, 1, "D1", "Level 1: the booster switches list 2"},
        BadPack{"switch of 2", {{"3x2\t1/1/1", "3x2\t1/2/1"}}, {}, Sheet, 1, "D1", "neither 0 (off) nor 1"},
        BadPack{"one drop weight", {{"R-G5\t10\t10\t10", "R-G5\t10\t0"}}, {}, Sheet, 1, "H1", "1 non-zero drop weights"},
        BadPack{"negative weight", {{"R-G5\t10\t10\t10", "R-G5\t10\t-3\t10"}}, {}, Sheet, 1, "G1", "-3 is below 0"},
        BadPack{"six weights", {{"R-G5\t10\t10\t10", "R-G5\t1\t1\t1\t1\t1\t1"}}, {}, Sheet, 1, "K1", "egg number 6"},
        BadPack{"egg number 6", {{"1\t2\t3\n", "1\t6\t3\n"}}, {}, Sheet, 2, "B2", "egg number 6 in '6' is outside 1-5"},
        BadPack{"egg number 0", {{"3\t1\t2\n", "3\t1\t0\n"}}, {}, Sheet, 3, "C3", "egg number 0"},
        BadPack{"box egg 7", {{"1B2", "1B7"}}, {}, Sheet, 5, "A5", "egg number 7 in '1B7'"},
        BadPack{"box health 4", {{"1B2", "4B2"}}, {}, Sheet, 5, "A5", "box health 4 in '4B2' is outside 1-3"},
        BadPack{"box health 0", {{"1B2", "0B2"}}, {}, Sheet, 5, "A5", "box health 0"},
        BadPack{"empty size", {{"3x2", "0x2"}}, {}, Sheet, 1, "C1", "outside 1 to 12 cells a side"},
        BadPack{"size of 400", {{"3x2", "20x20"}}, {}, Sheet, 1, "C1", "outside 1 to 12 cells a side"},
        // 26 cells, but wider than the camera frames.
        BadPack{"side of 13", {{"3x2", "13x2"}}, {}, Sheet, 1, "C1", "the size 13x2 is outside 1 to 12 cells a side"},
        BadPack{"size of three parts", {{"3x2", "3x2x1"}}, {}, Sheet, 1, "C1", "does not read as <columns>x<rows>"},
        BadPack{"short grid line", {{"3\t1\t2\n", "3\t1\n"}}, {}, Sheet, 3, "C3", "has 2 cells; the size 3x2 asks for 3"},
        BadPack{"long grid line", {{"3\t1\t2\n", "3\t1\t2\t2\n"}}, {}, Sheet, 3, "D3", "has 4 cells"},
        BadPack{"missing grid line", {{"3\t1\t2\n", ""}}, {}, Sheet, 3, "A3", "has 1 grid lines; the size 3x2 asks for 2"},
        BadPack{"missing last grid line", {{"3\t3\n", ""}}, {}, Sheet, 7, "A7", "has 2 grid lines"},
        BadPack{"extra grid line", {{"3\t1\t2\n", "3\t1\t2\n2\t2\t1\n"}}, {}, Sheet, 4, "A4", "grid line 3 is one more"},
        BadPack{"blank line between", {{"3\t1\t2\n", "3\t1\t2\n\n"}}, {}, Sheet, 4, "A4", "an empty line inside the block"},
        BadPack{"not a number", {{"1\t2\t3\n", "1\tabc\t3\n"}}, {}, Sheet, 2, "B2", "Level 1: 'abc' does not read as a grid cell"},
        BadPack{"moves of 0", {{"Level 1\t10", "Level 1\t0"}}, {}, Sheet, 1, "B1", "at least 1 move"},
        BadPack{"no goal", {{"R-G5", "x"}}, {}, Sheet, 1, "E1", "no goal"},
        BadPack{"goal of 0", {{"R-G5", "R-G0"}}, {}, Sheet, 1, "E1", "asks for 0"},
        BadPack{"egg goal of 6", {{"R-G5", "L6-G4"}}, {}, Sheet, 1, "E1", "egg number 6"},
        BadPack{"egg goal of 0", {{"R-G5", "L0-G4"}}, {}, Sheet, 1, "E1", "egg number 0"},
        BadPack{"more boxes than the grid", {{"B-G1", "B-G2"}}, {}, Sheet, 4, "E4", "asks for 2 boxes; the grid holds 1"},
        BadPack{"grass goal without grass", {{"R-G5", "A3"}}, {}, Sheet, 1, "E1", "the grid holds 0"},
        BadPack{"egg goal in a grass level", {{"1\t2\t3\n", "G1\t2\t3\n"}}, {}, Sheet, 1, "E1", "count for nothing"},
        BadPack{"name used twice", {{"Level 2", "Level 1"}}, {}, Sheet, 4, "A4", "used twice (first on line 1)"},
        BadPack{"line before the first block", {{"Level 1\t10", "Title\nLevel 1\t10"}}, {}, Sheet, 1, "A1", "outside every level block"},
        BadPack{"empty first line", {{"Level 1\t10", "\nLevel 1\t10"}}, {}, Sheet, 1, "A1", "outside every level block"},
        BadPack{"block not listed", {{"3\t1\n", "3\t1\nLevel 3\t9\t1x1\t1/1/1\tR-G1\t1\t1\n2\n"}}, {}, Sheet, 7, "A7", "not in the level list of manifest.json"},
        BadPack{"no block at all", {{BaseSheet, "1\t2\n"}}, {}, Sheet, 1, "A1", "outside every level block"},
        BadPack{"drop weights past INT_MAX", {{"\t10\t10\t10\n", "\t2147483647\t1\n"}}, {}, Sheet, 1, "G1", "add up to 2147483648 here"},
        BadPack{"a 1 x 1 board", {{"2x3", "1x1"}, {"1B2\t2\n3\t1\n3\t3\n", "1B2\n"}}, {}, Sheet, 4, "C4", "no run can ever form"},
        BadPack{"a 2 x 1 board of eggs 1 and 2", {{"2x3\t1/0/1\tB-G1", "2x1\t1/0/1\tR-G1"}, {"1B2\t2\n3\t1\n3\t3\n", "1\t2\n"}}, {}, Sheet, 4, "C4", "no run can ever form"},
        BadPack{"an all-void board", {{"1\t2\t3\n3\t1\t2\n", "!\t!\t!\n!\t!\t!\n"}}, {}, Sheet, 1, "C1", "no run can ever form"},
        BadPack{"more cells than a page holds", {{"3\t3\n", "3\t3\n" + std::string(250000, '\t') + "x\n"}}, {}, Sheet, 0, "", "holds more than 250000 cells"},
        // The refill's drop rules: a last weight of 1 is never drawn, and beside a group the refill walks
        // every row but the last, so two rows leave it a single egg.
        BadPack{"last drop weight 1", {{"R-G5\t10\t10\t10", "R-G5\t10\t10\t1"}}, {}, Sheet, 1, "H1", "the last drop weight is 1, which the draw never reaches, so egg 3 would never drop"},
        BadPack{"two drop weights 9 and 1", {{"R-G5\t10\t10\t10", "R-G5\t9\t1"}}, {}, Sheet, 1, "G1", "egg 2 would never drop"},
        BadPack{"two drop weights", {{"B-G1\t5\t5\t5", "B-G1\t6\t0\t3"}}, {}, Sheet, 4, "H4", "Level 2: the level has 2 non-zero drop weights; beside a group"},
        BadPack{"one grass cell more than the grid", {{"R-G5", "A1"}}, {}, Sheet, 1, "E1", "the goal A1 asks for 1 grass cell; the grid holds 0"},
        BadPack{"one box more than the grid", {{"R-G5", "B-G1"}}, {}, Sheet, 1, "E1", "the goal B-G1 asks for 1 box; the grid holds 0"},
        BadPack{"voids breaking every line", {{"1\t2\t3\n3\t1\t2\n", "1\t!\t3\n3\t1\t!\n"}}, {}, Sheet, 1, "C1", "no run can ever form"}));

INSTANTIATE_TEST_SUITE_P(
    Manifest, LevelPackRefuses,
    testing::Values(
        BadPack{"not JSON", {}, {{"\"loopsLevel\": [1],", "\"loopsLevel\": [1]"}}, Manifest, 4, "", "not valid JSON"},
        BadPack{"no levels", {}, {{"\"levels\"", "\"names\""}}, Manifest, 2, "names", "unknown entry \"names\""},
        BadPack{"name without Level", {}, {{"\"Level 2\"]", "\"Stage 2\"]"}}, Manifest, 2, "levels[1]", "does not contain \"Level\""},
        BadPack{"name twice", {}, {{"\"Level 2\"]", "\"Level 1\"]"}}, Manifest, 2, "levels[1]", "used twice"},
        BadPack{"level without block", {}, {{"\"Level 2\"]", "\"Level 2\", \"Level 3\"]"}}, Manifest, 2, "levels", "\"Level 3\" has no block in levels.tsv"},
        BadPack{"loop past the list", {}, {{"[1]", "[1, 2]"}}, Manifest, 3, "loopsLevel[1]", "loop entry 2 is outside the level list 0-1"},
        BadPack{"negative loop", {}, {{"[1]", "[-1]"}}, Manifest, 3, "loopsLevel[0]", "outside the level list"},
        BadPack{"loop not a number", {}, {{"[1]", "[\n  \"1\"]"}}, Manifest, 4, "loopsLevel[0]", "not \"1\""},
        BadPack{"empty loop table", {}, {{"[1]", "[]"}}, Manifest, 3, "loopsLevel", "non-empty list"},
        BadPack{"key twice", {}, {{"{\"Level 2\": 3}", "{\"Level 2\": 3,\n \"Level 2\": 4}"}}, Manifest, 5, "leftComboAllowed[\"Level 2\"]", "used twice"},
        BadPack{"combo for unknown level", {}, {{"{\"Level 2\": 3}", "{\"Level 9\": 3}"}}, Manifest, 4, "leftComboAllowed[\"Level 9\"]", "not in the level list"},
        BadPack{"combo of 0", {}, {{"{\"Level 2\": 3}", "{\"Level 2\": 0}"}}, Manifest, 4, "leftComboAllowed[\"Level 2\"]", "combo period 0"},
        BadPack{"not an object", {}, {{BaseManifest, "[1]"}}, Manifest, 1, "", "is a JSON object"},
        BadPack{"number overflow", {}, {{"[1]", "[1e999]"}}, Manifest, 3, "", "not valid JSON: a number too large to hold ('1e999')"},
        BadPack{"loop of 2^64 - 1", {}, {{"[1]", "[18446744073709551615]"}}, Manifest, 3, "loopsLevel[0]", "loop entry 18446744073709551615 is outside"},
        BadPack{"loop of 2^31", {}, {{"[1]", "[2147483648]"}}, Manifest, 3, "loopsLevel[0]", "loop entry 2147483648 is outside"},
        BadPack{"combo of 2^64 - 1", {}, {{"{\"Level 2\": 3}", "{\"Level 2\": 18446744073709551615}"}}, Manifest, 4, "leftComboAllowed[\"Level 2\"]", "combo period 18446744073709551615"},
        BadPack{"loop a list", {}, {{"[1]", "[[1]]"}}, Manifest, 3, "loopsLevel[0]", "not a list"},
        BadPack{"nested too deep", {}, {{"[1]", std::string(100000, '[') + std::string(100000, ']')}}, Manifest, 3, "", "nested deeper than 64 levels"},
        BadPack{"a name holding a line break", {}, {{"\"Level 2\"]", "\"Stage\\n2\"]"}}, Manifest, 2, "levels[1]", "the name \"Stage 2\" does not contain"},
        BadPack{"drops for unknown level", {}, {Drops(R"({"Level 9": [{"egg": 1, "weight": 1}, {"egg": 2, "weight": 1}]})")}, Manifest, 5, "dropTable[\"Level 9\"]", "not in the level list"},
        BadPack{"one drop row", {}, {Drops(R"({"Level 1": [{"egg": 1, "weight": 1}]})")}, Manifest, 5, "dropTable[\"Level 1\"]", "at least 2 rows"},
        BadPack{"drop egg 6", {}, {Drops(R"({"Level 1": [{"egg": 6, "weight": 1}, {"egg": 2, "weight": 1}]})")}, Manifest, 5, "dropTable[\"Level 1\"][0]", "\"egg\" is a whole number from 1 to 5, not 6"},
        BadPack{"negative drop weight", {}, {Drops(R"({"Level 1": [{"egg": 1, "weight": 1}, {"egg": 2, "weight": -1}]})")}, Manifest, 5, "dropTable[\"Level 1\"][1]", "\"weight\" is a whole number from 0"},
        BadPack{"drop row without weight", {}, {Drops(R"({"Level 1": [{"egg": 1}, {"egg": 2, "weight": 1}]})")}, Manifest, 5, "dropTable[\"Level 1\"][0]", "not missing"},
        BadPack{"drop row with another key", {}, {Drops(R"({"Level 1": [{"egg": 1, "weight": 1, "chance": 2}, {"egg": 2, "weight": 1}]})")}, Manifest, 5, "dropTable[\"Level 1\"][0]", "not \"chance\""},
        BadPack{"drop weights of 0", {}, {Drops(R"({"Level 1": [{"egg": 1, "weight": 0}, {"egg": 2, "weight": 0}]})")}, Manifest, 5, "dropTable[\"Level 1\"]", "add up to 0"},
        BadPack{"a walk over one row", {}, {Drops(R"({"Level 1": [{"egg": 1, "weight": 6}, {"egg": 2, "weight": 3}]})")}, Manifest, 5, "dropTable[\"Level 1\"]", "they all drop egg 1, so it cannot avoid that egg"},
        BadPack{"a walk over one egg", {}, {Drops(R"({"Level 1": [{"egg": 3, "weight": 6}, {"egg": 3, "weight": 1}, {"egg": 2, "weight": 3}]})")}, Manifest, 5, "dropTable[\"Level 1\"]", "they all drop egg 3"},
        BadPack{"combo of 1 with a switch off", {}, {{"{\"Level 2\": 3}", "{\"Level 2\": 1}"}}, Manifest, 4, "leftComboAllowed[\"Level 2\"]", "the combo period 1 makes every refill egg"},
        BadPack{"drop weights past int", {}, {Drops(R"({"Level 1": [{"egg": 1, "weight": 2147483647}, {"egg": 2, "weight": 1}]})")}, Manifest, 5, "dropTable[\"Level 1\"]", "add up to 2147483648"}));

TEST(LevelPackLoad, NamesAMissingFile) {
    try {
        LevelPack::Load("no/such/dir");
        FAIL();
    } catch (const LevelPackError& e) {
        EXPECT_EQ(e.File(), "no/such/dir/levels.tsv");
        EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos);
    }
}

}  // namespace
