/*
 * Runs the level compiler and then the area command on the same arguments, and returns the larger
 * of their two results.
 */
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "level-compiler/area_command.h"
#include "level-compiler/level_compiler.h"

// The levels first, then the area scenes made from them (area_command.h).
int main(int argc, char** argv) {
  using padvinder::level_compiler::AreaCommand;
  using padvinder::level_compiler::LevelCompiler;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "area-lines") return AreaCommand::Run(args, std::cout, std::cerr);
  const int levels = LevelCompiler::Run(args, std::cout, std::cerr);
  // An Unusable result ends the run here, before the area scenes are made.
  if (levels == LevelCompiler::Unusable) return levels;
  return std::max(levels, AreaCommand::Run(args, std::cout, std::cerr));
}
