/*
 * Types texts into elements letter by letter and checks what is shown at each frame, what is left
 * to type and when the panel around it is told to close. The base fixture slows the game almost to
 * a stop, so that each wait has to run on real time. A test makes an animator on an element that
 * already has its text, starts it, and steps until a given text appears or records the changes.
 * For texts inside a panel, a fake panel and a fake manager stand in and note what is asked of
 * them.
 */
#include "story/text_animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_source.h"
#include "platform/ui/text.h"
#include "progression/data_manager.h"
#include "story/text_animator_tm_pro.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace padvinder {
namespace {

using engine::GameObject;
using engine::ui::Text;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Types = TextAnimatorBase::TextTypes;

// A tutorial panel that records what its text asks of it.
class FakePanel final : public engine::Component, public TutoPanel {
 public:
  // The text element that the animator types into. It must be set before the animator is added.
  Text* Box = nullptr;
  // The delays of the voice clips still to be played, the next one in front. An empty queue means
  // no clip is left.
  std::deque<float> ClipDelays;
  int SoundsPlayed = 0;
  std::vector<bool> Shows, DelayedShows;

  [[nodiscard]] Text* TextBox() const override { return Box; }
  [[nodiscard]] std::optional<float> FirstClipDelay() const override {
    return ClipDelays.empty() ? std::nullopt : std::optional<float>(ClipDelays.front());
  }
  // Takes the played clip off the queue, so the next question about a delay concerns the following
  // clip. It may be called only while FirstClipDelay gives a value, since popping an empty queue
  // is undefined.
  void PlayDialogueSound() override {
    ++SoundsPlayed;
    ClipDelays.pop_front();
  }
  // Show and ShowCR are kept in separate lists, so a test can tell a panel closed by a tap from
  // one closed after its text is complete.
  void Show(bool show) override { Shows.push_back(show); }
  void ShowCR(bool show) override { DelayedShows.push_back(show); }
};

class FakeManager final : public engine::Component, public TutoDialogueManager {
 public:
  bool Pass = false;
  [[nodiscard]] bool TapsMayPass() const override { return Pass; }
  // Looks on the manager's own object, so the fixture has to put an AudioSource there.
  [[nodiscard]] engine::AudioSource* Source() const override { return GetComponent<engine::AudioSource>(); }
};

// What a text showed, each time it changed: the frame (counted from the first visible
// character) and the text.
using Shown = std::vector<std::pair<int, std::string>>;

// Texts typed while the game is slowed to its paused time scale: every timing is real time.
class TextAnimatorTest : public testing_support::WorldFixture {
 protected:
  TextAnimatorTest() {
    // A wait on game time would take 10,000 times as long: 0.09 s would become 15 minutes, and no
    // test here steps that far.
    World().Time().SetTimeScale(0.0001f);
    Step();
  }
  // The pointer is static and would outlast the world that held the data. A later test that starts
  // without save data must find none.
  ~TextAnimatorTest() override { DataManager::INSTANCE = nullptr; }

  void SaveDataWithRank(PlayerDataSerializable::PlayerRank rank) {
    World().CreateObject("DataManager").AddComponent<DataManager>().SetPlayerRank(static_cast<int>(rank));
  }

  // A text element showing `text`, with an animator of type T that types it.
  template <class T = TextAnimator>
  T& Animated(const std::string& text, const std::string& name = "Label", GameObject* parent = nullptr) {
    GameObject& o = World().CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
    // The text is set before the animator is added, because the animator takes over the element's
    // text at that moment. Waits end on a frame boundary: 0.09 s is 5.4 frames and so takes 6.
    o.AddComponent<Text>().SetText(text);
    auto& animator = o.AddComponent<T>();
    animator.SpecialChars = {"#"};
    animator.DelayBetweenSpecialChars = 0.09f;  // 6 frames
    animator.DelayBetweenLetters = 0.01f;       // 1 frame
    return animator;
  }

