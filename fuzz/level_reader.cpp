// Level files come with the content but are edited by hand: any text must read or fail cleanly.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "grid/level_container_runtime.h"
#include "grid/level_read_error.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const bool neighbours : {true, false}) {
      (void)padvinder::LevelContainerRuntime().LoadCustom(text, neighbours);
    }
  } catch (const padvinder::LevelReadError&) {
  }
  return 0;
}
