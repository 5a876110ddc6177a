#include "app/shellhooks.h"

#include <QDir>

#include "document/defaultinput.h"
#include "document/projectfile.h"
#include "document/defaults.h"
#include "document/unitswitch.h"
#include "infotools/infotools.h"
#include "infotools/languagewindows.h"

namespace jyx {

namespace {
std::string currentFolder() { return QDir::currentPath().toStdString() + "/"; }
}  // namespace

ShellHooks DefaultShellHooks() {
  ShellHooks h;
  h.resetInput = [](EngineState& s) { SetDefaultInput(s); };
  h.setUnits = [](EngineState& s) { ApplyUnitLabels(s); };
  h.setToEnglish = [](EngineState& s) { SetToEnglish(s); };
  h.readProject = [](EngineState& s, const std::string& p) { return ReadProjectFile(s, p); };
  h.writeProject = [](EngineState& s, const std::string& p) { return SaveProjectFile(s, p); };
  // The default input lives in the current directory (the data folder).
  h.readDefaultInput = [](EngineState& s) { ReadDefaultInput(s, currentFolder()); };
  h.useCurrentInputAsDefault = [](EngineState& s) {
    UseCurrentInputAsDefaultInput(s, currentFolder());
  };
  h.clearDefaultInput = [](EngineState& s) { ClearDefaultInput(s, currentFolder()); };
  // The language hooks (loadLanguageFile, applyChartLanguage, showLanguageChoice) belong
  // to the language windows, which come after the main window: the program wires them
  // with ForwardLanguageHooks. Still to be wired as its part arrives:
  // stylesWindowVisible.
  return h;
}

void ForwardLanguageHooks(ShellHooks& h, InfoTools* const& slot) {
  h.loadLanguageFile = [&slot](EngineState&, int kind, const std::string& path) {
    if (slot) slot->languages().loadFromDesktop(kind, path);
  };
  h.applyChartLanguage = [&slot](EngineState&) {
    if (slot) slot->languages().applyChartLanguage(true);
  };
  h.showLanguageChoice = [&slot] {
    if (slot) slot->languages().showLanguageChoice();
  };
}

}  // namespace jyx
