/*
 * Stores an image-target data set as two files and reads it back: an XML description with sizes
 * and buttons in millimetres, and a binary .dat with the reference pictures and features. The
 * writers put out what they are given, while the parsers check each count and range before using
 * it and give up on the whole file at the first fault, with the reason in the error text.
 * LoadDataSet joins the two halves by target name, so the names must agree between them.
 */
#include "backends/ar/data_set_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "platform/files.h"

namespace engine::ar {

namespace {

constexpr std::string_view DatMagic{"PVARDAT1", 8};
// These limits bound the counts read from a file before they size a buffer or a loop. WriteDat
// does not apply them, so a larger data set would be written but refused on loading.
constexpr std::uint32_t MaxTargets = 64;
constexpr std::uint32_t MaxPictureSide = 4096;
constexpr std::uint32_t MaxFeatures = 20000;
constexpr std::uint32_t MaxNameBytes = 256;
constexpr int DescriptorBytes = 32;  // ORB

// The common reflected CRC-32, one byte at a time. The table is built on the first call and holds
// the effect of eight shifts for each byte value; the register starts with all bits set and is
// inverted at the end.
std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char b : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(b)) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first whatever the machine's own order: 258 (0x0102) is written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

void PutF32(std::string& out, float value) {
  // The float's bits are copied unchanged, so a value reads back exactly: 1.0 is 0x3F800000 and is
  // stored as 00 00 80 3F.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  PutU32(out, bits);
}

// Reads the little-endian fields of a ".dat" in order; the first short read leaves it failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}
  bool U32(std::uint32_t& value) {
    if (_bytes.size() - _at < 4) return false;
    value = 0;
    // Each byte goes through uint8_t before it is widened; a negative char would otherwise fill
    // the higher bits with ones.
    for (int i = 0; i < 4; ++i)
      value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(_bytes[_at + i])) << (8 * i);
    _at += 4;
    return true;
  }
  bool F32(float& value) {
    std::uint32_t bits = 0;
    if (!U32(bits)) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
  }
  bool Bytes(std::size_t count, std::string_view& out) {
    // Compares with what is left instead of adding count to _at, so a huge count cannot wrap
    // round. _at never passes the end, which keeps the subtraction from going below zero.
    if (_bytes.size() - _at < count) return false;
    // A view into the reader's buffer, not a copy: it is valid only as long as that buffer is.
    out = _bytes.substr(_at, count);
    _at += count;
    return true;
  }
  [[nodiscard]] bool AtEnd() const { return _at == _bytes.size(); }

 private:
  std::string_view _bytes;
  std::size_t _at = 0;
};

std::string Number(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// False when the attribute is missing or its value is not finite, is negative or reaches 100000.
// Zero passes, since a button may start at the target's edge; a caller that needs more than zero
// checks that itself.
bool ReadMm(const pugi::xml_node& node, const char* name, float& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return false;
  value = attribute.as_float(NAN);
  return std::isfinite(value) && value >= 0 && value < 100000;
}

}  // namespace

std::string WriteXml(const ArDataSet& dataSet) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("PadvinderDataSet");
  root.append_attribute("version") = "1";
  root.append_attribute("name") = dataSet.Name.c_str();
  for (const ArImageTarget& target : dataSet.Trackables) {
    pugi::xml_node node = root.append_child("ImageTarget");
    node.append_attribute("name") = target.Name.c_str();
    node.append_attribute("id") = target.Identifier;
    node.append_attribute("width-mm") = Number(target.Size.x).c_str();
    node.append_attribute("height-mm") = Number(target.Size.y).c_str();
    for (const ArVirtualButton& button : target.VirtualButtons) {
      pugi::xml_node b = node.append_child("VirtualButton");
      b.append_attribute("name") = button.Name.c_str();
      b.append_attribute("left-mm") = Number(button.Left).c_str();
      b.append_attribute("top-mm") = Number(button.Top).c_str();
      b.append_attribute("right-mm") = Number(button.Right).c_str();
      b.append_attribute("bottom-mm") = Number(button.Bottom).c_str();
    }
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

std::optional<ArDataSet> ParseXml(std::string_view text, const std::string& file, std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = file + ": no XML (" + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
    return std::nullopt;
  }
  const pugi::xml_node root = doc.child("PadvinderDataSet");
  if (!root) {
    error = file + ": not a Padvinder data set (no <PadvinderDataSet>)";
    return std::nullopt;
  }
  // Compared as text: a missing version reads as an empty string and is refused, and so is "1.0".
  if (std::string_view(root.attribute("version").as_string()) != "1") {
    error = file + ": data-set version " + root.attribute("version").as_string() + " is not 1";
    return std::nullopt;
  }
  ArDataSet dataSet;
  dataSet.Name = root.attribute("name").as_string();
  for (const pugi::xml_node node : root.children("ImageTarget")) {
    ArImageTarget target;
    target.Name = node.attribute("name").as_string();
    // A missing id becomes -1, which the check below refuses along with negative ones.
    target.Identifier = node.attribute("id").as_int(-1);
    const std::string where = file + ": image target \"" + target.Name + "\"";
    if (target.Name.empty() || target.Name.size() > MaxNameBytes || target.Identifier < 0) {
      error = where + " needs a name and an identifier of 0 or more";
      return std::nullopt;
    }
    if (!ReadMm(node, "width-mm", target.Size.x) || !ReadMm(node, "height-mm", target.Size.y) || !(target.Size.x > 0) ||
        !(target.Size.y > 0)) {
      error = where + " needs a width-mm and a height-mm above 0";
      return std::nullopt;
    }
    for (const pugi::xml_node b : node.children("VirtualButton")) {
      ArVirtualButton button;
      button.Name = b.attribute("name").as_string();
      // On a target 200 mm wide, a button from 150 to 200 is accepted, as it may touch the edge;
      // one ending at 201 is refused, and so is one whose left equals its right. ReadMm has
      // already ruled out negative edges.
      if (button.Name.empty() || !ReadMm(b, "left-mm", button.Left) || !ReadMm(b, "top-mm", button.Top) ||
          !ReadMm(b, "right-mm", button.Right) || !ReadMm(b, "bottom-mm", button.Bottom) ||
          !(button.Left < button.Right) || !(button.Top < button.Bottom) || button.Right > target.Size.x ||
          button.Bottom > target.Size.y) {
        error = where + ": virtual button \"" + button.Name + "\" needs a name and a rectangle inside the target";
        return std::nullopt;
      }
      target.VirtualButtons.push_back(std::move(button));
    }
    dataSet.Trackables.push_back(std::move(target));
  }
  if (dataSet.Trackables.empty() || dataSet.Trackables.size() > MaxTargets) {
    error = file + ": a data set holds 1 to " + std::to_string(MaxTargets) + " image targets";
    return std::nullopt;
  }
  return dataSet;
}

