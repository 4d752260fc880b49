#pragma once
// What the two owners of a scene's panels share (the dialogue controller and the tutorial's
// dialogue manager): the chains of panels in the order they are played, which panel of which
// chain is current, the skip button and whether it may be shown. The panels keep the indices up
// to date as they go; the owner's skip button skips the current chain.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "story/panel_checks.h"
#include "story/target_position.h"

namespace padvinder {

// `Chain` holds a chain's panels, `Dialogues()` a list of handles to `Panel`.
template <class Chain, class Panel>
class PanelChains : public engine::Component {
 public:
  // Where the skip button stands when shown, and when hidden.
  static constexpr engine::Vector2 SkipButtonShown{-395, 50};
  static constexpr engine::Vector2 SkipButtonHidden{-395, -1300};

  // The current chain may be skipped.
  bool CanBePass = true;
  // The skip button's mover; its button skips the current chain.
  engine::Ref<TargetPosition> SkipDialogueButton;
  // The skip button may be shown in this scene (the level was played before).
  bool CanShowSkipButton = false;
  // Index of the current panel in the current chain, and of the current chain.
  std::int32_t CurrentDialogue = 0;
  std::int32_t CurrentDialogueList = 0;
  // A chain has been closed: the skip button is to leave.
  bool LastDialogue = false;

  // The chains of the scene, in the order they are played.
  [[nodiscard]] const std::vector<Chain>& Chains() const { return _tutos; }
  void SetChains(std::vector<Chain> chains) { _tutos = std::move(chains); }

  // The current chain, or nullptr when the index points past the chains.
  [[nodiscard]] const Chain* CurrentChain() const {
    if (CurrentDialogueList < 0 || CurrentDialogueList >= static_cast<int>(_tutos.size())) return nullptr;
    return &_tutos[CurrentDialogueList];
  }
  // The current panel, or nullptr.
  [[nodiscard]] Panel* CurrentPanel() const {
    const Chain* chain = CurrentChain();
    if (chain == nullptr || CurrentDialogue < 0 || CurrentDialogue >= static_cast<int>(chain->Dialogues().size())) {
      return nullptr;
    }
    return chain->Dialogues()[CurrentDialogue].Get();
  }
  // A panel went: the next chain begins after the last panel of one, else the chain's next panel.
  void PanelWent(bool lastOfChain) {
    if (lastOfChain) {
      CurrentDialogue = 0;
      ++CurrentDialogueList;
    } else {
      ++CurrentDialogue;
    }
  }
  // Slides the skip button in or out.
  void MoveSkipButton(bool shown) const {
    if (SkipDialogueButton) {
      SkipDialogueButton->SetTarget(shown ? SkipButtonShown : SkipButtonHidden, TargetReachedAction::Nothing, 0);
    }
  }

  virtual void SkipCurrentDialogue() = 0;

  void Fields(engine::FieldVisitor& f) override {
    f("CanBePass", CanBePass);
    f("Tuto", _tutos);
    f("SkipDialogueButton", SkipDialogueButton);
    f("CanShowSkipButton", CanShowSkipButton);
  }

 protected:
  void Awake() override {
    CheckChains();
    if (!SkipDialogueButton) return;
    if (auto* button = SkipDialogueButton->GetGameObject().template GetComponent<engine::ui::Button>()) {
      button->OnClick.Subscribe(this, &PanelChains::SkipCurrentDialogue);
    }
  }

  // Steps every skip begins with: the last panel of its chain sets LastDialogue, the button
  // leaves, the current panel slides out. The panels of the current chain, copied: destroying
  // them moves the indices on.
  std::vector<engine::Ref<Panel>> BeginSkip() {
    const Chain* chain = CurrentChain();
    if (chain != nullptr && CurrentDialogue + 1 == static_cast<int>(chain->Dialogues().size())) LastDialogue = true;
    MoveSkipButton(false);
    if (Panel* current = CurrentPanel()) {
      if (TargetPosition* mover = current->template GetComponent<TargetPosition>()) {
        mover->ReverseStartAnim(TargetReachedAction::Nothing);
      }
    }
    return chain != nullptr ? chain->Dialogues() : std::vector<engine::Ref<Panel>>{};
  }

 private:
  // Logs an empty chain and a panel name used twice (the panels are the owner's children); the
  // game goes on.
  void CheckChains() const {
    std::vector<std::size_t> sizes;
    for (const Chain& chain : _tutos) sizes.push_back(chain.Dialogues().size());
    std::vector<std::string> names;
    for (const auto& child : GetGameObject().Children()) names.push_back(child->Name());
    PanelChecks::Chains(sizes, names, GetWorld().ActiveSceneName(), "[Dialogue]");
  }

  std::vector<Chain> _tutos;
};

}  // namespace padvinder
