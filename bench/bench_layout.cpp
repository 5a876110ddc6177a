// Layout editor: "Get current" of a 34 x 34 field (1156 boreholes) with a full redraw,
// and moving one end mark of a 1156-borehole drawing with the list update that follows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench/benchmain.h"
#include "bench/keep.h"
#include "layout/model/bhlist.h"
#include "layout/scene/layoutview.h"
#include "platform/messageservice.h"

namespace {

using namespace jyx::layout;

const TCurrentField kField{797, true, "1156:34x34, rectangle", 1156, 5.0f, 150.0f};

void BM_GetCurrentAndRedraw(benchmark::State& state) {
  TLayoutDocument doc;
  jyx::ScriptedMessageService messages;
  LayoutView view(doc, messages);
  view.resize(1000, 800);
  QImage image(1000, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const auto r = GetCurrent(doc.Drawing, doc.Frame, doc.Grid, kField, '.');
    view.rebuild();
    view.fitWindow();
    QPainter p(&image);
    view.render(&p);
    jyx::bench::Keep(r.Drawn);
  }
}
BENCHMARK(BM_GetCurrentAndRedraw)->Unit(benchmark::kMillisecond);

// One step of dragging an end mark: the model moves, the items follow and the borehole
// list is brought up to date.
void BM_MoveEndMarkAndUpdateList(benchmark::State& state) {
  TLayoutDocument doc;
  jyx::ScriptedMessageService messages;
  LayoutView view(doc, messages);
  GetCurrent(doc.Drawing, doc.Frame, doc.Grid, kField, '.');
  view.rebuild();
  const std::int32_t mark = doc.Drawing.obj(2 + 4 * 600).masters[1];  // a mark mid-field
  std::int32_t step = 10;
  for (auto _ : state) {
    view.layoutScene()->refresh(doc.Drawing.move({mark}, step, 0));
    step = -step;
    const auto r = UpdateBHList(doc.Drawing, doc.Frame, doc.Grid, doc.List, doc.ListSettings);
    jyx::bench::Keep(r.RawList.size());
  }
}
BENCHMARK(BM_MoveEndMarkAndUpdateList)->Unit(benchmark::kMillisecond);

// The live link's count alone (what a move step hands to the pressure drop).
void BM_MoveEndMarkAndCount(benchmark::State& state) {
  TLayoutDocument doc;
  GetCurrent(doc.Drawing, doc.Frame, doc.Grid, kField, '.');
  const std::int32_t mark = doc.Drawing.obj(2 + 4 * 600).masters[1];
  std::int32_t step = 10;
  for (auto _ : state) {
    doc.Drawing.move({mark}, step, 0);
    step = -step;
    jyx::bench::Keep(CountBoreholes(doc.Drawing, doc.Frame, doc.List));
  }
}
BENCHMARK(BM_MoveEndMarkAndCount)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return jyx::bench::RunBenchmarks(argc, argv);
}
