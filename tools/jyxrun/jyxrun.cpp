#include "tools/jyxrun/jyxrun.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "document/defaultinput.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/projectfile.h"
#include "document/runstep.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/hourlyfiles.h"
#include "engine/hourlysim.h"
#include "engine/rundriver.h"
#include "engine/texttables.h"
#include "engine/textutil.h"
#include "studies/casepool.h"
#include "studies/costs.h"
#include "studies/designreport.h"
#include "studies/optimisation.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;

/// The command line, checked.
struct Options {
  int mode = 1;
  std::string project;  // empty: the defaults of a new project
  std::string dataDir;
  std::string outDir = ".";
  std::string hourlyDir;  // empty: the project's hourly folder
  bool answerYes = false;
  bool trace = false;
  bool counts = false;  // mode 3: how many cases ran, on standard error
  bool help = false;
  int threads = 0;           // the optimisation's workers; 0: one per core
  ProgramSettings settings;  // the program's, unless the command line says otherwise
};

/// The windows of a command-line run: boxes and warnings go to err, questions are
/// answered as the command line says; nothing else is shown.
class ConsoleUi : public NullUi {
 public:
  ConsoleUi(std::ostream& err, bool answerYes, bool trace)
      : err_(err), yes_(answerYes), trace_(trace) {}

  MsgAnswer messageBox(MsgKind kind, MsgButtons buttons, const std::string& text,
                       const std::string& /*caption*/) override {
    if (buttons == MsgButtons::Ok) {
      err_ << KindName(kind) << ": " << Lines(text) << '\n';
      return MsgAnswer::Ok;
    }
    const MsgAnswer a =
        yes_ ? MsgAnswer::Yes
             : (buttons == MsgButtons::YesCancel ? MsgAnswer::Cancel : MsgAnswer::No);
    err_ << "Question: " << Lines(text) << " -> "
         << (a == MsgAnswer::Yes  ? "Yes"
             : a == MsgAnswer::No ? "No"
                                  : "Cancel")
         << '\n';
    return a;
  }
  void traceLine(const std::string& line) override {
    if (trace_) err_ << "trace: " << line << '\n';
  }
  /// Each line once: the search and the report's run of mode 2 give the same lines.
  void warningAdd(const std::string& line) override { once("Warning: ", line); }
  /// A note leaves the run as it is ("status: OK"): it is no warning.
  void noteAdd(const std::string& line) override { once("Note: ", line); }

 private:
  void once(const char* label, const std::string& line) {
    if (std::find(warned_.begin(), warned_.end(), line) != warned_.end()) return;
    warned_.push_back(line);
    err_ << label << line << '\n';
  }
  static const char* KindName(MsgKind k) {
    switch (k) {
      case MsgKind::Information:
        return "Information";
      case MsgKind::Warning:
        return "Warning";
      case MsgKind::Confirmation:
        return "Question";
      case MsgKind::Plain:
        break;
    }
    return "Message";
  }
  /// The text with CR LF line breaks as plain line feeds.
  static std::string Lines(const std::string& text) {
    std::string t;
    t.reserve(text.size());
    for (char c : text)
      if (c != '\r') t += c;
    return t;
  }

  std::ostream& err_;
  bool yes_;
  bool trace_;
  std::vector<std::string> warned_;
};

/// The shortest text that reads back as the same float.
std::string Num(float x) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

/// Reads the command line into o; an empty result means it is sound.
std::string ParseArgs(const std::vector<std::string>& args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--mode") {
      std::string m;
      if (!value(m) || (m != "1" && m != "2" && m != "3")) return "--mode needs 1, 2 or 3";
      o.mode = m[0] - '0';
    } else if (a == "--threads") {
      std::string n;
      int k = 0;
      const bool read =
          value(n) && std::from_chars(n.data(), n.data() + n.size(), k).ptr == n.data() + n.size();
      if (!read || k < 1 || k > 1024) return "--threads needs a number of workers, 1 .. 1024";
      o.threads = k;
    } else if (a == "--data") {
      if (!value(o.dataDir)) return "--data needs a folder";
    } else if (a == "--out") {
      if (!value(o.outDir)) return "--out needs a folder";
    } else if (a == "--hourly") {
      if (!value(o.hourlyDir)) return "--hourly needs a folder";
    } else if (a == "--yes") {
      o.answerYes = true;
    } else if (a == "--no") {
      o.answerYes = false;
    } else if (a == "--counts") {
      o.counts = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--new-gfunc" || a == "--old-gfunc") {
      o.settings.newGfuncInterpolation = a == "--new-gfunc";
    } else if (a == "--fast-scan" || a == "--no-fast-scan") {
      o.settings.fastScan = a == "--fast-scan";
    } else if (a.size() > 1 && a[0] == '-') {
      return "unknown option " + a;
    } else if (o.project.empty()) {
      o.project = a;
    } else {
      return "more than one project file: " + a;
    }
  }
  return {};
}

