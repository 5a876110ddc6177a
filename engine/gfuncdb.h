#pragma once
/// @file gfuncdb.h
/// @brief The g-function database "gfunc4.jyx": records of 1820 bytes, one per
/// standard borehole configuration, and the selected configuration's tables.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/designdata.h"

namespace jyx {

inline constexpr int kGfuncRecordSize = 1820;   // bytes per record in the file
inline constexpr int kGfuncCapacity = 1496;     // records the program holds at most
inline constexpr int kGfuncColumns = 8;         // B/H columns per record
inline constexpr int kGfuncMaxPoints = 27;      // (ln t/ts, g) points per column

/// One configuration as stored in the database file (decoded).
struct TGfuncRecord {
  std::string rName;                        // at most 50 characters, 8-bit code page
  std::int32_t rNumberOfBoreholes = 0;
  std::array<float, kGfuncColumns> rBHValue{};  // column c at [c-1]
  std::int32_t rNumberOfGValues = 0;        // 1..27
  /// [p-1][c-1]: ln(t/ts) at point p of column c
  std::array<std::array<float, kGfuncColumns>, kGfuncMaxPoints> rXvalue{};
  /// [p-1][c-1]: g at point p of column c, for rb/H = 0.0005
  std::array<std::array<float, kGfuncColumns>, kGfuncMaxPoints> rGvalue{};
};

/// The loaded database and the tables of the selected configuration.
struct TGfuncDatabase {
  std::vector<TGfuncRecord> GfuncDB;        // records 0..GfuncLastRec
  std::int32_t GfuncLastRec = -1;
  bool GfuncLoaded = false;
  std::int32_t NumGValues = 0;
  TRangeArray<float, 1, 27> CurBHValue{};
  TRangeArray<TRangeArray<float, 1, 8>, 1, 30> CurXvalue{};   // [point][column]
  TRangeArray<TRangeArray<float, 1, 8>, 1, 30> CurGvalue{};
  TRangeArray<float, 1, 30> DesignXvalue{};
  TRangeArray<float, 1, 30> DesignGvalue{};
  std::int32_t GfuncSearchIndex = 0;
};

}  // namespace jyx
