/*
 * Plays the count-up after a won level as a chain of sequences that wait for one another.
 * CallVictory starts MainSequence, which reads the old scores, fades the music, grows the lens and
 * hands over to AddScore; that stores the new scores and lets LevelCount, TotalCount and RaiseRank
 * show them. The steps pass their values on through members such as _currentScore, _rest and
 * _playerRank, so their order matters. EndCount closes a count by restoring the time scale and
 * enabling the buttons to leave.
 */
#include "level/victory_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "agents/agent_level_control.h"
#include "grid/helper.h"
#include "level/game_controller.h"
#include "level/menu_controller.h"
#include "online/zorvan_example.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "progression/level_score.h"

namespace padvinder {
namespace {

using Rank = PlayerDataSerializable::PlayerRank;
// Ranks are counted from 0 here, and only ShowRank adds 1 for the display.
constexpr int TopRank = static_cast<int>(Rank::OrionVlootAdmiraal);
// Seconds the total count takes at normal speed.
constexpr float TotalCountTime = 5;

// Like the helpers below, accepts a display element that is not set and then does nothing.
void Show(engine::ui::Text* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

void Fill(engine::ui::Image* image, float amount) {
  if (image != nullptr) image->SetFillAmount(amount);
}

void SetActive(engine::Component* component, bool active) {
  if (component != nullptr) component->GetGameObject().SetActive(active);
}

[[nodiscard]] std::string Grouped(int value) { return VictoryScreen::SplitString(std::to_string(value), " "); }

// The count between `from` and `to` at eased time `eased`, rounded up; in double and held within
// the int range, so that totals near the limits neither lose digits nor wrap.
[[nodiscard]] int CountAt(int from, int to, float eased) {
  const double shown = std::ceil(from + (static_cast<double>(to) - from) * eased);
  return static_cast<int>(std::clamp(shown, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

[[nodiscard]] float ScaleX(const engine::ui::Image& image) { return image.GetTransform().LocalScale().x; }

// Moves the image's scale a tenth of the way towards 1.
void GrowStep(engine::ui::Image& image) {
  // Nears 1 without a fixed end, which is why the loops using it stop at 0.99. From 0 that takes
  // 44 calls, one per frame, so the length depends on the frame rate.
  engine::Transform& t = image.GetTransform();
  t.SetLocalScale(engine::Vector3::Lerp(t.LocalScale(), engine::Vector3::one, 0.1f));
}

void SetScale(engine::ui::Image* image, float scale) {
  if (image != nullptr) image->GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

}  // namespace

void VictoryScreen::Fields(engine::FieldVisitor& f) {
  f("SimulateLevelUp", SimulateLevelUp);
  f("LevelUpParticleDelay", LevelUpParticleDelay);
  f("SpeedScore", SpeedScore);
  f("SkipTimeScale", SkipTimeScale);
  f("ScoreCurve", ScoreCurve);
  f("CanvasGroupVictory", CanvasGroupVictory);
  f("LevelScoreForeground", LevelScoreForeground);
  f("TotalScoreForground", TotalScoreForground);
  f("LevelScoreText", LevelScoreText);
  f("TotalScoreText", TotalScoreText);
  f("RankNumberText", RankNumberText);
  f("RankName", RankName);
  f("NewHighScoreText", NewHighScoreText);
  f("Lens", Lens);
  f("RankImage", RankImage);
  f("BackgroundRankImage", BackgroundRankImage);
  f("RankSprites", RankSprites);
  f("LevelUpParticle", LevelUpParticle);
  f("SkipButton", SkipButton);
  f("ButtonMenu", ButtonMenu);
  f("ButtonNext", ButtonNext);
}

std::string VictoryScreen::SplitString(std::string_view str, std::string_view separator) {
  std::string out;
  out.reserve(str.size() + separator.size() * (str.size() / 3));
  for (std::size_t i = 0; i < str.size(); ++i) {
    // Counts what is left, this character included: in "1234567" a separator goes in with 6 and
    // with 3 characters left. The test on i keeps "123456" from starting with one.
    if (i > 0 && (str.size() - i) % 3 == 0) out += separator;
    out += str[i];
  }
  return out;
}

void VictoryScreen::Awake() {
  INSTANCE = this;
  SetActive(CanvasGroupVictory, false);
  SetButtonsUsable(false);
  if (SkipButton != nullptr) SkipButton->OnClick.Subscribe(this, &VictoryScreen::SkipVictory);
  if (ButtonNext != nullptr) ButtonNext->OnClick.Subscribe(this, &VictoryScreen::GoNext);
  if (ButtonMenu != nullptr) ButtonMenu->OnClick.Subscribe(this, &VictoryScreen::GoMenu);
}

void VictoryScreen::Start() { StartSequence(FindLevelScore()); }

void VictoryScreen::OnDestroy() {
  // Only if it is still this screen, so that a later one that has taken over INSTANCE stays
  // registered.
  if (INSTANCE == this) INSTANCE = nullptr;
}

engine::Sequence VictoryScreen::FindLevelScore() {
  // Pickups placed by the level are all there by then.
  co_await engine::WaitForSeconds(2);
  if (MenuController* menu = MenuController::INSTANCE.Get()) {
    _levelScore = menu->GetComponent<LevelScore>();
    if (_levelScore) {
      _maxLevelScore = _levelScore->CalculateMaxLevelScore();
      engine::Log::Info("Max score = " + std::to_string(_maxLevelScore));
    }
  }
  if (!SimulateLevelUp) co_return;
  // With the wait above, the simulated victory starts ten seconds of game time after Start.
  co_await engine::WaitForSeconds(8);
  CallVictory();
}

void VictoryScreen::CallVictory() {
  // A call during a running victory is ignored; a second run would work on the same score members.
  if (_victory.IsRunning()) return;
  // Covers a win before FindLevelScore has finished and a scene without the menu controller.
  // Without any LevelScore the maximum stays 0 and the level bar is shown full.
  if (!_levelScore) _levelScore = GetComponent<LevelScore>();
  if (_levelScore && _maxLevelScore == 0) _maxLevelScore = _levelScore->CalculateMaxLevelScore();
  _finished = false;
  if (CanvasGroupVictory != nullptr) {
    SetActive(CanvasGroupVictory, true);
    engine::Transform& panel = CanvasGroupVictory->GetTransform();
    if (panel.ChildCount() > 0 && panel.GetChild(0)->ChildCount() > 0) {
      if (auto* fade = panel.GetChild(0)->GetChild(0)->Owner().GetComponent<engine::ui::Image>()) {
        // Clear at once, then opaque over one second; both ignore the time scale.
        fade->CrossFadeAlpha(0, 0, true);
        fade->CrossFadeAlpha(1, 1, true);
      }
    }
  }
  SetActive(SkipButton, true);
  _victory = StartSequence(MainSequence());
  // Runs beside the counting, which does not wait for it.
  StartSequence(CameraOff());
}

// Speeds up whatever runs on game time: at a scale of 3 the 10 s level count takes about 3.3 s.
// EndCount sets the scale back to 1.
void VictoryScreen::SkipVictory() { GetWorld().Time().SetTimeScale(SkipTimeScale); }

void VictoryScreen::ResetTimeScale() { GetWorld().Time().SetTimeScale(1); }

engine::Sequence VictoryScreen::CameraOff() {
  co_await engine::WaitForSeconds(1);
  if (engine::Camera* camera = engine::Camera::Main(GetWorld())) camera->SetEnabled(false);
}

// The key under which the record is read and written and the next level unlocked, so all three
// must get it from here.
std::string VictoryScreen::CurrentLevel() const {
  if (const AgentLevelControl* control = AgentLevelControl::Current()) return control->CurrentLevel();
  return GetWorld().ActiveSceneName();
}

// The reference may point into the LevelScore component. Use it before the next co_await, as the
// callers do, since the component may be gone afterwards.
const std::vector<int>& VictoryScreen::Thresholds() const {
  static const std::vector<int> defaults(LevelScore::DefaultScorePerLevel.begin(),
                                         LevelScore::DefaultScorePerLevel.end());
  return _levelScore ? _levelScore->ScorePerLevel : defaults;
}

// Needs at least one threshold, as back() on an empty vector is undefined.
int VictoryScreen::LastThreshold() const { return Thresholds().back(); }

float VictoryScreen::TotalFill(int score) const {
  const std::vector<int>& thresholds = Thresholds();
  if (_playerRank >= static_cast<int>(thresholds.size())) return 1;
  // Rank r runs from threshold r - 1 to threshold r, and rank 0 starts at 0. With thresholds 100
  // and 300, a score of 150 at rank 1 fills a quarter of the bar. A rank beyond the list gives a
  // full bar.
  const int low = _playerRank == 0 ? 0 : thresholds[_playerRank - 1];
  return engine::Mathf::InverseLerp(static_cast<float>(low), static_cast<float>(thresholds[_playerRank]),
                                    static_cast<float>(score));
}

void VictoryScreen::ShowRank() {
  // The clamp keeps the index inside the rank names. A sprite list shorter than the ranks repeats
  // its last picture.
  const int rank = std::clamp(_playerRank, 0, TopRank);
  Show(RankName, Helper::AddSpacesToSentence(engine::EnumNames<Rank>::Names[rank]));
  Show(RankNumberText, std::to_string(rank + 1));
  if (RankImage != nullptr && !RankSprites.empty()) {
    RankImage->Sprite = RankSprites[std::min<std::size_t>(rank, RankSprites.size() - 1)];
  }
}

engine::Sequence VictoryScreen::MainSequence() {
  // Runs once in play; only the simulation goes round again, until the top rank.
  do {
    co_await engine::WaitUntil([] { return static_cast<bool>(DataManager::INSTANCE); });
    _dataManager = DataManager::INSTANCE.Get();
    const std::string level = CurrentLevel();
    _currentScore = _dataManager->GetScore();
    // Must be read before AddScore, which overwrites the record: this is where the level count
    // starts from.
    _previousLevelScore = _dataManager->GetLevelScore(level);
    _currentLevelScore = _levelScore ? _levelScore->CalculatLevelScore() : 0;
    engine::Log::Info("Max was : " + std::to_string(_maxLevelScore));
    Show(LevelScoreText, std::to_string(_previousLevelScore));
    co_await FadeMusic();

    _playerRank = _dataManager->GetPlayerRank();
    ShowRank();
    Fill(TotalScoreForground, 0);
    Show(TotalScoreText, Grouped(_currentScore));
    co_await GrowLens();

    SetActive(TotalScoreForground, true);
    _dataManager->UnlockNextLevel(level);
    co_await AddScore();
  } while (SimulateLevelUp && _playerRank < TopRank);
}

engine::Sequence VictoryScreen::FadeMusic() {
  auto* music = GetComponent<engine::AudioSource>();
  while (music != nullptr && music->Volume() > 0) {
    // Keeps a fifth of the volume per frame: 1, 0.2, 0.04, 0.008. The loop goes on until the float
    // itself has shrunk to 0, and MainSequence waits for that.
    music->SetVolume(music->Volume() * 0.2f);
    co_await engine::NextFrame{};
  }
}

engine::Sequence VictoryScreen::GrowLens() {
  SetScale(Lens, 0);
  while (Lens != nullptr && ScaleX(*Lens) < 0.99f) {
    GrowStep(*Lens);
    co_await engine::NextFrame{};
  }
}

engine::Sequence VictoryScreen::AddScore() {
  // Stores the level result; what comes back is the amount to add to the total.
  int gain = _dataManager->SetScoreLevel(CurrentLevel(), _currentLevelScore);
  engine::Log::Info("To add : " + std::to_string(gain));
  // Leaves before the lookup below, as the top rank has no next threshold to count to.
  if (_playerRank >= TopRank) {
    co_await LevelCount(_currentLevelScore, gain, true);
    co_return;
  }
  const std::vector<int>& thresholds = Thresholds();
  _nextScoreRank = thresholds[_playerRank];
  if (SimulateLevelUp) {
    if (_count >= static_cast<int>(thresholds.size())) co_return;
    // The simulated gain is the distance from one threshold to the next: thresholds 100 and 300
    // give 100, then 200. _count remembers which step is due.
    gain = thresholds[_count] - (_count > 0 ? thresholds[_count - 1] : 0);
    _previousLevelScore = gain;
    ++_count;
  }
  if (gain <= 0) {
    // The level count still plays without a gain, because EndCount at its end is what enables the
    // buttons.
    co_await LevelCount(_currentLevelScore, gain, false);
    co_return;
  }
  int total = AddScores(_currentScore, gain);
  if (total > LastThreshold()) {
    total = LastThreshold();
  } else {
    // The part of the total beyond the next threshold, which LevelCount counts after the rank has
    // been raised. With 250 points, a gain of 120 and a threshold of 300, the total is 370 and the
    // rest 70.
    _rest = total > _nextScoreRank ? total - _nextScoreRank : 0;
  }
  engine::Log::Info("score level : " + std::to_string(_currentLevelScore) + "  total : " + std::to_string(total) +
                    " rest : " + std::to_string(_rest));
  // Stored before the animation, which only shows a total that is already kept. _currentScore
  // still holds the old total, where the count has to start.
  _dataManager->SetScore(total);
  co_await LevelCount(_currentLevelScore, gain, true);
  // LevelCount has already called EndCount, so the player can leave while the post below is waited
  // for.
  ZorvanExample* online = ZorvanExample::INSTANCE.Get();
  if (online == nullptr) co_return;
  online->AddScore(total);
  // Nobody logged in: nothing was posted and no answer will come.
  if (!online->IsLogged()) co_return;
  // Held by the screen, not by the condition: g++ 12 destroys a counted capture of an awaited
  // condition twice.
  _scorePost = online;
  // An empty reference ends the wait too, so a controller that is destroyed cannot hold the
  // sequence forever.
  co_await engine::WaitUntil([this] { return !_scorePost || _scorePost->ScoreSaved || _scorePost->ScoreError; });
}

engine::Sequence VictoryScreen::LevelCount(int levelScore, int scoreToAdd, bool addToTotal) {
  float t = 0;
  Fill(TotalScoreForground, 0);
  StartSequence(FillTotalBar());
  // A result below the record does not count down: with a record of 800 and a result of 500 the
  // text stays at 800 and no new record is announced.
  levelScore = std::max(levelScore, _previousLevelScore);
  while (t < 1) {
    t = engine::Mathf::MoveTowards(t, 1, GetWorld().Time().DeltaTime() / SpeedScore);
    const int shown = CountAt(_previousLevelScore, levelScore, ScoreCurve.Evaluate(t));
    Show(LevelScoreText, Grouped(shown));
    // The factor t makes the bar start empty although the number starts at the record. At t = 1 it
    // stands at the share of the maximum: 600 of 1000 gives 0.6.
    Fill(LevelScoreForeground,
         _maxLevelScore > 0 ? static_cast<float>(shown) * t / static_cast<float>(_maxLevelScore) : 1);
    co_await engine::NextFrame{};
  }
  engine::Log::Info("Done");
  if (levelScore > _previousLevelScore) {
    SetActive(NewHighScoreText, true);
    Show(NewHighScoreText,
         "Level record verbroken! +" + std::to_string(static_cast<long long>(levelScore) - _previousLevelScore));
  }
  if (addToTotal) {
    co_await engine::WaitForSeconds(0.2);
    // Worked out again from the old total, which TotalCount replaces only at its end.
    const int target = AddScores(_currentScore, scoreToAdd);
    if (target >= LastThreshold()) {
      engine::Log::Info("Level max reached");
      co_await TotalCount(_currentScore, target);
      if (_playerRank < TopRank) co_await RaiseRank();
    } else if (_rest > 0 || target == _nextScoreRank) {
      engine::Log::Info(std::to_string(_rest));
      co_await TotalCount(_currentScore, _nextScoreRank);
      if (LevelUpParticle != nullptr) LevelUpParticle->Play();
      co_await engine::WaitForSeconds(LevelUpParticleDelay);
      // The rank has to change between the two counts, because TotalFill measures within the
      // current rank. With thresholds 300 and 600, the bar is full at 300, then starts empty again
      // and ends at 0.23 for 370.
      co_await RaiseRank();
      co_await TotalCount(_currentScore, AddScores(_currentScore, _rest));
    } else {
      co_await TotalCount(_currentScore, target);
    }
  }
  EndCount();
  if (SimulateLevelUp && _playerRank < TopRank) {
    _nextScoreRank = Thresholds()[_playerRank];
    co_await AddScore();
  }
}

engine::Sequence VictoryScreen::RaiseRank() {
  _dataManager->SetPlayerRank(_playerRank + 1);
  // Read back from the data manager, so that the screen goes on with the rank actually stored.
  _playerRank = _dataManager->GetPlayerRank();
  // Shrunk to nothing before ShowRank changes the picture, so the new one appears only as it
  // grows.
  SetScale(RankImage, 0);
  ShowRank();
  co_await RankGrow();
}

engine::Sequence VictoryScreen::RankGrow() {
  while (RankImage != nullptr && ScaleX(*RankImage) < 0.99f) {
    if (BackgroundRankImage != nullptr) {
      BackgroundRankImage->GetTransform().Rotate(engine::Vector3(0, 0, 600 * GetWorld().Time().DeltaTime()));
    }
    GrowStep(*RankImage);
    // The level bar drains as the picture grows: at scale 0.25 it is still 0.75 full.
    Fill(LevelScoreForeground, 1 - ScaleX(*RankImage));
    co_await engine::NextFrame{};
  }
}

engine::Sequence VictoryScreen::TotalCount(int from, int to) {
  Show(TotalScoreText, Grouped(from));
  engine::Log::Info("Current : " + std::to_string(from) + " target : " + std::to_string(to));
  float t = 0;
  while (t < 1) {
    t = engine::Mathf::MoveTowards(t, 1, GetWorld().Time().DeltaTime() / TotalCountTime);
    const int shown = CountAt(from, to, ScoreCurve.Evaluate(t));
    // Beyond the last threshold the bar keeps its last fill while the number counts on.
    if (shown <= LastThreshold()) Fill(TotalScoreForground, TotalFill(shown));
    Show(TotalScoreText, Grouped(shown));
    co_await engine::NextFrame{};
  }
  // The next count starts here; LevelCount relies on it when it adds the rest.
  _currentScore = to;
}

// Eases the bar to the old total while the level score counts. It ends 1.7 s after its start, well
// before TotalCount takes over the same bar when SpeedScore is 10; a SpeedScore below 1.5 would
// let both write to it.
engine::Sequence VictoryScreen::FillTotalBar() {
  co_await engine::WaitForSeconds(0.7);
  const double end = GetWorld().Time().GameTimeAsDouble() + 1;
  while (TotalScoreForground != nullptr && GetWorld().Time().GameTimeAsDouble() < end) {
    Fill(TotalScoreForground, engine::Mathf::Lerp(TotalScoreForground->FillAmount(), TotalFill(_currentScore), 0.1f));
    co_await engine::NextFrame{};
  }
}

void VictoryScreen::EndCount() {
  // Hidden before the time scale is reset, so that no later click on it speeds the game up again.
  SetActive(SkipButton, false);
  ResetTimeScale();
  engine::Log::Info("end anim, can go to next");
  SetButtonsUsable(true);
  _finished = true;
}

void VictoryScreen::SetButtonsUsable(bool usable) {
  if (ButtonMenu != nullptr) ButtonMenu->Interactable = usable;
  if (ButtonNext != nullptr) ButtonNext->Interactable = usable;
}

void VictoryScreen::GoNext() {
  // Locked at once, so that a second click cannot ask for another change of level.
  SetButtonsUsable(false);
  if (GameController* controller = GameController::INSTANCE.Get()) controller->LoadNextLevel();
}

void VictoryScreen::GoMenu() {
  SetButtonsUsable(false);
  if (MenuController* menu = MenuController::INSTANCE.Get()) menu->NextLevel(false);
}

}  // namespace padvinder
