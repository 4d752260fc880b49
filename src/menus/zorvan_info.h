#pragma once
// A web button of the info screen. At start it makes its button open Url: in the in-game web view
// (LoadURL, over the info screen's backdrop), or with OpenInBrowser in the desktop's browser.

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui/button.h"

namespace padvinder {

class ZorvanInfo final : public engine::Component {
 public:
  std::string Url;
  engine::ui::Button* URLButton = nullptr;
  bool OpenInBrowser = false;

  // With a web view: its UrlToOpen becomes Url, it is shown, and its BackgroundInfo too.
  void LoadURL();

  void Fields(engine::FieldVisitor& f) override;

 protected:
  void Start() override;
};

}  // namespace padvinder
