#pragma once
/// @file shellopen.h
/// @brief Handing a document or a web page to the program the desktop associates with
/// it (started and not waited for), and showing a text file in the program's own
/// read-only viewer. When the desktop starts no program, the user is told so in a
/// message box that names the files that were written, so nothing written is lost from
/// sight. A test's scripted opener records the targets, and the hand-over succeeds
/// unless told to fail.

#include <string>
#include <vector>

class QWidget;

namespace jyx {

class MessageUi;

class DocumentOpener {
 public:
  /// @param messages where a failure is said
  explicit DocumentOpener(MessageUi& messages) : messages_(messages) {}
  virtual ~DocumentOpener() = default;

  /// @brief Opens a local file (a path) or a web page (an http/https address). When no
  /// program could be started, says so and names the files written: those given, or
  /// the target itself when none are given.
  /// @return false when the desktop could not start a program for it
  bool open(const std::string& target, const std::vector<std::string>& written = {});

  /// @brief The text of a no-program message (for the files written, or the target).
  static std::string notOpenedText(const std::string& target,
                                   const std::vector<std::string>& written);

  /// @brief Shows a text file, read-only, in a window of the program's own (a viewer
  /// of plain text: nothing in the file is run or interpreted). Says so when it cannot be
  /// read. @return the viewer window, or null
  QWidget* showText(const std::string& path, QWidget* parent);

 protected:
  /// @brief Hands target to the desktop. @return false when no program was started
  virtual bool launch(const std::string& target) = 0;

 private:
  MessageUi& messages_;
};

/// The program's: the desktop's programs.
class DesktopOpener : public DocumentOpener {
 public:
  using DocumentOpener::DocumentOpener;

 protected:
  bool launch(const std::string& target) override;
};

/// Scripted: the targets are recorded; the hand-over succeeds unless told to fail.
class ScriptedOpener : public DocumentOpener {
 public:
  using DocumentOpener::DocumentOpener;
  /// Whether the next hand-overs find a program.
  void setScriptedResult(bool found) { scriptedResult_ = found; }
  const std::vector<std::string>& opened() const { return opened_; }
  void reset() {
    opened_.clear();
    scriptedResult_ = true;
  }

 protected:
  bool launch(const std::string& target) override;

 private:
  bool scriptedResult_ = true;
  std::vector<std::string> opened_;
};

}  // namespace jyx
