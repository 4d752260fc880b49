// padvinder-ar build-dataset PICTURE --name N --width-mm W --out DIR [--button NAME=L,T,R,B]...
// padvinder-ar track DATASET_XML SOURCE [--intrinsics FILE | --fov DEG]
// padvinder-ar info DATASET_XML
// Exit 0 on success, 2 with the reason on input it cannot use.

#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>

#include "backends/ar/opencv_ar_kit.h"
#include "backends/ar/reference_builder.h"
#include "platform/files.h"

namespace {

using Json = nlohmann::json;

// Prints the reason and hands back exit status 2, so a caller can report and leave in one return
// statement.
int Fail(const std::string& reason) {
  std::fprintf(stderr, "padvinder-ar: %s\n", reason.c_str());
  return 2;
}

// "NAME=LEFT,TOP,RIGHT,BOTTOM" in millimetres.
bool ParseButton(const std::string& text, engine::ArVirtualButton& button) {
  // The first equals sign ends the name, so a name cannot contain one, and a text that starts with
  // it is refused for having no name.
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  button.Name = text.substr(0, equals);
  std::istringstream in(text.substr(equals + 1));
  char c1 = 0, c2 = 0, c3 = 0;
  in >> button.Left >> c1 >> button.Top >> c2 >> button.Right >> c3 >> button.Bottom;
  // The commas must stand between the numbers and nothing may follow the last one: "A=1,2,3,4"
  // passes, "A=1,2,3,4,5" does not. fail() has to be asked before peek(), because peeking at a
  // stream already at its end sets the fail bit.
  return !in.fail() && c1 == ',' && c2 == ',' && c3 == ',' && in.peek() == EOF;
}

// Works in memory up to SaveDataSet: picture, features, description and buttons are each checked
// first, so a refusal before that call leaves the output folder untouched.
int BuildDataSet(const std::string& picture, const std::string& name, float widthMm, const std::string& out,
                 const std::vector<std::string>& buttons) {
  std::string error;
  const std::optional<std::string> bytes = engine::Files::ReadAll(picture);
  if (!bytes) return Fail(picture + ": no readable file");
  // The one-row matrix only points at the file's bytes, so `bytes` must live until imdecode
  // returns. The cast is there because cv::Mat takes a non-const pointer.
  const cv::Mat image = cv::imdecode(
      cv::Mat(1, static_cast<int>(bytes->size()), CV_8UC1, const_cast<char*>(bytes->data())), cv::IMREAD_COLOR);
  if (image.empty()) return Fail(picture + ": no picture OpenCV can read");
  // Written as a negation so that NaN, which compares false with everything, is refused as well.
  if (!(widthMm > 0)) return Fail("--width-mm must be above 0");
  std::optional<engine::ar::ReferenceFeatures> reference = engine::ar::BuildReference(image, name, error);
  if (!reference) return Fail(picture + ": " + error);
  engine::ar::DataSetFile dataSet;
  dataSet.Description.Name = name;
  engine::ArImageTarget target;
  target.Name = name;
  target.Identifier = 1;
  // The height follows from the picture's proportions: 1000 x 500 pixels printed 200 mm wide gives
  // 200 x 100 mm.
  target.Size = {widthMm, widthMm * static_cast<float>(image.rows) / static_cast<float>(image.cols)};
  for (const std::string& text : buttons) {
    engine::ArVirtualButton button;
    if (!ParseButton(text, button)) return Fail("--button " + text + ": expected NAME=LEFT,TOP,RIGHT,BOTTOM in mm");
    target.VirtualButtons.push_back(button);
  }
  dataSet.Description.Trackables.push_back(target);
  // The same checks as a reader's: a data set the game would refuse is never written.
  if (!engine::ar::ParseXml(engine::ar::WriteXml(dataSet.Description), name + ".xml", error)) return Fail(error);
  // The features take the same index, 0, as the target pushed to Trackables above; Info pairs the
  // two lists by index. `reference` is moved from here, so the summary below reads the count from
  // dataSet.
  dataSet.References.push_back(std::move(*reference));
  if (!engine::ar::SaveDataSet(dataSet, out, error)) return Fail(out + ": " + error);
  std::printf("%s/%s.xml and .dat: %zu features, %.1f x %.1f mm\n", out.c_str(), name.c_str(),
              dataSet.References.front().Points.size(), static_cast<double>(target.Size.x),
              static_cast<double>(target.Size.y));
  return 0;
}

// Builds the JSON object for one picture. Target and pose appear only when the target was found,
// while "buttons" is written either way, so a consumer must test "found" before it reads the pose.
Json PoseLine(long frame, const engine::ArObservation& seen) {
  Json line{{"frame", frame}, {"found", seen.Found}};
  if (seen.Found) {
    const engine::ArPose& pose = seen.Pose;
    line["target"] = seen.Target;
    line["rotation"] = {pose.Rotation.x, pose.Rotation.y, pose.Rotation.z, pose.Rotation.w};
    line["translation_mm"] = {pose.Translation.x, pose.Translation.y, pose.Translation.z};
  }
  line["buttons"] = seen.PressedButtons;
  return line;
}

// Opens the kit on one source and data set, then polls it until the source ends. Failure to open
// gives status 2; an ended source gives 0.
int Track(const std::string& xml, const std::string& source, const std::string& intrinsics, std::optional<double> fov) {
  engine::ar::KitOptions options;
  // A path to a character device is a camera; anything else a video file or image sequence.
  if (source.rfind("/dev/", 0) == 0) {
    options.Camera = source;
  } else {
    options.Video = source;
  }
  options.Intrinsics = intrinsics;
  options.FieldOfView = fov;
  options.DataSets = {xml};
  std::string error;
  std::unique_ptr<engine::ar::OpenCvArKit> kit = engine::ar::OpenCvArKit::Open(options, error);
  if (kit == nullptr) return Fail(error);
  const std::vector<engine::ArDataSet> dataSets = kit->LoadedDataSets();
  // Exactly one of Camera and Video was set above, and this choice also picks the clock for the
  // loop.
  const bool live = !options.Camera.empty();
  const auto start = std::chrono::steady_clock::now();
  // A file is read picture by picture as fast as it goes (its clock steps on until the next
  // picture is due); a camera at its own pace.
  constexpr double FileStep = 1.0 / 240;
  // Time for a file is counted in polls, not measured: at 30 pictures a second, 240 steps a second
  // make 8 polls for each picture.
  double fileSeconds = 0;
  // The header does not advance `frame`; only a printed picture does, so the numbers run 0, 1, 2
  // without gaps however many polls come between.
  for (long frame = 0;;) {
    const double seconds = live ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                                : (fileSeconds += FileStep);
    engine::ArObservation seen;
    const engine::ArPoll poll = kit->Poll(seconds, dataSets, seen);
    if (poll == engine::ArPoll::Ended) break;
    // No new picture at this time: poll again with a later clock, without a line or a frame
    // number.
    if (poll == engine::ArPoll::Nothing) continue;
    std::cout << PoseLine(frame++, seen).dump() << '\n';
  }
  return 0;
}

// Loads the data set and prints it as one indented JSON document, with lengths in millimetres.
int Info(const std::string& xml) {
  std::string error;
  const std::optional<engine::ar::DataSetFile> dataSet = engine::ar::LoadDataSet(xml, error);
  if (!dataSet) return Fail(error);
  Json targets = Json::array();
  // References and Trackables run in parallel: entry i of one holds the features of entry i of the
  // other.
  for (std::size_t i = 0; i < dataSet->References.size(); ++i) {
    const engine::ArImageTarget& target = dataSet->Description.Trackables[i];
    Json buttons = Json::array();
    for (const engine::ArVirtualButton& b : target.VirtualButtons) {
      buttons.push_back({{"name", b.Name}, {"rect_mm", {b.Left, b.Top, b.Right, b.Bottom}}});
    }
    targets.push_back({{"name", target.Name},
                       {"id", target.Identifier},
                       {"size_mm", {target.Size.x, target.Size.y}},
                       {"features", dataSet->References[i].Points.size()},
                       {"virtual_buttons", buttons}});
  }
  std::cout << Json{{"data_set", dataSet->Description.Name}, {"version", engine::ar::DatVersion}, {"targets", targets}}
                   .dump(2)
            << '\n';
  return 0;
}

}  // namespace

