// Data sets are files on the device that may be damaged or swapped: any bytes must be read as a
// ".dat" and as a ".xml" or refused with a message, never abort. What reads must write back to
// the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/ar/data_set_file.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto references = engine::ar::ParseDat(bytes, "fuzz.dat", error)) {
    if (engine::ar::WriteDat(*references) != bytes) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  error.clear();
  if (const auto dataSet = engine::ar::ParseXml(bytes, "fuzz.xml", error)) {
    if (!engine::ar::ParseXml(engine::ar::WriteXml(*dataSet), "fuzz.xml", error)) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