std::string WithSeparator(std::string dir) {
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}

/// One run of the document as the solve commands start it (RunDocument: its preparation,
/// then the run), after the check of the hourly files (in hourly mode), with the report into
/// folder when the result calls for one: its path in s.env.paths.ReportPath (empty: none
/// written); nothing when the input or the configuration is refused. After a search the
/// borehole dialog shows its depth, as in the program.
std::optional<RunResult> RunProject(DocumentState& s, RunMode mode, const std::string& folder) {
  if (!CheckHourlyInput(s)) return std::nullopt;
  return RunDocument(s, mode, folder);
}

/// The message a run left: the first case message, else the error of the run.
std::string RunMessage(const RunOutcome& o) {
  return o.warnings.empty() ? std::string() : o.warnings.front();
}

/// The status of a run that did not end: cancelled by a No or a Stop (with the message
/// of the question when there is one), or stopped by what stopped it.
std::string StoppedStatus(const RunOutcome& o, const std::string& message) {
  if (o.cancelled()) return "Simulation cancelled." + (message.empty() ? "" : " " + message);
  if (!o.message.empty()) return o.message;
  return message.empty() ? std::string("Calculation stopped.") : message;
}

/// A fluid temperature of the report with its month of the year (1..12; 0 when none).
struct MonthValue {
  float t = 0;
  int month = 0;
};

/// The lowest and the highest mean fluid temperature that the report states: the
/// extremes over the run's three passes (base load, with the heating peak, with the
/// cooling peak) of the last simulated year, with their months of the year. On equal
/// values the earlier pass stays, as in the report.
void ReportExtremes(const TSimResults& res, MonthValue& lo, MonthValue& hi) {
  auto monthOfYear = [](std::int32_t k) { return k > 0 ? (k - 1) % 12 + 1 : 0; };
  lo = {1e6f, 0};
  hi = {-1e6f, 0};
  for (const TLastYearExtremes::TPass& p : res.LastYear.pass) {
    if (p.Max > hi.t) hi = {p.Max, monthOfYear(p.MaxMonth)};
    if (!(p.Min >= lo.t)) lo = {p.Min, monthOfYear(p.MinMonth)};
  }
}

/// The design of s and the result of its run.
void PrintResults(const DocumentState& s, const RunResult& run, const std::string& message,
                  std::ostream& out) {
  const auto& r = run.res;
  out << "configuration: " << IntText(s.design.bh.RecNum) << " (" << s.design.bh.ConfigName
      << ")\n";
  out << "boreholes: " << IntText(s.design.bh.NumBoreholes) << '\n';
  out << "depth: " << Num(run.depth) << " m\n";
  out << "total length: " << Num(run.summary.TotalLength) << " m\n";
  out << "undisturbed ground temperature: " << Num(run.rv.SimTm) << " °C\n";
  out << "effective borehole resistance: " << Num(run.rv.RbEffective) << " (m·K)/W\n";
  if (run.rv.SimKind == 2 && r.HourlyResultsReady && r.hoursIfAny()) {
    // The hourly extremes of the last year with their hours (from 1), named by the
    // calendar of the load files; no month-end values beside them.
    const THourArray& tf = r.hoursIfAny()->HourlyTf;
    const std::int32_t calendar = HourlyCalendarYear(s.loads.ifAny(), s.design.sim);
    const int years = s.design.sim.max_number_of_cycles;
    // The last year from its first hour of operation.
    const int first = std::max(8760 * (years - 1), FirstLoadedHour(s.design.sim.start_month) - 1);
    int minHour = first, maxHour = first;
    for (int i = first; i <= r.EndHour && i < 8760 * years; ++i) {
      if (tf[i] < tf[minHour]) minHour = i;
      if (tf[i] > tf[maxHour]) maxHour = i;
    }
    out << "simulation: hourly, hours " << IntText(r.BeginHour + 1) << " to "
        << IntText(r.EndHour + 1) << '\n';
    out << "min hourly fluid temperature: " << Num(tf[minHour]) << " °C at hour "
        << IntText(minHour + 1) << " (" << HourlyHourName(minHour + 1, calendar) << ")\n";
    out << "max hourly fluid temperature: " << Num(tf[maxHour]) << " °C at hour "
        << IntText(maxHour + 1) << " (" << HourlyHourName(maxHour + 1, calendar) << ")\n";
  } else {
    MonthValue lo, hi;
    ReportExtremes(r, lo, hi);
    out << "min fluid temperature: " << Num(lo.t) << " °C in month " << IntText(lo.month) << '\n';
    out << "max fluid temperature: " << Num(hi.t) << " °C in month " << IntText(hi.month) << '\n';
  }
  out << "total cost: " << Num(run.summary.TotalCost) << '\n';
  out << "status: " << (message.empty() ? std::string("OK") : message) << '\n';
  out << "report: " << s.env.paths.ReportPath << '\n';
}

