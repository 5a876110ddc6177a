#pragma once
/// @file tempfile.h
/// @brief A file with given contents in the temporary folder, removed with the object.
/// The name carries a prefix, the process id and a counter, so parallel tests never meet.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace jyx::test {

class TempFile {
 public:
  TempFile(const std::string& prefix, const std::string& extension, const std::string& text) {
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            (prefix + std::to_string(::getpid()) + "_" + std::to_string(n++) + extension);
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace jyx::test
