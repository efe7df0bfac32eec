#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Rigidbody2D.h"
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

namespace {

TEST(CamOpen, AWallEnteringTheTriggerOpensTheListedObjectsAndLeavingClosesThem) {
    engine::HeadlessHost host;
    engine::SceneObject& camOpen = engine::CreateObject("Cam Open");
    auto& trigger = camOpen.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({2, 2});
    trigger.SetIsTrigger(true);
    auto& component = camOpen.AddComponent<CamOpen>();
    engine::SceneObject& a = engine::CreateObject("A");
    engine::SceneObject& b = engine::CreateObject("B");
    for (engine::SceneObject* o : {&a, &b}) {
        o->SetLayer(CamOpen::kClosedLayer);
        component.objs.emplace_back(o);
    }
    auto mover = [](const char* name, const char* tag) -> engine::Rigidbody2D& {
        engine::SceneObject& o = engine::CreateObject(name);
        o.SetTag(tag);
        o.GetTransform().SetPosition({-3, 0, 0});
        o.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        auto& body = o.AddComponent<engine::Rigidbody2D>();
        body.SetVelocity({6, 0});
        return body;
    };
    auto layers = [&] { return std::pair{a.Layer(), b.Layer()}; };

    engine::Rigidbody2D& passer = mover("Passer", "Untagged");
    host.RunFor(0.5);
    EXPECT_EQ(layers(), std::pair(CamOpen::kClosedLayer, CamOpen::kClosedLayer)) << "only a wall opens";
    engine::Destroy(passer.Object());

    mover("Wall", "Wall");
    host.RunFor(0.5);  // inside the trigger
    EXPECT_EQ(layers(), std::pair(CamOpen::kOpenLayer, CamOpen::kOpenLayer));
    host.RunFor(0.5);  // out on the other side
    EXPECT_EQ(layers(), std::pair(CamOpen::kClosedLayer, CamOpen::kClosedLayer));
}

}  // namespace