/// The 11 cells of a row joined by ";".
std::string RowLine(const OptRow& row) {
  std::string line;
  for (int k = 0; k < kOptColumns; ++k) {
    if (k > 0) line += ';';
    line += OptCellText(row, k);
  }
  return line;
}

/// The optimisation with the project's constraints (the fewest boreholes: 1), on the
/// document prepared as the optimisation window prepares it (PrepareRun).
int RunOptimisationMode(DocumentState& s, int threads, bool counts, std::ostream& out,
                        std::ostream& err) {
  if (!CheckHourlyInput(s) || !PrepareRun(s)) return kJyxrunBadInput;
  const OptConstraints c = OptConstraintsOf(s.win);
  OptimisationSink sink;
  const OptResult r = RunOptimisation(OptInputOf(s), c, sink, threads);
  if (counts && r.error.empty())
    err << "jyxrun: cases: " << r.casesTried << " tried, " << r.casesRun << " run on " << r.workers
        << (r.workers == 1 ? " worker\n" : " workers\n");
  if (!r.error.empty()) {
    err << "jyxrun: " << r.error << '\n';
    return kJyxrunBadInput;
  }
  for (const OptRow& row : r.rows) out << RowLine(row) << '\n';
  if (r.best < 0) {
    std::string why = NothingListedText(r, s.env.text);
    if (why.empty()) why = NoBestCaseText(r);
    out << "best: none" << (why.empty() ? "" : " (" + why + ")") << '\n';
    return kJyxrunFailed;
  }
  out << "best: " << RowLine(r.rows[static_cast<std::size_t>(r.best)]) << '\n';
  return kJyxrunOk;
}

}  // namespace

std::string JyxrunUsage() {
  return "usage: jyxrun [--mode 1|2|3] [--data FOLDER] [--hourly FOLDER] [--out FOLDER] "
         "[--yes|--no]\n"
         "              [--trace] [--new-gfunc|--old-gfunc] [--fast-scan|--no-fast-scan]\n"
         "              [--threads N] [--counts]\n"
         "              [PROJECT.DAT]\n"
         "  Runs a design through the engine and writes its report (<PROJECT>.OUT, tfluid.out,\n"
         "  tfmin.out) into the --out folder (default: the current directory). A project with\n"
         "  \"Solve for hours\" runs hourly: its load files are read and the hourly series built.\n"
         "  --mode 1   mean fluid temperatures at the project's depth (default)\n"
         "  --mode 2   required borehole length; the report is then written for the depth found\n"
         "  --mode 3   optimisation with the project's constraints: one line per listed row (the\n"
         "             11 cells separated by \";\"), then \"best: \" and the best row\n"
         "  --threads  workers of the optimisation's cases (default and most: one per CPU the\n"
         "             process may use, as nproc counts them; 1: one after the other); the rows\n"
         "             are the same for any number\n"
         "  --counts   mode 3: the cases tried and the cases run (those run ahead on the workers\n"
         "             that the search did not use included) on standard error\n"
         "  --data     folder of gfunc4.jyx (default: the build's data folder)\n"
         "  --hourly   folder of the hourly load files (default: the project's hourly folder,\n"
         "             else the data folder)\n"
         "  --yes/--no answer to every question (default --no)\n"
         "  --trace    trace lines to stderr, with the calculation's own (\"Write debug info\")\n"
         "  --new-gfunc/--old-gfunc        g-function interpolation (default: new, as the "
         "program)\n"
         "  --fast-scan/--no-fast-scan     fast depth scan (default: on, as the program)\n"
         "  Without a project file a new project is used: the defaults and the data folder's\n"
         "  DEFAULT_INPUT.DAT when it holds one, as the program's New.\n"
         "  Exit codes:\n"
         "    0  the run finished and its report is written (\"status: OK\"); a note of the run\n"
         "       (a peak load below the mean load of its month) is printed once on standard\n"
         "       error as \"Note: ...\" and leaves it so\n"
         "    1  bad command line, database, project file or input (a value outside its range\n"
         "       included): nothing ran\n"
         "    2  the run stopped, was cancelled or found no depth (mode 3: no best case): no\n"
         "       report, also when the depth needed lies beyond the range of the borehole depth\n"
         "    3  the report is written, but the run warned: the status line names the first\n"
         "       warning\n"
         "    128 + the signal's number (130, 143, 129): stopped at once by Ctrl-C (SIGINT),\n"
         "       SIGTERM or SIGHUP: the temporary files of a report being written are removed,\n"
         "       and each report file is the old one or the new one, never half of one.\n";
}

