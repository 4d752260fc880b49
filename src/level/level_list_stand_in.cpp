/*
 * Builds a column or a double column of buttons from the saved progress when its scene starts.
 * Awake makes sure there is a save owner, then Start asks Entries for the labels and scenes, lets
 * ButtonPosition place each one and AddButton create the UI objects. The list is made once, so
 * progress saved later shows only after the scene is loaded again. A press loads the scene stored
 * with its button.
 */
#include "level/level_list_stand_in.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/log.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/data_manager.h"

namespace padvinder {

namespace {

using WorldsName = PlayerDataSerializable::WorldsName;

// Name is compared with the component's World field, Value asks the save for the unlock count, and
// LevelPrefix plus the level's digit gives the scene name: "01_Orion_0" and 3 make "01_Orion_03".
struct WorldScenes {
  std::string_view Name;
  WorldsName Value;
  std::string_view LevelPrefix;
};

constexpr std::array<WorldScenes, 3> Worlds{{
    {"Orion", WorldsName::Orion, "01_Orion_0"},
    {"Kalambi", WorldsName::Kalambi, "02_Kalambi_0"},
    {"Tisti", WorldsName::Tisti, "03_Tisti_0"},
}};
// The prefixes end in 0 and take one digit, so they hold for up to nine levels.
constexpr int LevelsPerWorld = 6;
constexpr std::string_view AreaPrefix = "08_AreaSelect_";
constexpr std::string_view MenuScene = "MainMenu";

// Children's fingers: big targets with room between them.
constexpr engine::Vector2 ButtonSize{620, 130};
constexpr float ButtonSpacing = 160;
constexpr int LabelSize = 56;
// Up to this many buttons stand in one column; more (a world's six levels and the way back) in
// two, the last one centred below them, so that all of them fit on a landscape screen.
constexpr int OneColumnMost = 4;
constexpr float ColumnOffset = 340;

// Rows run downwards from 0 in steps of 160. With 7 buttons, index 0 lands at (-340, 0), index 5
// at (340, -320) and the last, index 6, at (0, -480). The last row is rounded up, so with 6
// buttons the way back also gets a free row, at -480, below the lone fifth button.
engine::Vector2 ButtonPosition(int index, int count) {
  const auto row = [](int r) { return -ButtonSpacing * static_cast<float>(r); };
  if (count <= OneColumnMost) return {0, row(index)};
  const int paired = count - 1;
  if (index == paired) return {0, row((paired + 1) / 2)};
  return {(index % 2 == 0 ? -1.0f : 1.0f) * ColumnOffset, row(index / 2)};
}

}  // namespace

// The way back is added last in every case, so the list is never empty, even with an unknown world
// or no save owner. ButtonPosition relies on that order to centre it.
std::vector<LevelListStandIn::Entry> LevelListStandIn::Entries() const {
  std::vector<Entry> entries;
  const DataManager* data = DataManager::INSTANCE.Get();
  const auto world = std::ranges::find(Worlds, std::string_view(World), &WorldScenes::Name);
  if (world == Worlds.end()) {
    engine::Log::Warning("No world named '" + World + "': only the way back is listed");
  } else if (data != nullptr) {
    // Keeps a saved count outside the range from naming scenes that do not exist: 9 becomes 6, and
    // -1 becomes 0, which lists no level.
    const int unlocked = std::clamp(data->GetUnlockLevel(world->Value), 0, LevelsPerWorld);
    for (int level = 1; level <= unlocked; ++level) {
      entries.push_back({"Level " + std::to_string(level), std::string(world->LevelPrefix) + std::to_string(level)});
    }
  }
  entries.push_back({"Terug", std::string(MenuScene)});
  return entries;
}

void LevelListStandIn::Awake() {
  // A run started on an area scene (--level) has no save owner from the main menu yet.
  if (!DataManager::INSTANCE) GetWorld().CreateObject("DataManager").AddComponent<DataManager>();
}

// The positions depend on the total, so the whole list is made before the first button is placed.
void LevelListStandIn::Start() {
  const std::vector<Entry> entries = Entries();
  const int count = static_cast<int>(entries.size());
  for (int index = 0; index < count; ++index)
    AddButton(entries[static_cast<std::size_t>(index)], ButtonPosition(index, count));
}

void LevelListStandIn::AddButton(const Entry& entry, engine::Vector2 position) {
  engine::World& world = GetWorld();
  // Without a ButtonParent the buttons hang under this component's own object.
  engine::Transform* parent = ButtonParent != nullptr ? ButtonParent : &GetTransform();
  engine::GameObject& button = world.CreateObject("Button " + entry.Label, parent);
  auto& rect = button.AddComponent<engine::ui::RectTransform>();
  rect.SizeDelta = ButtonSize;
  rect.AnchoredPosition = position;
  button.AddComponent<engine::ui::Image>().Color = engine::Color{0.98f, 0.75f, 0.18f, 1};
  auto& click = button.AddComponent<engine::ui::Button>();
  // The scene name is copied into the handler because the entry belongs to a list that ends with
  // Start.
  click.OnClick.Subscribe([&world, scene = entry.Scene] { world.LoadScene(scene); }, this);

  engine::GameObject& label = world.CreateObject("Label", &button.GetTransform());
  auto& labelRect = label.AddComponent<engine::ui::RectTransform>();
  labelRect.AnchorMin = {0, 0};
  labelRect.AnchorMax = {1, 1};
  // With the anchors on the parent's corners, a size delta of zero makes the label exactly as
  // large as the button.
  labelRect.SizeDelta = {0, 0};
  auto& text = label.AddComponent<engine::ui::Text>();
  text.SetText(entry.Label);
  text.FontSize = LabelSize;
  text.Alignment = engine::ui::TextAnchor::MiddleCenter;
  text.Color = engine::Color{0.12f, 0.16f, 0.3f, 1};
  // The label covers the whole button, so it must not catch the presses meant for it.
  text.RaycastTarget = false;
}

}  // namespace padvinder
