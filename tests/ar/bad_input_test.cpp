// Damaged, foreign or missing data sets, cameras and calibrations: one clear message naming the
// file or device, and no kit.

#include <gtest/gtest.h>

#include <fstream>
#include <opencv2/imgcodecs.hpp>

#include "backends/ar/opencv_ar_kit.h"
#include "support/world_fixture.h"
#include "synthetic_camera.h"

namespace ar_test {
namespace {

// Takes the shipped data set and a small synthetic video, spoils one input at a time, and checks
// the error text that comes back. Data set cases go straight to LoadDataSet, while camera, video
// and calibration cases go through OpenCvArKit::Open, with the other inputs kept valid so that the
// error can only concern the spoiled one. Two tests at the end open a kit successfully and check
// its field of view and the end of its video. This helper reads raw bytes in binary mode, because
// the feature file must reach the tests unaltered.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class BadInputTest : public ::testing::Test {
 protected:
  BadInputTest() {
    Xml = Read(TargetXml());
    std::filesystem::path dat = TargetXml();
    // The feature file lies beside the XML under the same name. replace_extension changes the path
    // in place, hence the local copy.
    Dat = Read(dat.replace_extension(".dat"));
  }
  // The shipped data set, changed by `change`, written to the scratch folder; its ".xml".
  std::filesystem::path Write(const std::string& xml, const std::string& dat) const {
    Dir.Write("Set.xml", xml);
    // Both files need the same stem: callers pass on only the XML path, and the loader finds the
    // ".dat" next to it.
    Dir.Write("Set.dat", dat);
    return Dir.Path() / "Set.xml";
  }
  // The error of opening a kit on the first picture of a video and the data set `xml`.
  std::string Open(engine::ar::KitOptions options) const {
    std::string error;
    // The refusal is checked here, so each caller also proves that no kit came back and needs to
    // look only at the message.
    EXPECT_EQ(engine::ar::OpenCvArKit::Open(options, error), nullptr);
    return error;
  }
  std::filesystem::path Video() const {
    SyntheticCamera camera;
    for (int k = 0; k < 3; ++k) {
      cv::imwrite((Dir.Path() / ("frame" + std::to_string(k) + ".png")).string(), camera.Picture(Pose{}));
    }
    // A numbered pattern, which OpenCV opens as an image sequence; the names written above count
    // from 0 to fit it.
    return Dir.Path() / "frame%d.png";
  }