// Lays out the magic, the version and the target count, then for each target its name, grey
// picture and features, and last the checksum. The picture must hold one byte a pixel, and
// Descriptors needs a row of 32 bytes for each entry of Points; neither is checked here.
std::string WriteDat(const std::vector<ReferenceFeatures>& references) {
  std::string out(DatMagic);
  PutU32(out, DatVersion);
  PutU32(out, static_cast<std::uint32_t>(references.size()));
  for (const ReferenceFeatures& reference : references) {
    PutU32(out, static_cast<std::uint32_t>(reference.Name.size()));
    out += reference.Name;
    PutU32(out, static_cast<std::uint32_t>(reference.Picture.cols));
    PutU32(out, static_cast<std::uint32_t>(reference.Picture.rows));
    // Row by row, because the rows of a cv::Mat may have padding between them, for instance when
    // it is a view into a larger picture.
    for (int row = 0; row < reference.Picture.rows; ++row) {
      out.append(reinterpret_cast<const char*>(reference.Picture.ptr(row)),
                 static_cast<std::size_t>(reference.Picture.cols));
    }
    PutU32(out, static_cast<std::uint32_t>(reference.Points.size()));
    for (std::size_t i = 0; i < reference.Points.size(); ++i) {
      PutF32(out, reference.Points[i].x);
      PutF32(out, reference.Points[i].y);
      out.append(reinterpret_cast<const char*>(reference.Descriptors.ptr(static_cast<int>(i))), DescriptorBytes);
    }
  }
  // The checksum is computed before its own four bytes are appended, so it covers everything ahead
  // of them, the magic included. ParseDat cuts off the same four bytes before it compares.
  PutU32(out, Crc32(out));
  return out;
}

