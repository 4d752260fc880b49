// What a text field shows: its text (masked for a password) with a caret while focused, and its
// hint only while it is empty and not focused.

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/scripted_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/world_fixture.h"

namespace engine::ui {
namespace {

class InputFieldDisplayTest : public testing_support::WorldFixture {
 protected:
  // With anchors and pivot at zero the field spans 300 by 100 from the canvas corner, so the tap
  // at (10, 10) lands inside it.
  InputFieldDisplayTest() {
    GameObject& canvas = World().CreateObject("Canvas");
    canvas.AddComponent<Canvas>().ScaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject& object = World().CreateObject("Field", &canvas.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = Vector2(0, 0);
    rect.SizeDelta = Vector2(300, 100);
    object.AddComponent<Image>();
    Shown = &World().CreateObject("Text", &object.GetTransform()).AddComponent<Text>();
    Hint = &World().CreateObject("Placeholder", &object.GetTransform()).AddComponent<Text>();
    Field = &object.AddComponent<InputField>();
    Field->TextComponent = Shown;
    Field->Placeholder = Hint;
    Field->ContentType = ContentType::Password;
    // The references and the content type are set before this first frame runs.
    Step();
  }
  // Steps until the script has nothing left. The Wait(1) that ends each queued action keeps it
  // running for one more frame.
  void Play() {
    while (!Script.Done()) Step();
  }

  // The input service takes ownership of the script and hands back a reference of the concrete
  // type, which is what lets a test queue actions on it.
  ScriptedInput& Script = World().Service<Input>().SetSource(std::make_unique<ScriptedInput>());
  InputField* Field = nullptr;
  Text* Shown = nullptr;
  Text* Hint = nullptr;
};

TEST_F(InputFieldDisplayTest, ShowsTheMaskWithACaretWhileTypingAndTheHintOnlyWhenEmpty) {
  EXPECT_TRUE(Hint->GetGameObject().ActiveSelf()) << "empty: the hint";
  Script.Tap({10, 10}).Wait(1);
  Play();
  EXPECT_FALSE(Hint->GetGameObject().ActiveSelf()) << "focused: no hint";
  EXPECT_EQ(Shown->GetText(), "|");
  Script.Type("geheim").Wait(1);
  Play();
  // Six letters give six asterisks; the caret is added after masking and stays readable.
  EXPECT_EQ(Shown->GetText(), "******|");
  // Return ends the edit, but the text remains, so the hint stays hidden although the focus is
  // gone.
  Script.PressKey(Key::Return).Wait(1);
  Play();
  EXPECT_EQ(Shown->GetText(), "******") << "no caret once the edit ends";
  EXPECT_FALSE(Hint->GetGameObject().ActiveSelf());
  // No frame is stepped before the checks, so SetText itself has to refresh both the text and the
  // hint.
  Field->SetText("");
  EXPECT_TRUE(Hint->GetGameObject().ActiveSelf()) << "emptied: the hint again";
  EXPECT_EQ(Shown->GetText(), "");
}

}  // namespace
}  // namespace engine::ui
