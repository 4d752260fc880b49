#pragma once
// A virtual button on the printed image target of an area scene: registered with the AR
// tracker's virtual button named as its object; pressing it does nothing, releasing it loads
// the scene of build index SceneToLoad.

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/fields.h"

namespace padvinder {

class LevelSelectVirtualButton final : public engine::Component {
 public:
  std::int32_t SceneToLoad = 0;

  void OnButtonPressed(const std::string& name);
  void OnButtonReleased(const std::string& name);

  void Fields(engine::FieldVisitor& f) override { f("SceneToLoad", SceneToLoad); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace padvinder
