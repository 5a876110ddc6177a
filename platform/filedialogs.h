#pragma once
/// @file filedialogs.h
/// @brief Open and save file dialogs. The program shows QFileDialogs; in scripted mode
/// (tests) each call is recorded and answered from a queue of paths, an empty path
/// standing for Cancel.

#include <deque>
#include <string>
#include <vector>

class QWidget;

namespace jyx {

struct FileDialogSpec {
  std::string title;          // the dialog's caption
  std::string filter;         // Qt filter text, e.g. "*.DAT (*.DAT *.dat);;*.* (*)"
  std::string defaultSuffix;  // appended when the user types a name without one
  std::string directory;      // where the dialog starts; empty: the current directory
};

class FileDialogService {
 public:
  /// @brief Asks for an existing file to open.
  /// @return the chosen path, empty when cancelled
  std::string openFile(QWidget* parent, const FileDialogSpec& spec);
  /// @brief Asks for a file to save to; an existing file needs a confirmation.
  /// @return the chosen path, empty when cancelled
  std::string saveFile(QWidget* parent, const FileDialogSpec& spec);

  void setScripted(bool on) { scripted_ = on; }
  bool scripted() const { return scripted_; }
  /// @brief Queues the answers of the next dialogs; "" cancels.
  void queuePaths(std::initializer_list<std::string> p) { paths_.insert(paths_.end(), p); }
  void reset() {
    paths_.clear();
    titles_.clear();
  }
  /// @brief Titles of the dialogs shown so far (scripted mode).
  const std::vector<std::string>& titles() const { return titles_; }

 private:
  std::string scriptedAnswer(const FileDialogSpec& spec);

  bool scripted_ = false;
  std::deque<std::string> paths_;
  std::vector<std::string> titles_;
};

}  // namespace jyx
