// The first hourly run after the program starts, as a user waits for it: the program's
// windows built as the program builds them (offscreen), an hourly project opened, then F9
// pressed through the main window and timed from the key until the report is in the
// output window and the fluid temperature chart is filled and painted; then the later
// runs: F9 again, F10 (required length) and F9 once more.
//
//   QT_QPA_PLATFORM=offscreen build-test/bench/hourly_firstrun [--first] [PROJECT.DAT]
//
// Options --benchmark_... are ignored (those of the Google Benchmark programs beside it).
//
// With --first only the first F9 is pressed (to profile it alone).
// The project defaults to the 25-year hourly project of the jyxrun tests; the data folder
// is a copy of the built one in a temporary folder, which is also HOME (no settings of
// the user are read or written). Prints one line per key with its milliseconds.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "charts/fluidtempchart.h"
#include "document/documentstate.h"
#include "forms/runwindowforms.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/shellopen.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"

namespace {

namespace fs = std::filesystem;

int Points(const jyx::ChartWindow& c) {
  int n = 0;
  for (int i = 0; i < c.seriesCount(); ++i) n += static_cast<int>(c.series(i).points.size());
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  // The options of the Google Benchmark programs (--benchmark_min_time=0, ...) are taken
  // and ignored: one command line runs every program of bench/ once.
  int kept = 1;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--benchmark_", 0) != 0) argv[kept++] = argv[i];
  argc = kept;
  const bool firstOnly = argc > 1 && std::string(argv[1]) == "--first";
  if (firstOnly) {
    --argc;
    ++argv;
  }
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("JYX_NO_UPDATE_PROMPT", "1");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("JYX");
  QApplication::setOrganizationName("Halvek");

  const std::string work = home.path().toStdString() + "/data";
  fs::copy(JYX_DATA_DIR, work, fs::copy_options::recursive);
  const std::string project =
      argc > 1 ? std::string(argv[1]) : std::string(JYX_SOURCE_DIR "/tests/data/jyxrun/HOURLY.DAT");
  const std::string copy = work + "/" + fs::path(project).filename().string();
  std::error_code copied;
  if (!fs::is_regular_file(project) || !fs::copy_file(project, copy, copied) || copied) {
    std::fprintf(stderr, "hourly_firstrun: cannot read the project %s%s%s\n", project.c_str(),
                 copied ? ": " : "", copied ? copied.message().c_str() : "");
    return 1;
  }
  QDir::setCurrent(QString::fromStdString(work));

  // Questions and notices answered as a user would (Yes, OK) and listed at the end.
  jyx::ScriptedMessageService messages;
  jyx::ScriptedFileDialogService files;
  jyx::DesktopOpener opener(messages);
  const jyx::Services services{messages, files, opener};
  jyx::ChartContext charts;
  static jyx::DocumentState s;
  s.env.paths.WorkDir = work + "/";
  auto main = std::make_unique<jyx::MainWindow>(s, services);
  auto windows = std::make_unique<jyx::ProgramWindows>(s, *main, charts);
  main->show();
  if (!QTest::qWaitForWindowActive(main.get())) return 1;
  QCoreApplication::processEvents();
  messages.reset();
  files.queuePaths({copy});
  main->action("Open1")->trigger();
  if (s.env.paths.ProjectFileName != copy) {
    std::fprintf(stderr, "could not open %s\n", copy.c_str());
    return 1;
  }
  QCoreApplication::processEvents();

  jyx::OutputWindow& out = windows->solve()->outputWindow();
  auto press = [&](const char* what, Qt::Key key) {
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main.get())) return false;
    out.form().Editor1->clear();
    const auto t0 = std::chrono::steady_clock::now();
    QTest::keyClick(main->windowHandle(), key);
    QCoreApplication::processEvents();  // what the run left to paint
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-16s %8.1f ms  (report lines %d, chart points %d)\n", what, ms,
                out.form().Editor1->blockCount(), Points(*windows->fluidTempChart()));
    return true;
  };
  const bool ok = press("F9 first", Qt::Key_F9) &&
                  (firstOnly || (press("F9 again", Qt::Key_F9) && press("F10", Qt::Key_F10) &&
                                 press("F9 after F10", Qt::Key_F9)));
  const bool shown = out.form().Editor1->toPlainText().contains("QUICK FACTS");
  for (const auto& b : messages.shown()) std::fprintf(stderr, "message: %s\n", b.text.c_str());
  windows.reset();
  main.reset();
  return ok && shown ? 0 : 1;
}
