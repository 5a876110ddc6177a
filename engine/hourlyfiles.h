#pragma once
/// @file hourlyfiles.h
/// @brief Hourly load files: type 1 (one value per hour, optional DATE rows), type 2
/// (time, value and optional duration) and type 3 (date, hour and up to three values
/// for heating, cooling and domestic hot water), with the date parser they share, and
/// the option readers that fill the hourly arrays of the design.
///
/// The readers take a file (or its text) and the settings and return everything they
/// found in a result; the design's arrays change only after a successful read, so a
/// damaged file leaves the series the user had.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/designdata.h"
#include "engine/runoptions.h"

namespace jyx {

class EngineUi;

/// Slots a load file may fill: 1 .. kLoadFileLastSlot, the last hour of year 100 (higher
/// hours are dropped).
inline constexpr int kLoadFileLastSlot = THourArray::high;

/// Largest load a file may give for one hour, W or Btu/h (after its factor and unit):
/// the largest peak load the load dialogs take (1E6 kW). Anything beyond is a damaged
/// file; the bound also keeps real values clear of the missing marker kMissingHour.
inline constexpr double kMaxHourlyFileLoad = 1e9;

/// Largest load file read, bytes.
inline constexpr std::uintmax_t kMaxLoadFileBytes = 64u * 1024u * 1024u;

/// Settings a load file is read with.
struct TLoadFileSettings {
  bool englishUnits = false;              ///< values in Btu/h unless a BTU line says so
  std::string dateFormat = "yyyy-mm-dd";  ///< the system's short date format (order of d, m, y)
  char dateSeparator = '-';               ///< the system's date separator
  char decimalSeparator = '.';            ///< the system's decimal separator ('.' always works)
  bool debug = false;                     ///< every line read goes into the trace
  /// The file is option A's net loads, whose count ends the hours it gives: the notes
  /// name the hours a DATE line that goes back in time leaves unfilled.
  bool countEndsHours = false;
  /// The last hour of the run the file is read for (8760 × years): a file whose values
  /// all lie after it is named in a note; 0: not judged.
  long long runLastHour = 0;
};

/// Largest time or duration of a type-2 line, hours (in either direction): a
/// value beyond is no time a load file can mean.
inline constexpr double kMaxLoadFileHours = 1e38;

/// A calendar date of the load files.
struct TLoadDate {
  int year = 0, month = 0, day = 0;
};

/// @brief Reads a date such as "2006-03-21" with a format that gives the order of day,
/// month and year by its letters d, m and y (for example "yyyy-mm-dd", "d/m/yyyy",
/// "ymd") and the separator between the three numbers. A two-digit year is taken in
/// 1950 .. 2049.
/// @return the date, or nothing when the text is not a valid date in that format
std::optional<TLoadDate> ParseLoadDate(std::string_view text, std::string_view format,
                                       char separator);

/// @brief Whole hours from 00:00 on 1 January of baseYear to hour (0..23) of date d.
long long HoursSinceYearStart(int baseYear, const TLoadDate& d, int hour);

/// @brief The date hours whole hours after 00:00 on 1 January of baseYear, and in
/// hourOfDay the hour of that day (0..23): the inverse of HoursSinceYearStart.
TLoadDate LoadDateAfterHours(int baseYear, long long hours, int& hourOfDay);

/// How a message of the readers is shown.
enum class LoadFileMessageKind {
  Information,  ///< information box with OK
  Plain,        ///< plain message
};

/// A message of a reader for the user.
struct TLoadFileMessage {
  LoadFileMessageKind kind = LoadFileMessageKind::Plain;
  std::string text;
  bool dateHelp = false;  ///< show the date-format help after the message
};

/// Which kind of file the option expects.
enum class LoadFileKind {
  Type12,  ///< options A and B: type 1 or 2
  Type3,   ///< option C: type 3
};

/// What one load file gave.
struct TLoadFileResult {
  bool ok = false;
  int type = 0;            ///< 1, 2 or 3 (0 when the type row was not reached)
  std::int32_t count = 0;  ///< type 1: running index; type 2: highest slot; type 3: last row's slot
  /// Values by slot 0..876000, kMissingHour where no line filled the slot. Type 1 and 2
  /// fill values[0]; type 3 heating, cooling and hot water into values[0], [1], [2].
  std::vector<float> values[3];
  std::vector<std::string> trace;           ///< trace lines, in order
  std::optional<TLoadFileMessage> message;  ///< the message of the error that stopped the read
  int line = 0;                             ///< line (from 1) of that error; 0 for none
  double droppedBefore = 0;                 ///< type-2 slots below 1 that were dropped
  int droppedBeforeLine = 0;                ///< line (from 1) of the first such drop
  int droppedBeforeLines = 0;               ///< lines that dropped slots below 1
  double droppedBeyond = 0;                 ///< slots beyond kLoadFileLastSlot that were dropped
  int droppedBeyondLine = 0;                ///< line (from 1) of the first such drop
  int droppedBeyondLines = 0;               ///< lines that dropped slots beyond the array
  /// Year of the file's first date (types 1 and 3): hour h of the file is hour h of the
  /// calendar from 1 January of that year; 0 when the file names no date.
  std::int32_t calendarYear = 0;
  std::vector<std::string> notes;  ///< what the user is told after a successful read
};

/// @brief Reads the text of a load file.
/// @param text the file's bytes (UTF-8 or Windows-1252, CR LF or LF line ends)
/// @param fileName the name used in messages and trace lines
TLoadFileResult ReadLoadFileText(std::string_view text, const std::string& fileName,
                                 LoadFileKind kind, const TLoadFileSettings& settings);

/// @brief Reads a load file from folder + name ("Could not find load file " + folder +
/// name when it does not exist; "Could not read load file " + folder + name with the
/// system's reason in brackets when it is there but cannot be read: no permission, or a
/// folder, a named pipe or a device in its place). A named pipe or a device is refused
/// without waiting on it or reading from it.
TLoadFileResult ReadLoadFile(const std::string& folder, const std::string& name, LoadFileKind kind,
                             const TLoadFileSettings& settings);

/// @brief The reading settings of a run: unit system, the system date format and
/// separators, the hourly window's debug box.
TLoadFileSettings LoadFileSettingsOf(const TRunOptions& o);

/// @brief Reads folder + name as type 1 or 2 into arr and count and adds the file's notes
/// to loads.LoadFileNotes. On an error the message is shown and arr and count stay as they
/// were.
/// @return true when the file was read
bool FileRead_File12(THourlyLoads& loads, const std::string& folder, const TLoadFileSettings& read,
                     const std::string& name, THourArray& arr, std::int32_t& count, EngineUi& ui);

/// @brief Option A: when sim.hourly reads files, reads HourlyDir + HourlyFileA into
/// loads.q_file.
/// @return false when the file could not be read (the user has been told; the loads are
/// unchanged)
bool FileRead_q(THourlyLoads& loads, const TSimSettings& sim, const TLoadFileSettings& read,
                EngineUi& ui);

/// @brief Option B: when sim.hourly reads files, reads the heating, cooling and hot-water
/// files that it uses (each only while no error). The loads change only when every one
/// was read.
/// @return false when a file could not be read (the user has been told)
bool FileRead_qh_qc(THourlyLoads& loads, const TSimSettings& sim, const TLoadFileSettings& read,
                    EngineUi& ui);

/// @brief Option C: when sim.hourly reads files, reads HourlyFileC as type 3 into
/// loads.qh_file, qc_file and qdhw_file with qh_file_count.
/// @return false when the file could not be read (the user has been told; the loads are
/// unchanged)
bool FileRead_GetXLS(THourlyLoads& loads, const TSimSettings& sim, const TLoadFileSettings& read,
                     EngineUi& ui);

/// Where the check puts the loads it reads and builds. It is asked for them only when the
/// run solves for hours, so that a check before a monthly run makes no hour series.
using HourlyLoadsPlace = std::function<THourlyLoads&()>;

/// How the check before a run ended.
enum class HourlyFilesCheck {
  Ok,             ///< the run may start (an hourly one with its load series built)
  FileMissing,    ///< a file of the load option is not there
  ReadError,      ///< a load-file reader stopped on an error (a file it cannot read too)
  SeriesRefused,  ///< the series could not be built (the period is out of range)
};

/// @brief The check before an hourly run: when the options solve for hours, the files
/// of the design's load option (sim.hourly) must exist (a name that is there but is no
/// file the reader can take is the reader's to refuse), the option's reader must
/// succeed, and the hourly load series is built (BuildHourlyLoads). Without hourly
/// solving the check succeeds at once. Every failure has been shown to the user.
HourlyFilesCheck CheckHourlyFiles(const HourlyLoadsPlace& loads, const TLoadDesign& load,
                                  const TSimSettings& sim, const TRunOptions& o, EngineUi& ui);

}  // namespace jyx
