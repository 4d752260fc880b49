// The scenery the compiler sets round every level: out of play and out of the camera's way.

#include "level-compiler/scene_scenery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "level-compiler/level_model_builder.h"
#include "level-compiler/level_source.h"
#include "level-compiler/start_view.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/world.h"

namespace padvinder::level_compiler {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::Vector3;

const fs::path Content = PADVINDER_CONTENT_DIR;

std::vector<fs::path> Sources() {
  std::vector<fs::path> files;
  // With an error code, a folder that cannot be opened gives an empty range instead of an
  // exception while the tests are still being registered.
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(Content / "LevelSources", missing)) {
    if (entry.path().extension() == ".level") files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting keeps the order of the tests stable.
  std::sort(files.begin(), files.end());
  return files;
}

// A file that cannot be opened leaves the text empty, so it is the parser that receives the
// problem, not this function.
LevelModel Model(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return LevelModelBuilder::Build(LevelSource::Parse(text.str(), file.string()));
}

// How far a point lies outside the level's outline seen from above (0 inside).
float BeyondOutline(const LevelModel& model, Vector3 p) {
  // The limits start inverted, so the first point sets all four. The outline is the axis-aligned
  // rectangle round the points; height plays no part.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const ModelPoint& point : model.Points) {
    minX = std::min(minX, point.Position.x);
    maxX = std::max(maxX, point.Position.x);
    minZ = std::min(minZ, point.Position.z);
    maxZ = std::max(maxZ, point.Position.z);
  }
  // Each axis gives the distance past the nearer limit, or 0 between the limits, and hypot joins
  // the two. With x from 0 to 4 and z from 0 to 3, a point at x 7, z 7 is 3 and 4 outside, so 5
  // away.
  return std::hypot(std::max({minX - p.x, 0.0f, p.x - maxX}), std::max({minZ - p.z, 0.0f, p.z - maxZ}));
}

class SceneSceneryTest : public testing::TestWithParam<fs::path> {
 protected:
  // The scenery built into a world, under a level root at the origin.
  engine::GameObject& Built(const LevelModel& model) {
    const Json scenery = SceneScenery::Build(model, ScenePalette::For(model.World));
    EXPECT_TRUE(World.LoadSceneObjects({{"objects", {scenery}}}, "scenery")) << model.Scene;
    engine::GameObject* root = World.Find("Scenery");
    // The function returns a reference, so a fatal gtest assertion, which returns without a value,
    // cannot be used here; the exception ends the test before a null pointer is dereferenced.
    if (root == nullptr) throw std::runtime_error("no Scenery node");
    return *root;
  }

  // Declared before World, so it is built first and destroyed last, and is there for the world's
  // whole life.
  engine::LogCapture Log;
  engine::World World{{Content, {}, 1}};
};

TEST_P(SceneSceneryTest, EveryPieceStandsBeyondTheCamerasReachAndIsOnlyDrawn) {
  const LevelModel model = Model(GetParam());
  engine::GameObject& scenery = Built(model);
  const std::vector<engine::MeshRenderer*> pieces = scenery.GetComponentsInChildren<engine::MeshRenderer>();
  // Both limits count single mesh renderers over the whole scenery, not islands.
  EXPECT_GE(pieces.size(), 15u) << "a few islands with something on them";
  EXPECT_LE(pieces.size(), 40u) << "a few dozen primitives, for the frame time";
  EXPECT_TRUE(scenery.GetComponentsInChildren<engine::Collider>().empty()) << "taps, beams and sight pass through";
  for (const engine::MeshRenderer* piece : pieces) {
    const engine::Transform& t = piece->GetTransform();
    // Size is the full extent in the piece's own space, so its half reaches from the centre to a
    // face; TransformPoint then applies the piece's placement.
    const Vector3 h = piece->Size * 0.5f;
    // Bits 0, 1 and 2 of `corner` choose the sign of x, y and z, so 0 to 7 visits each corner
    // once: 5 is binary 101 and gives +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 local((corner & 1) != 0 ? h.x : -h.x, (corner & 2) != 0 ? h.y : -h.y,
                          (corner & 4) != 0 ? h.z : -h.z);
      EXPECT_GE(BeyondOutline(model, t.TransformPoint(local)), SceneScenery::Clearance)
          << model.Scene << ": " << piece->GetGameObject().Name();
    }
  }
}

