/*
 * Builds live objects from JSON templates and checks what arrives, what is refused and what is
 * cleaned up. The component types declared here list their fields in Reflect and are registered,
 * which lets the templates name them by type and field. A typical test passes text to MakePrefab,
 * hands the result to Instantiate, then looks at the object tree, or at the fixture's log when a
 * null result is expected. Tests that nest one template in another write the inner one to a
 * temporary directory, and must set the data path before the outer one is instantiated.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

namespace tb {
namespace {

enum class Mood { Calm, Angry, Sleepy };
}  // namespace
}  // namespace tb
// The labels are the spellings a template uses, in the same order as the enumerators: "Sleepy"
// reads as Mood::Sleepy. An unknown spelling is answered with this list. The macro stands at
// global scope and takes the qualified type name, so both namespaces are closed before it and
// reopened after.
TB_ENUM_NAMES(tb::Mood, "Calm", "Angry", "Sleepy");

namespace tb {
namespace {

// A plain value type rather than a component: Part holds it as a field, and a template writes it
// as a nested object such as {"min": 2, "max": 5}.
struct Range {
    float min = 0, max = 1;
    static void Reflect(StructBuilder<Range>& b) { b.Field("min", &Range::min).Field("max", &Range::max); }
};

// Carries one field of each kind the reader is tested on. A new kind needs a member here, a line
// in Reflect and a value in the first test's template.
class Part : public Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vector3 offset;
    Color tint;
    Quaternion turn;
    Mood mood = Mood::Calm;
    Range range;
    std::vector<int> numbers;
    // References are written in a template as paths starting at the object that owns the
    // component: "Arm/Hand" goes down two levels and "." is the object itself. A Ref to a
    // component type resolves to that component on the object found.
    Ref<GameObject> target;
    Ref<Part> partner;
    Ref<Transform> anchor;
    // Left out of Reflect, since it is a result noted by Awake and not something a template sets.
    bool awakeSawPartner = false;

    // Runs during Instantiate, so it catches a reference that is filled in too late, which a check
    // after Instantiate returns could not tell apart.
    void Awake() override { awakeSawPartner = static_cast<bool>(partner); }
    static void Reflect(TypeBuilder<Part>& t) {
        t.Field("count", &Part::count).Field("speed", &Part::speed).Field("flag", &Part::flag);
        t.Field("label", &Part::label).Field("offset", &Part::offset).Field("tint", &Part::tint);
        t.Field("turn", &Part::turn).Field("mood", &Part::mood).Field("range", &Part::range);
        t.Field("numbers", &Part::numbers).Field("target", &Part::target).Field("partner", &Part::partner);
        t.Field("anchor", &Part::anchor);
    }
};
// Registration is what makes "type": "Part" resolvable; a type name that is not registered fails
// the build with "unknown component type".
TB_REGISTER_COMPONENT(Part);

// A derived component inherits its base's fields.
class SpecialPart : public Part {
public:
    float extra = 0;
    // Base<Part>() brings in the inherited fields, so a template can set "count" on a SpecialPart
    // next to its own "extra".
    static void Reflect(TypeBuilder<SpecialPart>& t) { t.Base<Part>().Field("extra", &SpecialPart::extra); }
};
TB_REGISTER_COMPONENT(SpecialPart);

// Keeps a value derived from its fields, as a layout component does.
class Derived : public Component {
public:
    float width = 1, height = 1;
    // Not reflected, so a template or a live copy gets its value through OnAfterDeserialize.
    float area = 0;
    // Starts at -1, which the positive sizes used here cannot produce, so an Awake that never ran
    // would show.
    float areaSeenByAwake = -1;
    void OnAfterDeserialize() override { area = width * height; }
    void Awake() override { areaSeenByAwake = area; }
    static void Reflect(TypeBuilder<Derived>& t) { t.Field("width", &Derived::width).Field("height", &Derived::height); }
};
TB_REGISTER_COMPONENT(Derived);

class Prefabs : public test::EngineFixture {};

TEST_F(Prefabs, FieldsOfEveryKindAreReadAndReferencesResolveBeforeAwake) {
    const Prefab* p = MakePrefab(R"({
      "name": "Root", "layer": 8, "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
      "components": [{"type": "Part", "count": 4, "speed": 2.5, "flag": true, "label": "hi",
                      "offset": [1, 0, -1], "tint": "#FF8000", "turn": [0, 0, 90], "mood": "Sleepy",
                      "range": {"min": 2, "max": 5}, "numbers": [3, 1, 2],
                      "target": "Arm/Hand", "partner": "Arm", "anchor": "."}],
      "children": [{"name": "Arm", "components": [{"type": "SpecialPart", "extra": 9, "count": 1}],
                    "children": [{"name": "Hand", "active": false}]}]
    })");
    GameObject* root = Instantiate(p);
    ASSERT_NE(root, nullptr) << log.lines().back().text;
    Part* part = root->GetComponent<Part>();
    EXPECT_EQ(part->count, 4);
    EXPECT_FLOAT_EQ(part->speed, 2.5f);
    EXPECT_TRUE(part->flag);
    EXPECT_EQ(part->label, "hi");
    EXPECT_EQ(part->offset, Vector3(1, 0, -1));
    // The green byte of #FF8000 is hex 80, which is 128, so the channel reads 128 / 255, about
    // 0.502.
    EXPECT_NEAR(part->tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(part->mood, Mood::Sleepy);
    EXPECT_FLOAT_EQ(part->range.max, 5);
    EXPECT_EQ(part->numbers, (std::vector<int>{3, 1, 2}));
    // Hand is inactive, and the expected value is the real object only when GameObject::Find does
    // not return it. Transform::Find does reach inactive children, so it supplies the object to
    // compare with.
    EXPECT_EQ(part->target.get(), GameObject::Find("Root/Arm/Hand") ? nullptr : root->transform()->Find("Arm/Hand")->gameObject());
    EXPECT_EQ(part->anchor.get(), root->transform());
    EXPECT_TRUE(part->awakeSawPartner);
    auto* special = root->transform()->Find("Arm")->gameObject()->GetComponent<SpecialPart>();
    ASSERT_NE(special, nullptr);
    // A SpecialPart satisfies a Ref<Part>, so a reference to a base type also finds a derived
    // component.
    EXPECT_EQ(part->partner.get(), special);
    EXPECT_FLOAT_EQ(special->extra, 9);
    EXPECT_EQ(special->count, 1);
    EXPECT_EQ(root->layer(), 8);
    EXPECT_TRUE(root->CompareTag("Player"));
    EXPECT_NEAR(root->transform()->eulerAngles().y, 90, 1e-3f);
    EXPECT_FALSE(root->transform()->Find("Arm/Hand")->gameObject()->activeSelf());
}

// Three children carry five separate mistakes, and all of them are looked for in the last log
// line. The build therefore has to gather its errors into one message instead of stopping at the
// first.
TEST_F(Prefabs, ABrokenTemplateBuildsNothingAndNamesFileObjectComponentAndField) {
    // The count is taken before the attempt, so a Wall or Level object left behind by the failed
    // build would show as a difference.
    size_t before = engine->scene().objectCount();
    const Prefab* p = MakePrefab(R"({"name": "Level", "children": [
        {"name": "Wall", "components": [{"type": "Part", "speed": "fast", "colour": 1}]},
        {"name": "Ghost", "components": [{"type": "NoSuchThing"}]},
        {"name": "Aim", "components": [{"type": "Part", "target": "Missing/Path", "mood": "Happy"}]}]})",
                                 "Levels/Prefabs/Broken.json");
    EXPECT_EQ(Instantiate(p), nullptr);
    EXPECT_EQ(engine->scene().objectCount(), before);
    const std::string& text = log.lines().back().text;
    EXPECT_NE(text.find("Levels/Prefabs/Broken.json: object 'Level/Wall', component Part, field 'speed': expected a number"),
              std::string::npos) << text;
    EXPECT_NE(text.find("field 'colour': unknown field"), std::string::npos) << text;
    EXPECT_NE(text.find("object 'Level/Ghost', component NoSuchThing: unknown component type"), std::string::npos) << text;
    EXPECT_NE(text.find("field 'target': no object at path 'Missing/Path'"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown value \"Happy\" (one of: Calm, Angry, Sleepy)"), std::string::npos) << text;
}

TEST_F(Prefabs, NestedTemplatesTakeOverridesFromTheirInstance) {
    test::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Parts");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the template is read.
    std::ofstream(assets.path() / "Parts" / "Acorn.json")
        << R"({"name": "Acorn", "components": [{"type": "Part", "count": 1, "partner": "."}],
              "children": [{"name": "Shell"}]})";
    Application::SetDataPath(assets.path());
    // Drops templates that are already loaded, so that "Parts/Acorn" comes from this directory and
    // not from an earlier load under the same path.
    Resources::UnloadAll();
    // The instance's Part entry is merged into the template's Part, not added beside it: count
    // goes from 1 to 7, while partner, which the entry leaves out, keeps the template's ".".
    const Prefab* level = MakePrefab(R"({"name": "Level", "children": [
        {"template": "Parts/Acorn", "name": "Acorn2", "position": [0, 4, 0],
         "components": [{"type": "Part", "count": 7}]}]})");
    GameObject* root = Instantiate(level);
    ASSERT_NE(root, nullptr) << log.lines().back().text;
    Transform* acorn = root->transform()->Find("Acorn2");
    ASSERT_NE(acorn, nullptr);
    Part* part = acorn->gameObject()->GetComponent<Part>();
    EXPECT_EQ(part->count, 7);
    EXPECT_EQ(part->partner.get(), part) << "references inside the nested template stay its own";
    EXPECT_EQ(acorn->localPosition(), Vector3(0, 4, 0));
    EXPECT_NE(acorn->Find("Shell"), nullptr);
    // Keeps the templates read from this test's directory from carrying over into later tests.
    Resources::UnloadAll();
}

// A scene words a shared screen its own way: fields and switches of objects deep inside
// a template, set from the instance; a wrong path or key is refused by name.
TEST_F(Prefabs, AnInstanceOverridesObjectsInsideItsTemplate) {
    test::TempDir assets;
    std::filesystem::create_directories(assets.path() / "Parts");
    std::ofstream(assets.path() / "Parts" / "Card.json")
        << R"({"name": "Card", "components": [{"type": "Part", "count": 1}],
              "children": [{"name": "Panel", "children": [
                 {"name": "Caption", "components": [{"type": "Part", "label": "acorns", "count": 2}]},
                 {"name": "Badge"}]}]})";
    Application::SetDataPath(assets.path());
    Resources::UnloadAll();
    // The instance gives no name, so it takes the template's and is found as "Card". Override
    // paths start below the template's root, hence "Panel/Caption" and not "Card/Panel/Caption".
    GameObject* root = Instantiate(MakePrefab(R"({"name": "Scene", "children": [
        {"template": "Parts/Card", "overrides": [
           {"path": "Panel/Caption", "components": [{"type": "Part", "label": "coins"}]},
           {"path": "Panel/Badge", "active": false}]}]})"));
    ASSERT_NE(root, nullptr) << log.lines().back().text;
    Part* caption = root->transform()->Find("Card/Panel/Caption")->gameObject()->GetComponent<Part>();
    EXPECT_EQ(caption->label, "coins");
    EXPECT_EQ(caption->count, 2) << "fields the override leaves out keep the template's";
    EXPECT_FALSE(root->transform()->Find("Card/Panel/Badge")->gameObject()->activeSelf());

    struct Case {
        const char* json;
        const char* error;
    };
    // In order: a path that leads nowhere, an override with no path, an unknown key, an object
    // where a list is needed, and overrides on an object that has no template. Each error is a
    // fragment of the message, so the wording around it may change freely.
    const Case cases[] = {
        {R"({"children": [{"template": "Parts/Card", "overrides": [{"path": "Panel/Nothing", "active": false}]}]})",
         "Card/Panel/Nothing': no object at this path in the template"},
        {R"({"children": [{"template": "Parts/Card", "overrides": [{"active": false}]}]})", "each override needs a \"path\""},
        {R"({"children": [{"template": "Parts/Card", "overrides": [{"path": "Panel", "colour": 1}]}]})",
         "unknown key \"colour\" on an override"},
        {R"({"children": [{"template": "Parts/Card", "overrides": {"path": "Panel"}}]})", "\"overrides\" must be a list"},
        {R"({"name": "Plain", "overrides": []})", "\"overrides\" belongs on an instance of a template"},
    };
    for (const Case& c : cases) {
        const size_t before = engine->scene().objectCount();
        EXPECT_EQ(Instantiate(MakePrefab(c.json)), nullptr) << c.json;
        EXPECT_EQ(engine->scene().objectCount(), before) << "a broken scene builds nothing: " << c.json;
        // Guards the next line, because back() on an empty list is undefined.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().text.find(c.error), std::string::npos) << log.lines().back().text;
    }
    Resources::UnloadAll();
}

// The path "Wing" was resolved when the original was built, so the copy starts from a live
// pointer. That pointer has to be moved to the copied Wing; kept as it was, it would tie the copy
// to the original bird.
TEST_F(Prefabs, ALiveCopyPointsItsReferencesAtTheCopies) {
    const Prefab* p = MakePrefab(R"({"name": "Bird", "components": [{"type": "Part", "partner": "Wing", "count": 3}],
                                      "children": [{"name": "Wing", "components": [{"type": "Part"}]}]})");
    GameObject* original = Instantiate(p);
    ASSERT_NE(original, nullptr);
    original->GetComponent<Part>()->count = 11;  // a change made at run time is copied too
    GameObject* copy = Instantiate(original, Vector3{5, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    Part* part = copy->GetComponent<Part>();
    EXPECT_EQ(part->count, 11);
    EXPECT_EQ(part->partner.get(), copy->transform()->Find("Wing")->gameObject()->GetComponent<Part>());
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(Prefabs, DerivedStateIsRebuiltAfterEveryFieldIsWrittenAndBeforeAwake) {
    // Both sizes default to 1, so an area computed after only one field was written would be 3 or
    // 4 instead of 12.
    GameObject* go = Instantiate(MakePrefab(R"({"components": [{"type": "Derived", "width": 3, "height": 4}]})"));
    ASSERT_NE(go, nullptr);
    Derived* d = go->GetComponent<Derived>();
    EXPECT_FLOAT_EQ(d->area, 12);
    EXPECT_FLOAT_EQ(d->areaSeenByAwake, 12);
    // A direct write does not run the hook, so the original's area stays 12. The copy's 5 * 4 = 20
    // shows that its area was computed anew and not carried over.
    d->width = 5;
    GameObject* copy = Instantiate(go);
    EXPECT_FLOAT_EQ(copy->GetComponent<Derived>()->area, 20) << "a live copy rebuilds it from the copied fields";
}

TEST_F(Prefabs, DestroyIsDeferredAndWeakHandlesReadNullAfterwards) {
    GameObject* go = Instantiate(MakePrefab(R"({"name": "Egg", "children": [{"name": "Yolk"}]})"));
    Ref<GameObject> egg = go;
    Ref<GameObject> yolk = go->transform()->Find("Yolk")->gameObject();
    Object::Destroy(go);
    EXPECT_TRUE(egg) << "still there until the end of the frame";
    engine->Frame();
    EXPECT_FALSE(egg);
    EXPECT_FALSE(yolk) << "children go with their parent";

    Ref<GameObject> later = GameObject::Create("Later");
    // At 1/60 s a frame, 0.5 s is 30 frames: the object must outlast 29 of them and be gone after
    // the next.
    Object::Destroy(later.get(), 0.5f);
    engine->RunFrames(29);
    EXPECT_TRUE(later);
    engine->Frame();
    EXPECT_FALSE(later);
}

}  // namespace
}  // namespace tb

namespace tb {
namespace {

class Masked : public Component {
public:
    LayerMask mask;
    static void Reflect(TypeBuilder<Masked>& t) { t.Field("mask", &Masked::mask); }
};
TB_REGISTER_COMPONENT(Masked);

// Names and numbers may be mixed in one list, and each entry sets one bit: layer 9 and layer 3
// give 512 + 8 = 520. A name that no layer has fails the whole build, not just that entry.
TEST_F(Prefabs, LayerMasksReadAsNamesOrNumbers) {
    LayerMask::SetLayerName(9, "Climbable");
    GameObject* go = Instantiate(MakePrefab(R"({"components": [{"type": "Masked", "mask": ["Climbable", 3]}]})"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Masked>()->mask.value, (1u << 9) | (1u << 3));
    EXPECT_EQ(Instantiate(MakePrefab(R"({"components": [{"type": "Masked", "mask": ["Nowhere"]}]})")), nullptr);
    EXPECT_TRUE(log.Contains("unknown layer \"Nowhere\" in a layer mask"));
}

}  // namespace
}  // namespace tb
