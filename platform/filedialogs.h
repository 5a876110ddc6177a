#pragma once
/// @file filedialogs.h
/// @brief Open and save file dialogs and the folder picker. The program shows QFileDialogs;
/// a test's scripted dialogs record each call and answer it from a queue of paths, an empty
/// path standing for Cancel.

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
  virtual ~FileDialogService() = default;
  /// @brief Asks for an existing file to open.
  /// @return the chosen path, empty when cancelled
  virtual std::string openFile(QWidget* parent, const FileDialogSpec& spec) = 0;
  /// @brief Asks for a file to save to; an existing file needs a confirmation.
  /// @return the chosen path, empty when cancelled
  virtual std::string saveFile(QWidget* parent, const FileDialogSpec& spec) = 0;
  /// @brief Asks for an existing folder (the filter and suffix of its FileDialogSpec are not used).
  /// @return the chosen folder, empty when cancelled
  virtual std::string chooseFolder(QWidget* parent, const FileDialogSpec& spec) = 0;
};

/// The program's: QFileDialogs.
class QtFileDialogService : public FileDialogService {
 public:
  std::string openFile(QWidget* parent, const FileDialogSpec& spec) override;
  std::string saveFile(QWidget* parent, const FileDialogSpec& spec) override;
  std::string chooseFolder(QWidget* parent, const FileDialogSpec& spec) override;
};

/// Scripted dialogs: the titles recorded, the paths taken from the queue.
class ScriptedFileDialogService : public FileDialogService {
 public:
  std::string openFile(QWidget* parent, const FileDialogSpec& spec) override;
  std::string saveFile(QWidget* parent, const FileDialogSpec& spec) override;
  std::string chooseFolder(QWidget* parent, const FileDialogSpec& spec) override;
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

  std::deque<std::string> paths_;
  std::vector<std::string> titles_;
};

}  // namespace jyx
