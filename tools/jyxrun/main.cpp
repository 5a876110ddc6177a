// jyxrun: runs a design through the engine from the command line (see jyxrun.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/jyxrun/jyxrun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return jyx::RunJyxrun(args, std::cout, std::cerr, JYX_DATA_DIR);
}
