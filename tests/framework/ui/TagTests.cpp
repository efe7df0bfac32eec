// Tags: an object carries a tag when one of its listed tags has the same string, whichever asset holds
// it; the editor's validation keeps a tag's string equal to its asset's name.
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/Tag.h"

using Kelo::Tag;
using Kelo::TagPtr;
using Kelo::TagUtils;

namespace {

class Tags : public testing::Test {
protected:
    engine::SceneObject& Carrying(std::vector<TagPtr> tags) {
        engine::SceneObject& o = engine::CreateObject("Tagged");
        o.AddComponent<Kelo::TagComponent>().SetTags(std::move(tags));
        return o;
    }

    engine::HeadlessHost host;
};

TEST_F(Tags, AnObjectCarriesATagWhenAListedTagHasTheSameString) {
    const TagPtr win = Tag::Create("Win"), lose = Tag::Create("Lose");
    engine::SceneObject& o = Carrying({nullptr, lose, win});
    EXPECT_TRUE(TagUtils::ContainsTag(o, *win));
    EXPECT_TRUE(TagUtils::ContainsTag(o, *Tag::Create("Win"))) << "another asset with the same string";
    EXPECT_FALSE(TagUtils::ContainsTag(o, *Tag::Create("win"))) << "case-sensitive";
    EXPECT_FALSE(TagUtils::ContainsTag(o, *Tag::Create("Load")));
    EXPECT_TRUE(TagUtils::ContainsTag(o, std::vector<TagPtr>{Tag::Create("Load"), Tag::Create("Lose")}));
    EXPECT_FALSE(TagUtils::ContainsTag(o, std::vector<TagPtr>{Tag::Create("Load"), nullptr}));
    EXPECT_FALSE(TagUtils::ContainsTag(o, std::vector<TagPtr>{}));
}

TEST_F(Tags, AnObjectWithoutTagsOrWithAnEmptyListCarriesNone) {
    const TagPtr win = Tag::Create("Win");
    engine::SceneObject& bare = engine::CreateObject("Bare");
    EXPECT_FALSE(TagUtils::ContainsTag(bare, *win));
    EXPECT_FALSE(TagUtils::ContainsTag(bare, std::vector<TagPtr>{win}));
    engine::SceneObject& empty = Carrying({});
    EXPECT_FALSE(TagUtils::ContainsTag(empty, *win));
    EXPECT_FALSE(TagUtils::ContainsTag(empty, std::vector<TagPtr>{win}));
}

TEST_F(Tags, ValidationGivesARenamedOrEditedTagItsAssetsNameAsItsString) {
    const TagPtr tag = Tag::Create("Win");
    tag->Rename("Lose");
    EXPECT_EQ(tag->Value(), "Win") << "until the next validation";
    tag->Validate();
    EXPECT_EQ(tag->Value(), "Lose");
    tag->SetValue("Load");
    tag->Validate();
    EXPECT_EQ(static_cast<const std::string&>(*tag), "Lose");
}

}  // namespace
