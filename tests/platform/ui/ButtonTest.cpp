/*
 * Checks that buttons described in JSON templates run the operations bound to them when pointer
 * events arrive. A template is instantiated, its bindings are resolved by object path, component
 * type and operation name, and the component on the target object records what was called. The
 * tests then drive the button through the UI fixture's pointer helpers and compare the record.
 * Faulty bindings must make the instantiation itself return null and log where the fault is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "UIFixture.h"

namespace tb {
namespace {

// Stands in for a game manager whose operations the buttons call.
class Switchboard : public Component {
public:
    // Holds the calls in the order they came, so a test can check the sequence as well as the set.
    std::vector<std::string> calls;
    void RestartLevel() { calls.push_back("RestartLevel"); }
    void Pressed() { calls.push_back("Pressed"); }
    void Released() { calls.push_back("Released"); }
    void AddCoins(int n) { calls.push_back("AddCoins " + std::to_string(n)); }
    // Bindings find operations by these strings, not by the C++ names. A method left out here
    // cannot be bound, and the template that asks for it fails.
    static void Reflect(TypeBuilder<Switchboard>& t) {
        t.Method("RestartLevel", &Switchboard::RestartLevel).Method("Pressed", &Switchboard::Pressed);
        t.Method("Released", &Switchboard::Released).Method("AddCoins", &Switchboard::AddCoins);
    }
};
TB_REGISTER_COMPONENT(Switchboard);

// A derived type answers to calls bound to its base's name.
class LoudSwitchboard : public Switchboard {
public:
    static void Reflect(TypeBuilder<LoudSwitchboard>& t) { t.Base<Switchboard>(); }
};
TB_REGISTER_COMPONENT(LoudSwitchboard);

// onClick takes a list of bindings while onPointerDown and onPointerUp take a single one, so both
// forms are covered. Managers carries the derived type although the bindings name Switchboard.
const char* kScreen = R"({
  "name": "Screen", "rectTransform": true, "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Managers", "components": [{"type": "LoudSwitchboard"}]},
    {"name": "Restart", "rectTransform": true, "components": [
      {"type": "RectTransform", "sizeDelta": [200, 80]},
      {"type": "Image", "color": [0.5, 1, 1, 1]},
      {"type": "Button",
       "onClick": [{"target": "Managers", "component": "Switchboard", "operation": "RestartLevel"},
                   {"target": "Managers", "component": "Switchboard", "operation": "AddCoins", "argument": 5}],
       "onPointerDown": {"target": "Managers", "component": "Switchboard", "operation": "Pressed"},
       "onPointerUp": {"target": "Managers", "component": "Switchboard", "operation": "Released"},
       "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]}}]}]
})";

class Buttons : public test::UIFixture {
protected:
    // The base fixture must be set up before the template is instantiated. If that fails, the last
    // log line is printed as the reason, and the assertion returns before the null screen is used.
    void SetUp() override {
        UIFixture::SetUp();
        screen = Instantiate(MakePrefab(kScreen));
        ASSERT_NE(screen, nullptr) << log.lines().back().text;
        board = screen->transform()->Find("Managers")->gameObject()->GetComponent<Switchboard>();
        button = screen->transform()->Find("Restart")->gameObject()->GetComponent<Button>();
    }
    GameObject* screen = nullptr;
    Switchboard* board = nullptr;
    Button* button = nullptr;
    // The two points are 100 apart in y, more than the button's height of 80, so a move from one
    // to the other leaves it.
    const Vector2 onButton{300, 500};
    const Vector2 offButton{300, 600};
};

TEST_F(Buttons, AClickRunsTheOperationsBoundInTheTemplate) {
    Pointer(PointerPhase::Down, onButton);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"Pressed"}));
    Pointer(PointerPhase::Up, onButton);
    // The release is reported before the click, and the click's operations run in the order of
    // their list.
    EXPECT_EQ(board->calls, (std::vector<std::string>{"Pressed", "Released", "RestartLevel", "AddCoins 5"}));
}

TEST_F(Buttons, ReleasedOffTheButtonItIsReleasedButNotClicked) {
    Pointer(PointerPhase::Down, onButton);
    Pointer(PointerPhase::Move, offButton);
    Pointer(PointerPhase::Up, offButton);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"Pressed", "Released"}));
}

// The drawn colour is the image's colour times the tint: 0.5 * 0.5 = 0.25 for red and 1 * 0.5 =
// 0.5 for green and blue. Keeping the product apart from the set colour lets the release bring the
// original back.
TEST_F(Buttons, ThePressedTintShowsWhileHeldAndTheColourStaysAsSet) {
    auto* image = button->gameObject()->GetComponent<Image>();
    Pointer(PointerPhase::Down, onButton);
    EXPECT_EQ(image->drawnColor(), Color(0.25f, 0.5f, 0.5f, 1));
    EXPECT_EQ(image->color, Color(0.5f, 1, 1, 1));
    const UIDrawList& list = ui->BuildDrawList();
    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_EQ(list.quads()[0].color, Color(0.25f, 0.5f, 0.5f, 1));
    Pointer(PointerPhase::Up, onButton);
    EXPECT_EQ(image->drawnColor(), image->color);
}

// A disabled button ignores the press and release operations too, not just the click.
TEST_F(Buttons, NothingRunsWhileTheButtonOrAGroupAboveIsNotInteractable) {
    button->setInteractable(false);
    Tap(onButton);
    EXPECT_TRUE(board->calls.empty());
    EXPECT_EQ(button->gameObject()->GetComponent<Image>()->drawnColor().a, 0.5f) << "the disabled tint";

    // The button is switched on again first, so that the group on the root is the one thing left
    // to block the tap.
    button->setInteractable(true);
    screen->AddComponent<CanvasGroup>()->interactable = false;
    Tap(onButton);
    EXPECT_TRUE(board->calls.empty());
}

// A listener is known by its owner and a number, and the same pair removes it. The calls bound in
// the template stay when it goes.
TEST_F(Buttons, CodeListenersRunAfterTheBoundCalls) {
    std::vector<std::string>* calls = &board->calls;
    button->onClick.AddListener(this, 1, [calls] { calls->push_back("listener"); });
    Tap(onButton);
    EXPECT_EQ(board->calls.back(), "listener");
    button->onClick.RemoveListener(this, 1);
    board->calls.clear();
    Tap(onButton);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"Pressed", "Released", "RestartLevel", "AddCoins 5"}));
}

// Bindings in a copy must lead to the copy's own Managers object, not back to the original's. The
// original is switched off after copying because both buttons lie at the same place and it could
// take the tap. The four calls are Pressed, Released, RestartLevel and AddCoins 5.
TEST_F(Buttons, ACopyOfTheScreenCallsItsOwnCopies) {
    GameObject* copy = Instantiate(screen);
    ASSERT_NE(copy, nullptr);
    screen->SetActive(false);
    auto* copiedBoard = copy->transform()->Find("Managers")->gameObject()->GetComponent<Switchboard>();
    Tap(onButton);
    EXPECT_TRUE(board->calls.empty());
    EXPECT_EQ(copiedBoard->calls.size(), 4u);
}

// The cases cover a missing object, an unknown component type, an unknown operation, a registered
// type without that operation, and a missing key. In the fourth case Managers has no Button
// either, yet the message expected is the one about the operation.
TEST_F(Buttons, BadBindingsFailTheTemplateNamingTheField) {
    struct Case {
        const char* binding;
        const char* message;
    };
    const Case cases[] = {
        {R"({"target": "Nowhere", "component": "Switchboard", "operation": "RestartLevel"})", "no object at path 'Nowhere'"},
        {R"({"target": "Managers", "component": "Switchbord", "operation": "RestartLevel"})", "not a registered component type"},
        {R"({"target": "Managers", "component": "Switchboard", "operation": "Restart"})", "\"Restart\""},
        {R"({"target": "Managers", "component": "Button", "operation": "OnPointerClick"})", "does not register"},
        {R"({"target": "Managers", "component": "Switchboard"})", "needs \"target\", \"component\" and \"operation\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        // Without this, an error logged by an earlier case could satisfy the checks on the field
        // and the path below.
        log.Clear();
        const std::string text = std::string(R"({"name": "S", "rectTransform": true, "components": [{"type": "Canvas"}],
          "children": [{"name": "Managers", "components": [{"type": "Switchboard"}]},
                       {"name": "B", "rectTransform": true, "components": [{"type": "Image"},
                         {"type": "Button", "onClick": )") + c.binding + "}]}]}";
        EXPECT_EQ(Instantiate(MakePrefab(text)), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "onClick"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "S/B"));
    }
}

// Path, type and operation are all valid names here, so the fault shows when the component is
// looked up on the object that was found.
TEST_F(Buttons, AnObjectThatLacksTheComponentFailsTheTemplate) {
    const char* text = R"({"name": "S", "rectTransform": true, "components": [{"type": "Canvas"}],
      "children": [{"name": "Managers"},
                   {"name": "B", "rectTransform": true, "components": [{"type": "Image"},
                     {"type": "Button", "onClick": {"target": "Managers", "component": "Switchboard",
                                                    "operation": "RestartLevel"}}]}]})";
    EXPECT_EQ(Instantiate(MakePrefab(text)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no Switchboard component"));
}

}  // namespace
}  // namespace tb
