// The live link of the layout editor: one step of a move with 1156 boreholes on the
// drawing, both manifolds in use: positions and count to the pressure window, its lists,
// lengths, pressure drop and result labels.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "bench/benchmain.h"
#include "forms/pressureform.h"
#include "layout/model/bhlist.h"
#include "layout/windows/bhmapwindow.h"
#include "layout/windows/pressurewindow.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/services.h"
#include "platform/shellopen.h"

namespace {

using namespace jyx::layout;

void BM_LiveLinkStep1156(benchmark::State& state) {
  // Boxes answered by script, as the tests answer them: a benchmark shows none.
  jyx::ScriptedMessageService messages;
  jyx::ScriptedFileDialogService files;
  jyx::ScriptedOpener opener{messages};
  const jyx::Services services{messages, files, opener};
  BHMapWindow map(services);
  PressureWindow pressure(services);
  pressure.setMap(&map);
  map.setPressureWindow(&pressure);
  TLayoutDocument& doc = map.document();
  const TCurrentField field{797, true, "1156:34x34, rectangle", 1156, 5.0f, 150.0f};
  GetCurrent(doc.Drawing, doc.Frame, doc.Grid, field, '.');
  map.SetNewSS(1, 40, 40);
  map.SetNewSS(2, 120, 120);
  pressure.form().SS[1].mystring->setText("579-1156");
  for (auto _ : state) map.UpdateLengths();
}
BENCHMARK(BM_LiveLinkStep1156)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return jyx::bench::RunBenchmarks(argc, argv);
}
