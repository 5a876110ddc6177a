#pragma once
// The text sources of the g-function database: one ".gfc" file per
// configuration, in database order, and the g values they hold.
//
// File layout: the configuration name; then blocks of a line
// "borehole-count B/H", a line with the point count n and n lines
// "ln(t/ts) g" (one block for the single borehole, eight for the others).

#include <functional>
#include <string>
#include <vector>

#include "tools/gfunction.h"

namespace jyx::gfc {

// The B/H values of the eight columns, ascending.
const std::vector<double>& ColumnBH();
// The 27 ln(t/ts) points shared by all columns.
const std::vector<double>& PointLnTts();

struct SourceConfig {
  int recNum = 0;
  std::string fileName;                // "gf000.gfc", "gfr001.gfc", ...
  std::string name;                    // "12:4x3, rectangle"
  std::vector<gfunc::GridCell> cells;  // borehole positions in units of B
};

// All 798 configurations of the database, record number = index.
std::vector<SourceConfig> DatabaseConfigs();

// g of a configuration: one column for the single borehole, eight otherwise.
std::vector<std::vector<double>> ComputeGValues(const SourceConfig& config,
                                                const gfunc::SolverOptions& options = {});

// The source text of a configuration with its g values.
std::string SourceText(const SourceConfig& config, const std::vector<std::vector<double>>& g);

// Computes the source texts of configs on `threads` threads, each
// configuration on one thread from start to end, so that the texts do not
// depend on the thread count. done(config, text, seconds) is called for each
// finished configuration, one call at a time, in the order of finishing.
using SourceDone = std::function<void(const SourceConfig&, const std::string&, double)>;
void ComputeSources(const std::vector<SourceConfig>& configs, int threads, const SourceDone& done);

}  // namespace jyx::gfc
