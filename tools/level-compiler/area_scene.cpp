/*
 * Builds the complete JSON of one world's area scene: a small landscape with a pad per level, the
 * avatar's walk between pads, the canvas, two covers, cameras, light and the manager that ties
 * them together. Build looks up the world's palette and layout, lets the helpers make subtrees,
 * and puts these in one list of objects. The parts refer to each other by object path, such as
 * "AreaCanvas/ButtonBar", so a name given in one helper must match the paths written in the
 * others. Dialogues are added only when the dialogue builder returns a canvas.
 */
#include "level-compiler/area_scene.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "level-compiler/area_dialogue.h"
#include "level-compiler/scene_dialogues.h"
#include "level-compiler/scene_json.h"
#include "level-compiler/scene_palette.h"

namespace padvinder::level_compiler {
namespace {

using engine::Json;
using engine::Vector3;

// Sizes the pad arrays and drives the loops over pads and score labels, so a higher level count
// also needs new coordinates in each layout; otherwise the added pads would all stand at the
// origin.
constexpr int PadCount = AreaScene::LevelCount;

// Where the six pads stand on each world's landscape (x to the right, z away from the camera).
struct Layout {
  const char* World;
  // Index 0 is level 1. The order matters twice: it numbers the pads and it sets the route of the
  // stepping stones and the walk.
  std::array<Vector3, PadCount> Pads;
  // The world's own decoration: a shape, its size, where it stands.
  const char* Decoration;
  // The height also decides how far a decoration is raised, since its position is given at ground
  // level.
  Vector3 DecorationSize;
  std::array<Vector3, 7> Decorations;
};

// In each layout the pads run from left to right and swing nearer and farther in z, all at height
// 0. The first entry also serves a world name that has no layout.
constexpr std::array<Layout, 3> Layouts{{
    {"Orion",
     {{{-5.6f, 0, -0.6f}, {-3.6f, 0, 1.6f}, {-1.2f, 0, -0.2f}, {1.2f, 0, 1.7f}, {3.4f, 0, -0.4f}, {5.6f, 0, 1.5f}}},
     "Cone",
     {0.45f, 1.4f, 0.45f},
     {{{-6.8f, 0, 2.8f},
       {-2.4f, 0, 3.4f},
       {0.2f, 0, 3.6f},
       {3.0f, 0, 3.2f},
       {6.9f, 0, -0.9f},
       {-0.2f, 0, -2.4f},
       {4.6f, 0, -2.3f}}}},
    {"Kalambi",
     {{{-5.6f, 0, 1.4f}, {-3.4f, 0, -0.6f}, {-1.0f, 0, 1.5f}, {1.2f, 0, -0.5f}, {3.5f, 0, 1.6f}, {5.7f, 0, -0.3f}}},
     "Sphere",
     {1.1f, 0.9f, 1.1f},
     {{{-6.6f, 0, -1.6f},
       {-2.2f, 0, 3.2f},
       {0.4f, 0, -2.3f},
       {2.6f, 0, 3.4f},
       {6.8f, 0, 2.2f},
       {-4.6f, 0, 3.3f},
       {4.7f, 0, -2.2f}}}},
    {"Tisti",
     {{{-5.6f, 0, -0.2f}, {-3.5f, 0, 1.8f}, {-1.1f, 0, 0.2f}, {1.1f, 0, 2.0f}, {3.3f, 0, 0.1f}, {5.5f, 0, 2.0f}}},
     "Cone",
     {0.9f, 1.8f, 0.9f},
     {{{-6.7f, 0, 2.6f},
       {-1.9f, 0, 3.5f},
       {0.2f, 0, -2.2f},
       {3.2f, 0, 3.6f},
       {6.8f, 0, -1.2f},
       {-3.6f, 0, -2.2f},
       {4.9f, 0, -2.4f}}}},
}};

// The view over the landscape from the front, looking down.
constexpr Vector3 CameraAt{0, 9.5f, -10.5f};
// Degrees downward. From 9.5 up and 10.5 back, a 42 degree slope meets the ground after 9.5 /
// tan(42°), about 10.55, so the middle of the view falls close to the origin.
constexpr float CameraPitch = 42;
constexpr float CameraFieldOfView = 50;
// Pads and their touch boxes; the arrow floats this high over the selected pad.
constexpr Vector3 PadSize{1.5f, 0.3f, 1.5f};
// Applied to the arrow's child and not to its root, so the root can be put at a pad's own
// position.
constexpr float ArrowHeight = 1.9f;
// The arrow waits above the view until a pad is selected.
constexpr Vector3 ArrowWaits{0, 14, 0};
// Beyond the newest pad the avatar walks into a fence that puts it back on the pad.
constexpr float FenceBeyond = 0.9f;
// Materials of the pads: the world's planet colour when unlocked, the locked planet's look.
constexpr const char* LockedMaterial = "Materials/Menu/PlanetLocked";
// Canvas units: the bar, its buttons, the score labels.
constexpr float BarHidden = -320;

// Returns a reference into the constant table, so it stays valid; an unknown world gets the first
// layout.
const Layout& LayoutOf(const std::string& world) {
  const auto* found = std::find_if(Layouts.begin(), Layouts.end(), [&](const Layout& l) { return world == l.World; });
  return found != Layouts.end() ? *found : Layouts.front();
}

// Uses one point for both anchors, so the size is a fixed number of canvas units and does not
// stretch with the parent. The anchor is needed twice and is therefore copied, while the other
// arguments are moved.
Json Rect(Json anchor, Json pivot, Json position, Json size) {
  return {{"type", "RectTransform"},
          {"AnchorMin", anchor},
          {"AnchorMax", anchor},
          {"Pivot", std::move(pivot)},
          {"AnchoredPosition", std::move(position)},
          {"SizeDelta", std::move(size)}};
}

// Anchors at opposite corners with no size difference make the rectangle follow its parent's size
// exactly.
Json Filling() {
  return {{"type", "RectTransform"}, {"AnchorMin", {0, 0}}, {"AnchorMax", {1, 1}}, {"SizeDelta", {0, 0}}};
}

// The text does not take part in raycasts, so a touch on the words reaches the button or image
// that holds them.
Json Label(const std::string& text, int size, const std::string& colour) {
  return {{"name", "Label"},
          {"components",
           {Filling(),
            {{"type", "Text"},
             {"Text", text},
             {"FontSize", size},
             {"Alignment", "middleCenter"},
             {"Color", colour},
             {"RaycastTarget", false}}}}};
}

// A big button of the bar: at least 144 units high for a child's finger.
Json BarButton(const std::string& name, const std::string& text, float x, const std::string& colour) {
  // x counts from the bar's left edge. With a width of 300, the button at 40 ends at 340 and the
  // one at 1580 ends at 1880, which leaves a margin of 40 on both sides of a 1920 wide bar.
  return {{"name", name},
          {"components",
           {Rect({0, 0}, {0, 0}, {x, 0}, {300, 150}), {{"type", "Image"}, {"Color", colour}}, {{"type", "Button"}}}},
          {"children", Json::array({Label(text, 64, "#1B1B3A")})}};
}

// The island is 0.8 high and centred at -0.4, so its top lies at height 0, where the pads stand.
// The cliff below it reaches from -2.0 to -0.4.
Json Landscape(const ScenePalette& palette, const Layout& layout) {
  Json children = Json::array();
  children.push_back(SceneJson::Shape("Island", "Cylinder", {17.5f, 0.8f, 9.5f}, palette.FloorA, {0, -0.4f, 0.6f}));
  children.push_back(SceneJson::Shape("Cliff", "Cylinder", {16.5f, 1.6f, 8.6f}, palette.Stairs, {0, -1.2f, 0.6f}));
  // Stepping stones from each pad to the next.
  for (int k = 0; k + 1 < PadCount; ++k) {
    const Vector3 from = layout.Pads[static_cast<std::size_t>(k)];
    const Vector3 to = layout.Pads[static_cast<std::size_t>(k + 1)];
    // Places stones at a quarter, half and three quarters of the way, leaving both pads free.
    // Between Orion's first two pads, the first stone is at x = -5.6 + 2.0 / 4 = -5.1 and z = -0.6
    // + 2.2 / 4 = -0.05.
    for (int s = 1; s <= 3; ++s) {
      const Vector3 at = from + (to - from) * (static_cast<float>(s) / 4);
      children.push_back(SceneJson::Shape("Stone " + std::to_string(k + 1) + "_" + std::to_string(s), "Cylinder",
                                          {0.45f, 0.06f, 0.45f}, palette.StepEdge, at + Vector3(0, 0.03f, 0)));
    }
  }
  for (std::size_t d = 0; d < layout.Decorations.size(); ++d) {
    // Shapes are placed by their centre, so half the height is added to stand them on the ground:
    // a cone 1.4 high is centred at 0.7.
    const Vector3 at = layout.Decorations[d] + Vector3(0, layout.DecorationSize.y / 2, 0);
    // Colours alternate, so of the seven decorations four get the accent and three the second
    // floor colour.
    const std::string& tint = d % 2 == 0 ? palette.Accent : palette.FloorB;
    children.push_back(
        SceneJson::Shape("Decoration " + std::to_string(d + 1), layout.Decoration, layout.DecorationSize, tint, at));
  }
  return {{"name", "Landscape"}, {"children", std::move(children)}};
}

// Level counts from 1 and gives the pad its name, its scene and the path of its score label; the
// manager's selections and the canvas use the same numbering. The pad starts with the locked
// material. Its touch box is taller than the visible disc: 0.8 high around 0.25, so from -0.15 to
// 0.65.
Json Pad(const std::string& world, int level, Vector3 at, const ScenePalette& palette) {
  const std::string scene = AreaScene::LevelScene(world, level);
  return {{"name", "Pad " + std::to_string(level)},
          {"position", SceneJson::Vec(at)},
          {"components",
           {{{"type", "MeshRenderer"},
             {"Shape", "Cylinder"},
             {"Size", SceneJson::Vec(PadSize)},
             {"Tint", "#FFFFFF"},
             {"Material", LockedMaterial}},
            {{"type", "BoxCollider"},
             {"Size", SceneJson::Vec({PadSize.x, 0.8f, PadSize.z})},
             {"Center", SceneJson::Vec({0, 0.25f, 0})}},
            {{"type", "LevelSelection"},
             {"LevelToLoad", scene},
             {"Arrow", "Arrow"},
             {"LevelText", "AreaCanvas/Scores/Score " + std::to_string(level) + "/Text"}}}},
          {"children",
           {SceneJson::Shape("Base", "Cylinder", {1.8f, 0.2f, 1.8f}, palette.Stairs, {0, -0.12f, 0}),
            SceneJson::Shape("Marker", "Sphere", {0.3f, 0.3f, 0.3f}, PadColours::End, {0, 0.25f, 0})}}};
}

// Pairs for the avatar's walk: the spawn point on pad k facing pad k + 1, and pad k + 1.
Json SpawnPoints(const Layout& layout, Json& list) {
  // Appends the object paths to the caller's list while it builds the objects. Six pads give five
  // steps and ten entries, in the order Spawn 1, Next 2, Spawn 2, Next 3 and so on.
  Json children = Json::array();
  for (int k = 0; k + 1 < PadCount; ++k) {
    const Vector3 from = layout.Pads[static_cast<std::size_t>(k)];
    const Vector3 to = layout.Pads[static_cast<std::size_t>(k + 1)];
    // The names count pads from 1 while k counts from 0: k = 0 makes Spawn 1 on the first pad and
    // Next 2 on the second.
    const std::string spawn = "Spawn " + std::to_string(k + 1);
    const std::string next = "Next " + std::to_string(k + 2);
    children.push_back({{"name", spawn},
                        {"position", SceneJson::Vec(from + Vector3(0, 0.15f, 0))},
                        {"rotation", {0, SceneJson::Yaw(to - from), 0}}});
    children.push_back({{"name", next}, {"position", SceneJson::Vec(to + Vector3(0, 0.15f, 0))}});
    // The fence just beyond pad k + 1 on the way from pad k.
    const Vector3 beyond = to + (to - from).Normalized() * FenceBeyond + Vector3(0, 0.6f, 0);
    // Turned to the walking direction, so the 1.6 side lies across the path and the 0.2 side along
    // it. Centred at 0.6 with a height of 1.2, it starts at the ground. Normalizing the direction
    // keeps the distance to the pad at 0.9 however far apart the pads are. As a trigger it detects
    // the avatar without being a solid wall.
    children.push_back(
        {{"name", "Fence " + std::to_string(k + 2)},
         {"position", SceneJson::Vec(beyond)},
         {"rotation", {0, SceneJson::Yaw(to - from), 0}},
         {"components", {{{"type", "BoxCollider"}, {"IsTrigger", true}, {"Size", SceneJson::Vec({1.6f, 1.2f, 0.2f})}}}},
         {"layer", 2}});
    // The spawn point goes in before its destination; for step k the pair stands at 2k and 2k + 1,
    // so a change in this order would mix up starts and destinations.
    list.push_back("ImageTarget/Walk/" + spawn);
    list.push_back("ImageTarget/Walk/" + next);
  }
  return {{"name", "Walk"}, {"children", std::move(children)}};
}

// A full-screen colour on a canvas of its own, with a sorting order of 30 to lie above the area
// canvas, which sets none. The canvas group blocks raycasts, so touches do not reach what is
// underneath while the cover is up.
Json Cover(const std::string& name, const std::string& colour, bool withText) {
  Json children = Json::array();
  Json fade = {{"name", "Fade"}, {"components", {Filling(), {{"type", "Image"}, {"Color", colour}}}}};
  if (withText) fade["children"] = Json::array({Label("Even geduld...", 72, "#FFFFFF")});
  children.push_back(std::move(fade));
  return {
      {"name", name},
      {"components",
       {{{"type", "Canvas"}, {"SortingOrder", 30}, {"ReferenceResolution", {1920, 1080}}, {"MatchWidthOrHeight", 0.5}},
        {{"type", "CanvasGroup"}, {"BlocksRaycasts", true}}}},
      {"children", std::move(children)}};
}

// White on a dark sky, a deep blue on a light one (Tisti's).
std::string TitleColour(const std::string& background) {
  // Reads two hexadecimal digits as a value from 0 to 1; "80" gives 128 / 255, about 0.5.
  // Positions 1, 3 and 5 skip the leading #.
  const auto channel = [&background](std::size_t at) {
    return std::stoi(background.substr(at, 2), nullptr, 16) / 255.0;
  };
  // The length is tested first, so a string too short for three channels is never cut up and
  // counts as dark. The weights follow the eye's sensitivity, green most: #80C0FF gives about 0.15
  // + 0.44 + 0.11 = 0.70 and is light.
  const bool light = background.size() >= 7 && 0.3 * channel(1) + 0.59 * channel(3) + 0.11 * channel(5) > 0.6;
  return light ? "#1B3A4A" : "#FFFFFF";
}

// The object names form the paths that the pads and the manager store, so renaming a node here
// means changing those strings too.
Json Canvas(const std::string& world, const ScenePalette& palette) {
  const std::string titleColour = TitleColour(palette.Background);
  Json scores = Json::array();
  for (int level = 1; level <= PadCount; ++level) {
    // Each label starts inactive and with empty text; the pad of the same number holds the path to
    // its Text child.
    scores.push_back(
        {{"name", "Score " + std::to_string(level)},
         {"active", false},
         {"components", {Rect({0, 0}, {0.5f, 1}, {0, 0}, {190, 84}), {{"type", "Image"}, {"Color", "#1B1B3AC0"}}}},
         {"children",
          {{{"name", "Text"},
            {"components",
             {Filling(),
              {{"type", "Text"},
               {"Text", ""},
               {"FontSize", 56},
               {"Alignment", "middleCenter"},
               {"Color", "#FFFFFF"},
               {"RaycastTarget", false}}}}}}}});
  }
  Json title = {{"name", "Title"},
                {"components",
                 {Rect({0.5f, 1}, {0.5f, 1}, {0, -40}, {1400, 150}),
                  {{"type", "Text"},
                   {"Text", world},
                   {"FontSize", 110},
                   {"Alignment", "middleCenter"},
                   {"Color", titleColour},
                   {"RaycastTarget", false}}}}};
  Json subtitle = {{"name", "Subtitle"},
                   {"components",
                    {Rect({0.5f, 1}, {0.5f, 1}, {0, -180}, {1400, 80}),
                     {{"type", "Text"},
                      {"Text", "Kies een level"},
                      {"FontSize", 56},
                      {"Alignment", "middleCenter"},
                      {"Color", titleColour},
                      {"RaycastTarget", false}}}}};
  // Starts out of sight: with its lower edge at -320 and a height of 200, its top is at -120,
  // below the screen. TargetPosition is the component that can move it.
  Json bar = {{"name", "ButtonBar"},
              {"components",
               {Rect({0, 0}, {0, 0}, {0, BarHidden}, {1920, 200}), {{"type", "TargetPosition"}, {"LerpSpeed", 0.15}}}},
              {"children", {BarButton("Back", "Terug", 40, palette.Pickup), BarButton("AR", "AR", 1580, "#FFFFFF")}}};
  // Inactive and also parked outside the view. On a canvas 1080 high, 1000 below the middle puts
  // its centre at -460 and its top at -385.
  Json hint = {{"name", "ARWarning"},
               {"active", false},
               {"position", {0, 0, 0}},
               {"components",
                {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -1000}, {1200, 150}),
                 {{"type", "Image"}, {"Color", "#1B1B3AC0"}},
                 {{"type", "TargetPosition"}, {"LerpSpeed", 0.15}}}},
               {"children", Json::array({Label("Richt de camera op de kaart van Padvinder", 52, "#FFFFFF")})}};
  return {{"name", "AreaCanvas"},
          {"components", {{{"type", "Canvas"}, {"ReferenceResolution", {1920, 1080}}, {"MatchWidthOrHeight", 0.5}}}},
          {"children",
           {std::move(title),
            std::move(subtitle),
            {{"name", "Scores"}, {"components", Json::array({Filling()})}, {"children", std::move(scores)}},
            std::move(bar),
            std::move(hint)}}};
}

