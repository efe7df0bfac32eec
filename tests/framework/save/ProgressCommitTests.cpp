// The level index and number move together: each step that changes both hands them to the store in one
// commit, which the store makes whole or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/prefs/Prefs.h"
#include "framework/GameController.h"
#include "framework/LoadSceneController.h"
#include "framework/pool/PoolController.h"
#include "framework/save/SaveController.h"
#include "framework/ui/UIRegistryFixture.h"

using namespace engine;
using Kelo::SaveController;
using Keys = std::set<std::string>;

namespace {

// An in-memory store that notes the keys each commit carried (a single set or delete is a commit of one).
class CommitRecorder final : public PrefStore {
public:
    explicit CommitRecorder(std::vector<Keys>& commits) : _commits(commits) {}

    void SetInt(const std::string& key, int value) override { Commit({{key, value}}); }
    void SetFloat(const std::string& key, float value) override { Commit({{key, value}}); }
    void SetString(const std::string& key, const std::string& value) override { Commit({{key, value}}); }
    int GetInt(const std::string& key) const override { return _entries.GetInt(key); }
    float GetFloat(const std::string& key) const override { return _entries.GetFloat(key); }
    std::string GetString(const std::string& key) const override { return _entries.GetString(key); }
    bool HasKey(const std::string& key) const override { return _entries.HasKey(key); }
    void DeleteKey(const std::string& key) override { Commit({{key, std::nullopt}}); }
    void Commit(const std::vector<PrefChange>& changes) override {
        Keys keys;
        for (const PrefChange& change : changes) keys.insert(change.key);
        _commits.push_back(keys);
        _entries.Commit(changes);
    }

private:
    std::vector<Keys>& _commits;
    MemoryPrefStore _entries;
};

const Keys kPair{"Levelint", "Level_Totalint"};

// Each commit that touches the pair carries both halves.
void ExpectPairCommittedWhole(const std::vector<Keys>& commits) {
    int pairCommits = 0;
    for (const Keys& keys : commits) {
        if (!keys.count("Levelint") && !keys.count("Level_Totalint")) continue;
        EXPECT_EQ(keys, kPair);
        ++pairCommits;
    }
    EXPECT_EQ(pairCommits, 1);
}

class PairCommit : public uitest::RegistryTest {
protected:
    PairCommit() { Prefs::Install(std::make_unique<CommitRecorder>(commits)); }
    std::vector<Keys> commits;
};

TEST_F(PairCommit, StartUpPinsTheLevelToTheTutorialInOneCommit) {
    SaveController::SetTutorial(2);
    SaveController::SetLevel(5);
    commits.clear();
    Kelo::LoadSceneController::PinLevelToTutorial();
    ExpectPairCommittedWhole(commits);
    EXPECT_EQ(SaveController::Level(), 2);
    EXPECT_EQ(SaveController::LevelTotal(), 3);
}

TEST_F(PairCommit, TheGameControllersWinAdvancesBothInOneCommit) {
    CreateObject("Pools").AddComponent<Kelo::Pool::PoolController>();
    Kelo::GameController* game = nullptr;
    {
        ConstructionScope scene;
        SceneObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<Kelo::UIController>();
        Element("Win", &canvas, Kelo::Tag::Create("Win"));
        game = &CreateObject("Game").AddComponent<Kelo::GameController>();
    }
    for (int i = 0; i < 4; ++i) host.GetRuntime().RegisterBuildScene(i, "s", [] {});
    host.StepFrames(1);
    SaveController::SetLevelAndTotal(3, 4);
    commits.clear();
    game->GameStarted();
    game->GameEnded(true);
    host.RunFor(0.5);
    ExpectPairCommittedWhole(commits);
    EXPECT_EQ(SaveController::Level(), 1) << "past the scene count - 1 the index goes back to 1";
    EXPECT_EQ(SaveController::LevelTotal(), 5);
}

// --- The batch itself ---

class Batch : public testing::Test {
protected:
    Batch() { Prefs::Install(std::make_unique<CommitRecorder>(commits)); }
    HeadlessHost host;
    std::vector<Keys> commits;
};

TEST_F(Batch, ReadsSeeItsChangesAndTheStoreGetsThemAsOneCommit) {
    Prefs::SetInt("Gone", 1);
    Prefs::SetInt("Kept", 2);
    commits.clear();
    PrefBatch batch;
    Prefs::SetInt("A", 1);
    Prefs::SetString("B", "b");
    Prefs::SetInt("A", 3);
    Prefs::DeleteKey("Gone");
    EXPECT_EQ(Prefs::GetInt("A"), 3);
    EXPECT_EQ(Prefs::GetString("B"), "b");
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    EXPECT_EQ(Prefs::GetInt("Kept"), 2);
    EXPECT_TRUE(commits.empty()) << "nothing reaches the store before the commit";
    batch.Commit();
    EXPECT_EQ(commits, (std::vector<Keys>{{"A", "B", "Gone"}}));
    EXPECT_EQ(Prefs::GetInt("A"), 3);
    EXPECT_FALSE(Prefs::HasKey("Gone"));
    Prefs::SetInt("After", 1);
    EXPECT_EQ(commits.size(), 2u) << "after the commit, sets go straight to the store again";
}

TEST_F(Batch, LeftWithoutACommitStoresNothing) {
    try {
        PrefBatch batch;
        SaveController::SetLevel(7);
        throw std::runtime_error("a fault between the two halves");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(SaveController::Level(), 0);
}

TEST_F(Batch, ASecondOneWhileOneIsOpenIsRefused) {
    PrefBatch batch;
    EXPECT_THROW(PrefBatch(), std::logic_error);
    EXPECT_THROW(Prefs::Install(std::make_unique<MemoryPrefStore>()), std::logic_error);
}

}  // namespace
