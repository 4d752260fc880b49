#pragma once
// The victory screen of a won level: it counts the level score up from the level's record, keeps
// the new record, adds the gain to the total score, raises the rank at each threshold crossed,
// and posts the new total to the online service.
//
// The counting runs in game time, so the skip button speeds it up through the time scale; the
// first fade runs in real time. The buttons to leave become usable when the counting has ended.

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/curve.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/sequence.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace padvinder {

class DataManager;
class LevelScore;
class ZorvanExample;

class VictoryScreen final : public engine::Component {
 public:
  static inline engine::Ref<VictoryScreen> INSTANCE;

  // --- tuning ---
  // Walks through every rank, for trying the screen out.
  bool SimulateLevelUp = false;
  float LevelUpParticleDelay = 0.5f;
  // Seconds the level-score count takes at normal speed.
  float SpeedScore = 10;
  float SkipTimeScale = 3;
  // Easing of every count, over 0 to 1.
  engine::AnimationCurve ScoreCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  // --- display ---
  // The victory panel; its first child's first child is the fade image.
  engine::ui::CanvasGroup* CanvasGroupVictory = nullptr;
  engine::ui::Image* LevelScoreForeground = nullptr;
  engine::ui::Image* TotalScoreForground = nullptr;
  engine::ui::Text* LevelScoreText = nullptr;
  engine::ui::Text* TotalScoreText = nullptr;
  engine::ui::Text* RankNumberText = nullptr;
  engine::ui::Text* RankName = nullptr;
  engine::ui::Text* NewHighScoreText = nullptr;
  engine::ui::Image* Lens = nullptr;
  engine::ui::Image* RankImage = nullptr;
  engine::ui::Image* BackgroundRankImage = nullptr;
  // The ten rank pictures, in rank order.
  std::vector<std::string> RankSprites;
  engine::ParticleSystem* LevelUpParticle = nullptr;
  engine::ui::Button* SkipButton = nullptr;
  // Back to the world's level selection, and on to the next level.
  engine::ui::Button* ButtonMenu = nullptr;
  engine::ui::Button* ButtonNext = nullptr;

  // Starts the victory: the panel fades in and the counting begins. Once per win.
  void CallVictory();
  // Speeds every step of the counting up.
  void SkipVictory();
  void ResetTimeScale();
  // The counting has ended and the buttons to leave are usable.
  [[nodiscard]] bool Finished() const { return _finished; }

  // Groups the characters by three from the right: "1234567" with " " gives "1 234 567".
  [[nodiscard]] static std::string SplitString(std::string_view str, std::string_view separator);

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence FindLevelScore();
  engine::Sequence CameraOff();
  engine::Sequence MainSequence();
  engine::Sequence FadeMusic();
  engine::Sequence GrowLens();
  engine::Sequence AddScore();
  engine::Sequence LevelCount(int levelScore, int scoreToAdd, bool addToTotal);
  engine::Sequence RaiseRank();
  engine::Sequence RankGrow();
  engine::Sequence TotalCount(int from, int to);
  engine::Sequence FillTotalBar();
  void EndCount();
  void ShowRank();
  void SetButtonsUsable(bool usable);
  void GoNext();
  void GoMenu();

  [[nodiscard]] std::string CurrentLevel() const;
  // Where `score` lies between the thresholds of the current rank, 0 to 1.
  [[nodiscard]] float TotalFill(int score) const;
  // The rank thresholds of the level score, or the default ones without it.
  [[nodiscard]] const std::vector<int>& Thresholds() const;
  [[nodiscard]] int LastThreshold() const;

  engine::Ref<LevelScore> _levelScore;
  engine::Ref<DataManager> _dataManager;
  // The controller whose score post the sequence waits for.
  engine::Ref<ZorvanExample> _scorePost;
  engine::SequenceHandle _victory;
  bool _finished = false;

  int _currentScore = 0;
  int _previousLevelScore = 0;
  int _currentLevelScore = 0;
  int _maxLevelScore = 0;
  int _rest = 0;
  int _nextScoreRank = 0;
  int _playerRank = 0;
  int _count = 0;
};

}  // namespace padvinder
