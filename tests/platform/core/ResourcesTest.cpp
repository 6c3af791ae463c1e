/*
 * Gives the resource loader files with impossible numbers or runaway nesting and checks that each
 * is refused with an error naming the file, while the running scene stays as it was. The fixture
 * points the resource overlay at a temporary folder; Write puts a file there, a test loads it, and
 * Logged searches the captured log. Two depth limits are tried: 128 levels of JSON nesting when a
 * file is read, and 64 levels of objects when a prefab is built.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

// Offers the data cases a single number and a list to fill, so a bad value can be tried in either
// kind of field.
class Tally : public ScriptableObject {
public:
    float amount = 0;
    std::vector<int> counts;
    static void Reflect(TypeBuilder<Tally>& t) { t.Field("amount", &Tally::amount).Field("counts", &Tally::counts); }
};
TB_REGISTER_ASSET(Tally);

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Asset files written into an overlay folder, as a designer's own files would stand in
// for the shipped ones.
class HostileJson : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::SetOverlay(assets.path());
    }
    // The overlay is set on the class, not on one engine, so it has to be cleared here or it would
    // still name this test's folder after the folder is gone.
    void TearDown() override {
        Resources::SetOverlay({});
        EngineFixture::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = assets.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The path and the fragment must stand in the same error line; two lines holding one each do
    // not count.
    bool Logged(const std::string& path, const std::string& fragment) const {
        for (const auto& line : log.lines())
            if (line.level == LogLevel::Error && line.text.find(path + ".json") != std::string::npos &&
                line.text.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    test::TempDir assets;
};

// Whatever the JSON library throws (a number beyond the double range, nesting deep
// enough to exhaust the stack of a recursive copy), the file is refused, named.
TEST_F(HostileJson, EveryKindOfJsonAssetIsRefusedWithItsFileNamed) {
    const std::string deepLists = Repeat("[", 100000) + Repeat("]", 100000);
    // Each repeat opens an object and its list of children, so 50000 repeats make 100000 levels.
    // The brackets all close, which leaves depth as the ground for refusal.
    const std::string deepObjects = Repeat(R"({"name": "a", "children": [)", 50000) + Repeat("]}", 50000);
    struct Case {
        const char* path;
        std::string text;
        bool asData;
        const char* fragment;
    };
    // A double ends near 1.8e308, so 1e309 and a whole number of 400 nines are both out of range.
    const Case cases[] = {
        {"Parts/Huge", R"({"name": "Huge", "position": [1e309, 0, 0]})", false, "1e309"},
        {"Parts/Tiny", R"({"name": "Tiny", "scale": [-1e999, 1, 1]})", false, "1e999"},
        {"Data/Huge", R"({"type": "Tally", "amount": 1e309})", true, "1e309"},
        {"Data/LongNumber", R"({"type": "Tally", "counts": [)" + std::string(400, '9') + "]}", true, "999"},
        {"Data/Deep", R"({"type": "Tally", "counts": )" + deepLists + "}", true, "nested deeper than 128 levels"},
        {"Parts/DeepLists", deepLists, false, "nested deeper than 128 levels"},
        {"Scenes/Deep", R"({"objects": [)" + deepObjects + "]}", false, "nested deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Write(c.path, c.text);
        // Without this, the message printed on failure could come from an earlier case.
        log.Clear();
        const Object* loaded =
            c.asData ? static_cast<const Object*>(Resources::Load<Tally>(c.path)) : Resources::Load<Prefab>(c.path);
        EXPECT_EQ(loaded, nullptr);
        EXPECT_TRUE(Logged(c.path, c.fragment)) << (log.lines().empty() ? "(no log)" : log.lines().back().text);
    }
}

TEST_F(HostileJson, ADeepSceneIsRefusedAndTheRunningSceneStays) {
    Write("Scenes/Deep", R"({"objects": [)" + Repeat(R"({"name": "a", "children": [)", 50000) + Repeat("]}", 50000) + "]}");
    const Scene* before = &engine->scene();
    EXPECT_FALSE(engine->LoadSceneFile("Scenes/Deep"));
    EXPECT_EQ(&engine->scene(), before);
    EXPECT_TRUE(Logged("Scenes/Deep", "nested deeper than 128 levels"));
}

// Nesting that the file format allows still ends: a template that holds itself, or a
// tree built in code deeper than any level needs.
TEST_F(HostileJson, ObjectsNestedDeeperThanTheLimitBuildNothing) {
    // The file itself is shallow and loads; the endless nesting appears only when Instantiate
    // expands the template inside itself.
    Write("Parts/Loop", R"({"name": "Loop", "children": [{"template": "Parts/Loop"}]})");
    const size_t before = engine->scene().objectCount();
    EXPECT_EQ(Instantiate(Resources::Load<Prefab>("Parts/Loop")), nullptr);
    EXPECT_TRUE(Logged("Parts/Loop", "objects nested deeper than 64 levels"));
    EXPECT_EQ(engine->scene().objectCount(), before);

    log.Clear();
    // One hundred objects make 200 JSON levels, yet the object limit is what must be reported, so
    // text handed to MakePrefab is not stopped by the 128-level limit for files.
    const std::string tree = Repeat(R"({"name": "a", "children": [)", 100) + Repeat("]}", 100);
    EXPECT_EQ(Instantiate(MakePrefab(tree, "Parts/Tall.json")), nullptr);
    EXPECT_TRUE(Logged("Parts/Tall", "objects nested deeper than 64 levels"));
    EXPECT_EQ(engine->scene().objectCount(), before);

    log.Clear();
    // Exactly 64 nested objects must still build, which pins the limit as inclusive.
    const std::string fine = Repeat(R"({"name": "a", "children": [)", 64) + Repeat("]}", 64);
    EXPECT_NE(Instantiate(MakePrefab(fine, "Parts/Fine.json")), nullptr) << log.lines().back().text;
}

}  // namespace
}  // namespace tb
