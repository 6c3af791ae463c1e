#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/core/LevelData.h"
#include "game/level_objects/LevelHandler.h"
#include "game/level_objects/GoalScript.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

// The shipped levels, each built on its own in the real game modules.
class LevelContent : public test::GameFixture {
protected:
    void Step() { engine->Frame(Time::fixedDeltaTime()); }

    // True when the first solid thing straight behind the start (towards the tower, +z
    // on the Front face) is wood within reach of the beak. The ray begins a unit out, so
    // that a piece the start lies inside of counts as in the way.
    static bool StartFacesWood(Vector3 start) {
        constexpr float back = 1.0f;
        const uint32_t solid = LayerMask::GetMask({"Climbable", "NonClimbable", "Wall", "Hazard"});
        RaycastHit hit;
        if (!Physics::Raycast(start - Vector3::forward() * back, Vector3::forward(), hit, 3.0f + back, solid, QueryTriggerInteraction::Ignore)) return false;
        return hit.collider->gameObject()->layer() == LayerMask::NameToLayer("Climbable");
    }
};

TEST_F(LevelContent, EveryListedLevelBuildsCleanlyWithItsStartOnWoodAndOneGoalAboveIt) {
    const LevelData* list = Resources::Load<LevelData>("Levels/LevelData");
    ASSERT_NE(list, nullptr);
    // Seven tutorials and at least thirteen more for the random draw after the list ends.
    EXPECT_GE(list->LevelsPath().size(), 20u);
    for (const std::string& path : list->LevelsPath()) {
        SCOPED_TRACE(path);
        log.Clear();
        const Prefab* prefab = Resources::Load<Prefab>(path);
        ASSERT_NE(prefab, nullptr);
        GameObject* level = Instantiate(prefab);
        ASSERT_NE(level, nullptr);
        Step();
        for (const auto& line : log.lines())
            EXPECT_TRUE(line.level != LogLevel::Error && line.level != LogLevel::Warning) << line.text;

        auto* handler = level->GetComponent<LevelHandler>();
        ASSERT_NE(handler, nullptr);
        ASSERT_TRUE(handler->startPos);
        const Vector3 start = handler->startPos->transform()->position();
        EXPECT_TRUE(StartFacesWood(start)) << "start at " << start.x << ", " << start.y << ", " << start.z;

        std::vector<GoalScript*> goals;
        level->GetComponentsInChildren(goals, true);
        ASSERT_EQ(goals.size(), 1u);
        EXPECT_GT(goals[0]->transform()->position().y, start.y + 10.0f);

        Object::Destroy(level);
        Step();
    }
}

// The committed templates are what the designs make: nobody hand-edited a generated file
// or forgot to run the generator after changing a design.
TEST(LevelGenerator, CommittedTemplatesMatchTheirDesigns) {
    const std::string command = std::string("python3 \"") + TB_SOURCE_DIR + "/tools/levelgen/levelgen.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/levelgen/levelgen.py and commit its output";
}

}  // namespace
}  // namespace tb::game
