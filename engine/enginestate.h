#pragma once
/// @file enginestate.h
/// @brief The one current design with everything a run reads and writes: the design
/// data, the g-function database, the text tables, the window fields and the upward
/// calls. The application owns one; tests make as many as they like.

#include "engine/designdata.h"
#include "engine/engineui.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/reportwriter.h"
#include "engine/texttables.h"
#include "engine/windowstate.h"

namespace jyx {

struct EngineState {
  TGroundProps ground;
  TBoreholeDesign bh;
  TFluidProps fluid;
  TLoadDesign load;
  TSimSettings sim;
  TSimResults res;
  TRunState run;
  TProjectPaths paths;
  TGfuncDatabase gf;
  TTextTables text;
  TUnitLabels units;
  TWindowState win;
  TNumberSettings numbers;          // set by the program from the user's regional settings
  EngineUi* ui = &nullEngineUi();   // never null
  ReportWriter* report = nullptr;   // design report; null: no report is written
};

}  // namespace jyx
