/*
 * Types strToDisplay into a text element as a chain of real-time sequences. Init takes the
 * element's own text and hides it; StartAnim then runs DisplayText, which calls Scramble before
 * each step and BreakSentence at each separator. These share _typed (what is on screen), _index (a
 * byte position in strToDisplay) and strToDisplay itself, which shrinks as Dialog sentences are
 * finished, so only one typing sequence may run at a time. HandleTap stops that sequence, edits
 * the same fields and starts it again. Subclasses choose the element, the step size and how a
 * sentence is cut off.
 */
#include "story/text_animator_base.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/rank_text.h"
#include "story/text_characters.h"

namespace padvinder {

namespace {

// The rank placeholder forms, in the order the text first shown looks for them; a text set
// later looks for them the other way round.
constexpr std::array<std::string_view, 3> RankForms = {"<Huidige speler rang>", "<huidige speler rang>", "<rank>"};

[[nodiscard]] bool HasRankPlaceholder(std::string_view text) {
  for (const std::string_view form : RankForms) {
    if (text.find(form) != std::string_view::npos) return true;
  }
  return false;
}

// Puts the rank in for every occurrence of the first placeholder form found. Without save data
// the text stays as it is.
template <class Forms>
[[nodiscard]] std::string WithRank(std::string text, const Forms& forms) {
  if (!HasRankPlaceholder(text)) return text;
  if (!DataManager::INSTANCE) {
    engine::Log::Warning("[Text] No save data: rank placeholder kept in '" + text + "'");
    return text;
  }
  const std::string rank = RankName(*DataManager::INSTANCE);
  for (const std::string_view form : forms) {
    if (text.find(form) == std::string::npos) continue;
    TextCharacters::ReplaceAll(text, form, rank);
    break;
  }
  return text;
}

[[nodiscard]] std::string WithoutMarker(std::string text) {
  if (!text.empty() && text.front() == TextAnimatorBase::RestMarker) text.erase(0, 1);
  return text;
}

// Gives the shortest digits that read back as the same float, such as "0.5", whatever the locale.
// to_chars writes no terminating zero, hence the string built from two pointers.
[[nodiscard]] std::string SecondsText(float seconds) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, seconds).ptr;
  return std::string(buffer, end);
}

}  // namespace

void TextAnimatorBase::Fields(engine::FieldVisitor& f) {
  f("DelayPause", DelayPause);
  f("AutoStart", AutoStart);
  f("DelayAutoStart", DelayAutoStart);
  f("ReAnimAfterDelay", ReAnimAfterDelay);
  f("DelayReanim", DelayReanim);
  f("DoAllSpecialCharacters", DoAllSpecialCharacters);
  f("DelayBetweenSpecialChars", DelayBetweenSpecialChars);
  f("DelayBetweenLetters", DelayBetweenLetters);
  f("CloseTutoOnEnd", CloseTutoOnEnd);
  f("SpecialChars", SpecialChars);
  f("strToDisplay", strToDisplay);
  f("TextType", TextType);
}

void TextAnimatorBase::Awake() { Init(); }

void TextAnimatorBase::OnEnable() {
  Init();
  if (AutoStart) StartAnim(DelayAutoStart);
}

void TextAnimatorBase::Init() {
  // Awake and OnEnable both come here. A second run would replace a text set in the meantime with
  // the one on the element, and hide the element again.
  if (_isInit) return;
  _isInit = true;
  TutoPanel* panel = Panel();
  if (panel != nullptr) {
    AutoStart = false;
  } else {
    CloseTutoOnEnd = false;
  }
  _TextToAnimate = FindText(panel);
  if (UsesTutoVoice()) {
    // Held as a plain Component reference; Manager() casts it back at each use.
    _dialogueManager = dynamic_cast<engine::Component*>(GetGameObject().GetComponentInParent<TutoDialogueManager>());
  }
  if (!_TextToAnimate) {
    engine::Log::Error("[Text] No text element to animate on '" + GetGameObject().Name() + "'");
    return;
  }
  const std::string text = WithRank(_TextToAnimate->GetText(), RankForms);
  _TextToAnimate->SetText(text);
  strToDisplay = text;
  // The first sentence, or the whole text when it has no break; HandleTap measures progress
  // against it.
  _previousText = text.substr(0, text.find(SentenceBreak));
  Fade(0, 0);
}

void TextAnimatorBase::StartAnim(float delayStart) {
  // Two typing sequences would both write _typed and _index, so the old one ends first.
  _typing.Stop();
  _typing = StartSequence(DisplayText(delayStart, 0));
}

void TextAnimatorBase::SetTextToDisplay(std::string text) {
  // An older text still waiting for the save data must not replace this newer one later.
  _pendingText.Stop();
  if (DataManager::INSTANCE || !HasRankPlaceholder(text)) {
    strToDisplay = WithRank(std::move(text), std::array{RankForms[2], RankForms[1], RankForms[0]});
    return;
  }
  _pendingText = StartSequence(WaitForSaveData(std::move(text)));
}