  // Steps `frames` frames and lists the changes of the shown text.
  Shown Record(const TextAnimatorBase& animator, int frames) {
    Shown changes;
    const Text& text = *animator.TextToAnimate();
    std::string last = text.GetText();
    std::optional<int> first;
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      if (text.GetText() == last) continue;
      last = text.GetText();
      if (!first && !last.empty()) first = frame;
      changes.emplace_back(first ? frame - *first : -1, last);
    }
    return changes;
  }
  static std::vector<std::string> Texts(const Shown& shown) {
    std::vector<std::string> texts;
    for (const auto& [frame, text] : shown) texts.push_back(text);
    return texts;
  }
  // Starts typing and steps until the element has been emptied for it.
  void StartTyping(TextAnimatorBase& animator) {
    // The assertion below leaves just this helper when it fails; the calling test goes on.
    animator.StartAnim();
    ASSERT_TRUE(StepUntilShown(animator, ""));
  }
  // Steps until the shown text is `text` (at most `frames` frames); false if it never was.
  bool StepUntilShown(const TextAnimatorBase& animator, const std::string& text, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      // Looks before stepping, so a text that is already shown costs no frame.
      if (animator.TextToAnimate()->GetText() == text) return true;
      Step();
    }
    return false;
  }
};

// Expected leaves out the emptying of the element, which the test checks by itself.
struct TypingCase {
  std::string Name;
  std::string Text;
  std::vector<std::string> Glyphs;
  bool AllGlyphs;
  Shown Expected;
};

class TypingTest : public TextAnimatorTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, TypesGlyphThenCharacterInRealTime) {
  TextAnimator& animator = Animated(GetParam().Text);
  animator.SpecialChars = GetParam().Glyphs;
  animator.DoAllSpecialCharacters = GetParam().AllGlyphs;
  EXPECT_EQ(animator.TextToAnimate()->FadeAlpha(), 0) << "transparent until typed";
  // Started after the glyph settings above, so that typing uses them from the first character.
  animator.StartAnim();
  const Shown shown = Record(animator, 60);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), std::make_pair(-1, std::string())) << "the element is emptied first";
  // Skipping the first entry is possible because the list was just found not to be empty.
  EXPECT_THAT(Shown(shown.begin() + 1, shown.end()), ElementsAreArray(GetParam().Expected));
  EXPECT_EQ(animator.TextToAnimate()->FadeAlpha(), 1);
}

// For "ab", "#" stands for 6 frames, "a" replaces it at 6, and one letter wait later the next
// glyph follows at 7, then "b" at 13. In "bz" the real "b" replaces the glyph "b" at frame 12,
// which changes nothing on screen, so the next entry is 13. "ë" takes two bytes in UTF-8 and must
// never appear as half a character.
INSTANTIATE_TEST_SUITE_P(
    Glyphs, TypingTest,
    testing::Values(TypingCase{"RandomGlyph", "ab", {"#"}, false, {{0, "#"}, {6, "a"}, {7, "a#"}, {13, "ab"}}},
                    TypingCase{"WholeCharacters", "ë!", {"#"}, false, {{0, "#"}, {6, "ë"}, {7, "ë#"}, {13, "ë!"}}},
                    // "b" stops at its own glyph (two glyph waits); "z" is in no entry and shows all three.
                    TypingCase{"AllGlyphsUpToTheCharacter",
                               "bz",
                               {"a", "b", "c"},
                               true,
                               {{0, "a"}, {6, "b"}, {13, "ba"}, {19, "bb"}, {25, "bc"}, {31, "bz"}}},
                    TypingCase{"NoGlyphs", "ab", {}, true, {{0, "a"}, {1, "ab"}}}),
    testing_support::CaseName());

// LeftToType is strToDisplay after the last sentence. A menu text keeps all its sentences there,
// while a dialog drops those already shown and puts "^" before the rest.
struct SentenceCase {
  std::string Name;
  std::string Text;
  Types Type;
  std::vector<std::string> Sentences;
  std::string LeftToType;
};

