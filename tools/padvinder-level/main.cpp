/*
 * Passes the arguments, without the program name, to LevelTool and returns its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "padvinder-level/level_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return padvinder::level_tool::LevelTool::Run(args, std::cout, std::cerr);
}