// The result is a position in build.json's list of scenes. A scene that is not listed gives 0, the
// same value as the first scene.
int BuildIndex(const std::vector<std::string>& buildList, const std::string& scene) {
  const auto at = std::find(buildList.begin(), buildList.end(), scene);
  return at != buildList.end() ? static_cast<int>(at - buildList.begin()) : 0;
}

}  // namespace

// The number in front is the world's place in Worlds, counted from 1, as in 01_Orion_01 when Orion
// comes first. An unknown world gets the number of the first. The literal zeros give two digits as
// long as both numbers stay below ten.
std::string AreaScene::LevelScene(const std::string& world, int level) {
  const auto at = std::find(Worlds.begin(), Worlds.end(), world);
  const auto index = at != Worlds.end() ? static_cast<int>(at - Worlds.begin()) : 0;
  return "0" + std::to_string(index + 1) + "_" + world + "_0" + std::to_string(level);
}

// Goes world by world with levels ascending. The maxima are computed from this list, so its order
// matters beyond the names themselves.
std::vector<std::string> AreaScene::Levels() {
  std::vector<std::string> scenes;
  for (const char* world : Worlds) {
    for (int level = 1; level <= LevelCount; ++level) scenes.push_back(LevelScene(world, level));
  }
  return scenes;
}

