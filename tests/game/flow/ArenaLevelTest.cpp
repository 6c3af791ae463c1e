/*
 * Runs the arena manager on small boards written as JSON level files and checks which objects it
 * builds from them. WriteLevel saves a level in a temporary folder, puts that folder in front of
 * the shipped assets and makes the level the only one in the global list, so it has to come before
 * SetupLevel. The tests then start or reset the level and look at the manager's children and its
 * enemy list. The last test reads the shipped levels without an overlay.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "../arena/ArenaFixture.h"
#include "game/arena/LevelSO.h"
#include "game/core/KelGameGlobals.h"
#include "support/TempDir.h"

namespace tb::game {
namespace {

// Arena levels written to a folder searched before the shipped assets.
class ArenaLevels : public ArenaFixture {
protected:
    // The overlay is static and would outlast the test, so it is cleared before later tests load
    // their levels.
    void TearDown() override {
        Resources::SetOverlay({});
        ArenaFixture::TearDown();
    }

    // A level of `columns` x `rows` cells with a cute enemy on each of `occupied`.
    void WriteLevel(const std::string& name, int columns, int rows, const std::vector<std::pair<int, int>>& occupied) {
        // The board is stored column by column. With {3, 0} occupied on a 4 x 2 board,
        // column[3].row[0] is the cute enemy and the other seven cells are "None".
        nlohmann::json board{{"columnCount", columns}, {"rowCount", rows}, {"column", nlohmann::json::array()}};
        for (int c = 0; c < columns; ++c) {
            nlohmann::json column{{"rowCount", rows}, {"row", nlohmann::json::array()}};
            for (int r = 0; r < rows; ++r) {
                const bool taken = std::find(occupied.begin(), occupied.end(), std::pair{c, r}) != occupied.end();
                column["row"].push_back({{"type", taken ? "CuteEnemy" : "None"}, {"color", "None"}});
            }
            board["column"].push_back(column);
        }
        nlohmann::json level{{"type", "LevelSO"}, {"playerPrefab", "Arena/ArenaFighter"}, {"columns", columns},
                             {"rows", rows}, {"board", board}};
        std::filesystem::create_directories(overlay.path() / "SOLevels");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(overlay.path() / "SOLevels" / (name + ".json")) << level.dump();
        Resources::SetOverlay(overlay.path());
        KelGameGlobals::allLevels = {name};
    }

    // Looks at the manager's direct children only, not at objects deeper down.
    int Count(const std::function<bool(GameObject*)>& what) {
        int n = 0;
        for (int i = 0; i < manager->transform()->childCount(); ++i)
            if (what(manager->transform()->GetChild(i)->gameObject())) ++n;
        return n;
    }

    // As a member it outlives TearDown, so the overlay setting is gone before the folder object
    // is.
    test::TempDir overlay;
};

TEST_F(ArenaLevels, AnEmptyBoardMakesOnlyTheFighterAndNeverCompletes) {
    WriteLevel("Empty", 4, 3, {});
    manager->SetupLevel();
    ASSERT_NE(manager->level, nullptr) << LastLine();
    EXPECT_EQ(manager->transform()->childCount(), 1);
    EXPECT_NE(KelPlayer::instance.peek(), nullptr);
    EXPECT_TRUE(manager->enemies.empty());
    // The enemy list is empty already, so finding no enemies left must not be enough to complete
    // the level.
    manager->KillEnemy(manager);  // a stray report
    EXPECT_EQ(flow->state, GameState::game);
}

TEST_F(ArenaLevels, AnEnemyStandsOnItsCellOneRowOut) {
    WriteLevel("Corner", 4, 2, {{3, 0}});
    manager->SetupLevel();
    ASSERT_EQ(manager->enemies.size(), 1u) << LastLine();
    auto* enemy = dynamic_cast<EnemyScript*>(manager->enemies[0].get());
    ASSERT_NE(enemy, nullptr);
    // Column 3 becomes x = 3, and row 0 becomes z = 0 + 1 = 1.
    EXPECT_EQ(enemy->transform()->position(), Vector3(3, 0, 1));
    EXPECT_EQ(enemy->type, EnemyType::CuteEnemy);
    EXPECT_EQ(enemy->transform()->parent(), manager->transform());
}

TEST_F(ArenaLevels, ASecondSetupReplacesTheFighterAndResetBuildsTheEnemiesAfresh) {
    WriteLevel("Two", 3, 3, {{0, 0}, {2, 2}});
    manager->SetupLevel();
    // A Ref tests false once its object is destroyed, so it can be checked after the reset where a
    // raw pointer would dangle.
    Ref<KelPlayer> first = KelPlayer::instance.peek();
    Ref<Component> firstEnemy = manager->enemies[0];
    manager->ResetLevel();
    Step();
    EXPECT_FALSE(first) << "the old fighter went";
    EXPECT_FALSE(firstEnemy) << "the old enemies went";
    // Two and not four, so the reset empties the list before it fills it again.
    EXPECT_EQ(manager->enemies.size(), 2u);
    EXPECT_EQ(Count([](GameObject* go) { return go->GetComponent<KelPlayer>() != nullptr; }), 1);
}

TEST_F(ArenaLevels, StartingTheLevelSendsTheEnemiesLookingForAStep) {
    WriteLevel("One", 2, 2, {{1, 1}});
    manager->SetupLevel();
    Step();
    manager->StartLevel();
    auto* enemy = dynamic_cast<EnemyScript*>(manager->enemies[0].get());
    // Read with no Step after StartLevel, so the state is set by the start itself and not by a
    // later update.
    EXPECT_EQ(enemy->state, EnemyScript::EnemyState::findStep);
    EXPECT_FLOAT_EQ(KelPlayer::instance->lookAngle, 180.0f);
}

TEST_F(ArenaLevels, AMissingLevelLeavesTheArenaEmptyWithAnError) {
    // No file is written for this name, so the load has to fail.
    KelGameGlobals::allLevels = {"NoSuchArena"};
    manager->SetupLevel();
    EXPECT_EQ(manager->level, nullptr);
    EXPECT_EQ(manager->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SOLevels/NoSuchArena"));
}

TEST_F(ArenaLevels, TheShippedArenaLevelsLoadWithEnemies) {
    for (const char* name : {"Level1", "Level2", "Level3"}) {
        SCOPED_TRACE(name);
        auto* level = Resources::Load<LevelSO>(std::string("SOLevels/") + name);
        ASSERT_NE(level, nullptr) << LastLine();
        EXPECT_NE(level->playerPrefab, nullptr);
        int enemies = 0;
        // Cell may return null, which counts as an empty cell.
        for (int c = 0; c < level->columns; ++c)
            for (int r = 0; r < level->rows; ++r)
                if (const game::Enemy* cell = level->board.Cell(c, r); cell && cell->type != EnemyType::None) ++enemies;
        EXPECT_GT(enemies, 0);
    }
}

}  // namespace
}  // namespace tb::game
