#pragma once
// Level sources written in a test, compiled the way the level compiler compiles them.

#include <string>

#include "level-compiler/level_model.h"
#include "level-compiler/level_model_builder.h"
#include "level-compiler/level_source.h"

namespace padvinder::level_compiler {

inline LevelModel Compile(const std::string& text) {
  return LevelModelBuilder::Build(LevelSource::Parse(text, "test.level"));
}

// A level of two rows: the avatar at the left of the bottom row, the end pad at its right.
inline std::string Level(const std::string& body) { return "scene 01_Orion_01\nworld Orion\n" + body; }

}  // namespace padvinder::level_compiler
