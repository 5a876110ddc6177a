// The fluid temperature chart of a 100-year hourly run: 876 000 points per series,
// filled and drawn once (the series are thinned to the pixel columns of the plot), and
// its bottom axis switched from years to hours and back; the depth chart filled point by
// point as the required-length scan fills it, drawn after every point and through the
// run's set (drawn at most every tenth of a second).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QPixmap>
#include <cmath>
#include <memory>
#include <string>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "charts/fluidtempchart.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "engine/texttables.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/services.h"
#include "platform/shellopen.h"
#include "runwindows/depthchartwindow.h"
#include "runwindows/runui.h"
#include "tests/support/keptruns.h"

namespace {

// The services and the shared printer of the charts measured, as the program hands them.
struct ChartServices {
  jyx::ScriptedMessageService messages;
  jyx::ScriptedFileDialogService files;
  jyx::ScriptedOpener opener{messages};
  jyx::Services services{messages, files, opener};
  jyx::ChartContext charts;
};

ChartServices& Shared() {
  static ChartServices shared;
  return shared;
}

std::unique_ptr<jyx::DocumentState> HourlyRun() {
  auto s = std::make_unique<jyx::DocumentState>();
  jyx::LoadDefaultLangOut(s->env.text);
  jyx::SetDefaultInput(*s);
  s->design.sim.max_number_of_cycles = 100;
  s->design.bh.FlowPerBorehole = 0.0005f;
  jyx::RunResult r;
  r.rv.SimKind = 2;
  r.res.HourlyResultsReady = true;
  r.res.BeginHour = 0;
  r.res.EndHour = 875999;
  for (int h = 0; h <= 876000; ++h) {
    const double day = std::sin(2 * M_PI * h / 24), year = std::cos(2 * M_PI * h / 8760);
    r.res.hours().HourlyTf[h] = static_cast<float>(4 + 3 * year + 1.5 * day - h * 1e-6);
    r.res.hours().LoadPerMetre[h] = static_cast<float>(25 * year + 5 * day);
  }
  for (int m = 1; m <= 1200; ++m)
    r.res.MonthlyTf[m] = static_cast<float>(4 + 3 * std::cos(2 * M_PI * (m - 1) / 12) - m * 1e-3);
  // The run the charts draw.
  s->lastRun = std::make_shared<const jyx::KeptRun>(jyx::test::KeptRunOn(
      std::move(r), s->design, jyx::RunOptionsOf(s->win), jyx::RunEnvironmentOf(*s)));
  return s;
}

void BM_HourlyChartFillAndDraw(benchmark::State& state) {
  auto s = HourlyRun();
  jyx::FluidTempChartWindow w(s->env.text, s->env.units, Shared().services, Shared().charts);
  w.setRun(s->lastRun);
  w.resize(1000, 600);
  for (auto _ : state) {
    w.drawIt(0);
    QPixmap pm = w.view()->grab();
    jyx::bench::Keep(pm);
  }
}
BENCHMARK(BM_HourlyChartFillAndDraw)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HourlyChartUnitsYearsToHoursAndBack(benchmark::State& state) {
  auto s = HourlyRun();
  jyx::FluidTempChartWindow w(s->env.text, s->env.units, Shared().services, Shared().charts);
  w.setRun(s->lastRun);
  w.resize(1000, 600);
  w.drawIt(0);
  for (auto _ : state) {
    w.setUnit(jyx::AxisUnit::Hours);
    w.setUnit(jyx::AxisUnit::Years);
  }
}
BENCHMARK(BM_HourlyChartUnitsYearsToHoursAndBack)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The scan of a required-length search: 2 x 100 depths, the limits, then the result.
template <typename Add>
void Scan(Add add) {
  for (int i = 1; i <= 100; ++i) add(false, 10.0f * i, -5.0f + i * 0.05f);
  for (int i = 1; i <= 100; ++i) add(true, 10.0f * i, 15.0f - i * 0.05f);
}

void BM_DepthChartDrawnAfterEveryPoint(benchmark::State& state) {
  jyx::DepthChartWindow w(Shared().services, Shared().charts);
  w.show();
  for (auto _ : state) {
    jyx::DepthChartData d;
    d.tminConstraint = {{10, 0}, {1000, 0}};
    d.tmaxConstraint = {{10, 17}, {1000, 17}};
    w.setData(d);
    Scan([&](bool max, float H, float T) {
      (max ? d.tmax : d.tmin).append({H, T});
      w.setData(d);
      QCoreApplication::processEvents();
    });
  }
}
BENCHMARK(BM_DepthChartDrawnAfterEveryPoint)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DepthChartThroughTheRunsSet(benchmark::State& state) {
  jyx::DocumentState s;
  jyx::LoadDefaultLangOut(s.env.text);
  jyx::LoadDefaultLangIn(s.env.text);
  jyx::SetDefaultInput(s);
  jyx::RunUi run(jyx::RunUiContextOf(s), jyx::nullUi());
  jyx::DepthChartWindow w(Shared().services, Shared().charts);
  w.show();
  run.setWindows(nullptr, nullptr, &w);
  for (auto _ : state) {
    run.depthChartClear();
    run.depthChartAddMaxConstraints(10, 1000, 17);
    run.depthChartAddMinConstraints(10, 1000, 0);
    Scan([&](bool max, float H, float T) {
      max ? run.depthChartAddMax(H, T) : run.depthChartAddMin(H, T);
      run.processEvents();
    });
    run.depthChartAddText({"Monthly simulation: X.DAT"});
    run.depthChartAddH(true, 500, 0, 17, {"H: 500 m"});
  }
}
BENCHMARK(BM_DepthChartThroughTheRunsSet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // --show: the charts of the benchmark on screen (the hourly chart and the last-year
  // chart of the same results), to look at them.
  if (argc > 1 && std::string(argv[1]) == "--show") {
    QApplication app(argc, argv);
    auto s = HourlyRun();
    jyx::FluidTempChartWindow w(s->env.text, s->env.units, Shared().services, Shared().charts);
    w.setRun(s->lastRun);
    w.resize(1000, 600);
    w.show();
    w.drawIt(0);
    jyx::LastYearChartWindow last(Shared().services, Shared().charts);
    last.setRun(s->lastRun);
    last.resize(560, 380);
    last.move(100, 380);
    last.show();
    last.drawIt();
    return app.exec();
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return jyx::bench::RunBenchmarks(argc, argv);
}
namespace {
void BM_HourlyChartData(benchmark::State& state) {
  auto s = HourlyRun();
  for (auto _ : state) jyx::bench::Keep(jyx::MakeFluidTempChartData(*s->lastRun, {}));
}
BENCHMARK(BM_HourlyChartData)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace
