// Every text of the level's HUD, its menus, the dialogue and tutorial panels and the target indicator reads
// on every world's colours: its colour against what lies behind it (the panels it sits on, the
// see-through ones over the world; for a text on no panel, each of the world's sky, fog and floor
// colours) has a contrast of at least 4.5:1, or 3:1 for large text.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "level-compiler/scene_palette.h"
#include "platform/json.h"
#include "platform/math.h"
#include "support/world_fixture.h"

namespace {

using engine::Color;
using engine::Json;
using padvinder::level_compiler::ScenePalette;

// Large text: a headline of this many reference pixels (of the 720-pixel-high canvas) or more,
// still large when a phone's screen shrinks the canvas.
constexpr int LargeFontSize = 48;
constexpr float SmallTextContrast = 4.5f;
constexpr float LargeTextContrast = 3.0f;

const char* const Templates[] = {"LevelMenu", "DialogueCanvas", "DialoguePanel", "TutoPanel", "IndicatorIcon", "Hint"};
const char* const Worlds[] = {"Orion", "Kalambi", "Tisti"};

Color Parse(const Json& value) {
  Color c = Color::white;
  if (value.is_string()) {
    EXPECT_TRUE(Color::FromHex(value.get<std::string>().c_str(), c)) << value;
  } else if (value.is_array() && value.size() >= 3) {
    c = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
         value.size() > 3 ? value[3].get<float>() : 1.0f};
  }
  return c;
}

Color Hex(const std::string& text) {
  Color c;
  EXPECT_TRUE(Color::FromHex(text.c_str(), c)) << text;
  return c;
}

// The WCAG relative luminance and contrast ratio.
float Luminance(Color c) {
  const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color under) {
  return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a),
          top.b * top.a + under.b * (1 - top.a), 1};
}

