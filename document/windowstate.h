#pragma once
/// @file windowstate.h
/// @brief The window fields that the engine, the report and the project file read:
/// the input dialogs' entry fields in display units, the main menu's check marks and
/// the switches of the hourly, base-load, optimisation and cost windows.
///
/// The windows load their widgets from these structs and apply their edits to them;
/// the engine never touches a widget. Field names are those of the windows. Each window's
/// form has a header of its own in document/forms/, so that a window, a dialog or a chart
/// includes only the form it reads; this header gathers them into the document's whole.

#include <string>

#include "document/forms/baseloadformstate.h"
#include "document/forms/boreheformstate.h"
#include "document/forms/btrformstate.h"
#include "document/forms/costformstate.h"
#include "document/forms/fluidtconsformstate.h"
#include "document/forms/groundpropformstate.h"
#include "document/forms/hcfformstate.h"
#include "document/forms/hourlyformstate.h"
#include "document/forms/langformstate.h"
#include "document/forms/mainformstate.h"
#include "document/forms/optformstate.h"
#include "document/forms/peakloadformstate.h"
#include "document/forms/simperiodformstate.h"
#include "document/forms/testfmstate.h"

namespace jyx {

/// Every window field read outside its window.
struct TWindowState {
  TMainFormState MainForm;
  TBoreHEFormState BoreHEForm;
  TGroundPropFormState GroundPropForm;
  THCFFormState HCFForm;
  TBTRFormState BTRForm;
  TFluidTconsFormState FluidTconsForm;
  TSimPeriodFormState SimPeriodForm;
  TBaseLoadFormState BaseLoadForm;
  TPeakLoadFormState PeakForm;
  THourlyFormState HourlyForm;
  TOptFormState OptForm;
  TCostFormState CostForm;
  TTestfmState Testfm;
  TLangFormState LangForm;
  std::string GraphConFormLabelConfig;  // configuration sketch label
};

}  // namespace jyx
