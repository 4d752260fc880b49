/*
 * Runs the character page as timed sequences that slide, fade and turn its parts. OnEnable wires
 * the buttons once and shows the saved sex; then OnCharacterClick opens the page, GoToPlayMenu
 * leaves it, and GoToLogin and LoginBack swap its parts for the login panel and back. Apart from
 * the skip button's, every sequence is kept in a handle and stopped before its successor starts,
 * since a delayed step of the old one would otherwise disturb the new layout. The sex shown is
 * held in _isMaleCharacter, and GenderSwitch passes it on to DataManager and the colour wheels.
 */
#include "menus/character_selection.h"

#include "grid/helper.h"
#include "menus/circle_rotation.h"
#include "menus/main_menu_manager.h"
#include "menus/menu_pages.h"
#include "menus/play_menu.h"
#include "online/scoreboard.h"
#include "online/zorvan_example.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/material_library.h"
#include "platform/mesh_renderer.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"
#include "story/rank_text.h"
#include "story/target_position.h"

namespace padvinder {

namespace {

using Sex = PlayerDataSerializable::PlayerSex;

constexpr const char* LoginLabelIn = "INLOGGEN";
constexpr const char* LoginLabelOut = "UITLOGGEN";
constexpr const char* LoginFailed = "Probeer opnieuw";
// GenderSwitch hands its elapsed time straight to SmoothStep and FadeAlpha as a progress from 0 to
// 1, which is right only while this is 1.
constexpr float SweepSeconds = 1;
// Yaw of both figures in degrees: YawFront while the page is open, YawAside once the login panel
// or the play page takes over.
constexpr float YawFront = 180;
constexpr float YawAside = 210;

// The introduction counts as running while IsFirstStart is false. A true result also proves that
// MainMenuManager::INSTANCE is set, which GoToPlayMenu and GoToLogin rely on when they use it
// without a test of their own.
bool IntroRuns() { return MainMenuManager::INSTANCE && !MainMenuManager::INSTANCE->IsFirstStart; }

void SetAnswers(engine::ui::Button* button, bool answers) {
  if (button != nullptr) button->Interactable = answers;
}

void Fade(engine::ui::Graphic* graphic, float alpha, float seconds) {
  if (graphic != nullptr) graphic->CrossFadeAlpha(alpha, seconds, false);
}

void MoveX(TargetPosition* mover, float x) {
  if (mover != nullptr) mover->SetTarget(x);
}

// Unlike MoveX, this sets a lerp speed as well, and does so before the target, so that the new
// slide does not begin at the speed of the last one.
void Move(TargetPosition* mover, engine::Vector2 to, float lerp) {
  if (mover == nullptr) return;
  mover->SetLerpSpeed(lerp);
  mover->SetTarget(to, TargetReachedAction::Nothing, 0);
}

// Puts the wheel `offset` units to the right of where it is, then slides it to x.
void SlideInFromRight(TargetPosition* wheel, float offset, float x) {
  if (wheel == nullptr) return;
  // The offset is added to the present position, not to a fixed one. A wheel resting at WheelAwayX
  // with offset 3000 starts at 910 + 3000 = 3910 and slides from there to WheelShownX, -210.
  if (auto* rect = wheel->GetComponent<engine::ui::RectTransform>()) rect->AnchoredPosition.x += offset;
  wheel->SetTarget(x);
}

void SetLabel(TargetPosition* button, const char* label) {
  if (button == nullptr) return;
  if (auto* text = button->GetGameObject().GetComponentInChildren<engine::ui::Text>(true)) text->SetText(label);
}

// Empty without a DataManager; the welcome texts then keep their layout with a gap where the rank
// would be.
std::string SpacedRank() { return DataManager::INSTANCE ? RankName(*DataManager::INSTANCE) : std::string(); }

}  // namespace

// Each string equals its member's name letter for letter, odd spellings included. Running state,
// such as _isMaleCharacter and the sequence handles, is not offered to the visitor.
void CharacterSelection::Fields(engine::FieldVisitor& f) {
  f("Gender", Gender);
  f("SkinColorPicker", SkinColorPicker);
  f("HairColorPicker", HairColorPicker);
  f("LoginButton", LoginButton);
  f("LoginMenu", LoginMenu);
  f("Players", Players);
  f("CharacterTitle", CharacterTitle);
  f("LoginPlayerName", LoginPlayerName);
  f("AlreadyLogginTMPro", AlreadyLogginTMPro);
  f("PlayerName", PlayerName);
  f("Login", Login);
  f("AlreadyLogin", AlreadyLogin);
  f("GenderSelector", GenderSelector);
  f("MaleGender", MaleGender);
  f("FemaleGender", FemaleGender);
  f("SpriteMaleNormale", SpriteMaleNormale);
  f("SpriteMaleGlow", SpriteMaleGlow);
  f("SpriteFemaleNormale", SpriteFemaleNormale);
  f("SpriteFemaleGlow", SpriteFemaleGlow);
  f("StartMenuMaleCharacter", StartMenuMaleCharacter);
  f("StartMenuFemaleCharacter", StartMenuFemaleCharacter);
  f("FadeCylinder", FadeCylinder);
  f("FadeCylinder2", FadeCylinder2);
  f("FadeAlpha", FadeAlpha);
  f("CharacterButton", CharacterButton);
  f("WorldSelectButton", WorldSelectButton);
  f("LoginBackStart", LoginBackStart);
  f("PlayerBackground", PlayerBackground);
  f("WorldSelect", WorldSelect);
  f("WorldSelectMat", WorldSelectMat);
  f("WorldSelectLockMat", WorldSelectLockMat);
  f("BackToMainMenuButton", BackToMainMenuButton);
  f("BackToCharMenuButton", BackToCharMenuButton);
  f("DissolveSpeed", DissolveSpeed);
  f("Tutos", Tutos);
  f("SaveText", SaveText);
  f("PlanetTargetFrom", PlanetTargetFrom);
  f("PlanetTargetTo", PlanetTargetTo);
  f("LoginSend", LoginSend);
  f("LoginMessage", LoginMessage);
  f("ZorvanAPI", ZorvanAPI);
  f("Scores", Scores);
  f("LogoutButton", LogoutButton);
  f("PrivacyButton", PrivacyButton);
}

void CharacterSelection::Awake() {
  // The first page to wake keeps the slot; a second one does not replace it.
  if (!INSTANCE) INSTANCE = this;
}

void CharacterSelection::OnDestroy() {
  // Only the registered page clears the slot, so destroying a second copy leaves the first
  // reachable.
  if (INSTANCE == this) INSTANCE = nullptr;
}

engine::ui::Button* CharacterSelection::LoginButtonButton() const {
  return LoginButton != nullptr ? LoginButton->GetComponent<engine::ui::Button>() : nullptr;
}

// Raises the click event itself, so whatever is subscribed runs as for a real press, GoToLogin
// included. Interactable is not consulted here, and nothing happens without a page or a button.
void CharacterSelection::PressLogin() {
  if (!INSTANCE) return;
  if (engine::ui::Button* button = INSTANCE->LoginButtonButton()) button->OnClick.Raise();
}

void CharacterSelection::OnEnable() {
  // Nothing here unsubscribes when the page is disabled, so wiring again on a later enable would
  // make one press run its handler twice.
  if (_initialised) return;
  _initialised = true;
  if (MaleGender != nullptr) {
    if (auto* button = MaleGender->GetComponent<engine::ui::Button>()) {
      button->OnClick.Subscribe([this] { OnGenderClick(*MaleGender); }, this);
    }
  }
  if (FemaleGender != nullptr) {
    if (auto* button = FemaleGender->GetComponent<engine::ui::Button>()) {
      button->OnClick.Subscribe([this] { OnGenderClick(*FemaleGender); }, this);
    }
  }
  if (engine::ui::Button* login = LoginButtonButton()) login->OnClick.Subscribe(this, &CharacterSelection::GoToLogin);
  if (BackToCharMenuButton != nullptr) {
    if (auto* back = BackToCharMenuButton->GetComponentInChildren<engine::ui::Button>(true)) {
      back->OnClick.Subscribe(this, &CharacterSelection::LoginBack);
    }
  }
  if (LoginBackStart != nullptr) LoginBackStart->OnClick.Subscribe(this, &CharacterSelection::LoginBack);
  if (LoginSend != nullptr) LoginSend->OnClick.Subscribe(this, &CharacterSelection::SendLogin);
  if (LogoutButton != nullptr) LogoutButton->OnClick.Subscribe(this, &CharacterSelection::Logout);
  if (PrivacyButton != nullptr) PrivacyButton->OnClick.Subscribe(this, &CharacterSelection::ClosePrivacy);

  if (SaveText != nullptr) SaveText->GetGameObject().SetActive(false);
  if (LoginBackStart != nullptr) {
    // A fade of zero seconds hides the image at once, ready for SkipButtonShow to fade it in from
    // nothing.
    if (auto* image = LoginBackStart->GetComponent<engine::ui::Image>()) image->CrossFadeAlpha(0, 0, false);
    LoginBackStart->GetGameObject().SetActive(false);
  }
  if (PlayerName != nullptr) PlayerName->SetText("Welkom");
  ResetWelcomScreen();
  Fade(PlayerBackground, 0, 0);
  Fade(CharacterTitle, 0, 0);
  if (StartMenuMaleCharacter != nullptr) StartMenuMaleCharacter->SetActive(true);
  if (StartMenuFemaleCharacter != nullptr) StartMenuFemaleCharacter->SetActive(true);
  const bool savedMale = !DataManager::INSTANCE || DataManager::INSTANCE->GetPlayerSex() == static_cast<int>(Sex::Male);
  // GenderSwitch flips this flag instead of setting it, so it has to start as the opposite of the
  // wanted sex: with a saved boy it is false here and true after the flip. Without a DataManager
  // the boy is taken.
  _isMaleCharacter = !savedMale;
  engine::ui::Image* target = savedMale ? MaleGender : FemaleGender;
  if (target != nullptr) OnGenderClick(*target);
  engine::MaterialLibrary& library = GetWorld().Service<engine::MaterialLibrary>();
  for (const engine::MaterialAsset& asset : WorldSelectMat) {
    if (engine::Material* material = library.Get(asset)) material->SetFloat("_SliceAmount", 1);
  }
  for (const engine::MaterialAsset& asset : WorldSelectLockMat) {
    if (engine::Material* material = library.Get(asset)) {
      material->SetFloat("_Alpha", 0.863f);
      material->SetFloat("_TexStrength", 0.5f);
    }
  }
}

void CharacterSelection::Update() {
  // Resets both cylinders to the same local rotation on every update, so a turn given to them
  // elsewhere does not last.
  for (engine::Transform* cylinder : {FadeCylinder, FadeCylinder2}) {
    if (cylinder != nullptr) cylinder->SetLocalEulerAngles({0, 180, 0});
  }
}

// Each call flips the sex, whichever image is passed; the image only tells where the selector
// goes. What keeps flag and image in step is that GenderSwitch leaves just the button of the other
// sex pressable.
void CharacterSelection::OnGenderClick(engine::ui::Image& buttonClicked) {
  _genderSwitch.Stop();
  _genderSwitch = StartSequence(GenderSwitch(&buttonClicked));
}

// Flips the sex, sweeps the cylinders over the figures for a second, and only then saves the
// choice and swaps the figures. Both buttons are off meanwhile, because a second press would flip
// the flag back halfway.
engine::Sequence CharacterSelection::GenderSwitch(engine::Ref<engine::ui::Image> clicked) {
  Fade(GenderSelector, 0, 0.2f);
  auto* male = MaleGender != nullptr ? MaleGender->GetComponent<engine::ui::Button>() : nullptr;
  auto* female = FemaleGender != nullptr ? FemaleGender->GetComponent<engine::ui::Button>() : nullptr;
  SetAnswers(male, false);
  SetAnswers(female, false);
  _isMaleCharacter = !_isMaleCharacter;
  if (MaleGender != nullptr) MaleGender->Sprite = _isMaleCharacter ? SpriteMaleGlow : SpriteMaleNormale;
  if (FemaleGender != nullptr) FemaleGender->Sprite = _isMaleCharacter ? SpriteFemaleNormale : SpriteFemaleGlow;
  if (FadeCylinder != nullptr) FadeCylinder->Owner().SetActive(true);
  if (FadeCylinder2 != nullptr) FadeCylinder2->Owner().SetActive(true);
  engine::MeshRenderer* sweep = nullptr;
  if (FadeCylinder2 != nullptr && !FadeCylinder2->Owner().Children().empty()) {
    sweep = FadeCylinder2->Owner().Children().front()->GetComponent<engine::MeshRenderer>();
  }
  // For the boy both cylinders travel the same stretch, -462 to 440. For the girl the first starts
  // where the second will end and goes on to 1342, so the two stay 902 units apart.
  const float from = _isMaleCharacter ? -462.0f : 440.0f;
  const float to = _isMaleCharacter ? 440.0f : 1342.0f;
  for (float t = 0; t < SweepSeconds; t += GetWorld().Time().DeltaTime()) {
    // Height follows the eased s, while the alpha follows the plain t. At t = 0.25, s is about
    // 0.156, which puts the second cylinder at -462 + 902 * 0.156, about -321.
    const float s = engine::Mathf::SmoothStep(0, 1, t);
    if (sweep != nullptr) sweep->GetMaterial().SetColor("_Color", engine::Color{0, 0.755f, 1, FadeAlpha.Evaluate(t)});
    if (FadeCylinder != nullptr) {
      engine::Vector3 p = FadeCylinder->LocalPosition();
      FadeCylinder->SetLocalPosition({p.x, engine::Mathf::LerpUnclamped(from, to, s), p.z});
    }
    if (FadeCylinder2 != nullptr) {
      engine::Vector3 p = FadeCylinder2->LocalPosition();
      FadeCylinder2->SetLocalPosition({p.x, engine::Mathf::LerpUnclamped(-462, 440, s), p.z});
    }
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{0.2f};
  // The image is held as a Ref and tested again, since it may have been destroyed during the waits
  // above.
  if (clicked && GenderSelector != nullptr) {
    auto* selector = GenderSelector->GetComponent<engine::ui::RectTransform>();
    auto* at = clicked->GetComponent<engine::ui::RectTransform>();
    if (selector != nullptr && at != nullptr) selector->AnchoredPosition = at->AnchoredPosition;
    Fade(GenderSelector, 1, 0.4f);
    SetAnswers(clicked->GetComponent<engine::ui::Button>(), false);
  }
  if (DataManager::INSTANCE) {
    // Saved before the wheels are told, because a wheel's SaveColor reads the sex from DataManager
    // to decide whose colour it stores.
    DataManager::INSTANCE->SetPlayerSex(static_cast<int>(_isMaleCharacter ? Sex::Male : Sex::Female));
  }
  // Gives the wheels the new figure's materials and turns them to the colours saved for that
  // figure.
  for (auto* wheel : GetWorld().FindObjectsOfType<CircleRotation>(true)) wheel->SetSelectedMaterial(_isMaleCharacter);
  MenuPages::Choice("karakter_geslacht", _isMaleCharacter ? "jongen" : "meisje");
  if (StartMenuMaleCharacter != nullptr) StartMenuMaleCharacter->SetActive(_isMaleCharacter);
  if (StartMenuFemaleCharacter != nullptr) StartMenuFemaleCharacter->SetActive(!_isMaleCharacter);
  co_await engine::WaitForSeconds{0.5f};
  // Only the sex not shown can be chosen next; the current one's button stays off.
  SetAnswers(_isMaleCharacter ? female : male, true);
  if (FadeCylinder != nullptr) FadeCylinder->Owner().SetActive(false);
  if (FadeCylinder2 != nullptr) FadeCylinder2->Owner().SetActive(false);
}

// Opens the page. The world button stays off until GoToPlayMenu turns it on again, and Dissolve(0)
// starts Entry along with the globe's departure.
void CharacterSelection::OnCharacterClick() {
  SetAnswers(WorldSelectButton, false);
  Dissolve(0);
}

// Brings the parts in one after another: figures, title and login button at once, the hair wheel
// after 0.2 s, the skin wheel after 0.4 s and the background after 1.2 s.
engine::Sequence CharacterSelection::Entry() {
  RotatePlayer(YawFront);
  if (Gender != nullptr) Gender->SetTargetY(0);
  Move(Players, PlayersShown, 0.05f);
  Move(LoginButton, LoginButtonShown, 0.1f);
  Fade(CharacterTitle, 1, 2);
  SetAnswers(CharacterButton, false);
  // During the introduction the save text is visible but can't be pressed yet; LoginClosing shows
  // it again as pressable, so the player passes the login panel first.
  ShowSaveText(true, MainMenuManager::INSTANCE && MainMenuManager::INSTANCE->IsFirstStart);
  co_await engine::WaitForSeconds{0.2f};
  SlideInFromRight(HairColorPicker, 3000, WheelShownX);
  co_await engine::WaitForSeconds{0.2f};
  SlideInFromRight(SkinColorPicker, 1500, WheelShownX);
  co_await engine::WaitForSeconds{0.8f};
  Fade(PlayerBackground, 1, 0.4f);
}

// Takes 0 to send the globe away and open the page, or 1 to bring it back; GlobeMove treats every
// value other than 0 as a return.
void CharacterSelection::Dissolve(float target) {
  _globeMove.Stop();
  _globeMove = StartSequence(GlobeMove(target));
}

engine::Sequence CharacterSelection::GlobeMove(float target) {
  if (target == 0) {
    // Entry has a handle of its own, so stopping the globe does not stop it; GoToPlayMenu has to
    // stop both. It is started before the test for WorldSelect, so the page opens even without a
    // globe.
    _entry.Stop();
    _entry = StartSequence(Entry());
  }
  if (WorldSelect == nullptr) co_return;
  engine::Transform& globe = WorldSelect->GetTransform();
  const bool away = target == 0;
  if (!away) WorldSelect->SetActive(true);
  // The move begins at a fixed end point, not at the globe's present place, so a reversal halfway
  // makes the globe jump to that end first.
  const engine::Vector3 from = away ? PlanetTargetTo : PlanetTargetFrom;
  const engine::Vector3 to = away ? PlanetTargetFrom : PlanetTargetTo;
  const float step = away ? 0.02f : 0.05f;
  // Each frame covers a fixed share of what is left, so the pace depends on frames, not seconds.
  // With step 0.02 the rest shrinks by 0.98 a frame and falls below 0.001 after about 342 frames;
  // with 0.05 that takes about 135. The last bit is set exactly after the loop.
  for (float a = 0; a < 0.999f; a += (1 - a) * step) {
    globe.SetLocalPosition(engine::Vector3::Lerp(from, to, a));
    co_await engine::NextFrame{};
  }
  globe.SetLocalPosition(to);
  // Hidden only on arrival, so the globe stays visible for its whole way out.
  if (away) WorldSelect->SetActive(false);
}

void CharacterSelection::RotatePlayer(float yaw) {
  _avatarTurn.Stop();
  _avatarTurn = StartSequence(AvatarTurn(yaw));
}

engine::Sequence CharacterSelection::AvatarTurn(float yaw) {
  // Halving the frame time makes the turn last two seconds.
  for (float t = 0; t < 1; t += GetWorld().Time().DeltaTime() / 2) {
    // The hidden figure turns too, so a switch of sex shows the other one at the same yaw.
    for (engine::GameObject* avatar : {StartMenuMaleCharacter, StartMenuFemaleCharacter}) {
      if (avatar == nullptr) continue;
      engine::Transform& turn = avatar->GetTransform();
      const engine::Vector3 e = turn.LocalEulerAngles();
      // The start is the angle already reached, so t is a share of what remains: with 10 degrees
      // to go at t = 0.5, this frame turns 5. The turn is therefore nearly done well before t
      // reaches 1.
      turn.SetLocalEulerAngles({e.x, engine::Mathf::LerpAngle(e.y, yaw, t), e.z});
    }
    co_await engine::NextFrame{};
  }
}

// Sends every part of the page out and the globe back in. During the introduction the main menu's
// group is locked first, and GoToOrion follows once all the moves have been started.
void CharacterSelection::GoToPlayMenu() {
  if (IntroRuns()) {
    if (MainMenuManager::INSTANCE) {
      if (auto* group = MainMenuManager::INSTANCE->GetComponent<engine::ui::CanvasGroup>()) group->Interactable = false;
    }
  }
  ShowSaveText(false, false);
  // Entry may still be waiting. Left 0.3 s after opening, it would otherwise slide the skin wheel
  // back in at 0.4 s and fade the background in at 1.2 s, over the play page.
  _entry.Stop();
  _globeMove.Stop();
  Dissolve(1);
  RotatePlayer(YawAside);
  Fade(PlayerBackground, 0, 0.1f);
  Fade(CharacterTitle, 0, 0.2f);
  if (Gender != nullptr) Gender->SetTargetY(350);
  MoveX(HairColorPicker, WheelAwayX);
  MoveX(SkinColorPicker, WheelAwayX);
  Move(Players, PlayersAway, 0.25f);
  Move(LoginButton, LoginButtonAway, 0.1f);
  // These two buttons alternate: Entry and OnCharacterClick turn them off while the page is open,
  // and leaving it turns both on.
  SetAnswers(CharacterButton, true);
  SetAnswers(WorldSelectButton, true);
  if (IntroRuns()) MainMenuManager::INSTANCE->GoToOrion();
}

void CharacterSelection::GoToLogin() {
  // The flag lets the dialogue and the skip button appear once for this page, however often the
  // login panel is opened during the introduction.
  if (IntroRuns() && !_dialogueIsShowed) {
    engine::Log::Info("[INTRO TEXT] Character");
    MainMenuManager::INSTANCE->ShowNextDialogue(MainMenuManager::INSTANCE->Dialogues02.Get());
    StartSequence(SkipButtonShow());
    _dialogueIsShowed = true;
  }
  ShowSaveText(false, false);
  // Both directions are stopped, since a closing that is still waiting would bring the page's
  // parts back over the panel.
  _loginOpening.Stop();
  _loginClosing.Stop();
  SetLabel(LoginButton, LoginLabelIn);
  MenuPages::Page("/spelen/karakter/inloggen");
  _loginOpening = StartSequence(LoginOpening());
}

engine::Sequence CharacterSelection::SkipButtonShow() {
  if (LoginBackStart == nullptr) co_return;
  LoginBackStart->GetGameObject().SetActive(true);
  // The button's object is active during this second, but its image is still at the zero alpha set
  // in OnEnable.
  co_await engine::WaitForSeconds{1};
  if (auto* image = LoginBackStart->GetComponent<engine::ui::Image>()) image->CrossFadeAlpha(0.39f, 0.16f, false);
  if (auto* label = LoginBackStart->GetGameObject().GetComponentInChildren<engine::ui::Text>(true)) {
    // Dropping to zero at once gives the fade below an invisible start.
    label->CrossFadeAlpha(0, 0, false);
    label->CrossFadeAlpha(1, 0.8f, false);
  }
}

engine::Sequence CharacterSelection::LoginOpening() {
  // Off for as long as the panel is open; LoginClosing turns it on again.
  SetAnswers(LoginButtonButton(), false);
  ShowSaveText(false, false);
  RotatePlayer(YawAside);
  Fade(PlayerBackground, 0, 0.1f);
  Move(Players, PlayersAway, 0.15f);
  Move(LoginButton, LoginButtonAway, 0.1f);
  MoveX(HairColorPicker, WheelLoginX);
  MoveX(SkinColorPicker, WheelLoginX);
  if (Gender != nullptr) Gender->SetTargetY(350);
  Fade(CharacterTitle, 0, 0.2f);
  if (BackToCharMenuButton != nullptr) BackToCharMenuButton->SetActive(true);
  if (BackToMainMenuButton != nullptr) BackToMainMenuButton->SetActive(false);
  // The page's parts get a short head start before the panel slides in.
  co_await engine::WaitForSeconds{0.15f};
  if (LoginMenu != nullptr) {
    LoginMenu->SetSendCallBack(false);
    LoginMenu->SetTargetY(0);
  }
}

// Serves both the back button and the skip button. A pending opening is stopped too, or its
// delayed step could still slide the panel in after this close.
void CharacterSelection::LoginBack() {
  _loginOpening.Stop();
  _loginClosing.Stop();
  _loginClosing = StartSequence(LoginClosing());
}

// Mirrors LoginOpening: the panel leaves at once, the page's parts return after 0.15 s, the hair
// wheel after 0.35 s and the background after 1.35 s.
engine::Sequence CharacterSelection::LoginClosing() {
  if (LoginMenu != nullptr) {
    LoginMenu->SetSendCallBack(true);
    LoginMenu->SetTargetY(1000);
  }
  if (BackToMainMenuButton != nullptr) {
    BackToMainMenuButton->SetActive(true);
    // Visible straight away but unpressable until both wheels have been sent in, so the player
    // can't leave the page while its parts are still being placed.
    if (auto* back = BackToMainMenuButton->GetComponentInChildren<engine::ui::Button>(true)) back->Interactable = false;
  }
  if (BackToCharMenuButton != nullptr) BackToCharMenuButton->SetActive(false);
  co_await engine::WaitForSeconds{0.15f};
  ShowSaveText(true, true);
  if (IntroRuns()) {
    for (engine::GameObject* tuto : Tutos) {
      if (tuto != nullptr) GetWorld().Destroy(tuto);
    }
  }
  ResetWelcomScreen();
  RotatePlayer(YawFront);
  Move(Players, PlayersShown, 0.05f);
  Move(LoginButton, LoginButtonShown, 0.1f);
  if (Gender != nullptr) Gender->SetTargetY(0);
  Fade(CharacterTitle, 1, 2);
  SetAnswers(LoginButtonButton(), true);
  // The skin wheel comes first here, the reverse of Entry. From WheelLoginX it starts at 1757 +
  // 1500 = 3257.
  SlideInFromRight(SkinColorPicker, 1500, WheelShownX);
  co_await engine::WaitForSeconds{0.2f};
  SlideInFromRight(HairColorPicker, 3000, WheelShownX);
  if (BackToMainMenuButton != nullptr) {
    if (auto* back = BackToMainMenuButton->GetComponentInChildren<engine::ui::Button>(true)) back->Interactable = true;
  }
  co_await engine::WaitForSeconds{1};
  Fade(PlayerBackground, 1, 0.4f);
}

// May return null when neither is there; callers have to test for it.
ZorvanExample* CharacterSelection::LoginController() const {
  return ZorvanAPI ? ZorvanAPI.Get() : ZorvanExample::INSTANCE.Get();
}

// Without a controller the failure text appears and the function returns before the send button is
// turned off, so the player can press it again.
void CharacterSelection::SendLogin() {
  ZorvanExample* controller = LoginController();
  if (controller == nullptr) {
    engine::Log::Warning("[Login] no login controller in " + GetWorld().ActiveSceneName());
    if (LoginMessage != nullptr) LoginMessage->SetText(LoginFailed);
    return;
  }
  // The controller makes it usable again once the service has answered.
  SetAnswers(LoginSend, false);
  controller->LogIn(false);
}

// The page to hide is the button's parent object; a button without a parent closes nothing.
void CharacterSelection::ClosePrivacy() {
  if (PrivacyButton != nullptr && PrivacyButton->GetGameObject().Parent() != nullptr) {
    PrivacyButton->GetGameObject().Parent()->SetActive(false);
  }
}

// Writes to the play page's own name text, not to this page's, and does nothing when either is
// absent.
void CharacterSelection::ShowWelcome() {
  if (auto* play = GetWorld().FindObjectOfType<PlayMenu>(true); play != nullptr && play->PlayerName != nullptr) {
    play->PlayerName->SetText("Welkom");
  }
}

// The result tells the caller whether there was a menu manager to hand the dialogue to.
bool CharacterSelection::ShowLoginDialogue() {
  MainMenuManager* menu = MainMenuManager::INSTANCE.Get();
  if (menu == nullptr) return false;
  menu->ShowNextDialogue(menu->Dialogues03.Get());
  return true;
}

// Logged out, this resets the greeting and the button label. Logged in, it hides the form by alpha
// alone and writes two greetings: three lines for PlayerName, and two for the panel, which fades
// in.
void CharacterSelection::SetPlayerName(bool logged, const std::string& playerName) {
  if (!logged) {
    if (PlayerName != nullptr) PlayerName->SetText("Welkom");
    SetLabel(LoginButton, LoginLabelIn);
    return;
  }
  if (Login != nullptr) Login->Alpha = 0;
  const std::string rank = SpacedRank();
  const std::string name = Helper::AddSpacesToSentence(playerName);
  if (PlayerName != nullptr) PlayerName->SetText("Welkom\n" + rank + "\n" + name);
  if (LoginPlayerName != nullptr) {
    LoginPlayerName->SetText("Welkom " + rank + "\n" + name + " !");
    LoginPlayerName->CrossFadeAlpha(0, 0, false);
    LoginPlayerName->CrossFadeAlpha(1, 0.4f, false);
  }
  SetLabel(LoginButton, LoginLabelOut);
}

// Shows the panel for a player who is already logged in, in place of the form. Without a
// controller the name stays empty, but the panel still appears.
void CharacterSelection::SetAlreadyLogin() {
  if (Login != nullptr) Login->Alpha = 0;
  // The name of this run's login, which is saved only when the player asked to be remembered.
  const ZorvanExample* controller = LoginController();
  const std::string name = controller != nullptr ? controller->LoggedInName() : std::string();
  if (AlreadyLogginTMPro != nullptr) {
    AlreadyLogginTMPro->SetText("Welkom " + SpacedRank() + " " + name + "\nJe bent al ingelogd");
  }
  if (AlreadyLogin != nullptr) {
    AlreadyLogin->GetGameObject().SetActive(true);
    AlreadyLogin->Alpha = 1;
  }
  SetLabel(LoginButton, LoginLabelOut);
}

void CharacterSelection::Logout() {
  // The scoreboard's log-out also empties its list; it logs out through the controller.
  if (Scores != nullptr) {
    Scores->Logout();
  } else if (ZorvanExample* controller = LoginController()) {
    controller->Logout();
  }
  // The panels and texts switch back at once, without waiting for an outcome of the log-out.
  if (AlreadyLogin != nullptr) AlreadyLogin->GetGameObject().SetActive(false);
  if (Login != nullptr) {
    Login->GetGameObject().SetActive(true);
    Login->Alpha = 1;
  }
  if (PlayerName != nullptr) PlayerName->SetText("Welkom");
  SetLabel(LoginButton, LoginLabelIn);
}

// Takes back both fades of SkipButtonShow; the object itself stays active.
void CharacterSelection::FadeOutSkipButton() {
  if (LoginBackStart == nullptr) return;
  if (auto* image = LoginBackStart->GetComponent<engine::ui::Image>()) image->CrossFadeAlpha(0, 0.1f, false);
  if (auto* label = LoginBackStart->GetGameObject().GetComponentInChildren<engine::ui::Text>(true)) {
    label->CrossFadeAlpha(0, 0.1f, false);
  }
}

void CharacterSelection::ShowSaveText(bool show, bool interactable) {
  // A hide ends with a delayed SetActive(false). Unless it is stopped, a show within 0.2 s of it
  // would see its text switched off again.
  _saveText.Stop();
  _saveText = StartSequence(SaveTextShow(show, interactable));
}

engine::Sequence CharacterSelection::SaveTextShow(bool show, bool interactable) {
  if (SaveText == nullptr) co_return;
  auto* button = SaveText->GetComponent<engine::ui::Button>();
  if (show) {
    SaveText->GetGameObject().SetActive(true);
    SaveText->CrossFadeAlpha(1, 0.4f, false);
    SetAnswers(button, interactable);
    co_return;
  }
  SaveText->CrossFadeAlpha(0, 0.2f, false);
  SetAnswers(button, interactable);
  // Waits as long as the fade lasts, so the text does not vanish before it has faded.
  co_await engine::WaitForSeconds{0.2f};
  SaveText->GetGameObject().SetActive(false);
}

// Clears the login greeting and makes the form visible again, for the first enable and for each
// close of the panel.
void CharacterSelection::ResetWelcomScreen() {
  if (LoginPlayerName != nullptr) {
    LoginPlayerName->CrossFadeAlpha(0, 0, false);
    LoginPlayerName->SetText("");
  }
  if (Login != nullptr) Login->Alpha = 1;
}

}  // namespace padvinder
