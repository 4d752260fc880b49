#pragma once
// What --stats reports about the process itself (Linux; -1 where it cannot be read).

#include <cstdint>

namespace padvinder {

class ProcessStats {
 public:
  ProcessStats() = delete;

  // Since the kernel started the process, to the clock tick.
  [[nodiscard]] static double SecondsSinceStart();
  [[nodiscard]] static std::int64_t ResidentBytes();
};

}  // namespace padvinder
