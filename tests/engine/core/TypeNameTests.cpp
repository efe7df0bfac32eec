#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/TypeName.h"

namespace {

namespace inner {
struct Plain {};
template <class T>
struct Box {};
}  // namespace inner

// Names are kept once made: asking in turn, again and again, must give each type its own name.
TEST(ShortTypeName, DropsNamespacesAndTemplateArgumentsAndKeepsEachTypesOwnName) {
    const std::vector<std::pair<const std::type_info*, std::string>> cases = {
        {&typeid(inner::Plain), "Plain"},
        {&typeid(inner::Box<inner::Plain>), "Box"},
        {&typeid(int), "int"},
        {&typeid(std::map<int, int>), "map"},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& [type, name] : cases) EXPECT_EQ(engine::ShortTypeName(*type), name) << type->name();
}

}  // namespace
