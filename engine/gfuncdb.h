#pragma once
/// @file gfuncdb.h
/// @brief The g-function database "gfunc4.jyx": records of 1820 bytes, one per
/// standard borehole configuration, and the selected configuration's tables; the
/// g-function of a depth and its values at the end of every simulated month.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/designdata.h"

namespace jyx {

class EngineUi;
class MessageUi;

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

/// The records of a loaded database. Copies share one read-only vector: a state, a
/// worker or an optimisation copied from the program's state copies a pointer, never the
/// records. Only the reader (and a test building its own database) writes; a write
/// gives this copy its own records first.
class TGfuncRecordTable {
 public:
  TGfuncRecordTable() = default;
  TGfuncRecordTable(std::vector<TGfuncRecord> records)  // NOLINT: a table is its records
      : v_(std::make_shared<const std::vector<TGfuncRecord>>(std::move(records))) {}
  TGfuncRecordTable& operator=(std::vector<TGfuncRecord> records) {
    v_ = std::make_shared<const std::vector<TGfuncRecord>>(std::move(records));
    return *this;
  }

  std::size_t size() const { return v_ ? v_->size() : 0; }
  bool empty() const { return size() == 0; }
  const TGfuncRecord& operator[](std::size_t i) const { return (*v_)[i]; }
  const TGfuncRecord* begin() const { return v_ ? v_->data() : nullptr; }
  const TGfuncRecord* end() const { return v_ ? v_->data() + v_->size() : nullptr; }

  /// The records to change, this copy's own from now on.
  std::vector<TGfuncRecord>& edit() {
    auto own = std::make_shared<std::vector<TGfuncRecord>>(v_ ? *v_ : std::vector<TGfuncRecord>{});
    std::vector<TGfuncRecord>& r = *own;
    v_ = std::move(own);
    return r;
  }
  TGfuncRecord& edit(std::size_t i) { return edit()[i]; }
  void resize(std::size_t n) { edit().resize(n); }
  void clear() { v_.reset(); }
  /// True when both copies read the same records (no copy was made).
  bool sharesWith(const TGfuncRecordTable& o) const { return v_ == o.v_; }

 private:
  std::shared_ptr<const std::vector<TGfuncRecord>> v_;
};

/// The loaded database: loaded once at start-up and read by every run.
struct TGfuncDatabase {
  TGfuncRecordTable GfuncDB;  // records 0..GfuncLastRec
  std::int32_t GfuncLastRec = -1;
  bool GfuncLoaded = false;
  /// What kept the file from being read, as the start-up box names it after the file's
  /// path ("not found", "could not be read (not a regular file)", "is empty"); empty
  /// once read.
  std::string ReadFault;
};

/// The tables one run prepares from the database: the selected configuration's columns
/// (LoadConfigGfunc) and the g-function of the depth being simulated (PrepareGfunc).
struct TGfuncTables {
  std::int32_t NumGValues = 0;
  TRangeArray<float, 1, 27> CurBHValue{};
  TRangeArray<TRangeArray<float, 1, 8>, 1, 30> CurXvalue{};  // [point][column]
  TRangeArray<TRangeArray<float, 1, 8>, 1, 30> CurGvalue{};
  TRangeArray<float, 1, 30> DesignXvalue{};
  TRangeArray<float, 1, 30> DesignGvalue{};
  std::int32_t GfuncSearchIndex = 0;
};

/// What the g-function of one depth is prepared from and evaluated with.
struct TGfuncDepth {
  float rbh = 0;  ///< borehole radius / depth
  float BH = 0;   ///< spacing / depth (capped at 0.5 for the interpolation)
  float k = 0;    ///< ground conductivity, W/(m·K)
  std::int32_t RecNum = 0;
  bool logInterp = false;  ///< interpolate between the B/H columns in ln g
  // For the trace lines of a zeroed value only:
  bool debug = false;
  float H = 0;       ///< depth, m
  float radius = 0;  ///< borehole radius, m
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

/// @brief Loads folder + "gfunc4.jyx" (folder ends with a separator; the program's is
/// the data folder, WorkDir) at start-up. A missing or damaged file is shown by a message.
/// @return the database; on a missing or damaged file one that holds nothing and is not
/// loaded (GfuncLoaded false)
TGfuncDatabase ReadGfuncDatabase(const std::string& folder, MessageUi& messages);

/// @brief Copies the tables of configuration bh.RecNum of db into the run's tables g and
/// sets bh.NumBoreholes and bh.ConfigName; the caller keeps both.
/// @return false (g and bh unchanged) when db is not loaded or bh.RecNum is not one of
/// its records; the latter is also reported by a message
bool LoadConfigGfunc(const TGfuncDatabase& db, TBoreholeDesign& bh, TGfuncTables& g,
                     MessageUi& messages);

/// @brief LoadConfigGfunc on values: the tables of configuration r of db into g, its
/// borehole count and name into bh. False, and nothing changed, when db is not loaded or
/// holds no configuration r.
bool LoadConfigTables(const TGfuncDatabase& db, std::int32_t r, TGfuncTables& g,
                      TBoreholeDesign& bh);

/// @brief The exponential integral E1 and whether it is defined at the argument.
struct ExpIntegralValue {
  long double value = 0;
  bool defined = true;  ///< false at x = 0, where the value is +inf
};

/// @brief Exponential integral E1 by Abramowitz and Stegun 5.1.53 (x <= 1) and 5.1.56.
/// At x = 0 it is not defined; the value evaluates on (to +inf).
ExpIntegralValue ExpIntegralE1(long double x);

/// @brief The prepared g-function at x = t/ts as a thermal resistance in (m·K)/W.
/// Calls between two resets of t.GfuncSearchIndex must come in increasing x.
/// @param rbh borehole radius / depth; @param k ground conductivity, W/(m·K)
/// @param ui told when the line source is not defined (x = 0 after the scaling)
float GfuncAtTime(TGfuncTables& t, long double rbh, long double k, float x, EngineUi& ui);

/// @brief Prepares the g-function of one depth into t.DesignXvalue and t.DesignGvalue:
/// radius correction and the interpolation between the B/H columns (BH capped at 0.5).
void PrepareGfunc(TGfuncTables& t, const TGfuncDepth& d, EngineUi& ui);

/// @brief Fills G[0 .. months - 1] (at least index 0) with the prepared g-function after
/// 1, 2, ... months of secondsPerYear / 12.
/// @param months 12 × simulated years; @param ts time scale H²/(9a), s
void MonthlyGfuncTable(TGfuncTables& t, long double rbh, long double k, int months,
                       float secondsPerYear, float ts, EngineUi& ui, TMonthlyGArray& G);

}  // namespace jyx
