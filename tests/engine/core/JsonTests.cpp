// Outside JSON: nesting refused before anything recursive sees it, and every fault reported by kind and
// place without the text.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"

using engine::JsonError;
using engine::ParseJson;

namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

JsonError Refusal(const std::string& text) {
    try {
        ParseJson(text);
    } catch (const JsonError& e) {
        return e;
    }
    ADD_FAILURE() << "accepted: " << text.substr(0, 40);
    return JsonError("", 0);
}

TEST(Json, NestingPastTheLimitIsRefusedWhereItPasses) {
    EXPECT_NO_THROW(ParseJson(Nested(engine::kMaxJsonDepth)));
    const JsonError deep = Refusal(Nested(100000));
    EXPECT_EQ(deep.Kind(), "nested deeper than 64 levels");
    EXPECT_EQ(deep.Byte(), 64u);
    EXPECT_EQ(Refusal("{\"a\":" + Nested(engine::kMaxJsonDepth) + "}").Byte(), 68u);
    // Brackets inside strings, escaped quotes included, are text.
    EXPECT_NO_THROW(ParseJson("[\"" + std::string(200, '[') + "\\\"" + std::string(200, '{') + "\"]"));
}

TEST(Json, FaultsNameTheirKindAndPlaceButNeverTheText) {
    struct Case {
        std::string text;
        std::string kind;
        std::size_t byte;
    };
    const Case cases[] = {
        {"{\"key\": secret-key-123}", "syntax error while parsing value - invalid literal", 8},
        {"{\"loopsLevel\":\n[1e999]}", "a number too large to hold", 20},  // the number's last byte
        {"[\"secret-key-123", "syntax error while parsing value - invalid string: missing closing quote", 16},
        {"", "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal", 0},
    };
    for (const Case& c : cases) {
        const JsonError e = Refusal(c.text);
        EXPECT_EQ(e.Kind(), c.kind) << c.text;
        EXPECT_EQ(e.Byte(), c.byte) << c.text;
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine::LineOfByte("{\"loopsLevel\":\n[1e999]}", 19), 2);
}

TEST(Json, TheLargestWholeNumbersStayExact) {
    const nlohmann::json big = ParseJson("[18446744073709551615, -9223372036854775808]");
    EXPECT_TRUE(big[0].is_number_unsigned());
    EXPECT_EQ(big[0].get<std::uint64_t>(), 18446744073709551615u);
    EXPECT_EQ(engine::JsonKind(big), "a list");
    EXPECT_EQ(engine::JsonKind(big[1]), "a number");
}

}  // namespace
