#include "platform/random.h"

namespace engine {

float Random::Value() {
  // 24 random bits map exactly onto floats in [0, 1].
  const std::uint64_t bits = _engine() >> 40;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(_engine);
}

}  // namespace engine
