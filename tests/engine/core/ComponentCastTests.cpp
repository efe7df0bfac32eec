#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/ComponentCast.h"

using namespace engine;

namespace {

struct Payload {
    virtual ~Payload() = default;
    int value = 7;
};
class Plain : public Component {};
// The Component part sits after another base, so the cast must move the pointer.
class Mixed final : public Payload, public Plain {};
class Other final : public Component {};

TEST(ComponentCast, AnswersAsDynamicCastDoesAgainAndAgain) {
    HeadlessHost host;
    auto& o = CreateObject("o");
    Mixed& mixed = o.AddComponent<Mixed>();
    Other& other = o.AddComponent<Other>();
    Component* asComponent = &mixed;
    for (int i = 0; i < 3; ++i) {  // the first answer is worked out, the rest remembered
        EXPECT_EQ(ComponentCast<Mixed>(asComponent), &mixed);
        EXPECT_EQ(ComponentCast<Plain>(asComponent), static_cast<Plain*>(&mixed));
        EXPECT_EQ(ComponentCast<Mixed>(asComponent)->value, 7);
        EXPECT_EQ(ComponentCast<Mixed>(static_cast<Component*>(&other)), nullptr);
        EXPECT_EQ(ComponentCast<Other>(asComponent), nullptr);
    }
    EXPECT_EQ(ComponentCast<Mixed>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(o.GetComponent<Plain>(), static_cast<Plain*>(&mixed));
    EXPECT_EQ(o.GetComponent<Other>(), &other);
}

}  // namespace
