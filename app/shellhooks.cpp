#include "app/shellhooks.h"

#include "engine/texttables.h"

namespace jyx {

ShellHooks DefaultShellHooks() {
  ShellHooks h;
  // Unit labels of the unit system in force (the dialogs take them from the engine UI).
  h.setUnits = [](EngineState& s) {
    SetUnitLabels(s.units, s.win.MainForm.Englishunits1);
    s.ui->applyUnitLabels(s.units);
  };
  // Still to be wired as their parts arrive (left empty, the commands report that they
  // are not available yet): resetInput, setToEnglish, readProject, writeProject,
  // readDefaultInput, useCurrentInputAsDefault, clearDefaultInput, loadLanguageFile,
  // applyChartLanguage, showLanguageChoice, stylesWindowVisible.
  return h;
}

}  // namespace jyx