// A rectangle on a camera's viewport (0 to 1 from the bottom-left), of the corners in front of it.
struct ViewRect {
  float MinX = 1e9f, MaxX = -1e9f, MinY = 1e9f, MaxY = -1e9f;
  int InFront = 0, Behind = 0;

  void Add(const engine::Camera& camera, Vector3 world) {
    const Vector3 v = camera.WorldToViewportPoint(world);
    // A point on or behind the near plane has no usable place on the viewport and would spoil the
    // limits, so it is only counted.
    if (v.z <= camera.NearClipPlane) {
      ++Behind;
      return;
    }
    ++InFront;
    MinX = std::min(MinX, v.x);
    MaxX = std::max(MaxX, v.x);
    MinY = std::min(MinY, v.y);
    MaxY = std::max(MaxY, v.y);
  }
  // The comparisons are strict: a rectangle that merely touches the edge of the viewport is not on
  // screen.
  [[nodiscard]] bool OnScreen() const { return InFront > 0 && MaxX > 0 && MinX < 1 && MaxY > 0 && MinY < 1; }
  // Two rectangles overlap when their ranges cross on both axes. Shared edges do not count: 0.2 to
  // 0.4 and 0.4 to 0.6 are apart.
  [[nodiscard]] bool Overlaps(const ViewRect& o) const {
    return MinX < o.MaxX && o.MinX < MaxX && MinY < o.MaxY && o.MinY < MaxY;
  }
};

// The level and each island are reduced to rectangles on the viewport of a camera placed as the
// start view says, and these are compared. A rectangle covers the gaps between an island's pieces
// too, so the test is stricter than comparing the pieces themselves.
TEST_P(SceneSceneryTest, InTheStartViewNoIslandStandsOverTheLevelOrBehindTheHud) {
  const LevelModel model = Model(GetParam());
  engine::GameObject& scenery = Built(model);
  const StartView view(model);
  engine::GameObject& eye = World.CreateObject("Eye");
  eye.GetTransform().SetPosition(view.Eye());
  eye.GetTransform().LookAt(view.Target());
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.FieldOfView = StartView::FieldOfView;
  for (const float aspect : StartView::Aspects) {
    SCOPED_TRACE("aspect " + std::to_string(aspect));
    // Viewport positions depend on the aspect, so it is set before any point is projected and the
    // rectangles are built anew for each aspect.
    camera.SetAspect(aspect);
    ViewRect level;
    for (const ModelPoint& p : model.Points) {
      // Each point stands for a column 0.5 wide, from 0.3 below it to 1.2 above it. Four of the
      // column's eight corners are taken: the low ones at -z and the high ones at +z.
      for (const Vector3 corner : {Vector3(-0.25f, -0.3f, -0.25f), Vector3(0.25f, 1.2f, 0.25f),
                                   Vector3(-0.25f, 1.2f, 0.25f), Vector3(0.25f, -0.3f, -0.25f)}) {
        level.Add(camera, p.Position + corner);
      }
    }
    // Without this the overlap checks below could pass merely because the level has no rectangle
    // on the screen.
    ASSERT_TRUE(level.OnScreen()) << model.Scene << ": the level is in its own start view";
    // Every island, and every far piece.
    for (const auto& island : scenery.Children()) {
      ViewRect shown;
      for (const engine::MeshRenderer* piece : island->GetComponentsInChildren<engine::MeshRenderer>()) {
        const Vector3 h = piece->Size * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
          shown.Add(camera, piece->GetTransform().TransformPoint({(corner & 1) != 0 ? h.x : -h.x,
                                                                  (corner & 2) != 0 ? h.y : -h.y,
                                                                  (corner & 4) != 0 ? h.z : -h.z}));
        }
      }
      const std::string where = model.Scene + ": " + island->Name();
      // An island with corners on both sides of the near plane has a rectangle of only its front
      // part, so the checks below would not cover all of it. It must be wholly in front or wholly
      // behind.
      EXPECT_FALSE(shown.InFront > 0 && shown.Behind > 0) << where << " reaches round the camera";
      if (!shown.OnScreen()) continue;
      // Viewport y grows upwards, so the HUD's band is the top HudHeight of the screen. With a
      // height of 0.1, an island reaching 0.95 is in the band and must fit between the left and
      // right plates; one that ends at 0.85 may use the full width.
      if (shown.MaxY > 1 - SceneScenery::HudHeight(aspect)) {
        EXPECT_GE(shown.MinX, SceneScenery::HudWidth(SceneScenery::HudLeft, aspect))
            << where << " is behind the level's plate";
        EXPECT_LE(shown.MaxX, 1 - SceneScenery::HudWidth(SceneScenery::HudRight, aspect))
            << where << " is behind the score's plate or the pause button";
      }
      EXPECT_FALSE(shown.Overlaps(level))
          << where << " stands over the level, " << shown.MinX << "-" << shown.MaxX << " x " << shown.MinY << "-"
          << shown.MaxY << " against " << level.MinX << "-" << level.MaxX << " x " << level.MinY << "-" << level.MaxY;
    }
  }
}