engine::Sequence TextAnimatorBase::WaitForSaveData(std::string text) {
  co_await engine::WaitUntil{[] { return static_cast<bool>(DataManager::INSTANCE); }};
  SetTextToDisplay(std::move(text));
}

void TextAnimatorBase::SetTextIncrease(const std::string& staticPart, int from, int to) {
  if (!_TextToAnimate) return;
  // A count that is still running has flashed the colour: the next one ends in the colour from
  // before it, and replaces it, so that the last value shown is the last one asked for.
  const engine::Color color = _count.IsRunning() ? _countColor : _TextToAnimate->Color;
  _count.Stop();
  _countColor = color;
  strToDisplay = staticPart + std::to_string(to);
  _count = StartSequence(Count(staticPart, from, to, color));
}

engine::Sequence TextAnimatorBase::Count(std::string staticPart, int from, int to, engine::Color color) {
  // The 64-bit counter can step past the largest int, so the loop also ends when `to` is that
  // value. When `from` is above `to`, nothing is shown.
  for (std::int64_t value = FirstCountedValue(from); value <= to; ++value) {
    const float position = from == to ? 0.0f : static_cast<float>(value - from) / static_cast<float>(to - from);
    Show(staticPart + std::to_string(value));
    if (_TextToAnimate) {
      // The sine is above zero in two stretches of the count, giving two flashes of at most
      // halfway to white. At the last value sin(10) is about -0.54, which clamps to 0 and leaves
      // the element's own colour.
      _TextToAnimate->Color =
          engine::Color::Lerp(color, engine::Color::white, engine::Mathf::Clamp01(0.5f * std::sin(10 * position)));
    }
    co_await engine::NextFrame{};
  }
}

std::size_t TextAnimatorBase::TypedRun(std::string_view rest) const { return TextCharacters::Length(rest, 0); }

engine::Sequence TextAnimatorBase::DisplayText(float delayStart, float delayBeforeErase) {
  const bool tuto = IsTutoNamed();
  // Until the erase is over, taps on an object with "Tuto" in its name count only if the dialogue
  // manager lets them pass.
  if (tuto) _canClick = false;
  co_await engine::WaitForSecondsRealtime{delayBeforeErase};
  Fade(0, delayBeforeErase);
  co_await engine::WaitForSecondsRealtime{delayBeforeErase};
  if (tuto) _canClick = true;
  _typed.clear();
  Show(_typed);
  co_await engine::WaitForSecondsRealtime{delayStart};
  // HandleTap can leave a break in front, which would otherwise play as the end of an empty
  // sentence.
  if (!strToDisplay.empty() && strToDisplay.front() == SentenceBreak) strToDisplay.erase(0, 1);
  Fade(1, 0);
  _index = 0;
  // The size is read again on each pass because BreakSentence can shorten the text. At a break,
  // BreakSentence also moves _index on, so only the other branch adds the run.
  while (_index < strToDisplay.size()) {
    const std::size_t run = TypedRun(std::string_view(strToDisplay).substr(_index));
    const std::string character = strToDisplay.substr(_index, run);
    co_await Scramble(character);
    if (character.front() == SentenceBreak) {
      co_await BreakSentence();
    } else {
      _typed += character;
      Show(_typed);
      _index += run;
    }
    co_await engine::WaitForSecondsRealtime{DelayBetweenLetters};
  }
  co_await engine::WaitForSecondsRealtime{DelayPause};
  if (CloseTutoOnEnd) {
    Fade(0, DelayPause / 2);
    co_await engine::WaitForSecondsRealtime{DelayPause / 2};
    if (TutoPanel* panel = Panel()) panel->ShowCR(false);
  }
  // Runs outside _typing, because Reanimate calls StartAnim, which stops whatever _typing holds.
  if (ReAnimAfterDelay) StartSequence(Reanimate());
}

engine::Sequence TextAnimatorBase::Scramble(std::string character) {
  if (SpecialChars.empty()) co_return;
  if (!DoAllSpecialCharacters) {
    const int pick = GetWorld().Random().Range(0, static_cast<int>(SpecialChars.size()));
    Show(_typed + SpecialChars[static_cast<std::size_t>(pick)]);
    co_await engine::WaitForSecondsRealtime{DelayBetweenSpecialChars};
    co_return;
  }
  // With glyphs a, b, c at 0.05 seconds each, typing b takes 0.1 seconds; a character that is not
  // in the list goes through all three and takes 0.15.
  for (const std::string& glyph : SpecialChars) {
    Show(_typed + glyph);
    co_await engine::WaitForSecondsRealtime{DelayBetweenSpecialChars};
    if (glyph == character) break;
  }
}

