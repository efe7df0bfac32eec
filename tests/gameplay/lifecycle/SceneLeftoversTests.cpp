#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/core/SceneObject.h"
#include "gameplay/SceneLeftovers.h"

using namespace testing_support;

namespace {

TEST(BackgroundCreator, PlacesAPieceOnEverySideThatFacesAVoidOrTheOutside) {
    LevelSpec spec;
    spec.grid = {"1 4", "! 2"};  // three cells: 8 sides face a void or the outside
    GameHarness game({CatalogOf({MakeLevel(spec)})});
    ASSERT_TRUE(game.StartLevel());
    auto& creator = engine::CreateObject("Border").AddComponent<BackgroundCreator>();
    for (int i = 0; i < 9; ++i) {
        engine::SceneObject& piece = engine::CreateObject("Piece", &creator.Object());
        piece.SetActive(false);
        creator.squares.emplace_back(&piece);
    }
    creator.Create(game.Board().LevelOf(), game.Board());
    int shown = 0;
    for (const auto& piece : creator.squares) shown += piece->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 8);
    // Cell (0, 0): top, then left (its bottom faces the void and comes second).
    EXPECT_EQ(creator.squares[0]->GetTransform().LocalPosition(), engine::Vector3(0, 0.5f, 0));
    EXPECT_EQ(creator.squares[1]->GetTransform().LocalPosition(), engine::Vector3(0, -0.5f, 0));
    EXPECT_NEAR(creator.squares[1]->GetTransform().LocalEulerAngles().z, 180, 1e-3);
}

TEST(CustomRectangel, BuildsCornersEdgesAndCentres) {
    engine::HeadlessHost host;
    int corners = 0, edges = 0, centres = 0;
    auto& frame = engine::CreateObject("Frame").AddComponent<CustomRectangel>();
    frame.width = 3;
    frame.height = 3;
    frame.cornerPieceTemplate = engine::MakeTemplate("Corner", [&](engine::SceneObject&) { ++corners; });
    frame.edgePieceTemplate = engine::MakeTemplate("Edge", [&](engine::SceneObject&) { ++edges; });
    frame.centerPieceTemplate = engine::MakeTemplate("Centre", [&](engine::SceneObject&) { ++centres; });
    host.StepFrames(1);
    EXPECT_EQ(corners, 4);
    EXPECT_EQ(edges, 4);
    EXPECT_EQ(centres, 1);
    EXPECT_EQ(frame.Object().ChildCount(), 9u);
}

}  // namespace
