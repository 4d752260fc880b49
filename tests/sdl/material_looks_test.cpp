// The material properties the renderer honours (backends/sdl/material_look.h), each on a small
// object of one scene, read back from the window's screenshot; the same frame through OpenGL ES
// must look the same. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <functional>

#include "window_run.h"

namespace {

using namespace window_test;

constexpr const char* Scene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "BackgroundColor": [0.1, 0.1, 0.1]}]},
  {"name": "Plain", "position": [-6, 2.3, 8], "components": [
    {"type": "MeshRenderer", "Shape": "Sphere", "Size": [2, 2, 2], "Material": "Materials/Plain"}]},
  {"name": "Rim", "position": [-2, 2.3, 8], "components": [
    {"type": "MeshRenderer", "Shape": "Sphere", "Size": [2, 2, 2], "Material": "Materials/Rim"}]},
  {"name": "Atmosphere", "position": [2, 2.3, 8], "components": [
    {"type": "MeshRenderer", "Shape": "Sphere", "Size": [2, 2, 2], "Material": "Materials/Atmosphere"}]},
  {"name": "Trophy", "position": [6, 2.3, 8], "components": [
    {"type": "MeshRenderer", "Shape": "Sphere", "Size": [1.6, 1.6, 1.6], "Material": "Materials/Trophy"}]},
  {"name": "Dissolve", "position": [-6, -2, 8], "components": [
    {"type": "MeshRenderer", "Shape": "Box", "Size": [3, 3, 0.2], "Material": "Materials/Dissolve"}]},
  {"name": "Faded", "position": [-2, -2, 8], "components": [
    {"type": "MeshRenderer", "Shape": "Box", "Size": [2.5, 2.5, 0.2], "Material": "Materials/Faded"}]},
  {"name": "Hair", "tag": "Hair", "position": [2, -1, 8], "components": [
    {"type": "MeshRenderer", "Size": [2, 0.8, 0.2], "Tint": "#6B4226", "Material": "Materials/Avatar"}]},
  {"name": "Skin", "tag": "Skin", "position": [2, -2, 8], "components": [
    {"type": "MeshRenderer", "Size": [2, 0.8, 0.2], "Tint": "#F4CDA5", "Material": "Materials/Avatar"}]},
  {"name": "Shirt", "position": [2, -3, 8], "components": [
    {"type": "MeshRenderer", "Size": [2, 0.8, 0.2], "Tint": [0, 0, 1], "Material": "Materials/Avatar"}]},
  {"name": "Wall", "position": [6, -2, 7], "components": [
    {"type": "MeshRenderer", "Size": [3, 3, 0.2], "Material": "Materials/Plain"}]},
  {"name": "Frame", "position": [5.4, -2, 9], "components": [
    {"type": "MeshRenderer", "Size": [0.8, 2, 0.2], "Material": "Materials/Frame"}]},
  {"name": "Hidden", "position": [6.6, -2, 9], "components": [
    {"type": "MeshRenderer", "Size": [0.8, 2, 0.2], "Material": "Materials/Faded"}]},
  {"name": "Globe", "position": [0, 2.3, 8], "components": [
    {"type": "MeshRenderer", "Shape": "Sphere", "Size": [1.2, 1.2, 1.2], "Material": "Materials/Globe"}]},
  {"name": "Wrong", "tag": "Hair", "position": [0, 0, 30], "components": [
    {"type": "MeshRenderer", "Material": "Materials/Wrong"}]}]})";