class SentenceTest : public TextAnimatorTest, public testing::WithParamInterface<SentenceCase> {};

TEST_P(SentenceTest, ShowsOneSentenceAtATimeWithAFadeBetween) {
  TextAnimator& animator = Animated(GetParam().Text);
  animator.TextType = GetParam().Type;
  // Without glyphs each shown text is a plain beginning of its sentence, which the comparisons
  // below rely on.
  animator.SpecialChars.clear();
  animator.StartAnim();
  const Text& text = *animator.TextToAnimate();
  const std::vector<std::string>& sentences = GetParam().Sentences;
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    ASSERT_TRUE(StepUntilShown(animator, sentences[i])) << sentences[i];
    if (i + 1 == sentences.size()) break;
    // The break itself is typed as a space after the sentence, so "Een" becomes "Een " before the
    // fade.
    ASSERT_TRUE(StepUntilShown(animator, sentences[i] + " "));
    // The sentence fades out over DelayPause / 2 = 0.5 s, then the next one is typed into the
    // emptied element.
    StepSeconds(0.25);
    EXPECT_NEAR(text.FadeAlpha(), 0.5f, 0.05f);
    EXPECT_EQ(text.GetText(), sentences[i] + " ");
    StepSeconds(0.3);
    // Asks whether the shown text is a beginning of the next sentence. An element that was just
    // emptied passes as well.
    EXPECT_EQ(sentences[i + 1].rfind(text.GetText(), 0), 0u) << text.GetText();
  }
  // A further second shows that nothing is typed after the last sentence.
  Step(60);
  EXPECT_EQ(text.GetText(), sentences.back());
  EXPECT_EQ(animator.strToDisplay, GetParam().LeftToType);
}

INSTANTIATE_TEST_SUITE_P(Breaks, SentenceTest,
                         testing::Values(SentenceCase{"Menu", "Een\\Twee", Types::Menu, {"Een", "Twee"}, "Een\\Twee"},
                                         SentenceCase{"Dialog", "Een\\Twee", Types::Dialog, {"Een", "Twee"}, "^Twee"},
                                         SentenceCase{"LeadingBreak", "\\Hallo", Types::Menu, {"Hallo"}, "Hallo"}),
                         testing_support::CaseName());

// Each frame of three sentences is examined, so a marker that flashes up for a single frame is
// caught too.
TEST_F(TextAnimatorTest, MarkersAndBreaksAreNeverShown) {
  TextAnimator& animator = Animated("Een\\Twee\\Drie");
  animator.TextType = Types::DialogEnd;
  animator.StartAnim();
  for (const std::string& text : Texts(Record(animator, 600))) {
    EXPECT_EQ(text.find_first_of("\\^"), std::string::npos) << text;
  }
  EXPECT_EQ(animator.TextToAnimate()->GetText(), "Drie");
}

// Shown and Stored differ only where a text holds two forms of the placeholder.
struct RankCase {
  std::string Name;
  std::string Text;
  std::string Shown;   // after the element's own text is taken
  std::string Stored;  // after the same text is given with SetTextToDisplay
};

class RankTest : public TextAnimatorTest, public testing::WithParamInterface<RankCase> {};

