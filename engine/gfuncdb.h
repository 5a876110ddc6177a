#pragma once
/// @file gfuncdb.h
/// @brief The g-function database "gfunc4.jyx": records of 1820 bytes, one per
/// standard borehole configuration, and the selected configuration's tables; the
/// g-function of a depth and its values at the end of every simulated month.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/designdata.h"

namespace jyx {

struct EngineState;

inline constexpr int kGfuncRecordSize = 1820;  // bytes per record in the file
inline constexpr int kGfuncCapacity = 1496;    // records the program holds at most
inline constexpr int kGfuncColumns = 8;        // B/H columns per record
inline constexpr int kGfuncMaxPoints = 27;     // (ln t/ts, g) points per column
inline constexpr int kGfuncNameMax = 50;       // bytes of the stored name
/// Boreholes of the largest field a record may describe (34 x 34).
inline constexpr int kGfuncMaxBoreholes = 1156;
/// The B/H interpolation caps B/H at this value, so every column table must reach it.
inline constexpr float kGfuncMaxBH = 0.5f;
/// File name of the database in the data folder.
inline constexpr const char* kGfuncFileName = "gfunc4.jyx";

/// One configuration as stored in the database file (decoded).
struct TGfuncRecord {
  std::string rName;  // UTF-8; stored as at most 50 bytes Windows-1252
  std::int32_t rNumberOfBoreholes = 0;
  std::array<float, kGfuncColumns> rBHValue{};  // column c at [c-1]
  std::int32_t rNumberOfGValues = 0;            // 1..27
  /// [p-1][c-1]: ln(t/ts) at point p of column c
  std::array<std::array<float, kGfuncColumns>, kGfuncMaxPoints> rXvalue{};
  /// [p-1][c-1]: g at point p of column c, for rb/H = 0.0005
  std::array<std::array<float, kGfuncColumns>, kGfuncMaxPoints> rGvalue{};
};

/// The loaded database and the tables of the selected configuration.
struct TGfuncDatabase {
  std::vector<TGfuncRecord> GfuncDB;  // records 0..GfuncLastRec
  std::int32_t GfuncLastRec = -1;
  bool GfuncLoaded = false;
  std::int32_t NumGValues = 0;
  TRangeArray<float, 1, 27> CurBHValue{};
  TRangeArray<TRangeArray<float, 1, 8>, 1, 30> CurXvalue{};  // [point][column]
  TRangeArray<TRangeArray<float, 1, 8>, 1, 30> CurGvalue{};
  TRangeArray<float, 1, 30> DesignXvalue{};
  TRangeArray<float, 1, 30> DesignGvalue{};
  std::int32_t GfuncSearchIndex = 0;
};

using TGfuncRecordBytes = std::array<std::uint8_t, kGfuncRecordSize>;

/// @brief Decodes one stored record (little-endian; the name from Windows-1252 to UTF-8).
/// @param bytes kGfuncRecordSize bytes of the file
TGfuncRecord DecodeGfuncRecord(const std::uint8_t* bytes);

/// @brief Encodes a record in the stored layout: the name as Windows-1252 (characters
/// without a code '?', cut to 50 bytes), the unused byte and unused slots as written.
void EncodeGfuncRecord(const TGfuncRecord& r, TGfuncRecordBytes& out);

/// @brief Checks a decoded record against what the calculations rely on: 1..27
/// points, 1..1156 boreholes, ln(t/ts) of column 1 finite and strictly ascending, finite g values
/// in the columns used, and (not for configuration 0) B/H columns positive, strictly ascending and
/// reaching kGfuncMaxBH.
/// @return empty when sound, else a short English description of the fault
std::string CheckGfuncRecord(const TGfuncRecord& r, int recnum);

/// @brief Reads and checks a whole database file into db (nothing changes on failure).
/// @return empty on success, else the reason (file missing, size, record fault)
std::string ReadGfuncDatabaseFile(const std::string& path, TGfuncDatabase& db);

/// @brief Loads WorkDir + "gfunc4.jyx" (or folder + "gfunc4.jyx"; folder ends with a
/// separator) at start-up. A missing or damaged file shows a message and leaves
/// GfuncLoaded false.
void ReadGfuncDatabase(EngineState& s);
void ReadGfuncDatabase(EngineState& s, const std::string& folder);

/// @brief Copies the tables of configuration bh.RecNum into the working tables and
/// sets NumBoreholes and ConfigName.
/// @return false (tables unchanged) when the database is not loaded or RecNum is not
/// one of its records; the latter is also reported by a message
bool LoadConfigGfunc(EngineState& s);

/// @brief The exponential integral E1 and whether it is defined at the argument.
struct ExpIntegralValue {
  long double value = 0;
  bool defined = true;  ///< false at x = 0, where the value is +inf
};

/// @brief Exponential integral E1 by Abramowitz and Stegun 5.1.53 (x <= 1) and 5.1.56.
/// At x = 0 it is not defined; the value evaluates on (to +inf).
ExpIntegralValue ExpIntegralE1(long double x);

/// @brief The prepared g-function at x = t/ts as a thermal resistance in (m·K)/W.
/// Calls between two resets of GfuncSearchIndex must come in increasing x.
float GfuncAtTime(EngineState& s, float x);

/// @brief Prepares the g-function of the current depth: radius correction and the
/// interpolation between the B/H columns (SimBH, capped at 0.5).
/// @param rbh borehole radius / depth (dimensionless)
void PrepareGfunc(EngineState& s, float rbh);

/// @brief Fills GMonthly[0 .. 12·max_number_of_cycles - 1] (at least index 0) with
/// the prepared g-function after 1, 2, ... months of 2 628 000 s.
void MonthlyGfuncTable(EngineState& s);

}  // namespace jyx
