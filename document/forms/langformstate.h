#pragma once
/// @file langformstate.h
/// @brief The language window's fields: the language-file choice that the desktop file keeps.

#include <cstdint>
#include <string>
#include <vector>

namespace jyx {

/// Language window (LangForm): the language-file choice that the desktop file keeps.
struct TLangFormState {
  std::int32_t LangGroup = 0;  // 0 built-in English texts, 1 use the language files
  std::string LangMenuFile;    // menu texts file (a bare name is looked up in LangDir)
  std::string LangInFile;      // input texts file
  std::string LangOutFile;     // output texts file
  /// Chart-language list (OvcSearchList1) and its selected entry (-1: none).
  std::vector<std::string> ChartLanguages{
      "Afrikaans",  "Arabic",    "Brazil",   "Bulgarian",  "Catalan",  "Chinese",    "ChineseSimp",
      "Croatian",   "Czech",     "Danish",   "Dutch",      "English",  "Farsi",      "Finnish",
      "French",     "Galician",  "German",   "Greek",      "Hebrew",   "Hindi",      "Hungarian",
      "Indonesian", "Italian",   "Japanese", "Korean",     "Latvian",  "Lithuanian", "Malaysian",
      "Mexican",    "Norwegian", "Polish",   "Portuguese", "Romanian", "Russian",    "Serbian",
      "Slovak",     "Slovene",   "Spanish",  "Swedish",    "Turkish",  "Ukrainian",  "Urdu"};
  std::int32_t ChartLangIndex = 11;  // "English"
  /// The chart toolkit language last applied ("English": its built-in texts).
  std::string ChartPackLang = "English";
};

}  // namespace jyx