// Declares the three subcommands, lets CLI11 fill the local variables bound to their options, and
// runs the one that was given. The variables must outlive the parse, as the options hold
// references to them.
int main(int argc, char** argv) {
  CLI::App app{"Image-target data sets and tracking for Padvinder's AR mode"};
  app.require_subcommand(1);

  CLI::App* build = app.add_subcommand("build-dataset", "Write the .xml and .dat of a target picture");
  std::string picture, name, out;
  float widthMm = 0;
  std::vector<std::string> buttons;
  build->add_option("PICTURE", picture, "The target picture (PNG, JPEG)")->required();
  build->add_option("--name", name, "The target's name (the image-target objects of the scenes carry it)")->required();
  build->add_option("--width-mm", widthMm, "The printed width in millimetres")->required();
  build->add_option("--out", out, "The folder to write NAME.xml and NAME.dat into")->required();
  build->add_option("--button", buttons, "A virtual button: NAME=LEFT,TOP,RIGHT,BOTTOM in mm from the top left");

  CLI::App* track = app.add_subcommand("track", "Track a camera or video, one JSON line per picture");
  std::string xml, source, intrinsics;
  // Stays empty unless --fov is given, so the kit can tell a missing angle from a chosen one.
  std::optional<double> fov;
  track->add_option("DATASET_XML", xml)->required();
  track
      ->add_option("SOURCE", source, "A V4L2 device (/dev/video0), a video file or an image sequence (frames/%04d.png)")
      ->required();
  CLI::Option* calibration = track->add_option("--intrinsics", intrinsics, "OpenCV calibration file (YAML or XML)");
  track->add_option("--fov", fov, "Horizontal field of view in degrees (default 60)")
      ->check(CLI::Range(1.0, 179.0))
      ->excludes(calibration);

  CLI::App* info = app.add_subcommand("info", "Describe a data set as JSON");
  // Shares `xml` with track; as just one subcommand runs, the two cannot overwrite each other.
  info->add_option("DATASET_XML", xml)->required();

  // The macro returns from main itself after --help or a bad command line, so the dispatch below
  // sees only a complete command.
  CLI11_PARSE(app, argc, argv);
  if (build->parsed()) return BuildDataSet(picture, name, widthMm, out, buttons);
  if (track->parsed()) return Track(xml, source, intrinsics, fov);
  // One subcommand is required and the other two are ruled out, so this is info.
  return Info(xml);
}