int RunJyxrun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              const std::string& defaultDataDir) {
  Options o;
  o.dataDir = defaultDataDir;
  if (const std::string bad = ParseArgs(args, o); !bad.empty()) {
    err << "jyxrun: " << bad << '\n' << JyxrunUsage();
    return kJyxrunBadInput;
  }
  if (o.help) {
    out << JyxrunUsage();
    return kJyxrunOk;
  }
  std::error_code ec;
  if (!fs::is_directory(o.outDir, ec)) {
    err << "jyxrun: the output folder " << o.outDir << " does not exist\n";
    return kJyxrunBadInput;
  }

  if (o.mode == 3) {
    // More workers than CPUs gain nothing and each holds a work area of its own.
    const int workers = OptWorkers(o.threads);
    if (o.threads > workers)
      err << "jyxrun: --threads " << o.threads << " is more than the " << workers
          << (workers == 1 ? " CPU" : " CPUs") << " this process may use: the optimisation runs on "
          << workers << (workers == 1 ? " worker\n" : " workers\n");
    o.threads = workers;
    // The optimisation's threads are made while the database and the project are read.
    CasePool::makeThreads(workers);
  }

  auto owner = std::make_unique<DocumentState>();  // large: keep it off the stack
  DocumentState& s = *owner;
  ConsoleUi ui(err, o.answerYes, o.trace);
  s.ui = &ui;
  LoadDefaultLangOut(s.env.text);
  LoadDefaultLangMenu(s.env.text);
  LoadDefaultLangIn(s.env.text);
  s.env.paths.WorkDir = WithSeparator(o.dataDir);

  s.env.gf = ReadGfuncDatabase(s.env.paths.WorkDir, s.ui->messages());
  if (!s.env.gf.GfuncLoaded) return kJyxrunBadInput;  // the reader has said why

  // The program's state at start: its settings and the hourly window's file names; then
  // a new project (the defaults and the data folder's default input) or the project file.
  ApplyProgramSettings(s, o.settings);
  SetHourlyWindowDefaults(s);
  SetDefaultInput(s);
  if (o.project.empty()) {
    ReadDefaultInput(s, s.env.paths.WorkDir);
  } else {
    if (!ReadProjectFile(s, o.project)) return kJyxrunBadInput;
    s.env.paths.ProjectFileName = o.project;
  }
  // A folder named on the command line stands for the hourly window's folder edit.
  if (!o.hourlyDir.empty()) {
    s.win.HourlyForm.EditDir = std::filesystem::absolute(o.hourlyDir).string();
  }
  // --trace: every trace line of the run, as the main window's "Write debug info" gives.
  if (o.trace) {
    s.win.MainForm.CB_Writedebuginfo = true;
    s.flags.WriteDebugInfo = true;
  }

  if (o.mode == 3) return RunOptimisationMode(s, o.threads, o.counts, out, err);

  std::string message;
  out << "mode: " << (o.mode == 1 ? "1 (mean fluid temperatures)" : "2 (required borehole length)")
      << '\n';
  if (o.mode == 2) {
    const std::optional<RunResult> search = RunProject(s, RunMode::RequiredLength, o.outDir);
    if (!search) return kJyxrunBadInput;
    message = RunMessage(*search);
    if (!search->depthFound) {
      out << "depth: " << Num(search->depth) << " m (not changed)\n";
      out << "status: " << (search->finished() ? message : StoppedStatus(*search, std::string()))
          << '\n';
      return kJyxrunFailed;
    }
    out << "required depth: " << Num(search->depth) << " m\n";
    // The report of the depth found, as the mean fluid temperature run after the search.
  }
  const std::optional<RunResult> run = RunProject(s, RunMode::MeanFluidTemperatures, o.outDir);
  if (!run) return kJyxrunBadInput;
  if (message.empty()) message = RunMessage(*run);
  if (!run->finished()) {
    out << "status: " << StoppedStatus(*run, message) << '\n';
    return kJyxrunFailed;
  }
  if (s.env.paths.ReportPath.empty()) {
    out << "status: " << (message.empty() ? std::string("no report written") : message) << '\n';
    return kJyxrunFailed;
  }
  PrintResults(s, *run, message, out);
  return message.empty() && run->warnings.empty() ? kJyxrunOk : kJyxrunFlagged;
}

}  // namespace jyx
