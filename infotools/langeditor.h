#pragma once
/// @file langeditor.h
/// @brief The language file editor: one language file on the left, editable, beside its
/// English reference on the right, line against line. Saving (the "<Update>" item and
/// closing the window) writes the file and reloads its table, so the translation shows
/// in the running program at once.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "engine/engineui.h"
#include "engine/langfile.h"

class QPrinter;

namespace jyx {

class FileDialogService;
struct DocumentState;
struct TLangFormState;
struct TTextTables;

/// What the editor reads of the project: the language files (the one it edits) and the
/// language folder (the English reference).
struct LangEditorContext {
  const TLangFormState& form;
  const TTextTables& text;
};

/// @brief The context of document s (refers to s).
LangEditorContext LangEditorContextOf(const DocumentState& s);

namespace Ui {
struct EditBindForm;
}

class LangEditor : public QMainWindow {
  Q_OBJECT
 public:
  /// @param reload loads the table of a kind from its file (after a save)
  LangEditor(LangEditorContext context, MessageUi& boxes, FileDialogService& files,
             std::function<void(LangKind)> reload, QWidget* parent = nullptr);
  ~LangEditor() override;

  /// @brief Opens the file of a kind (0 output, 1 menu, 2 input) beside its reference.
  void MyShow(int showthis);
  /// @brief Writes the editor's lines into the edited file and reloads its table.
  /// A file that was not read cleanly is overwritten only after a Yes.
  /// @return true when written
  bool N4Click();
  /// @brief Loads another file as the reference (the saved file stays the same).
  void Openreferencelanguagefile1Click();
  void Copytexttoclipboard1Click();

  const std::string& EditedLangFile() const { return editedFile_; }
  LangKind EditedLangKind() const { return kind_; }
  Ui::EditBindForm& ui() { return *ui_; }
  /// The printer that "Print Setup" configures and the next "Print" uses.
  QPrinter& printer() { return *printer_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool loadInto(bool left, const std::string& path);
  void Print1Click();
  void Font1Click();
  void place();

  LangEditorContext context_;
  MessageUi& boxes_;
  FileDialogService& files_;
  std::function<void(LangKind)> reload_;
  std::unique_ptr<Ui::EditBindForm> ui_;
  std::unique_ptr<QPrinter> printer_;
  std::string editedFile_;
  LangKind kind_ = LangKind::Out;
  bool editedClean_ = true;  // the edited file decoded cleanly (or was confirmed)
  bool placed_ = false;
};

}  // namespace jyx
