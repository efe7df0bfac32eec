#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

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
class Mixed : public Payload, public Plain {};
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

// No component, a plain one, or one whose Component part is not first: mixed along N without a pattern
// that slots could follow.
template <int N>
using NumberedBase = std::conditional_t<(N * N / 3) % 3 == 0, Component,
                                        std::conditional_t<(N * N / 3) % 3 == 1, Plain, Mixed>>;
template <int N>
class Numbered final : public NumberedBase<N> {};

template <int... N>
std::vector<Component*> AddNumbered(SceneObject& o, std::integer_sequence<int, N...>) {
    return {&o.AddComponent<Numbered<N>>()...};
}

// More types than remembered answers: each must still get its own answer, whichever it displaced.
TEST(ComponentCast, ManyTypesInTurnEachKeepTheirOwnAnswer) {
    HeadlessHost host;
    auto& o = CreateObject("o");
    const std::vector<Component*> all = AddNumbered(o, std::make_integer_sequence<int, 80>());
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::size_t k = (i * 7 + round) % all.size();  // a different order each round
            EXPECT_EQ(ComponentCast<Plain>(all[k]), dynamic_cast<Plain*>(all[k])) << "type " << k;
        }
    }
}

}  // namespace