// One pass fills in a single form of the placeholder, but each copy of it: both copies of "<rank>"
// in the first case are replaced. With two forms in one text, the form that is looked for first
// wins and the other stays as written.
TEST_P(RankTest, PutsTheRankNameInForThePlaceholder) {
  // The save data must exist before the element is made, as the placeholder is filled in when the
  // animator takes the text.
  SaveDataWithRank(PlayerDataSerializable::PlayerRank::OrionVlootAdmiraal);
  TextAnimator& animator = Animated(GetParam().Text);
  EXPECT_EQ(animator.TextToAnimate()->GetText(), GetParam().Shown);
  EXPECT_EQ(animator.strToDisplay, GetParam().Shown);
  animator.SetTextToDisplay(GetParam().Text);
  EXPECT_EQ(animator.strToDisplay, GetParam().Stored);
  // SetTextToDisplay changes what will be typed next, not what the element shows now.
  EXPECT_EQ(animator.TextToAnimate()->GetText(), GetParam().Shown) << "what is shown does not change";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RankTest,
    testing::Values(RankCase{"Short", "Je bent <rank>, <rank>!", "Je bent Orion Vloot Admiraal, Orion Vloot Admiraal!",
                             "Je bent Orion Vloot Admiraal, Orion Vloot Admiraal!"},
                    RankCase{"Lower", "<huidige speler rang>", "Orion Vloot Admiraal", "Orion Vloot Admiraal"},
                    // The first shown text and a text set later look for the forms in opposite orders.
                    RankCase{"TwoForms", "<rank> of <Huidige speler rang>", "<rank> of Orion Vloot Admiraal",
                             "Orion Vloot Admiraal of <Huidige speler rang>"},
                    RankCase{"None", "Goed gedaan", "Goed gedaan", "Goed gedaan"}),
    testing_support::CaseName());

TEST_F(TextAnimatorTest, PlaceholderWaitsForTheSaveData) {
  TextAnimator& animator = Animated("");
  // Without save data the text is held back whole, not stored with its placeholder. It arrives
  // within one frame of the data being there.
  animator.SetTextToDisplay("Rang: <rank>");
  Step(3);
  EXPECT_EQ(animator.strToDisplay, "");
  SaveDataWithRank(PlayerDataSerializable::PlayerRank::AspirantLuitenant);
  Step();
  EXPECT_EQ(animator.strToDisplay, "Rang: Aspirant Luitenant");
}

TEST_F(TextAnimatorTest, RepeatsAfterARandomDelay) {
  TextAnimator& animator = Animated("Hoi");
  animator.ReAnimAfterDelay = true;
  animator.DelayReanim = 1;
  animator.DelayPause = 0.5f;
  // The waits add up to at least 0.5 + 1 + 0.5 = 2 s, or 120 frames, so the 115 frames below must
  // pass without a change. At most they take 3 s, so two restarts fit in the 8 s after that.
  StartTyping(animator);
  ASSERT_TRUE(StepUntilShown(animator, "Hoi"));
  // DelayPause, then at least DelayReanim and the 0.5 s fade: the text stays whole meanwhile.
  const Shown quiet = Record(animator, 115);
  // The message is evaluated only on failure, when the list has a first entry.
  EXPECT_TRUE(quiet.empty()) << quiet.front().second;
  // At most 2 x DelayReanim: typed again, and again after that.
  int restarts = 0;
  // Each restart empties the element once, so the empty texts are counted.
  for (const std::string& text : Texts(Record(animator, 480))) restarts += text.empty() ? 1 : 0;
  EXPECT_GE(restarts, 2);
}

// Values begins with the text that stands there right after the call, before any frame has run.
struct CountCase {
  std::string Name;
  bool RichText;
  int From, To;
  std::vector<std::string> Values;
};

class CountTest : public TextAnimatorTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, CountsOneValuePerFrameAndEndsInItsColour) {
  // The two animators have different types, so the cast gives the conditional one common type.
  TextAnimatorBase& animator =
      GetParam().RichText ? static_cast<TextAnimatorBase&>(Animated<TextAnimatorTMPro>("")) : Animated("");
  Text& text = *animator.TextToAnimate();
  const engine::Color gold{1, 0.8f, 0, 1};
  text.Color = gold;
  animator.SetTextIncrease("Score : ", GetParam().From, GetParam().To);
  std::vector<std::string> values{text.GetText()};
  for (const std::string& value : Texts(Record(animator, 20))) values.push_back(value);
  EXPECT_EQ(values, GetParam().Values);
  // The count changes the colour while it runs and has to give back the one it found.
  EXPECT_EQ(text.Color, gold);
  EXPECT_EQ(animator.strToDisplay, "Score : " + std::to_string(GetParam().To));
}

