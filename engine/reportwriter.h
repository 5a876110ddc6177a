#pragma once
/// @file reportwriter.h
/// @brief The design report as the run driver sees it. The report writer lives above
/// the engine; the caller of a run hands one to Go, which calls it with the run's own
/// working state.

namespace jyx {

struct EngineState;

class ReportWriter {
 public:
  virtual ~ReportWriter() = default;

  /// @brief Opens the report file, writes the report of the current design and results
  /// with its side files, and closes it. It formats the results the run driver left
  /// (SummarizeCase) and computes none of its own.
  /// @return false when the report file could not be created (the writer has told the user).
  virtual bool writeReport(EngineState& s) = 0;
};

}  // namespace jyx
