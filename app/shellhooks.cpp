#include "app/shellhooks.h"

#include "engine/defaults.h"
#include "engine/unitswitch.h"

namespace jyx {

ShellHooks DefaultShellHooks() {
  ShellHooks h;
  h.resetInput = [](EngineState& s) { SetDefaultInput(s); };
  h.setUnits = [](EngineState& s) { ApplyUnitLabels(s); };
  h.setToEnglish = [](EngineState& s) { SetToEnglish(s); };
  // Still to be wired as their parts arrive (left empty, the commands report that they
  // are not available yet): readProject, writeProject,
  // readDefaultInput, useCurrentInputAsDefault, clearDefaultInput, loadLanguageFile,
  // applyChartLanguage, showLanguageChoice, stylesWindowVisible.
  return h;
}

}  // namespace jyx
