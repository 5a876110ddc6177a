#pragma once
// Small g-function databases written by the tests themselves.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gfuncdb.h"

namespace jyx::test {

/// A fresh empty folder under the system's temporary folder; removed with the object.
class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("jyx_gf_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  /// The folder with a trailing separator, as WorkDir holds it.
  std::string dir() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

/// A sound record: n points with ln(t/ts) = -4, -3, ... in every column, g growing
/// with time and with B/H; B/H columns 0.05, 0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6.
inline TGfuncRecord SampleRecord(const std::string& name, int boreholes, int n = 5) {
  TGfuncRecord r;
  r.rName = name;
  r.rNumberOfBoreholes = boreholes;
  r.rNumberOfGValues = n;
  const float bh[8] = {0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  for (int c = 0; c < 8; ++c) r.rBHValue[c] = bh[c];
  for (int p = 0; p < n; ++p)
    for (int c = 0; c < 8; ++c) {
      r.rXvalue[p][c] = static_cast<float>(p - 4);
      r.rGvalue[p][c] = static_cast<float>(1 + p + c);
    }
  return r;
}

/// A record of 13 points with ln(t/ts) = -8 .. 4 in every column, g rising from 2 by 0.5
/// a point and levelling off at 6.8: a field the solve commands and the optimisation run on.
inline TGfuncRecord LevelledRecord(const std::string& name, int boreholes) {
  TGfuncRecord r = SampleRecord(name, boreholes, 13);
  for (int p = 0; p < 13; ++p)
    for (int c = 0; c < 8; ++c) {
      r.rXvalue[p][c] = static_cast<float>(p - 8);
      r.rGvalue[p][c] = std::min(6.8f, 2.0f + 0.5f * static_cast<float>(p));
    }
  return r;
}

inline void WriteRecords(const std::filesystem::path& file, const std::vector<TGfuncRecord>& recs) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  TGfuncRecordBytes b;
  for (const auto& r : recs) {
    EncodeGfuncRecord(r, b);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
}

}  // namespace jyx::test
