#pragma once
/// @file jyxrun.h
/// @brief jyxrun, the engine's command-line driver: loads a project file (or the
/// defaults of a new project) and the g-function database, runs the mean fluid
/// temperatures or the required borehole length through the run driver, writes the
/// design report with its side files into a folder and prints the key results.
/// A test and support tool of the engine; the program itself has no command line.

#include <ostream>
#include <string>
#include <vector>

namespace jyx {

/// Exit codes of jyxrun.
enum JyxrunExit : int {
  kJyxrunOk = 0,        ///< the run finished without an error; the report is written
  kJyxrunBadInput = 1,  ///< bad command line, database, project file or input: nothing ran
  kJyxrunFailed = 2,    ///< the run stopped, was cancelled or found no depth: no report
  kJyxrunFlagged = 3,   ///< the report is written, but the run reported an error
                        ///< (fluid below freezing point, laminar flow continued, ...)
};

/// A run stopped by Ctrl-C (SIGINT), SIGTERM or SIGHUP exits with this plus the signal's
/// number (130, 143, 129), after removing the temporary files of a report being written.
inline constexpr int kJyxrunSignalBase = 128;

/// @brief The usage text.
std::string JyxrunUsage();

/// @brief Runs jyxrun with the arguments that follow the program name.
/// @param args command-line arguments (without the program name)
/// @param out the key results, one "name: value" line each (SI units)
/// @param err message boxes, questions with the answer given, warnings and trace lines
/// @param defaultDataDir the data folder used when --data is not given
/// @return one of JyxrunExit
int RunJyxrun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const std::string& defaultDataDir);

}  // namespace jyx
