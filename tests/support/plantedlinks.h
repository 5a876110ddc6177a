#pragma once
// Links planted under the temporary names a writer will try first, pointing at files and
// folders outside the folder written to. A writer that follows or replaces one of them
// changes something it must not; ExpectUntouched says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/atomicfile.h"

namespace jyx::test {

class PlantedLinks {
 public:
  /// Plants, for every name, a link ".<name>.planted~" (a temporary file's name) and a
  /// link ".<name>.planted.d~" (a temporary folder's name) in folder, pointing at a file
  /// and a folder in outside; every temporary name the writer draws first is the planted
  /// one, the next a fresh one.
  PlantedLinks(const std::filesystem::path& folder, const std::vector<std::string>& names,
               const std::filesystem::path& outside)
      : outside_(outside) {
    namespace fs = std::filesystem;
    fs::create_directories(outside / "folder");
    for (const std::string& name : names) {
      const fs::path victim = outside / ("victim-" + name);
      std::ofstream(victim, std::ios::binary) << "outside";
      links_.push_back({folder / ("." + name + ".planted~"), victim});
      links_.push_back({folder / ("." + name + ".planted.d~"), outside / "folder"});
    }
    for (const auto& l : links_) fs::create_symlink(l.second, l.first);
    SetTempNameSourceForTests([n = 0]() mutable {
      return (n++ % 2 == 0) ? std::string("planted") : "fresh" + std::to_string(n);
    });
  }
  ~PlantedLinks() { SetTempNameSourceForTests({}); }

  /// Every link is still there and points where it did; nothing outside changed.
  void ExpectUntouched() const {
    namespace fs = std::filesystem;
    for (const auto& [link, target] : links_) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
      EXPECT_EQ(fs::read_symlink(link), target) << link;
    }
    for (const auto& e : fs::directory_iterator(outside_)) {
      if (e.is_directory()) {
        EXPECT_TRUE(fs::is_empty(e.path())) << e.path();
        continue;
      }
      std::ifstream in(e.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      EXPECT_EQ(text, "outside") << e.path();
    }
  }

 private:
  std::filesystem::path outside_;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> links_;
};

}  // namespace jyx::test
