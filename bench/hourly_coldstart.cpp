// One 100-year hourly run in a fresh process: what a user waits for at the first run
// after the program starts (first touch of the buffers, FFT tables). Timed from outside:
//
//   farm-bench -- build-test/bench/hourly_coldstart
//
// With --project FILE the same design (the default project in hourly mode over 100
// years, its monthly loads spread over the hours) is saved as a project file for jyxrun
// instead.
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/syntheticgfunc.h"
#include "document/projectfile.h"
#include "engine/defaults.h"
#include "engine/enginestate.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/inputtransfer.h"
#include "engine/simulation.h"
#include "engine/texttables.h"

int main(int argc, char** argv) {
  using namespace jyx;
  auto s = std::make_unique<EngineState>();
  LoadDefaultLangOut(s->text);
  LoadDefaultLangMenu(s->text);
  LoadDefaultLangIn(s->text);
  SetDefaultInput(*s);
  s->win.HourlyForm.CB_SolveHours = true;
  s->sim.hourly.UseInitialBase = true;
  s->sim.hourly.UseInitialPeak = true;
  s->sim.max_number_of_cycles = 100;
  if (argc == 3 && std::strcmp(argv[1], "--project") == 0)
    return SaveProjectFile(*s, argv[2]) ? 0 : 1;

  s->gf.GfuncDB = {jyx::bench::SyntheticRecord("1:1x1, single", 1)};
  s->gf.GfuncLastRec = 0;
  s->gf.GfuncLoaded = true;
  ComputeMonthlyNetLoads(*s);
  if (!GetInput(*s)) return 1;
  s->sim.max_number_of_cycles = 100;
  s->bh.RecNum = 0;
  if (!LoadConfigGfunc(*s) || !BuildHourlyLoads(*s, RunOptionsOf(s->win))) return 1;
  s->rv.RbEffective = 0.1f;
  if (!run_tfstep_hourly(*s)) return 1;
  std::printf("%.6f\n", static_cast<double>(s->res.hours().HourlyTf[876000 - 1]));
  return 0;
}