const Json* ComponentOf(const Json& object, const char* type) {
  if (!object.contains("components")) return nullptr;
  for (const Json& c : object["components"]) {
    if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

// A panel's picture is one of the plain ones the scene tints, or none: its colour is the tint.
bool PlainPanel(const Json& image) {
  const std::string sprite = image.value("Sprite", "");
  return sprite.empty() || sprite == "Textures/UI/Button" || sprite == "Textures/UI/ButtonPressed" ||
         sprite == "Textures/UI/Plate";
}

struct Finding {
  std::string Where;
  float Contrast;
  float Needed;
};

// The colour of an object's plain panel, if it has one that shows.
std::optional<Color> PanelOf(const Json& object) {
  const Json* image = ComponentOf(object, "Image");
  if (image == nullptr || !PlainPanel(*image)) return std::nullopt;
  const Color c = image->contains("Color") ? Parse((*image)["Color"]) : Color::white;
  return c.a > 0 ? std::optional(c) : std::nullopt;
}

engine::Vector2 Pair(const Json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

// Fills its parent.
bool Stretched(const Json& object) {
  const Json* r = ComponentOf(object, "RectTransform");
  return r != nullptr && Pair((*r)["AnchorMin"]) == engine::Vector2(0, 0) &&
         Pair((*r)["AnchorMax"]) == engine::Vector2(1, 1) && Pair((*r)["SizeDelta"]).x >= 0 &&
         Pair((*r)["SizeDelta"]).y >= 0;
}

// `object`, a sibling drawn before `text`, lies under all of it: it fills the parent, or both
// hang from the same point and its rectangle holds the text's.
bool Covers(const Json& object, const Json& text) {
  if (Stretched(object)) return true;
  const Json *a = ComponentOf(object, "RectTransform"), *b = ComponentOf(text, "RectTransform");
  if (a == nullptr || b == nullptr) return false;
  const engine::Vector2 anchor = Pair((*a)["AnchorMin"]);
  if (Pair((*a)["AnchorMax"]) != anchor || Pair((*b)["AnchorMin"]) != anchor || Pair((*b)["AnchorMax"]) != anchor) {
    return false;
  }
  const auto box = [](const Json& r, int axis, float side) {
    const auto along = [axis](engine::Vector2 v) { return axis == 0 ? v.x : v.y; };
    return along(Pair(r["AnchoredPosition"])) + (side - along(Pair(r["Pivot"]))) * along(Pair(r["SizeDelta"]));
  };
  for (int axis = 0; axis < 2; ++axis) {
    if (box(*a, axis, 0) > box(*b, axis, 0) + 1 || box(*a, axis, 1) < box(*b, axis, 1) - 1) return false;
  }
  return true;
}

// The panels of an earlier sibling's tree that lie under `text`.
void PanelsUnder(const Json& sibling, const Json& text, std::vector<Color>& panels) {
  if (!Covers(sibling, text)) return;
  if (const auto panel = PanelOf(sibling)) panels.push_back(*panel);
  if (!sibling.contains("children")) return;
  for (const Json& child : sibling["children"]) {
    if (Stretched(child)) PanelsUnder(child, text, panels);
  }
}

// Walks a template; `panels` are what lies under the object, bottom first.
void Check(const Json& object, const std::string& path, std::vector<Color> panels, const ScenePalette& palette,
           std::vector<Finding>& findings) {
  const std::string here = path + "/" + object.value("name", "?");
  if (const auto panel = PanelOf(object)) panels.push_back(*panel);
  if (const Json* text = ComponentOf(object, "Text")) {
    const Color ink = text->contains("Color") ? Parse((*text)["Color"]) : Color::black;
    const int size = text->value("FontSize", 14);
    const float needed = size >= LargeFontSize ? LargeTextContrast : SmallTextContrast;
    // Under the panels lies the world: its sky overhead, its fog at the horizon, its floors.
    for (const std::string* world :
         {&palette.Background, &palette.Fog, &palette.FloorA, &palette.FloorB, &palette.Stairs}) {
      Color behind = Hex(*world);
      for (const Color panel : panels) behind = Over(panel, behind);
      const float contrast = Contrast(Over(ink, behind), behind);
      if (contrast < needed) findings.push_back({here + " on " + *world, contrast, needed});
    }
  }
  if (!object.contains("children")) return;
  const Json& children = object["children"];
  for (std::size_t i = 0; i < children.size(); ++i) {
    std::vector<Color> under = panels;
    for (std::size_t earlier = 0; earlier < i; ++earlier) PanelsUnder(children[earlier], children[i], under);
    Check(children[i], here, under, palette, findings);
  }
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LookContrastTest, EveryTextOfTheLevelReadsOnEveryWorldsColours) {
  for (const char* name : Templates) {
    const auto file = testing_support::ProjectContent() / "Templates" / (std::string(name) + ".json");
    std::string error;
    const std::optional<Json> document = engine::ParseJson(Read(file), &error);
    ASSERT_TRUE(document.has_value()) << file << ": " << error;
    for (const char* world : Worlds) {
      std::vector<Finding> findings;
      Check(*document, world, {}, ScenePalette::For(world), findings);
      for (const Finding& f : findings) {
        ADD_FAILURE() << name << " in " << f.Where << ": contrast " << f.Contrast << ":1, needs " << f.Needed << ":1";
      }
    }
  }
}

TEST(LookContrastTest, TheContrastIsMeasuredAsTheGuidelinesMeasureIt) {
  EXPECT_NEAR(Contrast(Color::white, Color::black), 21.0f, 0.01f);
  EXPECT_NEAR(Contrast(Color::white, Color::white), 1.0f, 0.001f);
  // Tisti's yellow title on its pale sky, as it stood on no panel.
  EXPECT_LT(Contrast(Hex("#FFE066"), Hex("#CDEFF5")), 1.3f);
  EXPECT_NEAR(Contrast(Hex("#767676"), Color::white), 4.54f, 0.02f);
}

}  // namespace