struct MaterialFile {
  const char* Name;
  const char* Json;
};
const MaterialFile Materials[] = {
    {"Plain", R"({"shader": "Unlit", "color": [0.3, 0.3, 0.6]})"},
    {"Rim", R"({"shader": "Unlit", "color": [0.3, 0.3, 0.6], "floats": {"_RimPower": 2}})"},
    {"Atmosphere", R"({"shader": "Unlit", "color": [0, 1, 1], "floats": {"_AthmosphereRange": 0.5}})"},
    {"Trophy", R"({"shader": "Unlit", "color": [0.3, 0.3, 0.6], "colors": {"_EmissionColor": [1, 0.8, 0]},
                   "floats": {"_EmissiveMultiply": 1, "_Height": 0.3}})"},
    {"Dissolve", R"({"shader": "Unlit", "color": [1, 1, 1], "floats": {"_SliceAmount": 0.5}})"},
    {"Faded", R"({"shader": "Unlit", "color": [1, 0, 0], "floats": {"_Alpha": 0.5}})"},
    {"Avatar", R"({"shader": "Unlit", "colors": {"_HairColor": [0, 1, 0], "_SkinColor": [1, 0.5, 0.8]}})"},
    {"Frame", R"({"colors": {"_ColorHidden": [0, 1, 1, 1]}})"},
    {"Globe",
     R"({"shader": "Unlit", "textures": {"_MainTex": "Textures/Halves.bmp"}, "floats": {"_TexStrength": 0.5}})"},
    {"Wrong", R"({"colors": {"_RimPower": [1, 1, 1]}, "floats": {"_HairColor": 1, "_Shininess": 3}})"},
};

class MaterialLooksTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    _scratch.Write("Content/build.json", R"({"scenes": ["Looks"]})");
    _scratch.Write("Content/Scenes/Looks.json", Scene);
    for (const MaterialFile& m : Materials)
      _scratch.Write(std::string("Content/Materials/") + m.Name + ".json", m.Json);
    WriteHalves(Content() / "Textures" / "Halves.bmp");
  }

  // A picture red in its top half, green in its bottom half.
  static void WriteHalves(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const SDL_Rect top{0, 0, 16, 8}, bottom{0, 8, 16, 8};
    SDL_FillRect(surface, &top, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface, &bottom, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    EXPECT_EQ(SDL_SaveBMP(surface, file.string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
  }

  ProgramRun Shoot(const std::string& file, bool gles) { return ShootScene(_scratch, "Looks", file, gles); }
  [[nodiscard]] std::filesystem::path Content() const { return _scratch.Path() / "Content"; }
  [[nodiscard]] std::filesystem::path File(const std::string& name) const { return _scratch.Path() / name; }

 private:
  testing_support::TempDir _scratch;
};

int Brightness(Pixel p) { return p.R + p.G + p.B; }

TEST_F(MaterialLooksTest, EachPropertyShowsAndOpenGlEsDrawsTheSameFrame) {
  const ProgramRun desktop = Shoot("looks.png", false);
  ASSERT_EQ(desktop.ExitCode, 0) << desktop.Errors;
  EXPECT_EQ(desktop.Errors.find("Shader"), std::string::npos) << desktop.Errors;
  const Picture picture(File("looks.png"));
  ASSERT_TRUE(picture.Loaded());
  Layout layout(Content(), "Looks");
  const auto at = [&](const char* object, float dx = 0, float dy = 0) {
    const engine::Vector3 p = layout.OnScreen(object);
    return picture.At(p.x + dx, p.y + dy);
  };
  // A sphere of size 2 at this distance is about this many pixels across its radius.
  const float radius = layout.OnScreen("Rim").x - layout.OnScreen("Plain").x;  // 4 units apart
  const float r = radius / 4;

  // Rim light: the same as the plain sphere in the middle, far brighter near the outline.
  EXPECT_NEAR(Brightness(at("Rim")), Brightness(at("Plain")), 20);
  EXPECT_GT(Brightness(at("Rim", -0.9f * r)), Brightness(at("Plain", -0.9f * r)) + 120);

  // Atmosphere: nothing in the middle (the background shows), cyan near the outline.
  const Pixel middle = at("Atmosphere");
  EXPECT_TRUE(Near(middle.R, 0.1f) && Near(middle.G, 0.1f) && Near(middle.B, 0.1f))
      << middle.R << " " << middle.G << " " << middle.B;
  Pixel outline = middle;
  for (float f = 0.8f; f < 1.0f; f += 0.02f) {
    if (const Pixel p = at("Atmosphere", f * r); p.G > outline.G) outline = p;
  }
  EXPECT_GT(outline.G, 120) << outline.R << " " << outline.G << " " << outline.B;
  EXPECT_LT(outline.R, 40);

  // The trophy (radius 0.8), raised by its height (0.3), glows yellow around it, fading out by 1.1.
  const float lift = 0.3f * r;
  const Pixel near = at("Trophy", 0, lift - 0.85f * r), far = at("Trophy", 0, lift - 1.15f * r);
  EXPECT_GT(near.R, 120) << near.R << " " << near.G << " " << near.B;
  EXPECT_GT(near.R, near.B + 60);
  EXPECT_LT(far.R, 40) << "the glow ends";
  EXPECT_LT(at("Trophy", 0, -1.0f * r).R, 40) << "where its glow would reach if it were not raised";

  // A picture wrapped round the globe, half of it showing over white: pale red above, pale green
  // below.
  const float g = 0.6f * r;
  const Pixel above = at("Globe", 0, 0.5f * g), below = at("Globe", 0, -0.5f * g);
  EXPECT_TRUE(above.R > 240 && Near(above.G, 0.5f) && Near(above.B, 0.5f))
      << above.R << " " << above.G << " " << above.B;
  EXPECT_TRUE(below.G > 240 && Near(below.R, 0.5f) && Near(below.B, 0.5f))
      << below.R << " " << below.G << " " << below.B;

  // Dissolve at 0.5: about half the square is left.
  const engine::Vector3 d = layout.OnScreen("Dissolve");
  const float half = 1.5f * r;
  const engine::ui::Rect square{{d.x - half * 0.9f, d.y - half * 0.9f}, {d.x + half * 0.9f, d.y + half * 0.9f}};
  const int white = picture.Count(square, [](Pixel p) { return p.R > 200 && p.G > 200 && p.B > 200; });
  const int area = static_cast<int>(square.Width() * square.Height());
  EXPECT_GT(white, area * 35 / 100);
  EXPECT_LT(white, area * 65 / 100);

  // "_Alpha" 0.5: red half over the dark background.
  const Pixel faded = at("Faded");
  EXPECT_NEAR(faded.R, 140, 12);
  EXPECT_LT(faded.G, 40);

  // The avatar's material: the part tagged Hair takes "_HairColor", Skin "_SkinColor", the rest
  // its own colour.
  const Pixel hair = at("Hair"), skin = at("Skin"), shirt = at("Shirt");
  EXPECT_TRUE(hair.G > 240 && hair.R < 20 && hair.B < 20) << hair.R << " " << hair.G << " " << hair.B;
  EXPECT_TRUE(skin.R > 240 && Near(skin.G, 0.5f) && Near(skin.B, 0.8f)) << skin.R << " " << skin.G << " " << skin.B;
  EXPECT_TRUE(shirt.B > 240 && shirt.R < 20 && shirt.G < 20) << shirt.R << " " << shirt.G << " " << shirt.B;

  // "_ColorHidden": seen through the wall in front of it; another box behind the wall is not.
  const Pixel frame = at("Frame"), hidden = at("Hidden");
  EXPECT_TRUE(frame.R < 20 && frame.G > 240 && frame.B > 240) << frame.R << " " << frame.G << " " << frame.B;
  EXPECT_LT(hidden.R, 120) << "the wall covers what stands behind it";

  // A property of the wrong kind is logged once, for all the frames; unknown ones are ignored.
  for (const char* line : {"Material 'Materials/Wrong': _RimPower is a colour, not a number; left out",
                           "Material 'Materials/Wrong': _HairColor is a number, not a colour; left out"}) {
    const auto first = desktop.Errors.find(line);
    EXPECT_NE(first, std::string::npos) << line << "\n" << desktop.Errors;
    EXPECT_EQ(desktop.Errors.find(line, first + 1), std::string::npos) << "twice: " << line;
  }
  EXPECT_EQ(desktop.Errors.find("_Shininess"), std::string::npos) << desktop.Errors;

  // The same frame through OpenGL ES 3.0: the same shaders on the same software rasteriser.
  const ProgramRun es = Shoot("looks-gles.png", true);
  ASSERT_EQ(es.ExitCode, 0) << es.Errors;
  EXPECT_NE(es.Errors.find("OpenGL ES 3."), std::string::npos) << es.Errors;
  EXPECT_EQ(es.Errors.find("Shader"), std::string::npos) << es.Errors;
  const Difference difference = Compare(picture, Picture(File("looks-gles.png")));
  EXPECT_LT(difference.Mean, 0.5);
  EXPECT_LT(difference.Differing, 0.002);
}

}  // namespace
