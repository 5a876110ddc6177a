// langref: writes the English reference language files "Lang_out_eng.txt",
// "Lang_menu_eng.txt" and "Lang_in_eng.txt" from the built-in text tables, in the format
// the language file editor writes, and the language list "lang.txt" of the languages
// whose files ship (English only).
//
// Usage: langref <folder>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/atomicfile.h"
#include "engine/langfile.h"
#include "engine/texttables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: langref <folder>\n");
    return 2;
  }
  std::string dir = argv[1];
  if (dir.back() != '/') dir += '/';
  auto t = std::make_unique<jyx::TTextTables>();
  jyx::LoadDefaultLangOut(*t);
  jyx::LoadDefaultLangMenu(*t);
  jyx::LoadDefaultLangIn(*t);
  const struct {
    const char* name;
    jyx::LangKind kind;
  } files[] = {{"Lang_out_eng.txt", jyx::LangKind::Out},
               {"Lang_menu_eng.txt", jyx::LangKind::Menu},
               {"Lang_in_eng.txt", jyx::LangKind::In}};
  for (const auto& f : files) {
    const std::string err = jyx::WriteFileAtomic(
        dir + f.name, jyx::EncodeLanguageText(jyx::LanguageLinesOf(*t, f.kind)));
    if (!err.empty()) {
      std::fprintf(stderr, "langref: %s%s: %s\n", dir.c_str(), f.name, err.c_str());
      return 1;
    }
  }
  // 8-bit text, one language a line.
  const std::string err = jyx::WriteFileAtomic(dir + "lang.txt", "English\r\n");
  if (!err.empty()) {
    std::fprintf(stderr, "langref: %slang.txt: %s\n", dir.c_str(), err.c_str());
    return 1;
  }
  return 0;
}