std::optional<std::vector<ReferenceFeatures>> ParseDat(std::string_view bytes, const std::string& file,
                                                       std::string& error) {
  const auto damaged = [&](const std::string& why) {
    error = file + ": damaged data-set features (" + why + ")";
    return std::nullopt;
  };
  // The shortest input let through is 20 bytes: 8 of magic and 4 each for version, target count
  // and checksum. This also keeps the subtraction of 4 below from wrapping.
  if (bytes.size() < DatMagic.size() + 12 || bytes.substr(0, DatMagic.size()) != DatMagic) {
    error = file + ": not a Padvinder data-set feature file";
    return std::nullopt;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader tail(bytes.substr(bytes.size() - 4));
  std::uint32_t checksum = 0;
  // Checked ahead of the fields, so a changed byte is reported as damage and not as some odd
  // count. A matching checksum says nothing about the ranges of the values, which is why they are
  // still checked one by one.
  if (!tail.U32(checksum) || checksum != Crc32(body)) return damaged("the checksum does not match");
  Reader in(body.substr(DatMagic.size()));
  std::uint32_t version = 0;
  std::uint32_t count = 0;
  if (!in.U32(version) || version != DatVersion) {
    error = file + ": data-set features of version " + std::to_string(version) + ", this build reads " +
            std::to_string(DatVersion);
    return std::nullopt;
  }
  if (!in.U32(count) || count == 0 || count > MaxTargets) return damaged("target count");
  std::vector<ReferenceFeatures> references;
  for (std::uint32_t t = 0; t < count; ++t) {
    ReferenceFeatures reference;
    std::uint32_t nameBytes = 0;
    std::string_view name;
    if (!in.U32(nameBytes) || nameBytes == 0 || nameBytes > MaxNameBytes || !in.Bytes(nameBytes, name)) {
      return damaged("target name");
    }
    reference.Name = std::string(name);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string_view pixels;
    // The order matters: both sides are held to 4096 before they are multiplied, so at most
    // 16777216 bytes are asked for, and they must be present before the picture is allocated.
    if (!in.U32(width) || !in.U32(height) || width == 0 || height == 0 || width > MaxPictureSide ||
        height > MaxPictureSide || !in.Bytes(std::size_t{width} * height, pixels)) {
      return damaged("reference picture of " + reference.Name);
    }
    reference.Picture = cv::Mat(static_cast<int>(height), static_cast<int>(width), CV_8UC1);
    // A cv::Mat freshly created at this size has no gaps between its rows, so one copy fills it.
    std::memcpy(reference.Picture.data, pixels.data(), pixels.size());
    std::uint32_t features = 0;
    // Zero features are allowed. The limit keeps the descriptor matrix, allocated before the
    // features are read, to 20000 * 32 = 640000 bytes.
    if (!in.U32(features) || features > MaxFeatures) return damaged("feature count of " + reference.Name);
    reference.Descriptors = cv::Mat(static_cast<int>(features), DescriptorBytes, CV_8UC1);
    for (std::uint32_t i = 0; i < features; ++i) {
      cv::Point2f point;
      std::string_view descriptor;
      if (!in.F32(point.x) || !in.F32(point.y) || !in.Bytes(DescriptorBytes, descriptor)) {
        return damaged("features of " + reference.Name);
      }
      // Written as a negated "inside" test so that a NaN coordinate, for which each comparison is
      // false, is refused too. The far edges count as inside: x may be 640 in a picture 640 wide.
      if (!(point.x >= 0 && point.x <= static_cast<float>(width) && point.y >= 0 &&
            point.y <= static_cast<float>(height))) {
        return damaged("a feature outside the picture of " + reference.Name);
      }
      reference.Points.push_back(point);
      std::memcpy(reference.Descriptors.ptr(static_cast<int>(i)), descriptor.data(), DescriptorBytes);
    }
    references.push_back(std::move(reference));
  }
  if (!in.AtEnd()) return damaged("bytes after the last target");
  return references;
}

std::optional<DataSetFile> LoadDataSet(const std::filesystem::path& xml, std::string& error) {
  std::string readError;
  const std::optional<std::string> text = Files::ReadBounded(xml, MaxXmlBytes, &readError);
  if (!text) {
    error = xml.string() + ": " + readError;
    return std::nullopt;
  }
  std::optional<ArDataSet> description = ParseXml(*text, xml.string(), error);
  if (!description) return std::nullopt;
  // A description without a name takes its file's: stones.xml gives "stones".
  if (description->Name.empty()) description->Name = xml.stem().string();
  std::filesystem::path dat = xml;
  dat.replace_extension(".dat");
  const std::optional<std::string> bytes = Files::ReadBounded(dat, MaxDatBytes, &readError);
  if (!bytes) {
    error = dat.string() + ": " + readError;
    return std::nullopt;
  }
  std::optional<std::vector<ReferenceFeatures>> references = ParseDat(*bytes, dat.string(), error);
  if (!references) return std::nullopt;
  DataSetFile dataSet{std::move(*description), {}};
  for (const ArImageTarget& target : dataSet.Description.Trackables) {
    // Follows the order of the XML, so References[i] belongs to Trackables[i] whatever the order
    // in the .dat. When names repeat in the .dat the first match is used, and features that no
    // target names are left out.
    const auto found = std::find_if(references->begin(), references->end(),
                                    [&](const ReferenceFeatures& r) { return r.Name == target.Name; });
    if (found == references->end()) {
      error = dat.string() + ": no features of the image target \"" + target.Name + "\" of " + xml.string();
      return std::nullopt;
    }
    // Copied and not moved, so a second target of the same name still finds its features; copies
    // of a cv::Mat share their pixels.
    dataSet.References.push_back(*found);
  }
  return dataSet;
}

bool SaveDataSet(const DataSetFile& dataSet, const std::filesystem::path& directory, std::string& error) {
  if (!Files::EnsureDirectory(directory, &error)) return false;
  const std::filesystem::path xml = directory / (dataSet.Description.Name + ".xml");
  const std::filesystem::path dat = directory / (dataSet.Description.Name + ".dat");
  // The .dat goes first, and if it fails the XML is not touched. If the XML then fails, the new
  // .dat stays beside whatever description was there before.
  return Files::WriteAtomic(dat, WriteDat(dataSet.References), &error) &&
         Files::WriteAtomic(xml, WriteXml(dataSet.Description), &error);
}

}  // namespace engine::ar
