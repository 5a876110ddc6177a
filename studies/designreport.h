#pragma once
/// @file designreport.h
/// @brief The design report of the current case (text and CSV form) and its two side
/// files of fluid temperatures, "tfluid.out" and "tfmin.out".
///
/// The report formats what the run found: the total borehole length and cost
/// (`TotalLength`, `TotalCost`) and the extremes of the last simulated year (`LastYear`,
/// `MinTfCheck`) come from the run driver (SummarizeCase); units and digits from the run
/// options.

#include <string>
#include <utility>

#include "engine/enginestate.h"
#include "engine/reportwriter.h"
#include "studies/reportfile.h"

namespace jyx {

/// The date and time printed in the report header.
struct TReportStamp {
  std::string Date;  ///< e.g. 2026-12-13
  std::string Time;  ///< e.g. 19:45:07
};

/// @brief The local date (YYYY-MM-DD) and time of day (HH:MM:SS) now.
TReportStamp CurrentReportStamp();

/// @brief Attaches "tfluid.out" and "tfmin.out" (in folder) to the report f, so that
/// closing it writes them together with the report: all three or none.
void WriteSideFiles(EngineState& st, TReportFile& f, const std::string& folder);

/// @brief Writes the complete report of the current case into the open report f: the
/// side files first (into sideFolder), then header, warnings, quick facts, design data,
/// calculated values and result tables.
/// @param dotab false for the text form, true for the CSV form (list separator)
/// @param sideFolder folder of the side files (the work folder)
/// @param stamp date and time of the header
void WriteOptResult(EngineState& st, TReportFile& f, bool dotab, const std::string& sideFolder,
                    const TReportStamp& stamp);

/// @brief The run driver's report: opens "<PROJECT>.OUT" in folder, writes the text form
/// and writes it whole together with the side files (all or none). A file that cannot be
/// written is reported by a message box naming its path; the files on disk then stay.
/// @return true when the report file was written
bool WriteReportFiles(EngineState& st, const std::string& folder);
/// @brief The same with a given date and time (tests, reproducible files).
bool WriteReportFiles(EngineState& st, const std::string& folder, const TReportStamp& stamp);

/// @brief The CSV export: the CSV form of the report at path, with the list separator
/// between fields; the side files are rewritten in sideFolder. A file that cannot be
/// written is reported by a message naming its path, and none of them is written.
/// @return true when the file was written
bool WriteCsvReport(EngineState& st, const std::string& path, const std::string& sideFolder,
                    const TReportStamp& stamp);
/// @brief The CSV export into folder under the project's CSV name, dated now.
bool WriteCsvReport(EngineState& st, const std::string& folder);

/// The report as the run driver sees it: the text form written into one folder (the
/// work folder; empty for the current directory) with the current date and time.
class DesignReportWriter : public ReportWriter {
 public:
  explicit DesignReportWriter(std::string folder = {}) : folder_(std::move(folder)) {}
  bool writeReport(EngineState& s) override { return WriteReportFiles(s, folder_); }

 private:
  std::string folder_;
};

}  // namespace jyx
