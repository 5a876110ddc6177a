#include "app/shellhooks.h"

#include "engine/defaults.h"

namespace jyx {

ShellHooks DefaultShellHooks() {
  ShellHooks h;
  h.resetInput = [](EngineState& s) { SetDefaultInput(s); };
  h.setUnits = [](EngineState& s) { ApplyUnitLabels(s); };
  // Still to be wired as their parts arrive (left empty, the commands report that they
  // are not available yet): setToEnglish, readProject, writeProject,
  // readDefaultInput, useCurrentInputAsDefault, clearDefaultInput, loadLanguageFile,
  // applyChartLanguage, showLanguageChoice, stylesWindowVisible.
  return h;
}

}  // namespace jyx
