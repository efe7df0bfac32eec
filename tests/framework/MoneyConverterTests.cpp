#include <gtest/gtest.h>

#include <cmath>

#include "framework/MoneyConverter.h"

using Kelo::MoneyConverter;

namespace {

struct MoneyCase {
    double amount;
    const char* text;
};

class MoneyFormat : public testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyFormat, AbbreviatesByThousands) {
    EXPECT_EQ(MoneyConverter::MoneyFormat(GetParam().amount), GetParam().text) << GetParam().amount;
}

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyFormat,
                         testing::Values(MoneyCase{999, "999"}, MoneyCase{12.5, "12.5"}, MoneyCase{-5000, "-5000"},
                                         MoneyCase{1000, "1.00K"}, MoneyCase{1500, "1.50K"},
                                         MoneyCase{123456789, "123.46M"}, MoneyCase{2e6, "2.00M"},
                                         MoneyCase{3.4e12, "3.40T"}, MoneyCase{999995, "1,000.00K"},
                                         MoneyCase{1e15, "1aa"}, MoneyCase{1e18, "1ab"}, MoneyCase{1e93, "1ba"}));

TEST(MoneyFormatForms, FloatAndIntWidenToTheSameText) {
    EXPECT_EQ(MoneyConverter::MoneyFormat(1500), "1.50K");
    EXPECT_EQ(MoneyConverter::MoneyFormat(1500.0f), "1.50K");
    EXPECT_EQ(MoneyConverter::MoneyFormat(2147483647), "2.15B");
}

TEST(MoneyFormatForms, NonFiniteAmountsGiveTheirPlainText) {
    EXPECT_EQ(MoneyConverter::MoneyFormat(INFINITY), "inf");
    EXPECT_EQ(MoneyConverter::MoneyFormat(NAN), "nan");
}

}  // namespace
