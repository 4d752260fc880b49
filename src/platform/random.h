#pragma once
// A seedable random source; each world owns one so runs repeat for the same seed.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : _engine(seed) {}

  void Seed(std::uint64_t seed) { _engine.seed(seed); }
  // Uniform in [0, 1].
  [[nodiscard]] float Value();
  // Uniform in [min, max] (both ends included).
  [[nodiscard]] float Range(float min, float max);
  // Uniform in [min, max) for integers; min when max <= min.
  [[nodiscard]] int Range(int min, int max);

 private:
  std::mt19937_64 _engine;
};

}  // namespace engine
