#pragma once
/// @file documentinputs.h
/// @brief The inputs of a kernel run taken from the document that made the design: the
/// design, the configuration's tables, the run options and the environment (the g-function
/// database, texts, unit labels, paths and number settings).

#include <memory>

#include "document/documentstate.h"
#include "tests/support/kernelrun.h"

namespace jyx::bench {

/// The document's inputs; the work area is left as it is made.
inline std::unique_ptr<test::KernelRun> KernelRunFrom(const DocumentState& s) {
  auto k = std::make_unique<test::KernelRun>();
  k->design = s.design;
  k->gt = s.gt;
  k->opt = s.opt;
  k->gf = s.env.gf;
  k->text = s.env.text;
  k->units = s.env.units;
  k->paths = s.env.paths;
  k->numbers = s.env.numbers;
  return k;
}

/// The document's inputs with its hourly loads, which move over, and the work area started
/// as a run starts it, at an effective borehole resistance of 0.1 K/(W/m).
inline std::unique_ptr<test::KernelRun> HourlyKernelRunFrom(DocumentState& s) {
  auto k = KernelRunFrom(s);
  k->loads.put(s.loads.take());
  k->w.rv.RbEffective = 0.1f;
  k->start();
  return k;
}

}  // namespace jyx::bench
