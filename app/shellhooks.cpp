#include "app/shellhooks.h"

#include <QDir>

#include "document/defaultinput.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/projectfile.h"
#include "document/unitswitch.h"
#include "infotools/infotools.h"
#include "infotools/languagewindows.h"

namespace jyx {

namespace {
std::string currentFolder() { return QDir::currentPath().toStdString() + "/"; }
}  // namespace

ShellHooks DefaultShellHooks() {
  ShellHooks h;
  h.resetInput = [](DocumentState& s) { SetDefaultInput(s); };
  h.setUnits = [](DocumentState& s) { ApplyUnitLabels(s); };
  h.setToEnglish = [](DocumentState& s) { SetToEnglish(s); };
  h.readProject = [](DocumentState& s, const std::string& p) { return ReadProjectFile(s, p); };
  h.writeProject = [](DocumentState& s, const std::string& p) { return SaveProjectFile(s, p); };
  // The default input lives in the current directory (the data folder).
  h.readDefaultInput = [](DocumentState& s) { ReadDefaultInput(s, currentFolder()); };
  h.useCurrentInputAsDefault = [](DocumentState& s) {
    UseCurrentInputAsDefaultInput(s, currentFolder());
  };
  h.clearDefaultInput = [](DocumentState& s) { ClearDefaultInput(s, currentFolder()); };
  // The language hooks (loadLanguageFile, applyChartLanguage, showLanguageChoice) belong
  // to the language windows, which come after the main window: the program wires them
  // with ForwardLanguageHooks. Still to be wired as its part arrives:
  // stylesWindowVisible.
  return h;
}

void ForwardLanguageHooks(ShellHooks& h, InfoTools* const& slot) {
  h.loadLanguageFile = [&slot](DocumentState&, int kind, const std::string& path) {
    if (slot) slot->languages().loadFromDesktop(kind, path);
  };
  h.applyChartLanguage = [&slot](DocumentState&) {
    if (slot) slot->languages().applyChartLanguage(true);
  };
  h.showLanguageChoice = [&slot] {
    if (slot) slot->languages().showLanguageChoice();
  };
}

}  // namespace jyx