engine::Sequence TextAnimatorBase::BreakSentence() {
  Show(_typed + " ");
  if (const std::optional<float> delay = VoiceDelay(); delay && IsDialog()) {
    engine::Log::Info("[Dialogue] ---- " + SecondsText(*delay));
    co_await engine::WaitForSecondsRealtime{*delay};
  }
  Fade(0, DelayPause / 2);
  co_await engine::WaitForSecondsRealtime{DelayPause / 2};
  if (IsDialog()) {
    // For a Dialog text "Hoi\Dag" this keeps "Hoi" in _previousText, cuts the text to "Dag" and
    // makes it "^Dag". The increment at the end then puts _index at 1, past the marker. Other text
    // types keep the whole text, and the same increment steps over the break.
    _previousText = strToDisplay.substr(0, strToDisplay.find(SentenceBreak));
    DropSentence(strToDisplay, _previousText);
    strToDisplay.insert(strToDisplay.begin(), RestMarker);
    _index = 0;
  }
  _typed.clear();
  Show(_typed);
  Fade(1, DelayPause / 2);
  // VoiceDelay() has a value only when there is a panel, so Panel() needs no check of its own
  // below. The old clip stops before the next one starts.
  if (TutoDialogueManager* manager = Manager(); manager != nullptr && VoiceDelay()) {
    if (engine::AudioSource* source = manager->Source()) source->Stop();
    Panel()->PlayDialogueSound();
  }
  ++_index;
}

engine::Sequence TextAnimatorBase::Reanimate() {
  co_await engine::WaitForSecondsRealtime{GetWorld().Random().Range(DelayReanim, 2 * DelayReanim)};
  Fade(0, ReanimFade);
  co_await engine::WaitForSecondsRealtime{ReanimFade};
  Fade(1, ReanimFade);
  StartAnim(0);
}

void TextAnimatorBase::HandleTap() {
  const TutoDialogueManager* manager = Manager();
  if (!_canClick && (manager == nullptr || !manager->TapsMayPass())) return;
  if (!_TextToAnimate) return;
  const std::vector<std::string> parts = TextCharacters::Split(strToDisplay, SentenceBreak);
  // Once a tap has completed the last sentence, strToDisplay is empty. _lastSentence then keeps
  // its value, so the next tap finds it on screen and closes the panel.
  if (!parts.back().empty()) _lastSentence = WithoutMarker(parts.back());
  const std::string shown = _TextToAnimate->GetText();
  if (shown == _lastSentence) {
    if (TutoPanel* panel = Panel()) panel->Show(false);
    return;
  }
  const std::string current = WithoutMarker(parts[0].empty() && parts.size() > 1 ? parts[1] : parts[0]);
  const std::size_t shownCount = TextCharacters::Count(shown);
  const std::size_t previousCount = TextCharacters::Count(_previousText);
  if (shownCount < previousCount) {
    // The sentence is still being typed: show it whole.
    if (IsTransparent()) return;
    StopTyping();
    _previousText = current;
    Show(current);
    // Takes the sentence now on screen out of what is left to type: "^Dag\Tot" becomes "^\Tot",
    // the next line removes the marker, and DisplayText drops the leading break. Without a marker,
    // "Hoi\Dag" becomes "\Dag" and the next line removes the break itself.
    TextCharacters::ReplaceAll(strToDisplay, current, "");
    if (!strToDisplay.empty()) strToDisplay.erase(0, TextCharacters::Length(strToDisplay, 0));
    if (strToDisplay.empty()) return;
  } else if (shownCount == previousCount && !IsTransparent()) {
    StopTyping();
  } else {
    return;
  }
  _typing = StartSequence(DisplayText(0, TapEraseDelay));
}

void TextAnimatorBase::Show(const std::string& text) {
  if (_TextToAnimate) _TextToAnimate->SetText(text);
}

bool TextAnimatorBase::IsTutoNamed() const { return GetGameObject().Name().find("Tuto") != std::string::npos; }

bool TextAnimatorBase::IsTransparent() const { return !_TextToAnimate || _TextToAnimate->FadeAlpha() <= 0; }

void TextAnimatorBase::Fade(float alpha, float duration) {
  if (_TextToAnimate) _TextToAnimate->CrossFadeAlpha(alpha, duration, true);
}

TutoPanel* TextAnimatorBase::Panel() const { return GetComponent<TutoPanel>(); }

TutoDialogueManager* TextAnimatorBase::Manager() const {
  return dynamic_cast<TutoDialogueManager*>(_dialogueManager.Get());
}

std::optional<float> TextAnimatorBase::VoiceDelay() const {
  if (!UsesTutoVoice()) return std::nullopt;
  const TutoPanel* panel = Panel();
  return panel != nullptr ? panel->FirstClipDelay() : std::nullopt;
}

}  // namespace padvinder