// The plain variant shows the starting value at once, the rich text variant already the one after
// it. From 3 to 5 that makes three texts against two.
INSTANTIATE_TEST_SUITE_P(Variants, CountTest,
                         testing::Values(CountCase{"Zero", false, 0, 0, {"Score : 0"}},
                                         CountCase{"Plain", false, 3, 5, {"Score : 3", "Score : 4", "Score : 5"}},
                                         CountCase{"RichText", true, 3, 5, {"Score : 4", "Score : 5"}}),
                         testing_support::CaseName());

TEST_F(TextAnimatorTest, CountFlashesTowardsWhite) {
  TextAnimator& animator = Animated("");
  Text& text = *animator.TextToAnimate();
  // Starting from black, the red channel equals the share of white that is mixed in, here about
  // 0.42.
  text.Color = engine::Color::black;
  animator.SetTextIncrease("", 0, 10);
  Step();
  // Value 1 of 10: blended by 0.5 x sin(1).
  EXPECT_EQ(text.GetText(), "1");
  EXPECT_NEAR(text.Color.r, 0.5f * std::sin(1.0f), 1e-4);
}

TEST_F(TextAnimatorTest, NewCountReplacesARunningOne) {
  TextAnimator& animator = Animated("");
  Text& text = *animator.TextToAnimate();
  text.Color = engine::Color::black;
  animator.SetTextIncrease("", 0, 100);
  // Stops the first count in the middle of a flash. The second must end in the black from before
  // both counts, not in the colour it found at the interruption.
  Step(2);
  animator.SetTextIncrease("", 100, 105);
  // Long enough for the first count to reach its 100 as well, so it would show here if it were
  // still running.
  Step(200);
  EXPECT_EQ(text.GetText(), "105");
  EXPECT_EQ(text.Color, engine::Color::black);
}

// A tutorial panel's text: typed into the panel's text box, tapped through.
class TutoTextTest : public TextAnimatorTest {
 protected:
  TutoTextTest() {
    // Stands on the same object as the fake manager, whose Source looks for it there.
    Manager.AddComponent<engine::AudioSource>();
    Manager.AddComponent<FakeManager>();
  }
  TextAnimator& PanelText(const std::string& text, std::deque<float> clips = {}) {
    // The panel hangs under the manager and the text box under the panel. The animator is added
    // last, when the panel, its box and the text in it are ready to be found.
    GameObject& o = World().CreateObject("Panel", &Manager.GetTransform());
    GameObject& box = World().CreateObject("TextBox", &o.GetTransform());
    auto& panel = o.AddComponent<FakePanel>();
    panel.Box = &box.AddComponent<Text>();
    panel.Box->SetText(text);
    panel.ClipDelays = std::move(clips);
    auto& animator = o.AddComponent<TextAnimator>();
    animator.SpecialChars = {"#"};
    animator.TextType = Types::Dialog;
    return animator;
  }
  // Expects an animator made by PanelText; one without a panel on its object would give a null
  // pointer.
  static FakePanel& Panel(const TextAnimator& animator) { return *animator.GetComponent<FakePanel>(); }

  // Created by its initializer and so already there when the constructor's body adds the
  // components.
  GameObject& Manager = World().CreateObject("DialogueManager");
};

TEST_F(TutoTextTest, TypesIntoThePanelsTextBox) {
  TextAnimator& animator = PanelText("Hallo");
  EXPECT_EQ(animator.TextToAnimate(), Panel(animator).Box);
  EXPECT_EQ(animator.GetGameObject().GetComponent<Text>(), nullptr);
}

