#pragma once
/// @file languagewindows.h
/// @brief The language window ("Language": the language setting, the three language
/// files, the chart language), the language choice ("Set Language": the languages of
/// lang.txt, also shown at the first start) and the language file editor, with what the
/// language choice asks of the other windows.

#include <QDialog>
#include <functional>
#include <memory>

#include "document/languagechoice.h"
#include "platform/services.h"

namespace jyx {

namespace Ui {
struct LangForm;
struct LangInitForm;
}  // namespace Ui
class LangEditor;
class DialogLanguage;
class ChartContext;

class LanguageWindows : public QObject {
  Q_OBJECT
 public:
  /// @param context what the language choice reads and changes of the project
  /// @param dialogs the language of Qt's own dialogs, set with the chart language
  /// @param parent the main window (the windows are its children)
  /// @param charts takes the chart language chosen
  LanguageWindows(LanguageContext context, MessageUi& boxes, DialogLanguage& dialogs,
                  const Services& services, ChartContext& charts, QWidget* parent);
  ~LanguageWindows() override;

  /// @brief The hooks through which the language choice reaches the windows.
  LanguageHooks hooks();

  /// @brief Shows the language choice (the main menu's "Language", the first start).
  void showLanguageChoice();
  /// @brief Shows the language window.
  void showLanguageWindow();
  /// @brief Loads one file that the desktop file names (kind 0 output, 1 menu, 2 input).
  void loadFromDesktop(int kind, const std::string& path);
  /// @brief Applies the selected chart language (MySetLang) or the chart's English, and
  /// with it Qt's translation of its own dialogs.
  void applyChartLanguage(bool selected);
  /// @brief Brings the visible language windows to the front.
  void raiseVisible();
  /// @brief Called after menu, input or output texts were applied; set by the owner.
  std::function<void()> afterRelabel;
  /// @brief Brings the small windows to the front; set by the owner.
  std::function<void()> setTopWindows;

  QDialog& langForm() { return *langForm_; }
  QDialog& langInitForm() { return *langInit_; }
  LangEditor& editor() { return *editor_; }
  Ui::LangForm& langUi() { return *langUi_; }
  Ui::LangInitForm& initUi() { return *initUi_; }

  // The language window's handlers.
  void FormShow();
  void UpdateLanguageButtons();
  void ChangeClick(int kind);
  void EditClick(int kind);
  void CreateClick(int kind);
  void ClearClick(int kind);
  void HelpClick();
  // The language choice's handlers.
  void InitFormShow();
  void ListBox1Click(const QString& line);

 private:
  void syncFromState();
  void fileLabel(int kind);
  void reopenResultWindows();

  LanguageContext context_;
  MessageUi& boxes_;
  DialogLanguage& dialogs_;
  Services services_;
  ChartContext& charts_;
  std::unique_ptr<QDialog> langForm_;
  std::unique_ptr<QDialog> langInit_;
  std::unique_ptr<Ui::LangForm> langUi_;
  std::unique_ptr<Ui::LangInitForm> initUi_;
  std::unique_ptr<LangEditor> editor_;
  bool syncing_ = false;
};

}  // namespace jyx
