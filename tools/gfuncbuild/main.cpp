// gfuncbuild: builds the g-function database from a folder of ".gfc" sources.
//
//   gfuncbuild [-v] <source-folder> <output-folder>
//
// Writes gfunc_out.jyx and gfunc3_text.txt into the output folder. The log goes to
// standard output with -v; otherwise only the final "Size=" line is printed. Exits
// with 1 and the reason on standard error when the build stops.

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/gfuncbuilder.h"

int main(int argc, char** argv) {
  bool verbose = false;
  int arg = 1;
  if (arg < argc && std::string(argv[arg]) == "-v") {
    verbose = true;
    ++arg;
  }
  if (argc - arg != 2) {
    std::cerr << "usage: gfuncbuild [-v] <source-folder> <output-folder>\n";
    return 2;
  }
  const std::string out = argv[arg + 1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::string last;
  jyx::GfuncBuildResult r = jyx::BuildGfuncDatabase(argv[arg], out, [&](const std::string& line) {
    if (verbose) std::cout << line << '\n';
    last = line;
  });
  if (!r.ok) {
    std::cerr << "gfuncbuild: " << r.error << '\n';
    return 1;
  }
  if (!verbose) std::cout << last << '\n';
  return 0;
}