// A forced tap completes the sentence being typed, and a tap on the last complete one closes the
// panel. Until then no call to Show may come.
TEST_F(TutoTextTest, TapsShowTheSentenceMoveOnAndClose) {
  TextAnimator& animator = PanelText("Hallo daar\\Tweede zin");
  const Text& text = *animator.TextToAnimate();
  animator.StartAnim();
  ASSERT_TRUE(StepUntilShown(animator, "Hal"));
  animator.ShowAllText(false);
  EXPECT_EQ(text.GetText(), "Hal") << "a tap that is not forced is ignored";
  animator.ShowAllText(true);
  EXPECT_EQ(text.GetText(), "Hallo daar");
  // The finished sentence and its break are already taken off, and no "^" is put before the rest,
  // unlike after a break that was typed.
  EXPECT_EQ(animator.strToDisplay, "Tweede zin");
  // It stays 0.2 s, fades out over 0.2 s, and the next sentence is typed.
  StepSeconds(0.15);
  EXPECT_EQ(text.GetText(), "Hallo daar");
  ASSERT_TRUE(StepUntilShown(animator, "Twee"));
  animator.ShowAllText(true);
  EXPECT_EQ(text.GetText(), "Tweede zin");
  EXPECT_TRUE(Panel(animator).Shows.empty());
  Step(30);
  EXPECT_EQ(text.GetText(), "Tweede zin") << "nothing is left to type";
  animator.ShowAllText(true);
  EXPECT_THAT(Panel(animator).Shows, ElementsAre(false));
}

TEST_F(TutoTextTest, TapOnATransparentTextIsIgnored) {
  TextAnimator& animator = PanelText("Hallo daar");
  // The start is delayed, so the text is still transparent after three frames. The tap neither
  // shows anything nor uses up the text, and typing goes on.
  animator.StartAnim(1);
  Step(3);
  ASSERT_EQ(animator.TextToAnimate()->FadeAlpha(), 0);
  animator.ShowAllText(true);
  EXPECT_EQ(animator.TextToAnimate()->GetText(), "");
  EXPECT_EQ(animator.strToDisplay, "Hallo daar");
  EXPECT_TRUE(animator.IsTyping());
}

TEST_F(TutoTextTest, TutoTextRefusesTapsWhileErasingUnlessTheManagerLetsThemPass) {
  TextAnimator& animator = PanelText("Tekst");
  animator.GetGameObject().SetName("TutoPanel");
  Panel(animator).Box->SetText("Tek");
  // Makes the element visible at once. Otherwise the tap would be ignored for its transparency and
  // the test would not reach the rule about erasing.
  Panel(animator).Box->CrossFadeAlpha(1, 0, true);
  animator.StartAnim();
  animator.ShowAllText(true);
  EXPECT_EQ(animator.TextToAnimate()->GetText(), "Tek");
  Manager.GetComponent<FakeManager>()->Pass = true;
  animator.ShowAllText(true);
  EXPECT_EQ(animator.TextToAnimate()->GetText(), "Tekst");
}

TEST_F(TutoTextTest, SentenceBreaksWaitForAndPlayTheNextVoiceClip) {
  // One clip for two breaks: the first has to wait for it and play it, the second finds the queue
  // empty and goes on without sound.
  TextAnimator& animator = PanelText("Een\\Twee\\Drie", {0.5f});
  animator.SpecialChars.clear();
  FakePanel& panel = Panel(animator);
  animator.StartAnim();
  ASSERT_TRUE(StepUntilShown(animator, "Een "));
  // The fade starts only after the clip's delay.
  StepSeconds(0.4);
  EXPECT_EQ(animator.TextToAnimate()->FadeAlpha(), 1);
  EXPECT_EQ(panel.SoundsPlayed, 0);
  // Brings the time since the break to 1.1 s, past the clip's 0.5 s and the 0.5 s fade, so the
  // sound must have been played by now.
  StepSeconds(0.7);
  EXPECT_EQ(panel.SoundsPlayed, 1);
  EXPECT_TRUE(Log.Contains("[Dialogue] ---- 0.5"));
  ASSERT_TRUE(StepUntilShown(animator, "Drie"));
  EXPECT_EQ(panel.SoundsPlayed, 1) << "no clip left for the second break";
}

