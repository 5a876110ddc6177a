#pragma once
/// @file designreport.h
/// @brief The design report of the current case (text and CSV form) and its two side
/// files of fluid temperatures, "tfluid.out" and "tfmin.out".
///
/// The report formats what the run found, and changes nothing: the total borehole length and cost
/// (`TotalLength`, `TotalCost`) and the extremes of the last simulated year (`LastYear`,
/// `MinTfCheck`) come from the run driver (SummarizeCase); units and digits from the run
/// options.

#include <string>
#include <utility>

#include "engine/runcontext.h"
#include "engine/rundriver.h"
#include "studies/reportfile.h"

namespace jyx {

/// The date and time printed in the report header.
struct TReportStamp {
  std::string Date;  ///< e.g. 2026-12-13
  std::string Time;  ///< e.g. 19:45:07
};

/// @brief The local date (YYYY-MM-DD) and time of day (HH:MM:SS) now.
TReportStamp CurrentReportStamp();

/// The outcome of writing a report: the path of the report written whole with its side
/// files; empty when none could be written (the user has been told which file failed).
struct TReportWritten {
  std::string path;
  TReportWritten() = default;
  explicit TReportWritten(std::string p) : path(std::move(p)) {}
  explicit operator bool() const { return !path.empty(); }
};

/// @brief Attaches "tfluid.out" and "tfmin.out" (in folder) to the report f, so that
/// closing it writes them together with the report: all three or none.
void WriteSideFiles(const TReportCase& st, TReportFile& f, const std::string& folder);

/// @brief Writes the complete report of the case into the open report f: the side files
/// first (into sideFolder), then header, warnings, quick facts, design data, calculated
/// values and result tables.
/// @param dotab false for the text form, true for the CSV form (list separator)
/// @param sideFolder folder of the side files (the work folder)
/// @param stamp date and time of the header
void WriteOptResult(const TReportCase& st, TReportFile& f, bool dotab,
                    const std::string& sideFolder, const TReportStamp& stamp);

/// @brief The text form of the report: "<PROJECT>.OUT" in folder, written whole together
/// with the side files (all or none). A file that cannot be written is reported by a
/// message box naming its path; the files on disk then stay.
TReportWritten WriteReportFiles(const TReportCase& st, const std::string& folder);
/// @brief The same with a given date and time (tests, reproducible files).
TReportWritten WriteReportFiles(const TReportCase& st, const std::string& folder,
                                const TReportStamp& stamp);

/// @brief The CSV export: the CSV form of the report at path, with the list separator
/// between fields; the side files are rewritten in sideFolder. A file that cannot be
/// written is reported by a message naming its path, and none of them is written.
TReportWritten WriteCsvReport(const TReportCase& st, const std::string& path,
                              const std::string& sideFolder, const TReportStamp& stamp);
/// @brief The CSV export into folder under the project's CSV name, dated now.
TReportWritten WriteCsvReport(const TReportCase& st, const std::string& folder);

/// @brief The design report of a run, written by the caller of the run (Go) from its result
/// when the result calls for one (RunResult::reportDue): the text form into folder, the
/// design shown with the depth and the borehole resistances of the result.
TReportWritten WriteReport(const RunResult& r, const TDesign& design, const TRunOptions& options,
                           const TRunEnvironment& env, const EngineUi& ui,
                           const std::string& folder);
/// @brief The same with a given date and time.
TReportWritten WriteReport(const RunResult& r, const TDesign& design, const TRunOptions& options,
                           const TRunEnvironment& env, const EngineUi& ui,
                           const std::string& folder, const TReportStamp& stamp);

}  // namespace jyx