// The JSON of two builds is compared in full, so any randomness in the builder must come from a
// seed that is the same for the same level.
TEST_P(SceneSceneryTest, TheSameLevelAlwaysGetsTheSameScenery) {
  const LevelModel model = Model(GetParam());
  const ScenePalette& palette = ScenePalette::For(model.World);
  EXPECT_EQ(SceneScenery::Build(model, palette), SceneScenery::Build(model, palette));
}

// The file stem becomes the test's name, and gtest accepts only letters, digits and underscores
// there, without duplicates; a new level file's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Levels, SceneSceneryTest, testing::ValuesIn(Sources()),
                         [](const testing::TestParamInfo<fs::path>& info) { return info.param.stem().string(); });

struct WorldCase {
  const char* Scene;
  const char* World;
  std::vector<const char*> Pieces;  // what only this world has
};

// Each world's scenery is searched for the landmarks of all three worlds: its own must be there
// and the others' must not. A piece name shared by two worlds therefore cannot stand in this
// table.
TEST(SceneSceneryWorldTest, EachWorldHasItsOwnLandmarks) {
  const std::vector<WorldCase> cases = {{"01_Orion_01", "Orion", {"Planet", "Tower", "Crystal"}},
                                        {"02_Kalambi_01", "Kalambi", {"GateTop", "Pillar", "Bush"}},
                                        {"03_Tisti_01", "Tisti", {"Volcano", "Ice"}}};
  for (const WorldCase& c : cases) {
    LevelModel model = Model(Content / "LevelSources" / (std::string(c.Scene) + ".level"));
    const std::string text = SceneScenery::Build(model, ScenePalette::For(c.World)).dump();
    for (const WorldCase& other : cases) {
      for (const char* piece : other.Pieces) {
        const bool expected = &other == &c;
        // dump() without an indent writes no space after the colon, which the searched text relies
        // on. The closing quote makes the name match whole, so "Ice" would not be found in a
        // longer name that starts with it.
        EXPECT_EQ(text.find(std::string("\"name\":\"") + piece + "\"") != std::string::npos, expected)
            << c.World << " " << piece;
      }
    }
  }
}

TEST(SceneSceneryWorldTest, ALevelsColoursAreItsWorlds) {
  LevelModel model = Model(Content / "LevelSources" / "02_Kalambi_01.level");
  const std::string text = SceneScenery::Build(model, ScenePalette::For("Kalambi")).dump();
  EXPECT_NE(text.find(ScenePalette::For("Kalambi").Rock), std::string::npos);
  // This half has meaning only while the two worlds' Rock values differ.
  EXPECT_EQ(text.find(ScenePalette::For("Orion").Rock), std::string::npos);
}

}  // namespace
}  // namespace padvinder::level_compiler
