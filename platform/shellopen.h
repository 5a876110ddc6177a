#pragma once
/// @file shellopen.h
/// @brief Opening a document or a web page in the program the desktop associates with
/// it. Started and not waited for. In scripted mode (tests) the targets are recorded.

#include <string>
#include <vector>

namespace jyx {

class DocumentOpener {
 public:
  static DocumentOpener& instance();

  /// @brief Opens a local file (a path) or a web page (an http/https address).
  /// @return false when the desktop could not start a program for it
  bool open(const std::string& target);

  void setScripted(bool on) { scripted_ = on; }
  const std::vector<std::string>& opened() const { return opened_; }
  void reset() { opened_.clear(); }

 private:
  bool scripted_ = false;
  std::vector<std::string> opened_;
};

}  // namespace jyx
