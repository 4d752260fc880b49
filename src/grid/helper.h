#pragma once
// Small functions used all over the game: snapping to the grid lattice, splitting identifier
// masks, tagged logging and text utilities.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid/actionable_ids.h"
#include "platform/math.h"

namespace padvinder {

// The area a Print line is tagged with; only its name is used.
enum class DebugTag : std::int32_t { MAIN = 0, MOVEMENT = 1, ACTIONABLE = 2, LOADING = 3, EDITOR = 4 };

class Helper {
 public:
  Helper() = delete;

  static constexpr float Offset = 0.1f;

  // Each component to the nearest half unit, ties to even (0.25 -> 0, 0.75 -> 1, -0.25 -> -0).
  [[nodiscard]] static engine::Vector3 RoundToHalf(engine::Vector3 v);
  // Each component to the nearest quarter unit, ties to even.
  [[nodiscard]] static engine::Vector3 RoundToQuarter(engine::Vector3 v);
  // The single bits of `id`, ascending, among bits 0 to 29 only: ID_Info04 and ID_Info05 are
  // never split out.
  [[nodiscard]] static std::vector<ActionableIds::ID> SplitIDs(ActionableIds::ID id);
  // Logs "[" + tag name + "] " + message, as a warning or an information line.
  static void Print(std::string_view message, DebugTag tag, bool warning = false);
  // pivot + R * (point - pivot), R from Euler angles in degrees.
  [[nodiscard]] static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                              engine::Vector3 angles);
  // The decimal digits of `text`, in order.
  [[nodiscard]] static std::string GetNumbers(std::string_view text);
  // A space before every inner capital not already preceded by one ("AspirantLuitenant" ->
  // "Aspirant Luitenant").
  [[nodiscard]] static std::string AddSpacesToSentence(std::string_view text);
  // The characters in reverse order (UTF-8 sequences kept whole).
  [[nodiscard]] static std::string Reverse(std::string_view text);
  // Index of the highest set bit of a positive mask; 31 for 0 or a negative mask.
  [[nodiscard]] static int ToLayer(std::int32_t mask);
  // "(x, y, z)" with `decimals` digits after the point, as vectors are written in log lines.
  [[nodiscard]] static std::string VectorText(engine::Vector3 v, int decimals = 1);
};

}  // namespace padvinder
