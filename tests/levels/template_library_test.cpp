// The level compiler writes templates out in full by the scene builder's own instance rules: what
// it writes builds the same objects as the instance it stands for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/game_components.h"
#include "engine/scene_builder.h"
#include "level-compiler/template_library.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/world.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;

// `object` built as the child of a level node under a scene root, written back as scene JSON.
Json Built(const Json& object) {
  engine::LogCapture quiet;
  engine::World world(engine::WorldOptions{.ContentDir = PADVINDER_CONTENT_DIR, .DataDir = {}, .Seed = 1});
  RegisterGameComponents(world);
  engine::SceneBuilder builder(world, "test scene");
  const Json scene = {{"name", "Root"}, {"children", {{{"name", "Level"}, {"children", {object}}}}}};
  engine::GameObject& root = builder.Build(scene, nullptr);
  builder.ResolveReferences();
  Json written = engine::SceneBuilder::Write(world, root);
  builder.Discard();
  return written;
}

TEST(TemplateLibraryTest, WritesATemplateOutAsTheSceneBuilderBuildsItsInstance) {
  const struct {
    const char* Template;
    Json Patch;
  } cases[] = {
      {"Door",
       {{"name", "Door 1"},
        {"position", {1, 0, 2}},
        {"components", {{{"type", "ActionableBehavior"}, {"IdMask", "ID_3"}, {"DefaultState", true}}}}}},
      {"PlatformPair",
       {{"name", "Pair"},
        {"overrides",
         {{"PlatformB", {{"position", {3, 0, 0}}}}, {"PlatformA/MovingPart", {{"scale", {0.5, 0.5, 0.5}}}}}}}},
      // Its references stand in lists and in lists of records.
      {"PlayerBoy", {{"position", {0, 1, 0}}}},
  };
  TemplateLibrary library(PADVINDER_CONTENT_DIR);
  for (const auto& c : cases) {
    Json instance = c.Patch;
    instance["template"] = std::string("Templates/") + c.Template;
    const std::string name = c.Patch.value("name", std::string(c.Template));
    const Json written = library.Instance(c.Template, c.Patch, "Level/" + name);
    EXPECT_EQ(Built(written), Built(instance)) << c.Template;
  }
}

TEST(TemplateLibraryTest, AnOverrideOfNoObjectNamesTheTemplateAndThePath) {
  TemplateLibrary library(PADVINDER_CONTENT_DIR);
  try {
    (void)library.Instance("PlatformPair", {{"overrides", {{"PlatformC", {{"active", false}}}}}}, "Level/Pair");
    FAIL() << "an override of no object was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Templates/PlatformPair: no object at 'PlatformC' to override");
  }
}

}  // namespace
}  // namespace padvinder::level_compiler
