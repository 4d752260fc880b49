#pragma once
// The character page: boy or girl on a turntable (the switch sweeps a hologram over them), the
// two colour wheels, the login button and panel, the welcome texts and the save confirmation.
// Every choice is saved at once. The page's entry and exit slide its parts in and out; the globe
// of the play page moves away while the page is open.

#include <string>
#include <vector>

#include "online/login_menus.h"
#include "platform/component.h"
#include "platform/curve.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/sequence.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace padvinder {

class TargetPosition;
class Scoreboard;
class ZorvanExample;

class CharacterSelection final : public LoginMenus {
 public:
  static inline engine::Ref<CharacterSelection> INSTANCE;

  static constexpr engine::Vector2 PlayersShown{-320, -330};
  static constexpr engine::Vector2 PlayersAway{557, -330};
  static constexpr engine::Vector2 LoginButtonShown{700, 435};
  static constexpr engine::Vector2 LoginButtonAway{700, 700};
  static constexpr float WheelShownX = -210;
  static constexpr float WheelAwayX = 910;
  static constexpr float WheelLoginX = 1757;

  TargetPosition* Gender = nullptr;
  TargetPosition* SkinColorPicker = nullptr;
  TargetPosition* HairColorPicker = nullptr;
  TargetPosition* LoginButton = nullptr;
  TargetPosition* LoginMenu = nullptr;
  TargetPosition* Players = nullptr;
  engine::ui::Text* CharacterTitle = nullptr;
  engine::ui::Text* LoginPlayerName = nullptr;
  engine::ui::Text* AlreadyLogginTMPro = nullptr;
  engine::ui::Text* PlayerName = nullptr;
  engine::ui::CanvasGroup* Login = nullptr;
  engine::ui::CanvasGroup* AlreadyLogin = nullptr;
  engine::ui::Image* GenderSelector = nullptr;
  engine::ui::Image* MaleGender = nullptr;
  engine::ui::Image* FemaleGender = nullptr;
  std::string SpriteMaleNormale;
  std::string SpriteMaleGlow;
  std::string SpriteFemaleNormale;
  std::string SpriteFemaleGlow;
  engine::GameObject* StartMenuMaleCharacter = nullptr;
  engine::GameObject* StartMenuFemaleCharacter = nullptr;
  engine::Transform* FadeCylinder = nullptr;
  engine::Transform* FadeCylinder2 = nullptr;
  engine::AnimationCurve FadeAlpha = engine::AnimationCurve::EaseInOut(0, 0, 1, 0);
  engine::ui::Button* CharacterButton = nullptr;
  engine::ui::Button* WorldSelectButton = nullptr;
  engine::ui::Button* LoginBackStart = nullptr;
  engine::ui::Image* PlayerBackground = nullptr;
  engine::GameObject* WorldSelect = nullptr;
  std::vector<engine::MaterialAsset> WorldSelectMat;
  std::vector<engine::MaterialAsset> WorldSelectLockMat;
  engine::GameObject* BackToMainMenuButton = nullptr;
  engine::GameObject* BackToCharMenuButton = nullptr;
  float DissolveSpeed = 1;
  std::vector<engine::GameObject*> Tutos;
  engine::ui::Image* SaveText = nullptr;
  engine::Vector3 PlanetTargetFrom;
  engine::Vector3 PlanetTargetTo;
  // The login form's send button and the line that answers it.
  engine::ui::Button* LoginSend = nullptr;
  engine::ui::Text* LoginMessage = nullptr;
  // The login controller (when absent: the one the game made last), the logged-in panel's
  // log-out button and the privacy page's button that closes it.
  engine::Ref<ZorvanExample> ZorvanAPI;
  Scoreboard* Scores = nullptr;
  engine::ui::Button* LogoutButton = nullptr;
  engine::ui::Button* PrivacyButton = nullptr;

  [[nodiscard]] bool IsMale() const { return _isMaleCharacter; }
  [[nodiscard]] bool dialogueIsShowed() const { return _dialogueIsShowed; }

  void OnGenderClick(engine::ui::Image& buttonClicked);
  void OnCharacterClick();
  void GoToPlayMenu();
  void GoToLogin();
  void LoginBack();
  void Logout();
  void FadeOutSkipButton();
  void ShowSaveText(bool show, bool interactable);
  void ResetWelcomScreen();
  void SetPlayerName(bool logged, const std::string& playerName) override;
  void SetAlreadyLogin() override;
  void ShowWelcome() override;
  bool ShowLoginDialogue() override;
  // Presses the login button (the introduction's first dialogue does, when it closes).
  static void PressLogin();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void RotatePlayer(float yaw);
  void Dissolve(float target);
  void SendLogin();
  void ClosePrivacy();
  [[nodiscard]] ZorvanExample* LoginController() const;
  [[nodiscard]] engine::ui::Button* LoginButtonButton() const;
  engine::Sequence GenderSwitch(engine::Ref<engine::ui::Image> clicked);
  engine::Sequence Entry();
  engine::Sequence GlobeMove(float target);
  engine::Sequence AvatarTurn(float yaw);
  engine::Sequence LoginOpening();
  engine::Sequence LoginClosing();
  engine::Sequence SaveTextShow(bool show, bool interactable);
  engine::Sequence SkipButtonShow();

  bool _isMaleCharacter = true;
  bool _dialogueIsShowed = false;
  bool _initialised = false;
  engine::SequenceHandle _genderSwitch;
  engine::SequenceHandle _globeMove;
  engine::SequenceHandle _avatarTurn;
  engine::SequenceHandle _loginOpening;
  engine::SequenceHandle _loginClosing;
  engine::SequenceHandle _entry;
  engine::SequenceHandle _saveText;
};

}  // namespace padvinder
