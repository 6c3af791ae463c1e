/*
 * Builds every placeable piece from its template and checks that it validates, carries its key
 * component and gets through a first frame without complaint. A second test feeds the validator a
 * level with a wrong binding and reads the message. Validation works on the template alone, so
 * faults in the data show before any object exists.
 */
#include <filesystem>
#include <vector>

#include "game/level_objects/PokeButton.h"
#include "LevelFixture.h"
#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {
namespace {

using PartTemplates = LevelFixture;

// Every piece a level can place, with the component that makes it what it is.
TEST_F(PartTemplates, EveryPieceBuildsWithItsBehaviourAndNoErrors) {
    // Each pair is a template's file name and the registered type name of the component to look
    // for. The two often differ: a Spinner is found by RotateScript, a TowerMetal by MetalWall. A
    // new template needs a row here.
    const std::pair<const char*, const char*> parts[] = {
        {"MetalWall", "MetalWall"},           {"DeadlyWall", "DeadlyWall"},   {"DeadlyBox", "DeadlyBox"},
        {"Spinner", "RotateScript"},          {"DestructibleWall", "DestructibleWall"},
        {"HydraulicWall", "HydraulicWall"},   {"MovingPlatform", "MovingPlatform"},
        {"SlideDoor", "SlideDoor"},           {"PokeButton", "PokeButton"},   {"Acorn", "AcornPickup"},
        {"Egg", "EggPickup"},                 {"Insect", "Insect"},           {"PowerApple", "PowerApple"},
        {"Goal", "GoalScript"},
        {"TowerWood", "WallController"},      {"TowerMetal", "MetalWall"},    {"WallTrigger", "WallTrigger"},
        {"TowerCap", "MeshRenderer"},
        {"Reeds", "StandardBendShaderExample"}, {"Signpost", "StandardBendShaderExample"},
    };
    size_t files = 0;
    // Looks at the folder itself, not at subfolders, and counts only .json files. The count
    // catches a template without a row; a renamed one keeps the count but fails to load below.
    for (const auto& entry : std::filesystem::directory_iterator(Application::dataPath() / "Levels" / "Parts"))
        files += entry.path().extension() == ".json" ? 1 : 0;
    EXPECT_EQ(files, std::size(parts)) << "a piece without a case here";
    for (auto [part, behaviour] : parts) {
        SCOPED_TRACE(part);
        // Cleared for each piece, so that a message is blamed on the piece that caused it.
        log.Clear();
        const Prefab* prefab = Resources::Load<Prefab>(std::string("Levels/Parts/") + part);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(ValidatePrefab(prefab), "");
        GameObject* go = Instantiate(prefab);
        ASSERT_NE(go, nullptr);
        // On the piece's root, or on its parts (each reed of a clump wobbles on its own).
        bool found = false;
        std::vector<Component*> all;
        go->GetComponentsInChildren<Component>(all, true);
        // Compares registered names, so the table needs no header for each component type.
        for (Component* c : all) found = found || ComponentRegistry::TypeNameOf(c) == behaviour;
        EXPECT_TRUE(found);
        // One frame lets the components run, so problems that appear only after building reach the
        // log as well.
        Step();
        // The message is evaluated only when the check fails, and then the log has at least one
        // line for front() to return.
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << log.lines().front().text;
        EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
    }
}

// The same kind of wiring as a working button and door, except that SlideDoor has no operation
// called Slam. The level is not instantiated: the validator alone has to report the file, the
// field and the operation, in whatever order.
TEST_F(PartTemplates, ABoundCallToAnOperationNobodyHasFailsTheLevelNamingTheField) {
    const Prefab* level = MakePrefab(R"({"name": "Level", "children": [
      {"template": "Levels/Parts/PokeButton", "name": "Button",
       "components": [{"type": "PokeButton", "OnTriggeredButton": {"target": "Door", "component": "SlideDoor", "operation": "Slam"}}]},
      {"template": "Levels/Parts/SlideDoor", "name": "Door"}]})", "bad-level.json");
    const std::string errors = ValidatePrefab(level);
    EXPECT_NE(errors.find("bad-level.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("OnTriggeredButton"), std::string::npos) << errors;
    // The quotes are part of the search, so the message has to show the name in quotes.
    EXPECT_NE(errors.find("\"Slam\""), std::string::npos) << errors;
}

}  // namespace
}  // namespace tb::game
