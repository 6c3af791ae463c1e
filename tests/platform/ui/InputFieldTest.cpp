/*
 * Checks text editing in an input field from the player's side: taps and keys go in as scripted
 * input, typed text through the Typist module, and results are read from the field, its label and
 * the draw list. The scene comes from a JSON prefab, so the wiring from the field to NameKeeper is
 * covered as well. Typing needs a tap on the field first, since text goes only to a field being
 * edited. NameKeeper logs each value it is handed, which shows when and how often an edit ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "UIFixture.h"

namespace tb {
namespace {

// Types text on given frames, as the window's text-input events would.
class Typist : public EngineModule {
public:
    const char* name() const override { return "typist"; }
    void PollEvents() override {
        // Polling happens before the frame counter advances, so the coming frame is frameCount() +
        // 1, the same key that Type writes. A key matches a single frame, so old entries can stay
        // in the map.
        if (auto it = text.find(Time::frameCount() + 1); it != text.end()) Input::PushText(it->second);
    }
    std::map<int, std::string> text;
};

class NameKeeper : public Component {
public:
    std::vector<std::string> saved;
    void SaveName(std::string name) { saved.push_back(std::move(name)); }
    // The prefab names this method as a string in onEndEdit, so the two spellings must match.
    static void Reflect(TypeBuilder<NameKeeper>& t) { t.Method("SaveName", &NameKeeper::SaveName); }
};
TB_REGISTER_COMPONENT(NameKeeper);

// Paths are resolved from the prefab's root: Field/Text for the label and "." for Editor itself,
// which holds NameKeeper. Text and Placeholder do not take the pointer, so a press on either
// reaches the Image of Field.
const char* kEditor = R"({
  "name": "Editor", "rectTransform": true, "components": [{"type": "Canvas"}, {"type": "NameKeeper"}],
  "children": [
    {"name": "Field", "rectTransform": true, "children": [
       {"name": "Text", "rectTransform": true, "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "fontSize": 30, "raycastTarget": false}]},
       {"name": "Placeholder", "rectTransform": true, "components": [
          {"type": "Text", "text": "Your name", "raycastTarget": false}]}],
     "components": [
       {"type": "RectTransform", "sizeDelta": [300, 60]},
       {"type": "Image"},
       {"type": "InputField", "textComponent": "Field/Text", "placeholder": "Field/Placeholder",
        "characterLimit": 12, "onEndEdit": {"target": ".", "component": "NameKeeper", "operation": "SaveName"}}]}]
})";

class InputFields : public test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        typist = static_cast<Typist*>(engine->AddModule(std::make_unique<Typist>()));
        editor = Instantiate(MakePrefab(kEditor));
        ASSERT_NE(editor, nullptr) << log.lines().back().text;
        keeper = editor->GetComponent<NameKeeper>();
        field = editor->transform()->Find("Field")->gameObject()->GetComponent<InputField>();
        shown = editor->transform()->Find("Field/Text")->gameObject()->GetComponent<Text>();
        placeholder = editor->transform()->Find("Field/Placeholder")->gameObject()->GetComponent<Text>();
        engine->Frame();
    }
    void Type(const std::string& s) {
        typist->text[Time::frameCount() + 1] = s;
        engine->Frame();
    }
    void Key(KeyCode k) {
        // The frame with the key and one more are run, so keys from two calls in a row do not fall
        // on neighbouring frames.
        engine->scriptedInput().KeyAt(Time::frameCount() + 1, k);
        engine->RunFrames(2);
    }
    Typist* typist = nullptr;
    GameObject* editor = nullptr;
    NameKeeper* keeper = nullptr;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    const Vector2 onField{270, 480};
};

TEST_F(InputFields, TypingGoesInAtTheCaretAndReturnEndsTheEdit) {
    EXPECT_TRUE(placeholder->enabled());
    Tap(onField);
    ASSERT_TRUE(field->isFocused());
    Type("Kel");
    EXPECT_EQ(field->text(), "Kel");
    EXPECT_EQ(shown->text, "Kel");
    EXPECT_FALSE(placeholder->enabled()) << "the placeholder gives way to text";
    Key(KeyCode::Backspace);
    Type("\xC3\xBC");  // u with diaeresis: two bytes, one character
    EXPECT_EQ(field->text(), "Ke\xC3\xBC");
    // Left steps over both bytes of the last letter, so x lands between e and it. The two
    // Backspaces then remove x and e.
    Key(KeyCode::Left);
    Type("x");
    EXPECT_EQ(field->text(), "Kex\xC3\xBC");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "K\xC3\xBC");
    EXPECT_TRUE(keeper->saved.empty()) << "nothing is saved while editing";

    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(keeper->saved, (std::vector<std::string>{"K\xC3\xBC"}));
    Type("ignored");
    EXPECT_EQ(field->text(), "K\xC3\xBC") << "typing goes nowhere once the edit has ended";
}

TEST_F(InputFields, PressingElsewhereEndsTheEditOnce) {
    Tap(onField);
    Type("Ada");
    Tap({20, 20});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(keeper->saved, (std::vector<std::string>{"Ada"}));
    Tap({20, 20});
    EXPECT_EQ(keeper->saved.size(), 1u);
}

TEST_F(InputFields, EscapePutsBackTheTextTheEditStartedWith) {
    field->setText("Old");
    Tap(onField);
    Type(" name");
    EXPECT_EQ(field->text(), "Old name");
    Key(KeyCode::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Old");
    // Escape still reports the end of the edit, with the restored text.
    EXPECT_EQ(keeper->saved, (std::vector<std::string>{"Old"}));
}

TEST_F(InputFields, TheLimitCountsCharactersAndLineBreaksAreNotText) {
    Tap(onField);
    // The line break and tab do not count towards the limit: abcdef, two letters of two bytes
    // each, and ghij make 12 characters in 14 bytes. The g right after \xBC matters, as a letter
    // from a to f would be read as part of the escape.
    Type("abc\n\tdef\xC3\xBC\xC3\xBCghijklmnop");
    EXPECT_EQ(field->text(), "abcdef\xC3\xBC\xC3\xBCghij");
    EXPECT_EQ(utf8::Length(field->text()), 12u);
}

TEST_F(InputFields, TheCaretShowsAfterTheTextWhileEditing) {
    Tap(onField);
    Type("Hi");
    const UIDrawList& list = ui->BuildDrawList();
    // Field background, the two letters, the caret.
    ASSERT_EQ(list.quads().size(), 4u);
    const UIQuad& caret = list.quads().back();
    const TextLayout::Line& line = shown->layout().lines()[0];
    // Line positions count from the middle of the label, which fills the field and so is centred
    // on x = 270.
    EXPECT_NEAR(caret.v[0].position.x, 270 + line.x + line.penEnd, 1e-3f);
    EXPECT_NEAR(caret.v[2].position.x - caret.v[0].position.x, 1.0f, 1e-4f);
    Key(KeyCode::Return);
    EXPECT_EQ(ui->BuildDrawList().quads().size(), 3u) << "no caret once the edit has ended";
}

TEST_F(InputFields, PressingInTheTextPutsTheCaretThere) {
    field->setText("abcdef");
    // This tap only starts the edit; the second one, further down, is the one that places the
    // caret.
    Tap(onField);
    const TextLayout::Line& line = shown->layout().lines()[0];
    const auto& glyphs = shown->layout().glyphs();
    // Just right of the middle of "c": the caret goes after it.
    const float x = 270 + line.x + glyphs[2].x + glyphs[2].advance * 0.6f;
    Tap({x, 480});
    EXPECT_EQ(field->caretPosition(), 3u);
    Type("-");
    EXPECT_EQ(field->text(), "abc-def");
}

}  // namespace
}  // namespace tb
