/*
 * Runs the level manager on level files in a temporary folder and checks which level it picks,
 * builds or refuses. WriteLevels must come first in a test: it writes the files, moves the data
 * path there and creates the manager, which is null until then. A test then sets the player's
 * level, invokes the setup or reset event, and reads the outcome from the manager's level, its
 * bird and the log. A test that rewrites a level file afterwards unloads the resources and hands
 * the manager a freshly loaded list before the next event.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/flow/KelLevelPrefabManager.h"
#include "platform/core/Application.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

namespace fs = std::filesystem;

// A throw-away assets folder with a level list of `count` small levels, each a root with
// its handler and a start marker at a height that tells the levels apart.
class LevelLoading : public test::GameFixture {
protected:
    // Level file L<i> has its start at (0, i, -2), two units in front of a climbable face at (0,
    // i, 0), so the bird's height shows which file was built: L2 puts it at y = 2. The goal at
    // height 30 is the same for all.
    void WriteLevels(int count) {
        fs::create_directories(assets.path() / "Levels" / "Prefabs");
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            std::string name = "L" + std::to_string(i);
            std::ofstream(assets.path() / "Levels" / "Prefabs" / (name + ".json"))
                << R"({"name": ")" << name << R"(", "components": [{"type": "LevelHandler", "startPos": "Start"}],
                     "children": [{"name": "Start", "position": [0, )" << i << R"(, -2]},
                                  {"name": "Face", "layer": "Climbable", "position": [0, )" << i << R"(, 0],
                                   "components": [{"type": "BoxCollider"}]},
                                  {"name": "Goal", "position": [0, 30, -2], "components": [{"type": "GoalScript"}]}]})";
            // List entries are paths without the extension, relative to the assets folder, while
            // the file on disk ends in .json.
            list.push_back("Levels/Prefabs/" + name);
        }
        std::ofstream(assets.path() / "Levels" / "LevelData.json") << nlohmann::json{{"type", "LevelData"}, {"assetsPath", list}};
        std::ofstream(assets.path() / "BallPlayer.json") << R"({"name": "BallPlayer"})";
        Application::SetDataPath(assets.path());
        // Levels loaded earlier under the same paths must be dropped, or the load below could
        // return them instead of the new files.
        Resources::UnloadAll();
        GameObject* go = GameObject::Create("LevelManager");
        // The object stays inactive until its list is assigned, so the manager does not become
        // active without level data.
        go->SetActive(false);
        manager = go->AddComponent<KelLevelPrefabManager>();
        manager->_levelData = Resources::Load<LevelData>("Levels/LevelData");
        go->SetActive(true);
    }
    void TearDown() override {
        // The cache outlives the fixture, and these tests reuse names such as L1, so it is emptied
        // before the next test.
        Resources::UnloadAll();
        GameFixture::TearDown();
    }
    int IndexFor(int level) { return manager->LevelIndexFor(level); }

    test::TempDir assets;
    KelLevelPrefabManager* manager = nullptr;
};

TEST_F(LevelLoading, TwentyLevelsPlayInOrderThenDrawFromTheNonTutorialPart) {
    WriteLevels(20);
    // Level numbers start at 1 and indexes at 0, so level 20 is the last to map straight across,
    // to index 19.
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(IndexFor(level), level - 1) << level;
    // These three pin the exact draws. A change in how an index is drawn would move players to
    // other levels while still passing the range check below.
    EXPECT_EQ(IndexFor(21), 15);
    EXPECT_EQ(IndexFor(22), 16);
    EXPECT_EQ(IndexFor(24), 7);
    // Indexes 0 to 6 are played once and never drawn again, so 7 is the lowest allowed. Asking
    // twice shows that the draw depends on the level number and not on how often it is asked for.
    for (int level = 21; level < 300; ++level) {
        int i = IndexFor(level);
        EXPECT_GE(i, 7) << level;
        EXPECT_LT(i, 20) << level;
        EXPECT_EQ(IndexFor(level), i) << "the same level number always draws the same index";
    }
}

TEST_F(LevelLoading, AShortListWrapsAround) {
    WriteLevels(3);
    // With three levels the index is (level - 1) % 3, so level 9 gives 8 % 3 = 2. The list is too
    // short here to have a part beyond the first seven to draw from.
    EXPECT_EQ(IndexFor(4), 0);
    EXPECT_EQ(IndexFor(5), 1);
    EXPECT_EQ(IndexFor(9), 2);
}

TEST_F(LevelLoading, TheBaseNamesLevelsFromTheTuningList) {
    WriteLevels(1);
    // After level 10 the names go back to Level4 and count on from there: 11 - 7 = 4, 13 - 7 = 6.
    const std::pair<int, const char*> cases[] = {{1, "Level1"}, {10, "Level10"}, {11, "Level4"}, {12, "Level5"}, {13, "Level6"}};
    for (auto [level, name] : cases) {
        KelPlayerData::setLevel(level);
        // The qualified call runs the base class's own SetupLevel even where the derived manager
        // overrides it.
        manager->KelLevelManager::SetupLevel();
        EXPECT_EQ(manager->levelName, name) << level;
    }
}

TEST_F(LevelLoading, SetupBuildsTheLevelAndABirdAtItsStartAndARebuildReplacesBoth) {
    WriteLevels(5);
    // Level 3 is index 2, hence the name L2 and the start height 2 expected below.
    KelPlayerData::setLevel(3);
    KelGameManager::SetupLevelEvent.Invoke();
    ASSERT_TRUE(manager->level);
    EXPECT_EQ(manager->level->gameObject()->name(), "L2");
    EXPECT_EQ(manager->level->transform()->parent(), manager->transform());
    ASSERT_NE(manager->bird(), nullptr);
    EXPECT_EQ(manager->bird()->transform()->position(), Vector3(0, 2, -2));
    EXPECT_EQ(LevelHandler::LoadedLevel, manager->level.get());

    // These references turn false when their objects are destroyed, which lets the test tell the
    // old level and bird from their replacements.
    Ref<GameObject> oldLevel = manager->level->gameObject();
    Ref<GameObject> oldBird = manager->bird();
    KelGameManager::ResetLevelEvent.Invoke();
    EXPECT_TRUE(oldLevel) << "removed at the end of the frame";
    EXPECT_EQ(LevelHandler::LoadedLevel, manager->level.get()) << "names the level in play at once";
    engine->Frame();
    EXPECT_FALSE(oldLevel);
    EXPECT_FALSE(oldBird);
    // The old level is destroyed during the frame, after the new one has registered itself. Its
    // removal must not clear the pointer that now belongs to the new level.
    EXPECT_EQ(LevelHandler::LoadedLevel, manager->level.get());
    EXPECT_EQ(manager->level->gameObject()->name(), "L2") << "a restart rebuilds the same index";
}

TEST_F(LevelLoading, AnUnplayableLevelIsRefusedWithWhatIsMissing) {
    // Each case takes away one requirement: the handler on the root, the goal, the climbable face,
    // and last the distance, with the start 120 units from the face where 100 is the limit.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": "L1", "children": [{"name": "Start"}]})", "L1: object 'L1': a level needs a LevelHandler on its root"},
        {R"({"name": "L1", "components": [{"type": "LevelHandler", "startPos": "Start"}],
            "children": [{"name": "Start", "position": [0, 0, -2]}, {"name": "Face", "layer": "Climbable", "components": [{"type": "BoxCollider"}]}]})",
         "L1: object 'L1': the level has no goal"},
        {R"({"name": "L1", "components": [{"type": "LevelHandler", "startPos": "Start"}],
            "children": [{"name": "Start", "position": [0, 0, -2]}, {"name": "Goal", "components": [{"type": "GoalScript"}]}]})",
         "L1: object 'L1': no climbable face within 100 units ahead (+z) of startPos; move startPos in front of a face"},
        {R"({"name": "L1", "components": [{"type": "LevelHandler", "startPos": "Start"}],
            "children": [{"name": "Start", "position": [0, 0, -120]}, {"name": "Goal", "components": [{"type": "GoalScript"}]},
                         {"name": "Face", "layer": "Climbable", "components": [{"type": "BoxCollider"}]}]})",
         "L1: object 'L1': no climbable face within 100 units ahead (+z) of startPos"},
    };
    // Two levels make player level 2 resolve to index 1, so the L1.json rewritten by each case is
    // the one that gets built.
    WriteLevels(2);
    for (auto [level, message] : cases) {
        SCOPED_TRACE(message);
        std::ofstream(assets.path() / "Levels" / "Prefabs" / "L1.json") << level;
        Resources::UnloadAll();
        manager->_levelData = Resources::Load<LevelData>("Levels/LevelData");
        KelPlayerData::setLevel(2);
        // The last expected message is a prefix of the one before it, so a line left over from the
        // third case would let the fourth pass wrongly.
        log.Clear();
        KelGameManager::SetupLevelEvent.Invoke();
        EXPECT_FALSE(manager->level);
        EXPECT_EQ(manager->bird(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << (log.lines().empty() ? "" : log.lines().back().text);
        // Checked before the frame runs: a refused level has to leave the manager at once and not
        // only when destroyed objects are cleared away.
        EXPECT_EQ(manager->transform()->childCount(), 0) << "nothing half-built is left";
        engine->Frame();
    }
}

// The bird finds its starting face up to 100 units ahead, so a start between 3 and 100
// units from its face is a level it can play, and is built.
TEST_F(LevelLoading, AStartFarFromItsFaceButWithinTheBirdsReachIsPlayable) {
    WriteLevels(2);
    // 2 is the distance WriteLevels uses, and 99 lies just inside the limit of 100 that the
    // refused start at 120 exceeds.
    for (int distance : {2, 4, 50, 99}) {
        SCOPED_TRACE(distance);
        std::ofstream(assets.path() / "Levels" / "Prefabs" / "L1.json")
            << R"({"name": "L1", "components": [{"type": "LevelHandler", "startPos": "Start"}],
            "children": [{"name": "Start", "position": [0, 0, -)" << distance << R"(]}, {"name": "Goal", "components": [{"type": "GoalScript"}]},
                         {"name": "Face", "layer": "Climbable", "components": [{"type": "BoxCollider"}]}]})";
        Resources::UnloadAll();
        manager->_levelData = Resources::Load<LevelData>("Levels/LevelData");
        KelPlayerData::setLevel(2);
        log.Clear();
        KelGameManager::SetupLevelEvent.Invoke();
        EXPECT_TRUE(manager->level) << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_NE(manager->bird(), nullptr);
        engine->Frame();
    }
}

TEST_F(LevelLoading, ABrokenLevelIsRefusedAndNamed) {
    WriteLevels(2);
    // The misspelt field startPoss has to stop the load. If it were ignored, the level would come
    // up with no start assigned and the real mistake would go unnamed.
    std::ofstream(assets.path() / "Levels" / "Prefabs" / "L1.json")
        << R"({"name": "L1", "components": [{"type": "LevelHandler", "startPoss": "Start"}]})";
    Resources::UnloadAll();
    manager->_levelData = Resources::Load<LevelData>("Levels/LevelData");
    KelPlayerData::setLevel(2);
    KelGameManager::SetupLevelEvent.Invoke();
    EXPECT_FALSE(manager->level);
    EXPECT_EQ(manager->bird(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "L1.json: object 'L1', component LevelHandler, field 'startPoss': unknown field"));
    engine->Frame();  // and the game goes on
}

}  // namespace
}  // namespace tb::game
