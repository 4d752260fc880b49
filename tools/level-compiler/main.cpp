#include <iostream>
#include <string>
#include <vector>

#include "level-compiler/level_compiler.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return padvinder::level_compiler::LevelCompiler::Run(args, std::cout, std::cerr);
}
