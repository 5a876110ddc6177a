#pragma once
/// @file dialoglanguage.h
/// @brief The language of Qt's own dialogs and buttons (print preview, page setup,
/// print, colour and file dialogs, the standard buttons of message boxes): the Qt
/// translation that fits the chart language chosen in the language window, installed
/// on the application. The program's own texts are not touched: they come from the
/// language files.

#include <memory>
#include <set>
#include <string>

class QTranslator;

namespace jyx {

/// @brief The Qt language code of an entry of the chart-language list ("German" "de",
/// "Brazil" "pt_BR", "Mexican" "es", "ChineseSimp" "zh_CN", "Chinese" "zh_TW",
/// "Norwegian" "nn", ...), compared exactly; empty for "English" (Qt's built-in texts)
/// and for an entry for which Qt ships no translation of its dialogs.
std::string QtDialogLanguageCode(const std::string& entry);

/// @brief Qt's translation folder (QLibraryInfo::TranslationsPath).
std::string QtTranslationFolder();

/// One per program: holds the installed translation, and which unreadable translation
/// files were already reported. Destroying it removes its translation again.
class DialogLanguage {
 public:
  enum class Outcome {
    English,        // Qt's built-in texts ("English", or the English setting)
    Installed,      // the translation is installed
    Partial,        // Qt's older translation is installed: the dialogs are translated in part
    NoTranslation,  // Qt ships no translation for the entry: the dialogs stay English
    Unreadable,     // the translation file is missing or damaged: the dialogs stay English
  };
  struct Result {
    Outcome outcome = Outcome::English;
    std::string file;     // the translation file looked for (empty for English, none)
    std::string message;  // what went wrong, the first time a file fails; else empty
  };

  /// @param folder where the qtbase_*.qm and qt_*.qm files are looked for (Qt's own by
  /// default)
  explicit DialogLanguage(std::string folder = QtTranslationFolder());
  ~DialogLanguage();
  DialogLanguage(const DialogLanguage&) = delete;
  DialogLanguage& operator=(const DialogLanguage&) = delete;

  /// @brief Installs the translation for an entry of the chart-language list, or
  /// removes the one installed ("English", or an entry without a readable translation).
  /// Qt's dialogs change at once; the layout stays left to right.
  Result apply(const std::string& entry);
  /// @brief Removes the installed translation: Qt's built-in English texts.
  void useEnglish();
  /// @brief The code of the installed translation, empty when none is installed.
  const std::string& installedCode() const { return code_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::unique_ptr<QTranslator> translator_;
  std::string code_;
  std::set<std::string> reported_;  // files whose failure was already said
};

}  // namespace jyx
