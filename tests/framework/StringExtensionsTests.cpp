/*
 * Checks the text conversions and list helpers, which keep no state and so need no host. Numbers
 * are read in one float style where a comma is a decimal point; an integer must also come out
 * whole and fit an int, or a FormatError is thrown. Splitting to an array converts each entry by
 * the element type, so the same text can be valid as strings and refused as ints.
 */
#include <gtest/gtest.h>

#include "framework/ListExtensions.h"
#include "framework/StringExtensions.h"

using Kelo::FormatError;
using Kelo::ListExtensions;
using Kelo::StringExtensions;

namespace {

struct IntCase {
    const char* text;
    int expected;
};

class KeToIntReads : public testing::TestWithParam<IntCase> {};

TEST_P(KeToIntReads, WholeNumbersInTheFloatStyle) {
    EXPECT_EQ(StringExtensions::KeToInt(GetParam().text), GetParam().expected) << GetParam().text;
}

// "1,000" reads as 1.000 and gives 1, not a thousand, and "1.5e1" is accepted because its value is
// the whole number 15. The lowest int is written as a difference because 2147483648 alone does not
// fit an int.
INSTANTIATE_TEST_SUITE_P(Table, KeToIntReads,
                         testing::Values(IntCase{" 12 ", 12}, IntCase{"-3", -3}, IntCase{"1,000", 1},
                                         IntCase{"3.0", 3}, IntCase{"3,00", 3}, IntCase{"3e0", 3},
                                         IntCase{"+7", 7}, IntCase{"1.5e1", 15}, IntCase{"2147483647", 2147483647},
                                         IntCase{"-2147483648", -2147483647 - 1}));

class KeToIntRefuses : public testing::TestWithParam<const char*> {};

TEST_P(KeToIntRefuses, WithAnErrorNamingTheText) {
    try {
        StringExtensions::KeToInt(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const FormatError& e) {
        // The text must appear in single quotes, so even an empty input leaves a visible '' in the
        // message.
        EXPECT_NE(std::string(e.what()).find(std::string("'") + GetParam() + "'"), std::string::npos);
    }
}

// "12.5" is a number but not whole, "2147483648" is one past the largest int, and "1,000,000"
// holds two decimal points.
INSTANTIATE_TEST_SUITE_P(Table, KeToIntRefuses,
                         testing::Values("12.5", "", "  ", "abc", "1 2", "1.2.3", "e5", "2147483648", "(5)",
                                         "1,000,000"));

TEST(KeToFloat, CommaIsADecimalPoint) {
    EXPECT_FLOAT_EQ(StringExtensions::KeToFloat("2,5"), 2.5f);
    EXPECT_FLOAT_EQ(StringExtensions::KeToFloat(" -1.25e2 "), -125.0f);
    // Too large for a float: refused, not turned into infinity.
    EXPECT_THROW(StringExtensions::KeToFloat("1e999"), FormatError);
    EXPECT_THROW(StringExtensions::KeToFloat("nan"), FormatError);
}

TEST(KeToArray, SplitsAtTheWholeSeparatorKeepingEmptyEntries) {
    EXPECT_EQ(StringExtensions::KeToArray<int>("1/2/3", "/"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(StringExtensions::KeToArray<int>("4", "/"), (std::vector<int>{4}));
    // The trailing separator leaves an empty last entry, which cannot be read as an int.
    EXPECT_THROW(StringExtensions::KeToArray<int>("1/2/", "/"), FormatError);
    EXPECT_EQ(StringExtensions::KeToArray<std::string>("a//b", "/"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(StringExtensions::KeToArray<std::string>("a--b-c", "--"), (std::vector<std::string>{"a", "b-c"}));
}

TEST(KeAdd, SkipsNullsAndDuplicates) {
    int a = 0, b = 0;
    std::vector<int*> list{&b};
    ListExtensions::KeAdd(list, &b);
    // The type is spelled out because nullptr alone would not deduce int*.
    ListExtensions::KeAdd<int*>(list, nullptr);
    EXPECT_EQ(list.size(), 1u);
    // Duplicates inside the added range count too: &a goes in once, &b is already there.
    ListExtensions::KeAddRange(list, std::vector<int*>{&a, &b, &a});
    EXPECT_EQ(list, (std::vector<int*>{&b, &a}));
}

TEST(KeGetRandomValue, EmptyGivesTheDefaultAndOneElementGivesIt) {
    EXPECT_EQ(ListExtensions::KeGetRandomValue(std::vector<int>{}), 0);
    // A single element makes the random pick certain.
    EXPECT_EQ(ListExtensions::KeGetRandomValue(std::vector<int>{9}), 9);
}

}  // namespace
