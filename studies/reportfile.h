#pragma once
/// @file reportfile.h
/// @brief The design report file and the pieces its lines are built from: the report
/// name, the file written whole on close, the label column filled with blanks, the
/// four-digit general number format, and the four load and rate tables.
///
/// The report exists in two forms written by the same code: the text form (".OUT",
/// columns aligned with blanks) and the CSV form (".CSV", the same lines with the list
/// separator between fields). The writers see only the separator, held in the case they
/// format (`TReportCase::csvSeparator`, empty for the text form).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/keptrun.h"
#include "engine/runcontext.h"
#include "engine/textutil.h"

namespace jyx {

/// @brief What a report formats: a design with the result of its run, the run options,
/// and the program's texts, labels, paths and number settings. The report reads it and
/// changes nothing; a kept run (ReportCaseOf) or a run's result and its design (WriteReport)
/// make one.
struct TReportCase {
  const TGroundProps& ground;
  const TBoreholeDesign& bh;
  const TFluidProps& fluid;
  const TLoadDesign& load;
  const TSimSettings& sim;
  const TRunOptions& opt;
  const TRunValues& rv;
  const TSimResults& res;
  const TRunFlags& run;
  const TTextTables& text;
  const TUnitLabels& units;
  const TProjectPaths& paths;
  const TNumberSettings& numbers;
  const EngineUi& ui;  ///< the message of a file that cannot be written, trace lines
  /// Between the fields of a line: empty in the text form, the list separator in the CSV
  /// form (set by the report for its form).
  std::string csvSeparator;
};

/// @brief The report case of a kept run: its result with the design, options and
/// environment it ran on; ui shows the message of a file that cannot be written.
TReportCase ReportCaseOf(const KeptRun& k, const EngineUi& ui);

/// @brief The report name of a project: the file-name part of projectFileName (either
/// path separator), letters a..z in upper case, its extension replaced by ext (appended
/// when it has none). "D:\\Data\\Site4.dat" with ".OUT" gives "SITE4.OUT".
std::string ReportName(const std::string& projectFileName, const std::string& ext);

/// @brief folder joined with name; a bare name when folder is empty.
std::string JoinPath(const std::string& folder, const std::string& name);

/// The message after the path of a report that cannot be written, and the one of the
/// CSV export, which names the spreadsheet program that usually holds it.
inline const char* const kReportLockText = " is locked. Make sure no other program uses it!";
inline const char* const kCsvLockText =
    " is locked. Make sure no other program (such as Excel) uses it!";

/// @brief The one open report. Text is collected in memory and written whole by
/// CloseReportFile, together with the files attached to it (the side files of a run):
/// all of them or none. While the file is not open every write is dropped.
class TReportFile {
 public:
  /// @brief Appends text (UTF-8) unchanged.
  void Write(std::string_view s);
  /// @brief Appends s right-justified in w characters; a longer s is written whole.
  void WriteW(std::string_view s, int w);
  /// @brief Ends the line (CR LF).
  void Line();
  /// @brief Appends s and ends the line.
  void Line(std::string_view s);

  bool IsOpen() const { return open_; }
  /// @brief Adds a file written together with the report on close (dropped while closed).
  void Attach(const std::string& path, std::string text);

  const std::string& Path() const { return path_; }
  const std::string& Text() const { return text_; }

  /// @brief The attached files as (path, content), in the order attached.
  const std::vector<std::pair<std::string, std::string>>& Attached() const { return attached_; }
  /// @brief Starts a new report for path (nothing is written to disk yet).
  void Begin(const std::string& path);
  /// @brief What the lock message says after the path when the file cannot be written.
  std::string LockText = kReportLockText;
  /// @brief Drops everything and leaves the report closed.
  void Abandon();

 private:
  bool open_ = false;
  std::string path_;
  std::string text_;
  std::vector<std::pair<std::string, std::string>> attached_;
};

/// @brief Opens the report of the project projectFileName in folder: the report name with
/// ".OUT". Nothing is created on disk before CloseReportFile, which reports a file that
/// cannot be written.
void OpenReportFile(const std::string& projectFileName, TReportFile& f, const std::string& folder);

/// @brief Opens a report at an explicit path (the CSV export); lockText follows the path
/// in the message when it cannot be written.
void OpenReportFileAt(TReportFile& f, const std::string& path,
                      const std::string& lockText = kReportLockText);

/// @brief Writes the collected report and its attached files and closes it: all of them
/// or, when any cannot be written, none (the files already on disk stay as they were),
/// and then shows the lock message naming the file that could not be written (through ui).
/// Closing a report that is not open does nothing.
/// @return the path of the report written; empty when nothing was written, so that nothing
/// presents an older report as this one
std::string CloseReportFile(const EngineUi& ui, TReportFile& f);

/// @brief Appends the lines of the hourly "tfluid.out" to out: for each hour i = begin ..
/// end, i written in 6 and the FormatResult text of ToDisplayTemperature(T[i]) (decimal
/// separator sep) written in 14, CR LF.
void AppendHourlyFluidTempLines(std::string& out, units::System system, bool moreDigits, char sep,
                                const float* T, int begin, int end);

/// @brief Length of a UTF-8 text in characters (code points).
int Utf8Length(std::string_view s);

/// @brief text trimmed, n blanks in front, blanks appended up to w characters in all;
/// a longer result is returned whole.
std::string PadLabelTo(int n, int w, std::string_view text);
/// @brief PadLabelTo with 45 characters (the label column of the report).
std::string PadLabel45(int n, std::string_view text);
/// @brief PadLabelTo with 12 characters.
std::string PadLabel12(int n, std::string_view text);

/// @brief x in the general format with 4 significant digits: fixed notation without
/// trailing zeros, or scientific (1.235E5, 2.5E-6) when the number has more than 4
/// digits before the point or its magnitude is below 0.00001. Zero is "0".
std::string FormatG4(float x);

/// @brief Month abbreviation m (1..12); an empty text for any other m.
std::string MonthText(const TReportCase& st, std::int32_t m);

/// @brief The monthly SPECIFIC HEAT EXTRACTION RATE table (monthly calculation).
void WriteMonthlyRateTable(const TReportCase& st, TReportFile& f);
/// @brief The PEAK LOAD section: monthly peak powers and their durations as entered.
void WritePeakLoadTable(const TReportCase& st, TReportFile& f);
/// @brief The hourly SPECIFIC HEAT EXTRACTION RATE table over the last simulated year.
void WriteHourlyRateTable(const TReportCase& st, TReportFile& f);
/// @brief The hourly MIN/MAX FLUID TEMPERATURES table over the last simulated year.
void WriteHourlyFluidTempTable(const TReportCase& st, TReportFile& f);

}  // namespace jyx