// The caller computes maxScores from the levels of all worlds, not just this one, and it goes into
// the manager as it is.
Json AreaScene::Build(const std::string& world, const std::vector<int>& maxScores,
                      const std::vector<std::string>& buildList, TemplateLibrary& templates,
                      const std::filesystem::path& content) {
  const ScenePalette& palette = ScenePalette::For(world);
  const Layout& layout = LayoutOf(world);
  Json pads = Json::array();
  Json selections = Json::array();
  for (int level = 1; level <= PadCount; ++level) {
    // Levels count from 1 and the layout's pads from 0, hence the subtraction.
    pads.push_back(Pad(world, level, layout.Pads[static_cast<std::size_t>(level - 1)], palette));
    selections.push_back(std::string(PadsPath) + "Pad " + std::to_string(level));
  }
  Json spawnList = Json::array();
  // Fills spawnList as a side effect, so it must run before the list is moved into the manager
  // below.
  Json walk = SpawnPoints(layout, spawnList);
  const std::string first = AreaScene::LevelScene(world, 1);
  Json buttons = Json::array();
  // The left button leads to the main menu and the right one to this world's first level. Both
  // store a number from the build list, so reordering build.json makes the generated scene out of
  // date.
  for (const auto& [name, scene] :
       {std::pair<const char*, std::string>{"KnopLinks", "MainMenu"}, {"KnopRechts", first}}) {
    buttons.push_back(
        {{"name", name},
         {"components", {{{"type", "LevelSelectVirtualButton"}, {"SceneToLoad", BuildIndex(buildList, scene)}}}}});
  }
  // Landscape, pads, walk and virtual buttons share this one parent, so moving it moves them
  // together. The arrow is a separate object at the top level.
  Json imageTarget = {{"name", "ImageTarget"},
                      {"children",
                       {Landscape(palette, layout),
                        {{"name", "Pads"}, {"children", std::move(pads)}},
                        std::move(walk),
                        {{"name", "VirtualButtons"}, {"children", std::move(buttons)}}}}};
  // The root waits at height 14, above the camera's 9.5. The cone hangs in a child that is turned
  // over by 180 degrees, so moving the root leaves the cone's own height and rotation alone.
  Json arrow = {{"name", "Arrow"},
                {"position", SceneJson::Vec(ArrowWaits)},
                {"children",
                 {{{"name", "Point"},
                   {"position", SceneJson::Vec({0, ArrowHeight, 0})},
                   {"rotation", {180, 0, 0}},
                   {"components", {SceneJson::Renderer("Cone", {0.6f, 0.8f, 0.6f}, PadColours::Marker)}}}}}};

  // Most values are paths to objects created in this function or its helpers, and they have to
  // match those names exactly. The unlock material is chosen by the world's name.
  Json manager = {{"type", "LevelSelectionManager"},
                  {"PanelARWarning", "AreaCanvas/ARWarning"},
                  {"LoadingCanvas", "LoadingCover"},
                  {"UnLoadingCanvas", "UnloadingCover"},
                  {"ARCamera", "AR Camera"},
                  {"MainCamera", "Main Camera"},
                  {"WorldSelected", world},
                  {"Selections", std::move(selections)},
                  {"UnlockMat", "Materials/Menu/" + world},
                  {"LockedMat", LockedMaterial},
                  {"Button", "AreaCanvas/ButtonBar"},
                  {"BackButton", BackButtonPath},
                  {"ARButton", "AreaCanvas/ButtonBar/AR"},
                  {"ImageTarget", "ImageTarget"},
                  {"MalePlayer", "Templates/PlayerBoy"},
                  {"FemalePlayer", "Templates/PlayerGirl"},
                  {"PlayerSpawnList", std::move(spawnList)},
                  {"maxScores", maxScores}};
  const LevelModel dialogues = AreaDialogue::Model(world, content);
  // A null result means there is no dialogue; then neither the manager's ManagerDialogue entry nor
  // the canvas object is written. The model has panels only for Tisti.
  Json dialogueCanvas = SceneDialogues::Build(dialogues, templates);
  if (!dialogueCanvas.is_null()) manager["ManagerDialogue"] = SceneDialogues::CanvasName;

  Json objects = Json::array();
  objects.push_back(
      {{"name", "Main Camera"},
       {"tag", "MainCamera"},
       {"position", SceneJson::Vec(CameraAt)},
       {"rotation", {CameraPitch, 0, 0}},
       {"components",
        {{{"type", "Camera"}, {"FieldOfView", CameraFieldOfView}, {"BackgroundColor", palette.Background}}}}});
  // Shares the main camera's position and angle but starts disabled, so the scene opens with the
  // main camera's view.
  objects.push_back(
      {{"name", "AR Camera"},
       {"position", SceneJson::Vec(CameraAt)},
       {"rotation", {CameraPitch, 0, 0}},
       {"components",
        {{{"type", "Camera"}, {"enabled", false}, {"FieldOfView", 45}, {"BackgroundColor", "#000000"}}}}});
  objects.push_back({{"name", "Sun"},
                     {"rotation", {50, -30, 0}},
                     {"components",
                      {{{"type", "Light"},
                        {"Type", "Directional"},
                        {"LightColor", palette.Sun},
                        {"Intensity", palette.SunIntensity}}}}});
  // The main camera is about 14.2 units from the origin, so fog that begins at 18 leaves the
  // middle of the landscape clear.
  objects.push_back({{"name", "Look"},
                     {"components",
                      {{{"type", "SceneRenderSettings"},
                        {"AmbientLight", {palette.Ambient[0], palette.Ambient[1], palette.Ambient[2]}},
                        {"Fog", true},
                        {"FogColor", palette.Fog},
                        {"FogMode", "Linear"},
                        {"FogStartDistance", 18},
                        {"FogEndDistance", 48}}}}});
  objects.push_back(std::move(imageTarget));
  objects.push_back(std::move(arrow));
  objects.push_back(Canvas(world, palette));
  // This cover is active from the start and has no text; the unloading cover below carries the
  // waiting text and starts inactive.
  objects.push_back(Cover("LoadingCover", palette.Background, false));
  Json unloading = Cover("UnloadingCover", palette.Background, true);
  unloading["active"] = false;
  objects.push_back(std::move(unloading));
  if (!dialogueCanvas.is_null()) objects.push_back(std::move(dialogueCanvas));
  // Json::array makes the single component an explicit list of one. By now the selections and
  // spawn list have been moved into the manager, so they must not be read again.
  objects.push_back({{"name", ManagerName}, {"components", Json::array({std::move(manager)})}});
  return {{"objects", std::move(objects)}};
}

}  // namespace padvinder::level_compiler