TEST_F(TutoTextTest, ClosesThePanelWhenCompleteIfAsked) {
  TextAnimator& animator = PanelText("Klaar");
  animator.CloseTutoOnEnd = true;
  animator.DelayPause = 0.4f;
  StartTyping(animator);
  ASSERT_TRUE(StepUntilShown(animator, "Klaar"));
  // The close comes later than DelayPause alone: not yet at 0.5 s after the last letter, but by
  // 0.7 s. It goes through ShowCR and is therefore found in DelayedShows.
  StepSeconds(0.5);
  EXPECT_TRUE(Panel(animator).DelayedShows.empty());
  StepSeconds(0.2);
  EXPECT_THAT(Panel(animator).DelayedShows, ElementsAre(false));
}

TEST_F(TextAnimatorTest, ClosingAndAutoStartDependOnThePanel) {
  GameObject& o = World().CreateObject("Plain");
  // Kept inactive until the fields are set, since both are acted on when the object is activated.
  // Without a panel CloseTutoOnEnd is cleared. Typing counts as begun at once, even though the
  // start still waits 0.1 s.
  o.SetActive(false);
  o.AddComponent<Text>().SetText("Zelf");
  auto& animator = o.AddComponent<TextAnimator>();
  animator.CloseTutoOnEnd = true;
  animator.AutoStart = true;
  animator.DelayAutoStart = 0.1f;
  o.SetActive(true);
  EXPECT_FALSE(animator.CloseTutoOnEnd) << "no panel to close";
  EXPECT_TRUE(animator.IsTyping());
  ASSERT_TRUE(StepUntilShown(animator, ""));
  ASSERT_TRUE(StepUntilShown(animator, "Zelf"));
}

TEST_F(TextAnimatorTest, RichTextTagsArriveWhole) {
  auto& animator = Animated<TextAnimatorTMPro>("Een <b>vet</b> woord");
  animator.StartAnim();
  const Shown shown = Record(animator, 600);
  for (const std::string& text : Texts(shown)) {
    // Each "<" on screen needs its ">" in the same frame. Looking at the last one is enough, as
    // the text grows at its end.
    const auto open = text.rfind('<');
    EXPECT_TRUE(open == std::string::npos || text.find('>', open) != std::string::npos) << text;
  }
  EXPECT_EQ(animator.TextToAnimate()->GetText(), "Een <b>vet</b> woord");
  // The opening tag "<b>" has three characters, and the next line of the log holds what is left
  // after it.
  EXPECT_TRUE(Log.Contains("Length : 3"));
  EXPECT_TRUE(Log.Contains("str : vet</b> woord"));
}

// Once "Ja" has been shown it is taken out of the rest wherever it occurs. "Nee Ja" therefore
// becomes "Nee ", and that is all the second sentence types.
TEST_F(TextAnimatorTest, RichTextDialogDropsEveryCopyOfTheSentence) {
  auto& animator = Animated<TextAnimatorTMPro>("Ja\\Nee Ja");
  animator.TextType = Types::Dialog;
  animator.SpecialChars.clear();
  animator.StartAnim();
  ASSERT_TRUE(StepUntilShown(animator, "Nee "));
  Step(60);
  EXPECT_EQ(animator.TextToAnimate()->GetText(), "Nee ");
  EXPECT_EQ(animator.strToDisplay, "^Nee ");
}

TEST_F(TextAnimatorTest, MenuTextShowsAtOnce) {
  auto& animator = Animated<TextAnimatorTMPro>("Orion\\Kalambi");
  animator.StartAnim();
  Step(5);
  // Called in the middle of typing, it ends the typing and shows the text in one go. The backslash
  // is then shown as it stands and not treated as a break.
  animator.ShowMenuText();
  EXPECT_FALSE(animator.IsTyping());
  EXPECT_EQ(animator.TextToAnimate()->GetText(), "Orion\\Kalambi");
  EXPECT_EQ(animator.TextToAnimate()->FadeAlpha(), 1);
}

}  // namespace
}  // namespace padvinder
