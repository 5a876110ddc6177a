/// @file dialoglanguage.cpp
/// @brief Qt's translation of its own dialogs, chosen by the chart language.

#include "platform/dialoglanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <utility>

namespace jyx {

namespace {

// The chart-language list and the translations Qt ships (Debian's qt6-translations-l10n):
// qtbase_*.qm for ar bg ca cs da de en es fa fi fr gd he hr hu it ja ko lv nl nn pl pt_BR
// ru sk tr uk zh_CN zh_TW, and only Qt's older translation of the whole of Qt, qt_*.qm, for
// gl lt pt_PT sl sv. An empty code: no translation of Qt's dialogs.
struct EntryCode {
  const char* entry;
  const char* code;
};
constexpr EntryCode kCodes[] = {
    {"Afrikaans", ""},   {"Arabic", "ar"},     {"Brazil", "pt_BR"},      {"Bulgarian", "bg"},
    {"Catalan", "ca"},   {"Chinese", "zh_TW"}, {"ChineseSimp", "zh_CN"}, {"Croatian", "hr"},
    {"Czech", "cs"},     {"Danish", "da"},     {"Dutch", "nl"},          {"English", ""},
    {"Farsi", "fa"},     {"Finnish", "fi"},    {"French", "fr"},         {"Galician", "gl"},
    {"German", "de"},    {"Greek", ""},        {"Hebrew", "he"},         {"Hindi", ""},
    {"Hungarian", "hu"}, {"Indonesian", ""},   {"Italian", "it"},        {"Japanese", "ja"},
    {"Korean", "ko"},    {"Latvian", "lv"},    {"Lithuanian", "lt"},     {"Malaysian", ""},
    {"Mexican", "es"},   {"Norwegian", "nn"},  {"Polish", "pl"},         {"Portuguese", "pt_PT"},
    {"Romanian", ""},    {"Russian", "ru"},    {"Serbian", ""},          {"Slovak", "sk"},
    {"Slovene", "sl"},   {"Spanish", "es"},    {"Swedish", "sv"},        {"Turkish", "tr"},
    {"Ukrainian", "uk"}, {"Urdu", ""},
};

}  // namespace

std::string QtDialogLanguageCode(const std::string& entry) {
  for (const EntryCode& e : kCodes)
    if (entry == e.entry) return e.code;
  return {};
}

std::string QtTranslationFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
}

DialogLanguage::DialogLanguage(std::string folder) : folder_(std::move(folder)) {}

// The translator removes itself from the application when it is destroyed.
DialogLanguage::~DialogLanguage() = default;

void DialogLanguage::useEnglish() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
  translator_.reset();
  code_.clear();
}

DialogLanguage::Result DialogLanguage::apply(const std::string& entry) {
  Result r;
  const std::string code = QtDialogLanguageCode(entry);
  if (code.empty()) {
    useEnglish();
    r.outcome = entry == "English" ? Outcome::English : Outcome::NoTranslation;
    return r;
  }
  // Qt's translation of its base module; where there is none for the language, Qt's older
  // translation of the whole of Qt: it translates the dialogs in part (the standard buttons
  // of message boxes, renamed since, stay English).
  r.file = folder_ + "/qtbase_" + code + ".qm";
  bool partial = false;
  if (const std::string older = folder_ + "/qt_" + code + ".qm";
      !QFileInfo::exists(QString::fromStdString(r.file)) &&
      QFileInfo(QString::fromStdString(older)).isFile()) {
    r.file = older;
    partial = true;
  }
  const Outcome installed = partial ? Outcome::Partial : Outcome::Installed;
  if (code == code_) {
    r.outcome = installed;
    return r;
  }
  const QString qmFile = QString::fromStdString(r.file);
  const QFileInfo info(qmFile);
  auto loaded = std::make_unique<QTranslator>();
  std::string fault;
  if (!info.isFile())
    fault = "it is missing (is the package qt6-translations-l10n installed?)";
  else if (!info.isReadable())
    fault = "it cannot be read";
  // The exact file, found above: QTranslator would otherwise fall back to shorter names
  // (qtbase_pt for qtbase_pt_BR).
  else if (!loaded->load(qmFile) || loaded->isEmpty())
    fault = "it is damaged or not a translation file";
  if (!fault.empty()) {
    useEnglish();
    r.outcome = Outcome::Unreadable;
    if (reported_.insert(r.file).second)
      r.message = "The translation of the dialogs for " + entry + ", " + r.file +
                  ", could not be used: " + fault + ". The dialogs stay in English.";
    return r;
  }
  // Qt's Arabic, Hebrew and Farsi translations would turn every window right to left;
  // the program's windows are laid out left to right whatever the language.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  useEnglish();
  QCoreApplication::installTranslator(loaded.get());
  translator_ = std::move(loaded);
  code_ = code;
  r.outcome = installed;
  return r;
}

}  // namespace jyx
