/*
 * Checks how Resources::Load treats animation JSON, both damaged and committed. The first test
 * writes each faulty file into the fixture's temporary assets folder, loads it as a clip or a
 * controller, and expects null together with errors that name the fault and the file. The second
 * starts its own Engine on the source tree's assets folder, reads the "type" of each JSON file
 * under Animation to learn which class to ask for, and expects an object back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Application.h"
#include "platform/core/Resources.h"
#include "AnimationFixture.h"

namespace tb {
namespace {

class AnimationAssets : public test::AnimationFixture {};

TEST_F(AnimationAssets, BrokenFilesLoadAsNullWithAnErrorNamingFileAndFault) {
    // The unknown default state case points at this clip. Its path must resolve, so that the
    // missing state 'Run' is the only fault in that file.
    Write("A/Good", R"({ "type": "AnimationClip", "curves": [
        { "path": "X", "property": "localScale", "keys": [[0, 1, 1, 1]] } ] })");
    // The brackets balance, so depth is the only fault. The strings built from this need names of
    // their own: the cases keep bare c_str() pointers, which would dangle if they came from
    // temporaries.
    const std::string deepLists = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepClip = R"({ "type": "AnimationClip", "curves": )" + deepLists + "}";
    const std::string deepController = R"({ "type": "AnimatorController", "states": )" + deepLists + "}";
    struct Case {
        const char* name;
        // Selects the type asked of Resources::Load, not the type the JSON states. The "wrong
        // type" case relies on the difference: its file says AnimatorController but is loaded as a
        // clip.
        bool controller;
        const char* json;
        const char* fragment;
    } cases[] = {
        {"clip key of the wrong width", false,
         R"({ "type": "AnimationClip",
              "curves": [ { "path": "X", "property": "localRotation", "keys": [[0, 0, 0, 0]] } ] })",
         "localRotation keys are [time, then 4 values]"},
        {"clip keys out of order", false,
         R"({ "type": "AnimationClip",
              "curves": [ { "path": "X", "property": "active", "keys": [[0.5, 1], [0.2, 0]] } ] })",
         "key times must increase"},
        {"clip shorter than its event", false,
         R"({ "type": "AnimationClip", "length": 0.2, "events": [ { "time": 0.3, "function": "F" } ] })",
         "the clip is shorter"},
        {"clip property unknown", false,
         R"({ "type": "AnimationClip",
              "curves": [ { "path": "X", "property": "position", "keys": [[0, 1, 1, 1]] } ] })",
         "unknown value \"position\""},
        {"wrong type", false, R"({ "type": "AnimatorController", "states": [] })",
         "expected \"type\": \"AnimationClip\""},
        {"transition to no state", true,
         R"({ "type": "AnimatorController", "states": [ { "name": "A", "transitions": [ { "to": "B" } ] } ] })",
         "a transition goes to 'B', which is not a state"},
        {"condition on no parameter", true,
         R"({ "type": "AnimatorController", "states": [ { "name": "A", "transitions": [
             { "to": "A", "conditions": [ { "parameter": "jump" } ] } ] } ] })",
         "no parameter named 'jump'"},
        {"mode that does not fit the parameter", true,
         R"({ "type": "AnimatorController", "parameters": [ { "name": "jump", "type": "Trigger" } ],
              "states": [ { "name": "A", "transitions": [
             { "to": "A", "conditions": [ { "parameter": "jump", "mode": "Greater" } ] } ] } ] })",
         "mode Greater does not apply to the Trigger parameter 'jump'"},
        {"missing clip", true,
         R"({ "type": "AnimatorController", "states": [ { "name": "A", "clip": "A/Missing" } ] })",
         "no resource of the right type at 'A/Missing'"},
        {"state listed twice", true,
         R"({ "type": "AnimatorController", "states": [ { "name": "A" }, { "name": "A" } ] })",
         "state 'A' is listed twice"},
        {"no states", true, R"({ "type": "AnimatorController", "parameters": [] })", "at least one state"},
        {"unknown default state", true,
         R"({ "type": "AnimatorController", "defaultState": "Run", "states": [ { "name": "A", "clip": "A/Good" } ] })",
         "no state named 'Run'"},
        {"unknown field", true, R"({ "type": "AnimatorController", "layers": [], "states": [ { "name": "A" } ] })",
         "unknown field"},
        // What the JSON library itself refuses: a number beyond the double range, and
        // nesting deep enough to exhaust a recursive reader's stack.
        {"clip key beyond the double range", false,
         R"({ "type": "AnimationClip", "curves": [ { "path": "X", "property": "active", "keys": [[1e309, 1]] } ] })",
         "1e309"},
        {"controller speed beyond the double range", true,
         R"({ "type": "AnimatorController", "states": [ { "name": "A", "speed": -1e309 } ] })", "1e309"},
        {"clip nested far too deep", false, deepClip.c_str(), "nested deeper than 128 levels"},
        {"controller nested far too deep", true, deepController.c_str(), "nested deeper than 128 levels"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives Broken/Case0, Broken/Case1 and so on, so the file name looked for in the log
        // belongs to this case alone.
        const std::string path = "Broken/Case" + std::to_string(n++);
        Write(path, c.json);
        // Without this, an error logged by an earlier case could satisfy the checks below.
        log.Clear();
        // The two loads return different pointer types, so both are cast to the shared base to
        // give the conditional one type.
        const Object* loaded = c.controller ? static_cast<const Object*>(Resources::Load<AnimatorController>(path))
                                            : static_cast<const Object*>(Resources::Load<AnimationClip>(path));
        EXPECT_EQ(loaded, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.fragment)) << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, path + ".json"));
    }
}

// Every controller and clip committed under assets/Animation must load.
TEST(CommittedAnimationAssets, AllLoadWithoutErrors) {
    const std::filesystem::path root = std::filesystem::path(TB_SOURCE_DIR) / "assets";
    test::LogCapture log;
    test::TempDir data;
    EngineOptions o;
    o.dataPath = data.path();
    o.syncStoreWrites = false;
    o.assetsPath = root;
    Engine engine(o);
    const std::filesystem::path dir = root / "Animation";
    int loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        // Turns <root>/Animation/X/Y.json into Animation/X/Y, the form Resources::Load takes:
        // relative to assets, without extension, with forward slashes on every platform.
        std::string rel = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        // Load needs the type in advance, so the file is parsed here first. Invalid JSON throws at
        // this point and fails the test before Resources sees the file.
        nlohmann::json j = nlohmann::json::parse(std::ifstream(entry.path()));
        const std::string type = j.value("type", "");
        SCOPED_TRACE(rel);
        // A file whose type is absent or different from AnimatorController is tried as a clip.
        const Object* obj = type == "AnimatorController"
                                ? static_cast<const Object*>(Resources::Load<AnimatorController>(rel))
                                : static_cast<const Object*>(Resources::Load<AnimationClip>(rel));
        EXPECT_NE(obj, nullptr) << (log.lines().empty() ? "" : log.lines().back().text);
        ++loaded;
    }
    // An Animation folder without JSON files would otherwise pass with nothing checked.
    EXPECT_GT(loaded, 0);
    // Drops the source tree's assets, so they are not left loaded for tests that run later in the
    // same process.
    Resources::UnloadAll();
}

}  // namespace
}  // namespace tb
