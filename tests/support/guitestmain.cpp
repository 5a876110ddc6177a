// Test main for the windows: a headless QApplication with the C locale, a temporary
// HOME (so the settings store and the documents folder are the test's own), and the
// scripted message box, file dialog and desktop services (tests/support/services.h).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/services.h"

namespace jyx::test {

ScriptedMessageService& messages() {
  static ScriptedMessageService service;
  return service;
}

ScriptedFileDialogService& fileDialogs() {
  static ScriptedFileDialogService service;
  return service;
}

ScriptedOpener& opener() {
  static ScriptedOpener service(messages());
  return service;
}

const Services& services() {
  static const Services set{messages(), fileDialogs(), opener()};
  return set;
}

}  // namespace jyx::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::string home = (std::filesystem::temp_directory_path() / "jyx_gui_XXXXXX").string();
  if (!mkdtemp(home.data())) return 2;
  qputenv("HOME", home.c_str());
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(v);
  qputenv("JYX_NO_UPDATE_PROMPT", "1");  // no random question in the tests' windows
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, "C");

  QApplication app(argc, argv);
  QApplication::setApplicationName("JYX");
  const int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  return rc;
}
