#pragma once
// What the two animated-text components share: a text typed out character by character, each
// character first flickering as a scramble glyph; sentences separated by "\" shown one at a time
// with a fade between them; the player's rank put in for its placeholders; a repeat after a
// while; numbers counting up; taps that complete the sentence or move on.
//
// Every wait and fade runs in real time, so texts go on typing while the game is slowed down.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/ui/text.h"
#include "story/tuto_dialogue_manager.h"
#include "story/tuto_panel.h"

namespace padvinder {

class TextAnimatorBase : public engine::Component {
 public:
  // Only {Dialog, DialogEnd} against {Number, Menu} changes what a sentence break does.
  enum class TextTypes { Number = 0, Dialog = 1, DialogEnd = 2, Menu = 3 };

  static constexpr char SentenceBreak = '\\';
  // Put before the rest of a Dialog text after a break; never typed.
  static constexpr char RestMarker = '^';
  // Seconds a tapped sentence stays, and then fades, before the rest is typed.
  static constexpr float TapEraseDelay = 0.2f;
  // Fade of the repeat, each way.
  static constexpr float ReanimFade = 0.5f;

  // Pause after the last character; half of it is the fade at sentence breaks and at closing.
  float DelayPause = 1;
  bool AutoStart = false;
  float DelayAutoStart = 1;
  // After the text is complete, fade it out and type it again after DelayReanim to twice that.
  bool ReAnimAfterDelay = false;
  float DelayReanim = 10;
  // Cycle through the glyph list in order (up to the character itself) instead of one random glyph.
  bool DoAllSpecialCharacters = false;
  float DelayBetweenSpecialChars = 0.05f;
  float DelayBetweenLetters = 0.01f;
  // Close the tutorial panel on this object when the text is complete.
  bool CloseTutoOnEnd = false;
  // The scramble glyphs.
  std::vector<std::string> SpecialChars;
  // The text still to type, markup included.
  std::string strToDisplay;
  TextTypes TextType = TextTypes::Number;

  // Stops the running typing and types strToDisplay after `delayStart` seconds.
  void StartAnim(float delayStart = 0);
  // Stores `text`, with the rank put in for its placeholders, as the text to type; what is
  // shown does not change. A placeholder waits for the save data to exist.
  void SetTextToDisplay(std::string text);
  // Counts from `from` to `to`, one value per frame, shown after `staticPart`, flashing towards
  // white on the way and ending in the element's colour.
  void SetTextIncrease(const std::string& staticPart, int from, int to);

  [[nodiscard]] engine::ui::Text* TextToAnimate() const { return _TextToAnimate.Get(); }
  [[nodiscard]] bool IsTyping() const { return _typing.IsRunning(); }

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;

  // The element to type into; `panel` is the tutorial panel on this object, if any.
  [[nodiscard]] virtual engine::ui::Text* FindText(TutoPanel* panel) const = 0;
  // The tutorial panel's voice clips and its manager take part in sentence breaks and taps.
  [[nodiscard]] virtual bool UsesTutoVoice() const = 0;
  // Removes a finished sentence from the text still to type, at a break of a Dialog text.
  virtual void DropSentence(std::string& text, const std::string& sentence) const = 0;
  // How many bytes of `rest` (never empty) are typed in one step: one character by default.
  [[nodiscard]] virtual std::size_t TypedRun(std::string_view rest) const;
  // The first value a count shows.
  [[nodiscard]] virtual int FirstCountedValue(int from) const = 0;

  // A tap on the text: shows the sentence being typed whole, moves on from a complete one, or
  // closes the tutorial panel after the last one.
  void HandleTap();
  void StopTyping() { _typing.Stop(); }
  void Show(const std::string& text);
  void SetTextToAnimate(engine::ui::Text* text) { _TextToAnimate = text; }

 private:
  void Init();
  [[nodiscard]] bool IsDialog() const { return TextType == TextTypes::Dialog || TextType == TextTypes::DialogEnd; }
  [[nodiscard]] bool IsTutoNamed() const;
  [[nodiscard]] bool IsTransparent() const;
  void Fade(float alpha, float duration);
  [[nodiscard]] TutoPanel* Panel() const;
  [[nodiscard]] TutoDialogueManager* Manager() const;
  [[nodiscard]] std::optional<float> VoiceDelay() const;
  engine::Sequence DisplayText(float delayStart, float delayBeforeErase);
  engine::Sequence Scramble(std::string character);
  engine::Sequence BreakSentence();
  engine::Sequence Reanimate();
  engine::Sequence WaitForSaveData(std::string text);
  engine::Sequence Count(std::string staticPart, int from, int to, engine::Color color);

  engine::SequenceHandle _typing;
  engine::SequenceHandle _pendingText;
  engine::SequenceHandle _count;
  engine::Color _countColor;
  engine::Ref<engine::ui::Text> _TextToAnimate;
  bool _isInit = false;
  // What has been typed of the current sentence.
  std::string _typed;
  std::size_t _index = 0;
  std::string _previousText;
  std::string _lastSentence;
  bool _canClick = true;
  // The tutorial dialogue manager on a parent, when the voice takes part.
  engine::Ref<engine::Component> _dialogueManager;
};

}  // namespace padvinder

namespace engine {
template <>
struct EnumNames<padvinder::TextAnimatorBase::TextTypes> {
  static constexpr const char* Names[] = {"Number", "Dialog", "DialogEnd", "Menu"};
};
}  // namespace engine
