// The save file is read from the device's storage, where anything may have happened to it: any
// bytes must be read or refused cleanly, and a record read must write back to bytes that read
// back to the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "progression/save_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const padvinder::SaveFileFormat::Decoded decoded = padvinder::SaveFileFormat::Decode(bytes);
  if (!decoded.Data) {
    if (decoded.Error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string written = padvinder::SaveFileFormat::Encode(*decoded.Data);
  const padvinder::SaveFileFormat::Decoded again = padvinder::SaveFileFormat::Decode(written);
  if (!again.Data) std::abort();  // what we write we must read
  if (padvinder::SaveFileFormat::Encode(*again.Data) != written) std::abort();
  return 0;
}
