// One 100-year hourly run in a fresh process: what a user waits for at the first run
// after the program starts (first touch of the buffers, FFT tables). Timed from outside:
//
//   farm-bench -- build-test/bench/hourly_coldstart
//
// With --phases the time and the page faults of each step are printed (to see where a
// fresh process spends them). With --project FILE the same design (the default project
// in hourly mode over 100 years, its monthly loads spread over the hours) is saved as a
// project file for jyxrun instead.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/documentinputs.h"
#include "bench/syntheticgfunc.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/projectfile.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyloads.h"
#include "engine/simulation.h"
#include "engine/texttables.h"

namespace {

/// Time and minor page faults since the last call, printed when on.
class Phases {
 public:
  explicit Phases(bool on) : on_(on) { take(); }
  void operator()(const char* what) {
    if (!on_) return;
    const double t0 = t_;
    const long f0 = faults_;
    take();
    std::fprintf(stderr, "%-28s %8.1f ms %7ld faults\n", what, (t_ - t0) * 1e3, faults_ - f0);
  }

 private:
  void take() {
    t_ = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    faults_ = u.ru_minflt;
  }
  bool on_;
  double t_ = 0;
  long faults_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace jyx;
  Phases phase(argc == 2 && std::strcmp(argv[1], "--phases") == 0);
  auto s = std::make_unique<DocumentState>();
  LoadDefaultLangOut(s->env.text);
  LoadDefaultLangMenu(s->env.text);
  LoadDefaultLangIn(s->env.text);
  SetDefaultInput(*s);
  s->win.HourlyForm.CB_SolveHours = true;
  s->win.HourlyForm.CB_UseInitialBase = true;
  s->win.HourlyForm.CB_UseInitialPeak = true;
  s->win.SimPeriodForm.Cycles = 100;
  if (argc == 3 && std::strcmp(argv[1], "--project") == 0)
    return SaveProjectFile(*s, argv[2]) ? 0 : 1;

  s->env.gf.GfuncDB = {jyx::bench::SyntheticRecord("1:1x1, single", 1)};
  s->env.gf.GfuncLastRec = 0;
  s->env.gf.GfuncLoaded = true;
  ComputeMonthlyNetLoads(*s);
  if (!GetInput(*s)) return 1;
  s->design.bh.RecNum = 0;
  phase("design");
  if (!LoadConfigGfunc(s->env.gf, s->design.bh, s->gt, s->ui->messages()) ||
      !BuildHourlyLoads(s->loads.get(), s->design.load, s->design.sim, RunOptionsOf(s->win),
                        *s->ui))
    return 1;
  phase("hourly loads");
  // The run's inputs, taken from the document that made the design.
  auto k = jyx::bench::HourlyKernelRunFrom(*s);
  if (!(*k)(run_tfstep_hourly)) return 1;
  phase("hourly run");
  std::printf("%.6f\n", static_cast<double>(k->w.res.hours().HourlyTf[876000 - 1]));
  return 0;
}