  testing_support::TempDir Dir;
  std::string Xml;
  std::string Dat;
};

// Xml and Dat are plain function pointers that take the shipped text and return the version to
// write. Lambdas without captures convert to them, so a case must not capture anything.
struct DataSetCase {
  const char* Name;
  std::string (*Xml)(std::string);
  std::string (*Dat)(std::string);
  const char* Message;  // part of the error
  const char* File;     // the file it names
};

// Leaves one half of the data set as shipped, so that a case spoils just the other half.
std::string Same(std::string s) { return s; }

class DataSetCaseTest : public BadInputTest, public ::testing::WithParamInterface<DataSetCase> {};

TEST_P(DataSetCaseTest, IsRefusedWithOneMessageNamingTheFile) {
  const DataSetCase& c = GetParam();
  // The changes work on copies, since the functions take their string by value.
  const std::filesystem::path xml = Write(c.Xml(Xml), c.Dat(Dat));
  std::string error;
  EXPECT_FALSE(engine::ar::LoadDataSet(xml, error).has_value());
  EXPECT_NE(error.find(c.Message), std::string::npos) << error;
  // Compares the full path in the scratch folder, so the message must point at the right one of
  // the two files and not just at the set.
  EXPECT_NE(error.find((Dir.Path() / c.File).string()), std::string::npos) << error;
}

// The XML cases replace exact pieces of the shipped text, and the lengths 14, 13 and 21 are those
// of the pieces. If the shipped XML loses such a piece, find gives npos and replace throws
// std::out_of_range, which fails the case. "UnknownTarget" changes the XML yet expects Set.dat,
// because the renamed target is missing from the features.
INSTANTIATE_TEST_SUITE_P(
    Files, DataSetCaseTest,
    ::testing::Values(
        DataSetCase{"FlippedByte", Same,
                    [](std::string d) {
                      // Flips a single bit in the middle and keeps the length, so the start of the
                      // file still identifies it and the checksum has to catch the damage.
                      d[d.size() / 2] ^= 0x20;
                      return d;
                    },
                    "the checksum does not match", "Set.dat"},
        DataSetCase{"Truncated", Same, [](std::string d) { return d.substr(0, d.size() - 100); },
                    "the checksum does not match", "Set.dat"},
        DataSetCase{"ForeignDat", Same, [](std::string) { return std::string("\x89PNG\r\n\x1a\n and more bytes"); },
                    "not a Padvinder data-set feature file", "Set.dat"},
        DataSetCase{"EmptyDat", Same, [](std::string) { return std::string(); }, "not a Padvinder", "Set.dat"},
        DataSetCase{"ForeignXml", [](std::string) { return std::string("<html><body>hallo</body></html>"); }, Same,
                    "not a Padvinder data set", "Set.xml"},
        DataSetCase{"NoXml", [](std::string) { return std::string("{\"json\": true}"); }, Same, "no XML", "Set.xml"},
        DataSetCase{"NegativeWidth",
                    [](std::string x) { return x.replace(x.find("width-mm=\"180\""), 14, "width-mm=\"-5\""); }, Same,
                    "needs a width-mm and a height-mm above 0", "Set.xml"},
        DataSetCase{"ButtonOutside",
                    [](std::string x) { return x.replace(x.find("right-mm=\"44\""), 13, "right-mm=\"999\""); }, Same,
                    "a rectangle inside the target", "Set.xml"},
        DataSetCase{
            "UnknownTarget",
            [](std::string x) { return x.replace(x.find("name=\"PadvinderKaart\" id"), 21, "name=\"Onbekend\""); },
            Same, "no features of the image target \"Onbekend\"", "Set.dat"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BadInputTest, AMissingDataSetIsNamed) {
  engine::ar::KitOptions options;
  options.Video = Video();
  options.DataSets = {Dir.Path() / "Nowhere.xml"};
  EXPECT_NE(Open(options).find((Dir.Path() / "Nowhere.xml").string()), std::string::npos);
}

TEST_F(BadInputTest, ACameraThatCannotOpenIsNamed) {
  engine::ar::KitOptions options;
  options.Camera = "/dev/video-padvinder-none";
  options.DataSets = {TargetXml()};
  EXPECT_EQ(Open(options), "the camera /dev/video-padvinder-none cannot be opened");
  // Cleared so that the second opening has only the video as its source.
  options.Camera.clear();
  options.Video = Dir.Path() / "missing.mp4";
  EXPECT_NE(Open(options).find("missing.mp4 is no readable file"), std::string::npos);
}

struct CalibrationCase {
  const char* Name;
  const char* Text;
  const char* Message;
};

class CalibrationTest : public BadInputTest, public ::testing::WithParamInterface<CalibrationCase> {};

TEST_P(CalibrationTest, NonsenseIsRefusedNamingTheFile) {
  Dir.Write("camera.yml", GetParam().Text);
  engine::ar::KitOptions options;
  // A working video and, below, the shipped data set leave the calibration as the one thing to
  // refuse.
  options.Video = Video();
  options.Intrinsics = Dir.Path() / "camera.yml";
  options.DataSets = {TargetXml()};
  const std::string error = Open(options);
  // The message must begin with the file's path; the particular reason may follow anywhere after
  // that and is checked next.
  EXPECT_EQ(error.rfind((Dir.Path() / "camera.yml").string() + ": no usable calibration", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().Message), std::string::npos) << error;
}

// A calibration up to and including the picture size. It is unusable until a camera matrix is
// appended: "NoMatrix" below is this same text and is refused.
constexpr const char* Header = "%YAML:1.0\n---\nimage_width: 640\nimage_height: 480\n";

// Each text gets one stage further or lacks one thing: no YAML at all, no matrix, a focal length
// of -500 in an otherwise complete file, and a good matrix without the picture size it belongs to.
INSTANTIATE_TEST_SUITE_P(
    Files, CalibrationTest,
    ::testing::Values(
        CalibrationCase{"NotYaml", "hallo wereld", "neither YAML nor XML"},
        CalibrationCase{"NoMatrix", "%YAML:1.0\n---\nimage_width: 640\nimage_height: 480\n", "3 x 3"},
        CalibrationCase{
            "NegativeFocal",
            "%YAML:1.0\n---\nimage_width: 640\nimage_height: 480\ncamera_matrix: !!opencv-matrix\n  rows: 3\n"
            "  cols: 3\n  dt: d\n  data: [ -500., 0., 320., 0., 500., 240., 0., 0., 1. ]\n",
            "no pinhole camera"},
        CalibrationCase{"NoSize",
                        "%YAML:1.0\n---\ncamera_matrix: !!opencv-matrix\n  rows: 3\n  cols: 3\n  dt: d\n"
                        "  data: [ 500., 0., 320., 0., 500., 240., 0., 0., 1. ]\n",
                        "picture sizes"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BadInputTest, AGoodCalibrationOpensTheKit) {
  Dir.Write("camera.yml", std::string(Header) +
                              "camera_matrix: !!opencv-matrix\n  rows: 3\n  cols: 3\n  dt: d\n"
                              "  data: [ 554.3, 0., 320., 0., 554.3, 240., 0., 0., 1. ]\n");
  engine::ar::KitOptions options;
  options.Video = Video();
  options.Intrinsics = Dir.Path() / "camera.yml";
  options.DataSets = {TargetXml()};
  std::string error;
  const auto kit = engine::ar::OpenCvArKit::Open(options, error);
  ASSERT_NE(kit, nullptr) << error;
  // The vertical angle from the matrix: half the height over the focal length is 240 / 554.3 =
  // 0.433, whose arctangent is 23.4 degrees, doubled 46.8. The horizontal angle would be 60.
  EXPECT_NEAR(kit->FieldOfView(), 46.8, 0.1);
}

// An image sequence of three pictures at 30 a second, polled for a second: three pictures, then
// the end.
TEST_F(BadInputTest, AVideoThatEndsSaysSo) {
  engine::ar::KitOptions options;
  options.Video = Video();
  options.DataSets = {TargetXml()};
  std::string error;
  const auto kit = engine::ar::OpenCvArKit::Open(options, error);
  ASSERT_NE(kit, nullptr) << error;
  const std::vector<engine::ArDataSet> sets = kit->LoadedDataSets();
  int pictures = 0;
  bool ended = false;
  // Stops at the first Ended, with 60 polls as the limit so that a video that never ends fails the
  // test instead of hanging it.
  for (int frame = 0; frame < 60 && !ended; ++frame) {
    engine::ArObservation seen;
    // Polls come at twice the video's rate, so about every second one brings no new picture and
    // must not be counted.
    const engine::ArPoll poll = kit->Poll(frame / 60.0, sets, seen);
    pictures += poll == engine::ArPoll::Picture ? 1 : 0;
    ended = poll == engine::ArPoll::Ended;
  }
  EXPECT_EQ(pictures, 3);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace ar_test
