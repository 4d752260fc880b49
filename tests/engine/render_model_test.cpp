/*
 * Checks materials, mesh renderers, the render registry and fog settings through their values,
 * without drawing a frame. RenderModelTest writes material files, builds a fresh world over them
 * and registers the render components; its tests then load a small scene from inline JSON or ask a
 * service of that world directly. Materials and registry lists are shared through those services,
 * so a change made through one reference shows up in later lookups within the same test. FogTest
 * needs no scene: it sets RenderSettings on a bare world and compares single fog factors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/light.h"
#include "platform/material_library.h"
#include "platform/mesh_renderer.h"
#include "platform/render_registry.h"
#include "platform/render_settings.h"
#include "platform/rendering.h"
#include "support/world_fixture.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialLibrary;
using engine::MeshRenderer;
using engine::RenderSettings;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class RenderModelTest : public testing_support::WorldFixture {
 protected:
  // The files are written before ResetWorld so that the new world starts with them. The component
  // types are registered after it because the registry belongs to the world, and an earlier
  // registration would go to the world being replaced. Broken.json is valid JSON with text where a
  // number is due, so it gets past the parser and fails in the material reader.
  RenderModelTest() {
    Content().Write("Materials/Glow.json", R"({"shader": "Unlit", "color": "#FF8000",
      "floats": {"_EmissionStrength": 0.5}, "colors": {"_EmissionColor": [0, 1, 1]}, "keywords": ["GLOW_ON"]})");
    Content().Write("Materials/Broken.json", R"({"floats": {"_EmissionStrength": "bright"}})");
    ResetWorld();
    engine::RegisterRenderComponents(World().Components());
  }
  // Wraps a JSON array of objects into a whole scene and builds it at once, with no frame step.
  // False means the scene was refused, and the reasons are then in Log.
  bool Load(const std::string& objects) {
    return World().LoadSceneObjects(engine::Json::parse(R"({"objects": )" + objects + "}"), "render scene");
  }
  // Both lookups are dereferenced unchecked, so the object must exist, be active (Find passes over
  // inactive ones) and carry a MeshRenderer. Assert that Load succeeded before calling this.
  MeshRenderer& Renderer(const std::string& name) { return *World().Find(name)->GetComponent<MeshRenderer>(); }
};

TEST_F(RenderModelTest, MaterialAssetsCarryTheirPropertiesAndKeywords) {
  Material* glow = World().Service<MaterialLibrary>().Load("Materials/Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->Name(), "Glow");
  EXPECT_EQ(glow->AssetPath(), "Materials/Glow");
  EXPECT_EQ(glow->Shader, "Unlit");
  // The hex byte 80 is 128, so green is 128/255 and not exactly 0.5; the comparison is exact and
  // needs that fraction.
  EXPECT_EQ(glow->GetColor(), Color(1, 128.0f / 255.0f, 0));
  EXPECT_EQ(glow->GetColor("_EmissionColor"), Color(0, 1, 1));
  EXPECT_FLOAT_EQ(glow->GetFloat("_EmissionStrength"), 0.5f);
  EXPECT_TRUE(glow->IsKeywordEnabled("GLOW_ON"));
  EXPECT_FALSE(glow->HasProperty("_RimPower"));
  // An unset float reads as 0 and an unset colour as clear, so HasProperty is what tells "unset"
  // from "set to zero".
  EXPECT_EQ(glow->GetFloat("_RimPower"), 0.0f);
  EXPECT_EQ(glow->GetColor("_ColorHidden"), Color::clear);
  glow->DisableKeyword("GLOW_ON");
  glow->SetFloat("_RimPower", 2);
  EXPECT_FALSE(World().Service<MaterialLibrary>().Load("Materials/Glow")->IsKeywordEnabled("GLOW_ON"))
      << "the same material for the rest of the run, changes kept";
  EXPECT_TRUE(glow->HasProperty("_RimPower"));
}

TEST_F(RenderModelTest, BadMaterialsAreLoadErrorsOrLoggedOnce) {
  EXPECT_FALSE(Load(R"([{"name": "Pad", "components": [{"type": "MeshRenderer", "Material": "Materials/Broken"}]}])"));
  EXPECT_THAT(Log.Texts(), testing::Contains(HasSubstr("float '_EmissionStrength' is not a number")));
  EXPECT_FALSE(Load(R"([{"name": "Pad", "components": [{"type": "MeshRenderer", "Material": "Materials/None"}]}])"));
  EXPECT_THAT(Log.Texts(), testing::Contains(HasSubstr("no material")));
  // The failed scene loads above have logged errors too. After clearing, the count covers just the
  // two direct loads: the first logs, the second returns null without a new message.
  Log.Clear();
  auto& library = World().Service<MaterialLibrary>();
  EXPECT_EQ(library.Load("Materials/Broken"), nullptr);
  EXPECT_EQ(library.Load("Materials/Broken"), nullptr);
  EXPECT_EQ(Log.Count("Material not loaded: Materials/Broken: float '_EmissionStrength' is not a number"), 1);
  std::string error;
  // One wrong shape per entry: not an object, a shader that is no string, a colour with two
  // channels, a colour that is neither hex nor a list, a keyword that is no string, and a misspelt
  // key.
  for (const char* bad : {R"([1])", R"({"shader": 3})", R"({"color": [1, 2]})", R"({"colors": {"_A": "red"}})",
                          R"({"keywords": [true]})", R"({"colour": "#FFFFFF"})"}) {
    EXPECT_FALSE(Material::FromJson(engine::Json::parse(bad), "m", error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(RenderModelTest, RenderersShareAssetsUntilTheyTakeTheirOwnMaterial) {
  ASSERT_TRUE(Load(R"([
    {"name": "Left", "components": [{"type": "MeshRenderer", "Shape": "Cone", "Size": [1, 2, 1], "Material": "Materials/Glow",
      "Tint": [0.5, 0.5, 0.5, 1], "CastShadows": false}]},
    {"name": "Right", "components": [{"type": "MeshRenderer", "Material": "Materials/Glow"}]},
    {"name": "Plain", "components": [{"type": "MeshRenderer", "Shape": "Plane", "Tint": "#00FF00"}]}])"))
      << testing::PrintToString(Log.Texts());
  MeshRenderer& left = Renderer("Left");
  MeshRenderer& right = Renderer("Right");
  EXPECT_EQ(left.Shape, engine::PrimitiveShape::Cone);
  EXPECT_FALSE(left.CastShadows);
  ASSERT_NE(left.SharedMaterial(), nullptr);
  EXPECT_EQ(left.SharedMaterial(), right.SharedMaterial());
  // The draw colour is material times tint, channel by channel: (1, 128/255, 0) times 0.5 gives
  // (0.5, 64/255, 0).
  EXPECT_EQ(left.DrawColor(), Color(0.5f, 64.0f / 255.0f, 0));
  EXPECT_EQ(Renderer("Plain").DrawColor(), Color::green) << "no material: the tint alone";
  left.SharedMaterial()->SetColor(Color::blue);
  EXPECT_EQ(right.DrawColor(), Color::blue) << "shared";
  // GetMaterial gives this renderer its own copy on first use, so writing through it no longer
  // reaches Left. SharedMaterial, used above, hands out the asset itself.
  right.GetMaterial().SetColor(Color::red);
  EXPECT_EQ(right.DrawColor(), Color::red);
  EXPECT_EQ(left.DrawColor(), Color(0, 0, 0.5f)) << "the own copy changed only its renderer";
  EXPECT_EQ(right.DrawMaterial()->Name(), "Glow (Instance)");
  right.SetSharedMaterial(left.SharedMaterial());
  EXPECT_EQ(right.DrawColor(), Color::blue) << "a shared material again drops the copy";
  GameObject* copy = World().Instantiate(left.GetGameObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->SharedMaterial(), left.SharedMaterial()) << "copies name the asset";
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->Size, engine::Vector3(1, 2, 1));
}

TEST_F(RenderModelTest, RegistryListsWhatIsActiveAndEnabledInEnableOrder) {
  ASSERT_TRUE(Load(R"([
    {"name": "Sun", "components": [{"type": "Light", "Type": "Directional", "Intensity": 1.2}]},
    {"name": "Lamp", "components": [{"type": "Light", "Type": "Point", "LightColor": "#FFEEDD", "Range": 4}]},
    {"name": "A", "components": [{"type": "MeshRenderer"}]},
    {"name": "B", "active": false, "components": [{"type": "MeshRenderer"}]},
    {"name": "C", "components": [{"type": "MeshRenderer"}]},
    {"name": "D", "components": [{"type": "MeshRenderer"}]}])"))
      << testing::PrintToString(Log.Texts());
  // C joined the registry while loading and leaves it here, whereas B's object was inactive from
  // the start. That leaves A and D, in file order.
  Renderer("C").SetEnabled(false);
  const auto& registry = World().Service<engine::RenderRegistry>();
  EXPECT_THAT(registry.Renderers(), ElementsAre(&Renderer("A"), &Renderer("D")));
  ASSERT_EQ(registry.Lights().size(), 2u);
  EXPECT_EQ(registry.Lights()[1]->Type, engine::Light::LightType::Point);
  EXPECT_FLOAT_EQ(registry.Lights()[1]->Range, 4.0f);
  // The two ways out of the list: A loses its component's enabled flag, D its whole object. The
  // registry reference taken earlier shows both changes without being fetched again.
  Renderer("A").SetEnabled(false);
  World().Find("D")->SetActive(false);
  EXPECT_THAT(registry.Renderers(), testing::IsEmpty());
}

struct FogCase {
  const char* Name;
  bool Fog;
  RenderSettings::FogMode Mode;
  float Distance;
  float Expected;
};

class FogTest : public testing::TestWithParam<FogCase> {};

TEST_P(FogTest, FogFactorFallsWithDistanceByItsMode) {
  engine::World world;
  RenderSettings& settings = world.Service<RenderSettings>();
  settings.Fog = GetParam().Fog;
  settings.Mode = GetParam().Mode;
  // The cases share these numbers. Linear runs from 10 to 30, so distance 20 gives (30 - 20) / 20
  // = 0.5. Exponential at 10 gives exp(-0.1 * 10) = exp(-1), and squared at 20 gives exp(-(0.1 *
  // 20)^2) = exp(-4). At -5 the plain formula would exceed 1, so the expected 1 pins the upper
  // limit.
  settings.FogDensity = 0.1f;
  settings.FogStartDistance = 10;
  settings.FogEndDistance = 30;
  EXPECT_NEAR(settings.FogFactor(GetParam().Distance), GetParam().Expected, 1e-5f);
}

using Mode = RenderSettings::FogMode;

// The last argument turns each case's Name into the test name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, FogTest,
    testing::Values(FogCase{"Off", false, Mode::Linear, 100, 1}, FogCase{"LinearBeforeStart", true, Mode::Linear, 5, 1},
                    FogCase{"LinearHalfway", true, Mode::Linear, 20, 0.5f},
                    FogCase{"LinearPastEnd", true, Mode::Linear, 50, 0},
                    FogCase{"Exponential", true, Mode::Exponential, 10, std::exp(-1.0f)},
                    FogCase{"ExponentialSquared", true, Mode::ExponentialSquared, 20, std::exp(-4.0f)},
                    FogCase{"BehindTheCameraIsClear", true, Mode::Exponential, -5, 1}),
    [](const testing::TestParamInfo<FogCase>& info) { return std::string(info.param.Name); });

// The component copies its fields into the world's RenderSettings during the load itself, as no
// frame is stepped before the checks. The file's "FogMode" key ends up in Mode.
TEST_F(RenderModelTest, SceneSettingsSetFogAndAmbientLight) {
  ASSERT_TRUE(Load(R"([{"name": "Lighting", "components": [{"type": "SceneRenderSettings", "Fog": true,
    "FogMode": "Linear", "FogEndDistance": 40, "FogColor": "#102040", "AmbientLight": [0.3, 0.3, 0.4]}]}])"))
      << testing::PrintToString(Log.Texts());
  const RenderSettings& settings = World().Service<RenderSettings>();
  EXPECT_TRUE(settings.Fog);
  EXPECT_EQ(settings.Mode, RenderSettings::FogMode::Linear);
  EXPECT_FLOAT_EQ(settings.FogEndDistance, 40.0f);
  EXPECT_EQ(settings.AmbientLight, Color(0.3f, 0.3f, 0.4f));
}

}  // namespace
