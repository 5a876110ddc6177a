// The CPU-load meter on a fake /proc tree, the numerical options window, the language
// file editor, the language windows and the relabelling of every open window.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "charts/chartwindow.h"
#include "charts/fluidtempchart.h"
#include "document/documentstate.h"
#include "document/inputranges.h"
#include "document/unitswitch.h"
#include "engine/langfile.h"
#include "engine/processes.h"
#include "forms/infotoolsforms.h"
#include "infotools/computeinfo.h"
#include "infotools/cpumeter.h"
#include "infotools/cpuusage.h"
#include "infotools/infotools.h"
#include "infotools/langeditor.h"
#include "infotools/languagewindows.h"
#include "infotools/numericaloptions.h"
#include "infotools/relabel.h"
#include "platform/dialoglanguage.h"
#include "tests/charts/chartinput.h"
#include "tests/support/recordkept.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"
#include "tests/support/waitfor.h"
#include "tests/support/windowinput.h"

namespace jyx::test {
namespace {

/// Clicks a widget through its window, as a user would.
void Click(QWidget* w) {
  QWidget* top = w->window();
  ASSERT_TRUE(top->isVisible());
  // A radio button or check box reacts on its mark and caption only: click near its left.
  const QPoint at =
      qobject_cast<QRadioButton*>(w) ? QPoint(8, w->height() / 2) : w->rect().center();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, at));
}

// CPU-load meter ---------------------------------------------------------------------

class FakeProc : public ShellTest {
 protected:
  void stat(std::uint64_t user, std::uint64_t system, std::uint64_t idle) {
    writeFile(dir("proc/stat"), "cpu  " + std::to_string(user) + " 0 " + std::to_string(system) +
                                    " " + std::to_string(idle) + " 0 0 0 0 0 0\ncpu0 1 2 3 4\n");
  }
  void process(int pid, const std::string& comm, const std::string& argv0, std::uint64_t utime,
               std::uint64_t stime) {
    const std::string d = dir("proc/" + std::to_string(pid));
    makeDir(d);
    // Fields 3.. after the name; utime and stime are fields 14 and 15.
    writeFile(d + "/stat", std::to_string(pid) + " (" + comm + ") S 1 1 1 0 -1 0 0 0 0 0 " +
                               std::to_string(utime) + " " + std::to_string(stime) +
                               " 0 0 20 0 1 0 100 0 0\n");
    writeFile(d + "/cmdline", argv0 + std::string(1, '\0') + "--flag" + std::string(1, '\0'));
  }
  void SetUp() override {
    ShellTest::SetUp();
    makeDir(dir("proc"));
    makeDir(dir("proc/self_not_a_pid"));
  }
};

TEST_F(FakeProc, CountsInstancesByNameWithoutRegardToCase) {
  process(10, "jyx", "/opt/jyx/bin/jyx", 0, 0);
  process(11, "bash", "-bash", 0, 0);
  process(12, "JYX", "JYX", 0, 0);
  ProcFsTable procs(dir("proc"));
  EXPECT_EQ(CountProcessesNamed(procs, "jyx"), 2);
  EXPECT_EQ(CountProcessesNamed(procs, "BASH"), 1);  // by its short name
  EXPECT_EQ(CountProcessesNamed(procs, "-bash"), 1);
  ProcFsTable none(dir("no-proc"));
  EXPECT_EQ(CountProcessesNamed(none, "jyx"), 0);
}

TEST_F(FakeProc, SharesPeakLabelAndPurge) {
  // Since boot: 100 user + 100 system + 800 idle = 1000 ticks; the program used 100.
  stat(100, 100, 800);
  process(10, "jyx", "/usr/bin/jyx", 50, 50);
  ProcFsTable procs(dir("proc"));
  CpuUsage usage(procs);
  EXPECT_DOUBLE_EQ(usage.TotalCpuPercent(), 10.0);  // the first measurement spans since boot

  // 1000 more ticks; the program used 100 of them, a new instance 50 since boot (of 2000).
  stat(200, 200, 1600);
  process(10, "jyx", "/usr/bin/jyx", 100, 100);
  process(11, "jyx", "/usr/bin/jyx", 20, 30);
  CpuMeterState st;
  CpuMeterTick(usage, procs, "JYX", st);
  EXPECT_EQ(st.last, 12);  // 10 + 2.5 = 12.5, half to even
  EXPECT_EQ(st.peak, 12);
  EXPECT_EQ(st.count, 2);
  EXPECT_EQ(CpuLabelText(st), "Server load: 12% (peak at 12%)  [2]");

  // Idle; the second instance ends: its entry goes at the next tick.
  stat(300, 200, 2500);
  QDir(QString::fromStdString(dir("proc/11"))).removeRecursively();
  CpuMeterTick(usage, procs, "jyx", st);
  EXPECT_EQ(CpuLabelText(st), "Server load: 0% (peak at 12%)  [1]");
  EXPECT_EQ(usage.cacheSize(), 1u);
  EXPECT_FALSE(usage.cached(11));
  EXPECT_TRUE(st.meterValid);
}

TEST_F(FakeProc, TheMeterShowsOnlyLoadsUpToOneHundred) {
  stat(100, 0, 0);
  process(10, "jyx", "jyx", 0, 0);
  auto procs = std::make_unique<ProcFsTable>(dir("proc"));
  QMainWindow win;
  auto* bar = new QProgressBar(&win);
  bar->setObjectName("OvcMeterCPU");
  bar->setRange(0, 100);
  bar->setValue(1);
  auto* label = new QLabel(&win);
  label->setObjectName("LabelCPU");
  auto* timer = new QTimer(&win);
  timer->setObjectName("TimerCPU");
  CpuMeter meter(std::move(procs), "jyx");
  ASSERT_TRUE(meter.attach(&win));

  stat(200, 0, 0);  // 100 ticks passed, the process used 50
  process(10, "jyx", "jyx", 50, 0);
  QMetaObject::invokeMethod(timer, "timeout");
  EXPECT_EQ(bar->value(), 50);
  EXPECT_EQ(label->text().toStdString(), "Server load: 50% (peak at 50%)  [1]");

  // Two processes whose per-process intervals overlap: above 100 only in the label.
  stat(300, 0, 0);
  process(10, "jyx", "jyx", 150, 0);
  process(11, "other", "other", 100, 0);  // new: 100 of 300 since boot
  QMetaObject::invokeMethod(timer, "timeout");
  EXPECT_EQ(meter.state().last, 133);
  EXPECT_EQ(bar->value(), 50);
  EXPECT_EQ(label->text().toStdString(), "Server load: 133% (peak at 133%)  [1]");
}

TEST_F(ShellTest, CpuInfoNameAndLogicalProcessors) {
  writeFile(dir("cpuinfo"),
            "processor\t: 0\nmodel name\t: Test CPU 3000 @ 2.0GHz\n\nprocessor\t: 1\n"
            "model name\t: Test CPU 3000 @ 2.0GHz\n\n");
  const CpuInfo c = ReadCpuInfo(dir("cpuinfo"));
  EXPECT_EQ(c.name, "Test CPU 3000 @ 2.0GHz");
  EXPECT_EQ(c.logical, 2);
  EXPECT_EQ(ReadCpuInfo(dir("none")).logical, 0);
}

// Numerical options ------------------------------------------------------------------

class NumericalOptions : public ShellTest {
 protected:
  std::unique_ptr<NumericalOptionsWindow> make(std::vector<OpenClPlatform> platforms) {
    NumericalOptionsWindow::Sources src;
    src.cpu = [] { return CpuInfo{"Test CPU", 8}; };
    src.threads = [] { return 4; };
    src.openCl = [this, platforms] {
      ++openClCalls;
      return platforms;
    };
    auto w = std::make_unique<NumericalOptionsWindow>(ui, src);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
  }
  int notes() const {
    int n = 0;
    for (const auto& b : test::messages().shown()) n += b.text == kOpenClNote;
    return n;
  }
  MessageUi& ui = test::messages();
  int openClCalls = 0;
};

TEST_F(NumericalOptions, MemoListsAndTheNoteWhenOpenClComesFirst) {
  auto w = make({{"Platform A", {"GPU 1", "GPU 2"}}, {"Platform B", {"CPU"}}});
  const QStringList memo = w->ui().Memo1->toPlainText().split('\n');
  EXPECT_EQ(memo, (QStringList{"Test CPU", "Number of cores: 4", "Number of logical cores: 8"}));
  EXPECT_FALSE(w->ui().Label1->isEnabled());

  Click(w->ui().methods[2]);
  EXPECT_EQ(w->method(), 2);
  EXPECT_EQ(notes(), 1);
  EXPECT_TRUE(w->ui().PlatformListBox->isEnabled());
  EXPECT_FALSE(w->ui().Memo1->isEnabled());
  ASSERT_EQ(w->ui().PlatformListBox->count(), 2);
  EXPECT_EQ(w->ui().PlatformListBox->currentRow(), 0);
  ASSERT_EQ(w->ui().DeviceListBox->count(), 2);
  EXPECT_EQ(w->ui().DeviceListBox->item(1)->text(), "GPU 2");

  // Back and again: no second note, the lists are not filled twice.
  Click(w->ui().methods[0]);
  Click(w->ui().methods[2]);
  EXPECT_EQ(notes(), 1);
  EXPECT_EQ(openClCalls, 1);
  EXPECT_EQ(w->ui().PlatformListBox->count(), 2);
}

TEST_F(NumericalOptions, NoNoteWhenAnotherMethodComesFirstAndEmptyListsWithoutADriver) {
  auto w = make({});
  Click(w->ui().methods[0]);
  Click(w->ui().methods[2]);
  EXPECT_EQ(notes(), 0);
  EXPECT_EQ(w->ui().PlatformListBox->count(), 0);
  EXPECT_EQ(w->ui().DeviceListBox->count(), 0);
}

TEST(OpenCl, TheLoaderWithoutADriverGivesNoPlatformAndNoCrash) {
  // Where a driver is installed this lists it; either way every platform has a name
  // list of devices, possibly empty.
  for (const OpenClPlatform& p : OpenClPlatforms()) EXPECT_LE(p.devices.size(), 64u);
}

// Language file editor ---------------------------------------------------------------

class EditorTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    makeDir(dir("Languages"));
    s.env.text.LangDir = dir("Languages/");
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
    writeFile(dir("Languages/Lang_menu_eng.txt"), EncodeLanguageText({"File", "New"}));
    s.win.LangForm.LangMenuFile = dir("Languages/Lang_menu_tst.txt");
    editor = std::make_unique<LangEditor>(LangEditorContextOf(s), ui, test::fileDialogs(),
                                          [this](LangKind k) { reloads.push_back(k); });
  }
  void closeEditor() {
    editor->windowHandle()->close();
    QCoreApplication::processEvents();
  }
  DocumentState s;
  MessageUi& ui = test::messages();
  std::vector<LangKind> reloads;
  std::unique_ptr<LangEditor> editor;
};

TEST_F(EditorTest, ClosingWritesUtf16LeWithCrLfAndReloads) {
  writeFile(s.win.LangForm.LangMenuFile, EncodeLanguageText({"Arkiv", "Ny"}));
  editor->MyShow(1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
  EXPECT_EQ(editor->windowTitle().toStdString(),
            "Edit left hand side: LANG_MENU_TST.TXT     (see reference at right hand side: "
            "LANG_MENU_ENG.TXT)");
  EXPECT_EQ(editor->ui().Editor1->toPlainText(), "Arkiv\nNy");
  EXPECT_EQ(editor->ui().Editor2->toPlainText(), "File\nNew");
  EXPECT_TRUE(editor->ui().Editor2->isReadOnly());

  editor->ui().Editor1->setPlainText("a\nb\nc");
  closeEditor();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(readFile(s.win.LangForm.LangMenuFile), std::string("\xFF\xFE"
                                                               "a\0\r\0\n\0b\0\r\0\n\0c\0",
                                                               16));
  EXPECT_EQ(reloads, std::vector<LangKind>{LangKind::Menu});
  EXPECT_TRUE(test::messages().shown().empty());
  // What the editor wrote, the loader reads line for line.
  ASSERT_TRUE(ReadLanguageFile(s.win.LangForm.LangMenuFile).ok);
  EXPECT_EQ(ReadLanguageFile(s.win.LangForm.LangMenuFile).text.lines,
            (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(EditorTest, AFileThatDidNotDecodeCleanlyIsOverwrittenOnlyAfterAYes) {
  // 8-bit files chosen by mistake, of odd and of even size; "Update" asks before it
  // replaces one, and No leaves it as it was.
  for (const std::string ansi : {"Arkiv\r\nF\xE4lt\r\n", "Arkiv\r\nNy\r\n\xD6ppna"}) {
    test::messages().reset();
    writeFile(s.win.LangForm.LangMenuFile, ansi);
    editor->MyShow(1);
    test::messages().queueAnswers({MsgAnswer::No});
    editor->ui().N4->trigger();
    EXPECT_EQ(readFile(s.win.LangForm.LangMenuFile), ansi);
    ASSERT_EQ(test::messages().shown().size(), 1u) << ansi;
    EXPECT_EQ(test::messages().shown()[0].kind, MsgKind::Confirmation);
    EXPECT_TRUE(reloads.empty());
    test::messages().queueAnswers({MsgAnswer::No});
    closeEditor();  // asks again, and No again keeps the file
    EXPECT_EQ(readFile(s.win.LangForm.LangMenuFile), ansi);
  }

  editor->MyShow(1);
  editor->ui().Editor1->setPlainText("Arkiv");
  test::messages().queueAnswers({MsgAnswer::Yes});
  editor->ui().N4->trigger();
  EXPECT_EQ(readFile(s.win.LangForm.LangMenuFile), EncodeLanguageText({"Arkiv"}));
  EXPECT_EQ(reloads.size(), 1u);
}

TEST_F(EditorTest, AFailedWriteSaysSoAndAnEmptyEditorWritesOnlyTheMark) {
  writeFile(s.win.LangForm.LangMenuFile, "");
  editor->MyShow(1);
  closeEditor();
  EXPECT_EQ(readFile(s.win.LangForm.LangMenuFile), "\xFF\xFE");

  s.win.LangForm.LangMenuFile = dir("gone/Lang_menu_tst.txt");
  makeDir(dir("gone"));
  writeFile(s.win.LangForm.LangMenuFile, EncodeLanguageText({"x"}));
  editor->MyShow(1);
  QDir(QString::fromStdString(dir("gone"))).removeRecursively();
  test::messages().reset();
  closeEditor();
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0].rfind("Could not write the language file", 0), 0u) << boxTexts()[0];
}

TEST_F(EditorTest, OpeningAnotherFileSavesTheEditsOfTheFirst) {
  writeFile(s.win.LangForm.LangMenuFile, EncodeLanguageText({"Arkiv"}));
  s.win.LangForm.LangInFile = dir("Languages/Lang_in_tst.txt");
  writeFile(s.win.LangForm.LangInFile, EncodeLanguageText({"Ledningsf\xC3\xB6rm\xC3\xA5ga"}));
  editor->MyShow(1);
  editor->ui().Editor1->setPlainText("Arkiv\nNy");
  editor->MyShow(2);
  EXPECT_EQ(readFile(s.win.LangForm.LangMenuFile), EncodeLanguageText({"Arkiv", "Ny"}));
  EXPECT_EQ(editor->ui().Editor1->toPlainText().toStdString(), "Ledningsf\xC3\xB6rm\xC3\xA5ga");
  closeEditor();
}

TEST_F(EditorTest, AnotherReferenceDoesNotChangeTheSavedFile) {
  writeFile(s.win.LangForm.LangMenuFile, EncodeLanguageText({"Arkiv"}));
  writeFile(dir("Languages/Lang_menu_fin.txt"), EncodeLanguageText({"Tiedosto"}));
  editor->MyShow(1);
  test::fileDialogs().queuePaths({dir("Languages/Lang_menu_fin.txt")});
  editor->ui().Openreferencelanguagefile1->trigger();
  EXPECT_EQ(editor->ui().Editor2->toPlainText(), "Tiedosto");
  EXPECT_EQ(editor->windowTitle().toStdString(),
            "Language file: LANG_MENU_TST.TXT     (reference file: LANG_MENU_FIN.TXT)");
  closeEditor();
  EXPECT_EQ(readFile(s.win.LangForm.LangMenuFile), EncodeLanguageText({"Arkiv"}));
  EXPECT_EQ(readFile(dir("Languages/Lang_menu_fin.txt")), EncodeLanguageText({"Tiedosto"}));
}

// Language windows and relabelling ---------------------------------------------------

std::vector<std::string> Numbered(const std::string& prefix, int n) {
  std::vector<std::string> l;
  for (int i = 1; i <= n; ++i) l.push_back(prefix + std::to_string(i));
  return l;
}

void ClickItem(QListWidget* list, const QString& text) {
  const auto items = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << text.toStdString();
  QWidget* top = list->window();
  const QPoint p = list->viewport()->mapTo(top, list->visualItemRect(items[0]).center());
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, p);
}

class ProgramTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    QDir::setCurrent(tmp_.path());
    makeDir(dir("Languages"));
    s.env.paths.WorkDir = dir() + "/";
    s.env.text.LangDir = dir("Languages/");
    writeFile(dir("Languages/lang.txt"), "English\r\n\r\nTstlang\r\n");
    writeFile(dir("Languages/Lang_menu_tst.txt"), EncodeLanguageText(Numbered("Tm", 69)));
    writeFile(dir("Languages/Lang_in_tst.txt"), EncodeLanguageText(Numbered("Ti", 124)));
    std::vector<std::string> out = Numbered("M", 12);
    for (const std::string& l : Numbered("To", 148)) out.push_back(l);
    writeFile(dir("Languages/Lang_out_tst.txt"), EncodeLanguageText(out));
    ShellHooks hooks = DefaultShellHooks();
    ForwardLanguageHooks(hooks, slot);
    main = std::make_unique<MainWindow>(s, test::services(), hooks);
    windows = std::make_unique<ProgramWindows>(s, *main, test::charts());
    info = &windows->infoTools();
    slot = info;
    test::messages().reset();  // the database is missing here: not our concern
  }
  void TearDown() override {
    slot = nullptr;
    info = nullptr;
    windows.reset();
    main.reset();
    ShellTest::TearDown();
  }
  QString title(const char* window) const {
    QWidget* w = FindWindow(window);
    return w ? w->windowTitle() : QStringLiteral("<no window %1>").arg(window);
  }
  QString text(const char* window, const char* component) const {
    QWidget* w = FindWindow(window);
    QObject* o = w ? FindComponent(w, component) : nullptr;
    // Menus and their items keep their access keys ("&"): compared without them.
    if (auto* a = qobject_cast<QAction*>(o)) return a->text().remove('&');
    if (auto* m = qobject_cast<QMenu*>(o)) return m->title().remove('&');
    if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    return QStringLiteral("<no %1.%2>").arg(window, component);
  }

  DocumentState s;
  InfoTools* slot = nullptr;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<ProgramWindows> windows;
  InfoTools* info = nullptr;
};

// At the first start a language is chosen and "Set Language" closed with its button: the
// choice goes away and the main window is the active one, whether the language changed the
// texts of the windows or kept them.
TEST_F(ProgramTest, FirstRunChoiceClosedWithItsButtonLeavesTheMainWindowActive) {
  for (const char* language : {"Tstlang", "English"}) {
    SCOPED_TRACE(language);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QCoreApplication::processEvents();
    QDialog& choice = info->languages().langInitForm();
    if (!choice.isVisible()) info->languages().showLanguageChoice();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&choice));
    ClickItem(info->languages().initUi().ListBox1, language);
    QCoreApplication::processEvents();
    ClickThroughWindow(info->languages().initUi().BitBtn1);
    EXPECT_FALSE(choice.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_EQ(QApplication::activeWindow(), main.get());
  }
}

TEST_F(ProgramTest, FirstRunChoiceRelabelsEveryOpenWindowAndEnglishPutsItBack) {
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QCoreApplication::processEvents();
  // No desktop file: the language choice is shown, filled from lang.txt.
  QDialog& choice = info->languages().langInitForm();
  ASSERT_TRUE(choice.isVisible());
  QListWidget* list = info->languages().initUi().ListBox1;
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), "Tstlang");

  const char* dialogs[] = {"GroundPropForm", "BoreHEForm", "BTRForm",       "HCFForm",
                           "BaseLoadForm",   "PeakForm",   "SimPeriodForm", "FluidTconsForm",
                           "Memoform",       "CostForm",   "OutPutForm",    "LoadGraphForm",
                           "PeakGraphForm",  "ParCompForm"};
  for (const char* d : dialogs) {
    QWidget* w = FindWindow(d);
    ASSERT_NE(w, nullptr) << d;
    w->show();
  }
  info->languages().showLanguageWindow();
  choice.raise();
  choice.activateWindow();
  ClickItem(list, "Tstlang");

  EXPECT_EQ(s.win.LangForm.LangGroup, 1);
  EXPECT_EQ(text("MainForm", "File1"), "Tm1");
  EXPECT_EQ(text("MainForm", "New1"), "Tm2");
  EXPECT_EQ(text("MainForm", "Plotminmax1"), "Tm23");
  EXPECT_EQ(text("MainForm", "Language1"), "Tm26/Language");
  EXPECT_EQ(text("MainForm", "Cleardefaultinput1"), "Tm69");
  EXPECT_EQ(title("GroundPropForm"), "Tm9");
  EXPECT_EQ(title("BoreHEForm"), "Tm10");
  EXPECT_EQ(title("BTRForm"), "Tm11");
  EXPECT_EQ(title("HCFForm"), "Tm12");
  EXPECT_EQ(title("BaseLoadForm"), "Tm13");
  EXPECT_EQ(title("PeakForm"), "Tm14");
  EXPECT_EQ(title("SimPeriodForm"), "Tm15");
  EXPECT_EQ(title("FluidTconsForm"), "Tm20");
  EXPECT_EQ(title("Memoform"), "Tm6 (Tm40)");
  EXPECT_EQ(title("CostForm"), "Tm61");
  EXPECT_EQ(title("LangForm"), "Tm26/Language");
  EXPECT_EQ(text("GroundPropForm", "BitBtn1"), "&Tm50");
  EXPECT_EQ(text("BaseLoadForm", "BitBtn2"), "&Tm60");
  EXPECT_EQ(text("OutPutForm", "File1"), "Tm1");
  EXPECT_EQ(text("OutPutForm", "Exporttoxlsfileandopenit1"), "Tm57 (CSV)");
  EXPECT_EQ(text("LoadGraphForm", "File1"), "Tm1");
  EXPECT_EQ(text("PeakGraphForm", "Exit1"), "Tm7");
  EXPECT_EQ(text("BoreHEForm", "GroupBox3"), "Ti5");
  EXPECT_EQ(text("BTRForm", "GroupBox2"), "Ti25");
  // Labels without an object name are found by their English caption the first time.
  EXPECT_EQ(text("GroundPropForm", "Label1"), "Ti1");
  EXPECT_EQ(text("FluidTconsForm", "Label2"), "Ti61");
  auto* months = FindWindow("BaseLoadForm")->findChild<QTableWidget*>("Array1");
  ASSERT_NE(months, nullptr);
  EXPECT_EQ(months->verticalHeaderItem(2)->text(), "Ti43");
  EXPECT_EQ(months->horizontalHeaderItem(0)->text(), "Ti36");
  EXPECT_EQ(text("LangForm", "Button1"), "Tm51");
  EXPECT_EQ(s.env.text.MonthName[1], "M1");
  EXPECT_EQ(s.env.text.LangOut[1], "To1");
  // The output window was visible: it was closed and shown again.
  EXPECT_TRUE(FindWindow("OutPutForm")->isVisible());
  for (const char* d : dialogs) EXPECT_TRUE(FindWindow(d)->isVisible()) << d;

  ClickItem(list, "English");
  EXPECT_EQ(s.win.LangForm.LangGroup, 0);
  EXPECT_EQ(text("MainForm", "File1"), "File");
  EXPECT_EQ(text("MainForm", "Language1"), "Language");
  EXPECT_EQ(title("GroundPropForm"), "Ground properties");
  EXPECT_EQ(title("LangForm"), "Language");
  EXPECT_EQ(text("BoreHEForm", "GroupBox3"), "Borehole ");
  EXPECT_EQ(text("GroundPropForm", "Label1"), "Thermal conductivity");
  EXPECT_EQ(s.env.text.MonthName[1], "JAN");
  for (const char* d : dialogs) FindWindow(d)->close();
}

TEST_F(ProgramTest, An8BitLanguageFileIsNotAppliedAndTheMessageNamesIt) {
  // A menu file saved by a plain editor in Windows-1252: no mark, not UTF-8, even size.
  writeFile(dir("Languages/lang.txt"), "English\r\nTstlang\r\nWinlang\r\n");
  const std::string ansi = dir("Languages/Lang_menu_win.txt");
  writeFile(ansi, "Arkiv\r\nNy\r\n\xD6ppna");
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QCoreApplication::processEvents();
  QListWidget* list = info->languages().initUi().ListBox1;
  ASSERT_TRUE(info->languages().langInitForm().isVisible());
  const std::vector<std::string> refused{
      "The language file " + ansi +
      " did not read as clean UTF-16 or UTF-8 text (it may be an 8-bit file) and is not used; "
      "the texts stay as they were. Save it as Unicode text to use it."};

  // From the English texts, and from another language: the menus stay as they were.
  for (const char* from : {"File", "Tm1"}) {
    if (std::string(from) == "Tm1") ClickItem(list, "Tstlang");
    ASSERT_EQ(text("MainForm", "File1"), from);
    const std::string open = text("MainForm", "Open1").toStdString();
    test::messages().reset();
    ClickItem(list, "Winlang");
    EXPECT_EQ(boxTexts(), refused) << from;
    EXPECT_EQ(text("MainForm", "File1"), from);
    EXPECT_EQ(text("MainForm", "Open1").toStdString(), open);
  }
  // The file stays chosen, so that the user can see which one it is and mend it.
  EXPECT_EQ(s.win.LangForm.LangMenuFile, ansi);
}

TEST_F(ProgramTest, AStrayByteAfterTheMarkIsIgnoredAndNamed) {
  // UTF-16 little-endian with its mark and one stray byte at the end: the mark decides.
  writeFile(dir("Languages/lang.txt"), "English\r\nWinlang\r\n");
  const std::string odd = dir("Languages/Lang_menu_win.txt");
  writeFile(odd, EncodeLanguageText(Numbered("Wm", 69)) + "\x01");
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QCoreApplication::processEvents();
  QListWidget* list = info->languages().initUi().ListBox1;
  ASSERT_TRUE(info->languages().langInitForm().isVisible());
  test::messages().reset();
  ClickItem(list, "Winlang");
  EXPECT_EQ(boxTexts(), std::vector<std::string>{StrayByteNotice(odd)});
  EXPECT_NE(boxTexts()[0].find("the last byte is ignored"), std::string::npos);
  EXPECT_EQ(text("MainForm", "File1"), "Wm1");
  EXPECT_EQ(text("MainForm", "New1"), "Wm2");
}

/// What a window shows in the given place: its caption (""), a component's caption, or
/// the first column heading of a table or list ("ListView1#", "Array1#").
QString Shown(const char* window, const QString& place) {
  QWidget* w = FindWindow(QString::fromLatin1(window));
  if (!w) return QStringLiteral("<no window %1>").arg(window);
  if (place.isEmpty()) return w->windowTitle();
  const bool heading = place.endsWith('#');
  QObject* o = FindComponent(w, heading ? place.chopped(1) : place);
  if (heading) {
    if (auto* tree = qobject_cast<QTreeWidget*>(o)) return tree->headerItem()->text(0);
    if (auto* table = qobject_cast<QTableWidget*>(o)) return table->horizontalHeaderItem(0)->text();
  }
  if (auto* a = qobject_cast<QAction*>(o)) return a->text().remove('&');  // access keys kept
  if (auto* m = qobject_cast<QMenu*>(o)) return m->title().remove('&');
  if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
  if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
  if (auto* row = qobject_cast<QWidget*>(o))  // a row of choices with a caption in front
    if (auto* l = row->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) return l->text();
  return QStringLiteral("<no %1.%2>").arg(window, place);
}

TEST_F(ProgramTest, EveryWindowOpenWhileTheLanguageChangesShowsTheNewTexts) {
  // Tm n / Ti n: menu and input text n of the test language.
  const struct {
    const char* window;
    const char* place;  // "" the caption; "name#" the first column heading
    const char* text;
  } mapped[] = {
      {"MainForm", "File1", "Tm1"},
      {"MainForm", "Language1", "Tm26/Language"},
      {"OutPutForm", "Exporttoxlsfileandopenit1", "Tm57 (CSV)"},
      {"MinMaxTempForm", "", "Tm23"},
      {"MinMaxTempForm", "Copytoclipboard1|CopytoclipboardBMP1", "Tm42 (BMP)"},
      {"FluidTempGraphForm", "copy", "Tm42"},
      {"FluidTempGraphForm", "Legendsvisible1", "Tm45"},
      {"HourlyLoadForm", "Options1", "Tm44"},
      {"HourlyLoadForm", "SaveAs1", "Tm4 (SVG)"},
      {"HourlyLoadForm", "Editchart1", "Tm47"},
      {"OutPutForm", "Print1", "Tm29"},
      {"MinMaxTempForm", "Showbaseloadvalues1", "Tm46"},
      {"LoadGraphForm", "Legendsvisible1", "Tm45"},
      {"PeakGraphForm", "Exit1", "Tm7"},
      {"OptForm", "SaveAsxlsView", "Tm57"},
      {"OptForm", "Exportonly20firstrows1", "Tm67"},
      {"OptForm", "Label10", "Ti78"},
      {"OptForm", "Label3", "Ti83"},
      {"OptForm", "RGSort", "Ti120"},
      {"OptForm", "ListView1#", "Ti98"},  // the result list's columns
      {"SolveForm", "Year", "Tm38"},
      {"Memoform", "", "Tm6 (Tm40)"},
      {"AboutBoxRegForm", "", "Tm27"},
      {"AboutBoxRegForm", "BitBtn1", "&Tm50"},
      {"GroundPropForm", "", "Tm9"},
      {"GroundPropForm", "Label4", "Ti4"},
      {"BoreHEForm", "", "Tm10"},
      {"BoreHEForm", "Label18", "Ti6"},
      {"BoreHEForm", "GroupBox3", "Ti5"},
      {"BoreHEForm", "Copybtn", "Tm42"},
      {"BTRForm", "", "Tm11"},
      {"BTRForm", "Label4", "Ti26"},
      {"HCFForm", "", "Tm12"},
      {"HCFForm", "Label9", "Ti33"},
      {"BaseLoadForm", "", "Tm13"},
      {"BaseLoadForm", "Label26", "Tm16"},
      {"BaseLoadForm", "Label28", "Ti70"},
      {"BaseLoadForm", "Label67", "Ti74"},
      {"BaseLoadForm", "Array3#", "Ti38"},
      {"BaseLoadForm", "Button1", "Tm53"},
      {"PeakForm", "", "Tm14"},
      {"PeakForm", "Array2#", "Ti56"},
      {"SimPeriodForm", "", "Tm15"},
      {"SimPeriodForm", "Label3", "Ti59"},
      {"FluidTconsForm", "", "Tm20"},
      {"FluidTconsForm", "Includepeakloads", "Ti62"},
      {"LangForm", "", "Tm26/Language"},
      {"LangForm", "Button1", "Tm51"},
      {"CostForm", "", "Tm61"},
      {"CostForm", "Label16", "Ti119"},
      {"UpdateForm", "", "Tm64"},
      {"UpdateForm", "BtnCheck", "Tm65"},
      {"GraphConForm", "", "Ti7"},
      {"GraphConForm", "Copybtn", "Tm42"},
      {"Testfm", "RGConvert", "Ti124 "},
      {"ErrForm", "", "Ti69"},
  };
  // Windows that the language files do not reach: they keep their English caption.
  const char* english[] = {"ParCompForm",  "HelpDateForm",   "Debug",        "StylesForm",
                           "OregForm",     "Chart_H_T_form", "PressureForm", "QyvCADPreProcForm",
                           "ExportForm",   "GPSForm",        "HourlyForm",   "HelpForm1",
                           "HelpForm2",    "HelpForm3",      "HPForm",       "EditBindForm",
                           "LangInitForm", "MakeGfuncForm",  "Form1",        "LoadForm",
                           "GraphForm3",   "GraphForm4",     "GraphForm5",   "Exportqyvform",
                           "Connect_Plon", "SysInfoForm"};

  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QCoreApplication::processEvents();
  QDialog& choice = info->languages().langInitForm();
  ASSERT_TRUE(choice.isVisible());

  // Every window of the program is in one of the two lists.
  QSet<QString> listed;
  for (const auto& m : mapped) listed.insert(QString::fromLatin1(m.window));
  for (const char* e : english) listed.insert(QString::fromLatin1(e));
  std::map<QString, QString> before;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMenu*>(w) || w->objectName().isEmpty()) continue;
    EXPECT_TRUE(listed.contains(w->objectName())) << w->objectName().toStdString();
    before[w->objectName()] = w->windowTitle();
  }
  // All open at once; the solve window would start a run when it becomes active. Twice:
  // a load dialog hides its chart when it is shown.
  for (int pass = 0; pass < 2; ++pass)
    for (const QString& name : listed) {
      QWidget* w = FindWindow(name);
      ASSERT_NE(w, nullptr) << name.toStdString();
      if (name != "SolveForm") w->show();
    }
  QCoreApplication::processEvents();
  for (const char* e : english) before[e] = FindWindow(e)->windowTitle();
  choice.raise();
  choice.activateWindow();
  ClickItem(info->languages().initUi().ListBox1, "Tstlang");
  ASSERT_EQ(s.win.LangForm.LangGroup, 1);

  for (const auto& m : mapped)
    EXPECT_EQ(Shown(m.window, QString::fromLatin1(m.place)).toStdString(), m.text)
        << m.window << "." << m.place;
  for (const char* e : english)
    EXPECT_EQ(FindWindow(e)->windowTitle().toStdString(), before[e].toStdString()) << e;
  for (const QString& name : listed) {
    if (name == "SolveForm") continue;
    EXPECT_TRUE(FindWindow(name)->isVisible()) << name.toStdString();
  }
  // Every entry of the tables reaches its window (hidden items too).
  for (const QString& m : SetDefaultLangMenu(s.env.text) + SetDefaultLangIn(s.env.text))
    ADD_FAILURE() << m.toStdString();
  // No window covers other programs: each keeps in front of its parent only.
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        << w->objectName().toStdString();

  for (const QString& name : listed) FindWindow(name)->close();
}

// A quantity shown in two places has one caption, the one of the text tables: a window
// shows it from the start, and a change of language relabels it with the other places.
TEST_F(ProgramTest, AQuantityKeepsTheCaptionOfTheTextTablesThroughLanguageChanges) {
  const struct {
    const char* window;
    const char* place;
    InText n;
  } quantities[] = {
      {"OptForm", "Label3", InText::GridStep},
      {"BoreHEForm", "GroupBox3", InText::Borehole},
  };
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QCoreApplication::processEvents();
  QListWidget* list = info->languages().initUi().ListBox1;
  for (const auto& q : quantities)
    EXPECT_EQ(Shown(q.window, q.place).toStdString(), s.env.text.In(q.n)) << q.window;
  ClickItem(list, "Tstlang");
  for (const auto& q : quantities)
    EXPECT_EQ(Shown(q.window, q.place).toStdString(), "Ti" + std::to_string(int(q.n))) << q.window;
  ClickItem(list, "English");
  for (const auto& q : quantities)
    EXPECT_EQ(Shown(q.window, q.place).toStdString(), s.env.text.In(q.n)) << q.window;
}

/// Every caption of every window by the object that shows it: window titles, menus and
/// their items, labels, buttons, group boxes, table headings and list choices.
std::map<const QObject*, std::pair<std::string, QString>> AllCaptions() {
  std::map<const QObject*, std::pair<std::string, QString>> all;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMenu*>(top) || top->objectName().isEmpty()) continue;
    const std::string window = top->objectName().toStdString();
    all.emplace(top, std::pair{window, top->windowTitle()});
    for (QObject* o : top->findChildren<QObject*>()) {
      QString t;
      if (auto* a = qobject_cast<QAction*>(o))
        t = a->text();
      else if (auto* m = qobject_cast<QMenu*>(o))
        t = m->title();
      else if (auto* l = qobject_cast<QLabel*>(o))
        t = l->text();
      else if (auto* b = qobject_cast<QAbstractButton*>(o))
        t = b->text();
      else if (auto* g = qobject_cast<QGroupBox*>(o))
        t = g->title();
      else if (auto* table = qobject_cast<QTableWidget*>(o)) {
        for (int c = 0; c < table->columnCount(); ++c)
          if (QTableWidgetItem* h = table->horizontalHeaderItem(c)) t += h->text() + "|";
        for (int r = 0; r < table->rowCount(); ++r)
          if (QTableWidgetItem* h = table->verticalHeaderItem(r)) t += h->text() + "|";
      } else if (auto* combo = qobject_cast<QComboBox*>(o)) {
        for (int i = 0; i < combo->count(); ++i) t += combo->itemText(i) + "|";
      } else {
        continue;
      }
      const QWidget* owner = qobject_cast<QWidget*>(o) ? static_cast<QWidget*>(o)->window() : top;
      all.emplace(
          o, std::pair{owner->objectName().toStdString() + "." + o->objectName().toStdString() +
                           " (" + o->metaObject()->className() + ")",
                       t});
    }
  }
  return all;
}

// In English a window shows the same captions at every start: as built (a start with the
// built-in texts applies none), after the first start's choice of English, and after the
// language files are switched off again. A caption built into a window that differs from
// the text-table entry mapped onto it would change from one start to the next.
TEST_F(ProgramTest, EnglishCaptionsAreTheSameAsBuiltAfterEnglishIsChosenAndAfterFilesAreOff) {
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QCoreApplication::processEvents();
  QListWidget* list = info->languages().initUi().ListBox1;
  ASSERT_TRUE(info->languages().langInitForm().isVisible());
  // Every window open (the solve window would start a run); twice, since a load dialog
  // hides its chart when it is shown.
  for (int pass = 0; pass < 2; ++pass)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!qobject_cast<QMenu*>(w) && !w->objectName().isEmpty() && w->objectName() != "SolveForm")
        w->show();
  QCoreApplication::processEvents();
  const auto built = AllCaptions();
  // Read-outs are no captions: what the language window shows of the choice (files, chart
  // language) and the main window's live status (server load, idle times, bars).
  std::set<std::string> state{"LangForm.Label1 (QLabel)", "LangForm.Label2 (QLabel)",
                              "LangForm.Label3 (QLabel)", "LangForm.LangLab (QLabel)"};
  for (const char* live : {"LabelCPU", "IdleLabel", "IdleLabel2", "IdleLabel3", "TimeBar",
                           "MessBar", "DebugLab", "LabelSpecial"})
    state.insert(std::string("MainForm.") + live + " (QLabel)");
  auto expectAsBuilt = [&built, &state](const char* step) {
    SCOPED_TRACE(step);
    int compared = 0;
    for (const auto& [o, now] : AllCaptions()) {
      const auto was = built.find(o);
      if (was == built.end() || state.count(now.first)) continue;
      ++compared;
      EXPECT_EQ(now.second.toStdString(), was->second.second.toStdString()) << now.first;
    }
    EXPECT_GT(compared, 500);
  };
  ClickItem(list, "English");  // the first start's choice
  ASSERT_EQ(s.win.LangForm.LangGroup, 0);
  expectAsBuilt("English chosen");
  info->languages().showLanguageWindow();
  ClickItem(list, "Tstlang");
  ASSERT_EQ(s.win.LangForm.LangGroup, 1);
  ASSERT_EQ(text("MainForm", "File1"), "Tm1");
  QDialog& lang = info->languages().langForm();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lang));
  Click(info->languages().langUi().LangGroupItem0);  // "Use default initial language"
  ASSERT_EQ(s.win.LangForm.LangGroup, 0);
  expectAsBuilt("Language files switched off");
}

// The chart-language list: wherever it is scrolled to, the scroll bar's value is the first
// row on show and its handle stands at that end of the track, plainly shorter than the
// track (squeezed to a few rows, the handle's least length filled most of the track and
// the rest of it read as the handle, at the other end).
TEST_F(ProgramTest, TheChartLanguageScrollBarFollowsTheRowsOnShow) {
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  info->languages().langInitForm().close();
  LanguageWindows& lw = info->languages();
  lw.showLanguageWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lw.langForm()));
  Ui::LangForm& u = lw.langUi();
  if (!u.LangGroupItem1->isChecked()) Click(u.LangGroupItem1);
  QListWidget* list = u.OvcSearchList1;
  QScrollBar* bar = list->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());  // more rows than fit
  auto part = [bar](QStyle::SubControl sc) {
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.subControls = QStyle::SC_All;
    o.orientation = bar->orientation();
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    o.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, sc, bar);
  };
  const auto check = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(bar->value(), list->indexAt(QPoint(2, 2)).row());
    const QRect handle = part(QStyle::SC_ScrollBarSlider);
    const QRect track = part(QStyle::SC_ScrollBarGroove);
    EXPECT_LE(2 * handle.height(), track.height()) << handle.height() << " of " << track.height();
    if (bar->value() == bar->minimum()) {
      EXPECT_EQ(handle.top(), track.top());
    }
    if (bar->value() == bar->maximum()) {
      EXPECT_EQ(handle.bottom(), track.bottom());
    }
  };
  bar->setValue(0);
  check("top");
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  check("bottom");
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  check("a page up");
  list->scrollToItem(list->item(list->count() / 2));
  check("the middle item");
  list->setFocus();
  QTest::keyClick(list, Qt::Key_End);
  check("End");
  QTest::keyClick(list, Qt::Key_Home);
  check("Home");
}

TEST_F(ProgramTest, LanguageWindowClearRestoresTheEnglishMenusAtOnce) {
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  info->languages().langInitForm().close();
  TrySetLang(LanguageContextOf(s), "Tstlang", info->languages().hooks());
  ASSERT_EQ(text("MainForm", "File1"), "Tm1");
  info->languages().showLanguageWindow();
  QDialog& lang = info->languages().langForm();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lang));
  Ui::LangForm& u = info->languages().langUi();
  EXPECT_TRUE(u.LangGroupItem1->isChecked());
  EXPECT_EQ(u.FileLabels[1]->text(), "File: LANG_MENU_TST.TXT");
  EXPECT_TRUE(u.Clear[1]->isEnabled());
  Click(u.Clear[1]);
  EXPECT_EQ(text("MainForm", "File1"), "File");
  EXPECT_EQ(u.FileLabels[1]->text(), "File: ");
  EXPECT_EQ(s.win.LangForm.LangMenuFile, "");
  EXPECT_EQ(s.env.text.LangIn[5], "Ti5");  // the other tables stay

  // "Language setting: " back to English disables the file buttons.
  Click(u.LangGroupItem0);
  EXPECT_EQ(s.win.LangForm.LangGroup, 0);
  EXPECT_FALSE(u.Clear[0]->isEnabled());
  EXPECT_EQ(s.env.text.LangIn[5], "Borehole ");
  lang.close();
}

/// Every text a dialog shows (its caption, the captions and unit captions of its fields,
/// its choices, headings and values), widget by widget, hidden ones too.
std::string DialogTexts(QWidget* dialog) {
  std::string t = "window " + dialog->objectName().toStdString() + " \"" +
                  dialog->windowTitle().toStdString() + "\"\n";
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    QStringList texts;
    if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) texts << g->title();
    if (auto* e = qobject_cast<QLineEdit*>(w)) texts << e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
      for (int i = 0; i < table->columnCount(); ++i)
        texts << table->model()->headerData(i, Qt::Horizontal).toString();
      for (int i = 0; i < table->rowCount(); ++i)
        texts << table->model()->headerData(i, Qt::Vertical).toString();
    }
    if (texts.isEmpty() || texts.join(QString()).isEmpty()) continue;
    t += "  " + std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() +
         ": \"" + texts.join("\" \"").toStdString() + "\"\n";
  }
  return t;
}

// The texts of every input dialog and the range of every input, as a user meets them in SI
// and in English units, with the built-in texts and with language files, are those kept in
// tests/data/dialogtexts.txt.
TEST_F(ProgramTest, InputDialogsShowTheKeptTextsInBothUnitSystemsAndLanguages) {
  const char* dialogs[] = {"GroundPropForm", "BoreHEForm",     "BTRForm",      "HCFForm",
                           "SimPeriodForm",  "FluidTconsForm", "BaseLoadForm", "PeakForm",
                           "CostForm",       "Memoform"};
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  info->languages().langInitForm().close();
  std::string shown;
  auto record = [&](const char* language) {
    for (bool english : {false, true}) {
      if (english != s.win.MainForm.Englishunits1) ConvertInputAndChangeUnits(s);
      shown += std::string("== ") + language + (english ? ", English units\n" : ", SI units\n");
      // Every input field has a range and its message.
      for (int f = 0; f < static_cast<int>(InputField::End); ++f)
        shown += "range " + std::to_string(f) + ": " +
                 InputRangeText(static_cast<InputField>(f), english) + "\n";
      for (const char* name : dialogs) {
        QWidget* w = FindWindow(name);
        ASSERT_NE(w, nullptr) << name;
        w->show();
        QCoreApplication::processEvents();
        shown += DialogTexts(w);
        w->hide();
      }
    }
  };
  record("English");
  TrySetLang(LanguageContextOf(s), "Tstlang", info->languages().hooks());
  record("Tstlang");

  const std::string keptFile = std::string(JYX_TEST_SOURCE_DIR) + "/tests/data/dialogtexts.txt";
  if (RecordingKept()) writeFile(keptFile, shown);
  const std::string kept = readFile(keptFile);
  if (shown != kept) {
    const std::string now = std::string(JYX_TEST_BINARY_DIR) + "/dialogtexts.txt";
    writeFile(now, shown);
    std::istringstream a(kept), b(shown);
    std::string la, lb;
    int line = 1;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
    ADD_FAILURE() << "the texts differ from line " << line << ": kept \"" << la << "\", shown \""
                  << lb << "\" (all shown texts in " << now << ")";
  }
}

TEST_F(ProgramTest, DesktopFileLoadsTheLanguageFilesNamedInIt) {
  writeFile(dir("JYX.DES"),
            "JYX 4.3 \r\n3010\r\nSI=yes\r\n1 (use language files)\r\nLANG_MENU_TST.TXT\r\n"
            "LANG_IN_TST.TXT\r\nLANG_OUT_TST.TXT\r\nSwedish\r\n");
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QCoreApplication::processEvents();
  EXPECT_FALSE(info->languages().langInitForm().isVisible());
  EXPECT_EQ(text("MainForm", "File1"), "Tm1");
  EXPECT_EQ(s.env.text.LangIn[1], "Ti1");
  EXPECT_EQ(s.env.text.MonthName[12], "M12");
  EXPECT_EQ(info->languages().langUi().LangLab->text(), "(Swedish)\npartial translation");
}

TEST_F(ProgramTest, MenuItemsOpenTheLanguageChoiceAndTheNumericalOptions) {
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  info->languages().langInitForm().close();
  main->action("Language1")->trigger();
  EXPECT_TRUE(info->languages().langInitForm().isVisible());
  main->action("Numericaloptions1")->trigger();
  EXPECT_TRUE(info->numericalOptions().isVisible());
  EXPECT_EQ(info->numericalOptions().windowTitle(), "Numerical options for hourly computation");
  // "Edit/add languages" closes the choice and shows the language window.
  Click(info->languages().initUi().Button1);
  EXPECT_FALSE(info->languages().langInitForm().isVisible());
  EXPECT_TRUE(info->languages().langForm().isVisible());
  info->languages().langForm().close();
  info->numericalOptions().close();
}

TEST_F(ProgramTest, CreateMakesAnEmptyFileAndRefusesAnExistingName) {
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  info->languages().langInitForm().close();
  SetLangGroup(LanguageContextOf(s), 1, info->languages().hooks());
  test::messages().reset();

  const std::string existing = dir("Languages/Lang_in_tst.txt");
  test::fileDialogs().queuePaths({existing});
  info->languages().CreateClick(2);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{existing + " already exists!"});
  EXPECT_FALSE(info->languages().editor().isVisible());

  const std::string fresh = dir("Languages/Lang_in_new.txt");
  test::fileDialogs().queuePaths({fresh});
  info->languages().CreateClick(2);
  EXPECT_EQ(readFile(fresh), "");
  EXPECT_EQ(s.win.LangForm.LangInFile, fresh);
  EXPECT_EQ(info->languages().langUi().FileLabels[2]->text(), "File: LANG_IN_NEW.TXT");
  LangEditor& ed = info->languages().editor();
  EXPECT_TRUE(ed.isVisible());
  EXPECT_TRUE(ed.ui().Editor1->toPlainText().isEmpty());
  EXPECT_EQ(s.env.text.LangIn[1], "Thermal conductivity");  // an empty file keeps the defaults
  ed.ui().Editor1->setPlainText("Ny text");
  ed.windowHandle()->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(s.env.text.LangIn[1], "Ny text");
}

TEST_F(ProgramTest, AMissingOrOversizedLanguageListIsReported) {
  const std::string list = dir("Languages/lang.txt");
  QFile::remove(QString::fromStdString(list));
  main->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
  QCoreApplication::processEvents();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Could not find " + list});
  QListWidget* names = info->languages().initUi().ListBox1;
  ASSERT_EQ(names->count(), 1);
  EXPECT_EQ(names->item(0)->text(), "Could not find \"Lang.txt\"");
  info->languages().langInitForm().close();

  // Larger than the cap: not read, and the box says why.
  test::messages().reset();
  writeFile(list, std::string(kMaxLanguageFileBytes + 1, 'x'));
  main->action("Language1")->trigger();
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("too large"), std::string::npos) << boxTexts()[0];
  EXPECT_EQ(names->count(), 1);
  info->languages().langInitForm().close();
}

// The chart language: Qt's own dialogs -----------------------------------------------

TEST(DialogLanguage, EveryTranslatedEntryNamesAQtTranslationThatIsInstalled) {
  const struct {
    const char* entry;
    const char* code;
  } named[] = {
      {"German", "de"},     {"Brazil", "pt_BR"},      {"Mexican", "es"},   {"Spanish", "es"},
      {"Chinese", "zh_TW"}, {"ChineseSimp", "zh_CN"}, {"Norwegian", "nn"}, {"Arabic", "ar"},
      {"Swedish", "sv"},    {"Portuguese", "pt_PT"},  {"English", ""},     {"Greek", ""},
      {"german", ""},
  };
  for (const auto& n : named) EXPECT_EQ(QtDialogLanguageCode(n.entry), n.code) << n.entry;
  // Each entry of the list with a code has its file in Qt's translation folder: the
  // translation of Qt's base module, else (gl lt pt_PT sl sv) Qt's older one. Without
  // one: Afrikaans, Greek, Hindi, Indonesian, Malaysian, Romanian, Serbian, Urdu.
  int translated = 0;
  for (const std::string& entry : TLangFormState{}.ChartLanguages) {
    const std::string code = QtDialogLanguageCode(entry);
    if (code.empty()) continue;
    ++translated;
    const std::string folder = QtTranslationFolder();
    EXPECT_TRUE(exists(folder + "/qtbase_" + code + ".qm") ||
                exists(folder + "/qt_" + code + ".qm"))
        << entry;
  }
  EXPECT_EQ(translated, 33);
}

TEST(DialogLanguage, WhereQtHasOnlyItsOlderTranslationItTranslatesTheDialogsInPart) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  for (const char* file : {"qt_sv.qm", "qt_de.qm", "qtbase_de.qm"})
    ASSERT_TRUE(QFile::copy(QString::fromStdString(QtTranslationFolder() + "/" + file),
                            tmp.filePath(file)));
  const auto tr = [](const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
  };
  using O = DialogLanguage::Outcome;
  DialogLanguage dialogs(tmp.path().toStdString());
  const DialogLanguage::Result swedish = dialogs.apply("Swedish");
  EXPECT_EQ(swedish.outcome, O::Partial);
  EXPECT_EQ(swedish.file, tmp.filePath("qt_sv.qm").toStdString());
  EXPECT_EQ(dialogs.installedCode(), "sv");
  EXPECT_EQ(tr("QFileDialog", "Open"), "Öppna");
  EXPECT_EQ(tr("QPlatformTheme", "Cancel"), "Cancel");      // the part it does not translate
  EXPECT_EQ(dialogs.apply("Swedish").outcome, O::Partial);  // chosen again
  // The translation of the base module comes first where Qt has both.
  const DialogLanguage::Result german = dialogs.apply("German");
  EXPECT_EQ(german.outcome, O::Installed);
  EXPECT_EQ(german.file, tmp.filePath("qtbase_de.qm").toStdString());
  EXPECT_EQ(tr("QPlatformTheme", "Cancel"), "Abbrechen");
  // Neither file: missing, and said so.
  const DialogLanguage::Result slovene = dialogs.apply("Slovene");
  EXPECT_EQ(slovene.outcome, O::Unreadable);
  EXPECT_NE(slovene.message.find("missing"), std::string::npos) << slovene.message;
  EXPECT_EQ(tr("QFileDialog", "Open"), "Open");
}

// Qt's Slovak translation of its base module names the standard buttons only as Qt 5 did:
// the dialogs are Slovak, the standard buttons stay English.
TEST(DialogLanguage, SlovakTranslatesTheDialogsButNotTheStandardButtons) {
  const auto tr = [](const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
  };
  DialogLanguage dialogs(QtTranslationFolder());
  EXPECT_EQ(dialogs.apply("Slovak").outcome, DialogLanguage::Outcome::Installed);
  EXPECT_EQ(tr("QFileDialog", "Open"), "Otvori\u0165");
  EXPECT_EQ(tr("QDialogButtonBox", "Cancel"), "Zru\u0161i\u0165");  // Qt 5's name
  EXPECT_EQ(tr("QPlatformTheme", "Cancel"), "Cancel");              // Qt 6's
}

TEST(DialogLanguage, AMissingOrDamagedTranslationIsSaidOnceAndTheDialogsStayEnglish) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const std::string folder = tmp.path().toStdString();
  ASSERT_TRUE(QFile::copy(QString::fromStdString(QtTranslationFolder() + "/qtbase_de.qm"),
                          tmp.filePath("qtbase_de.qm")));
  QFile german(tmp.filePath("qtbase_de.qm"));
  ASSERT_TRUE(german.open(QIODevice::ReadOnly));
  writeFile(folder + "/qtbase_fr.qm", german.read(4096).toStdString());  // cut short
  writeFile(folder + "/qtbase_it.qm", "");
  const auto preview = [] {
    return QCoreApplication::translate("QPrintPreviewDialog", "Print Preview");
  };

  DialogLanguage dialogs(folder);
  using O = DialogLanguage::Outcome;
  EXPECT_EQ(dialogs.apply("German").outcome, O::Installed);
  EXPECT_EQ(preview(), "Druckvorschau");
  const struct {
    const char* entry;
    const char* fault;
  } bad[] = {{"French", "damaged"}, {"Italian", "damaged"}, {"Dutch", "missing"}};
  for (const auto& b : bad) {
    SCOPED_TRACE(b.entry);
    const DialogLanguage::Result r = dialogs.apply(b.entry);
    EXPECT_EQ(r.outcome, O::Unreadable);
    EXPECT_NE(r.message.find(r.file), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(b.fault), std::string::npos) << r.message;
    EXPECT_EQ(preview(), "Print Preview");  // not the German installed before
    EXPECT_EQ(dialogs.installedCode(), "");
    // Chosen again: nothing more to say.
    dialogs.apply("German");
    EXPECT_EQ(dialogs.apply(b.entry).message, "");
  }
  EXPECT_EQ(dialogs.apply("Greek").outcome, O::NoTranslation);
  EXPECT_EQ(dialogs.apply("English").outcome, O::English);
  EXPECT_EQ(preview(), "Print Preview");
}

TEST(DialogLanguage, ARightToLeftTranslationKeepsTheWindowsLeftToRightAndLeavesWithItsOwner) {
  {
    DialogLanguage dialogs;
    ASSERT_EQ(dialogs.apply("Arabic").outcome, DialogLanguage::Outcome::Installed);
    QCoreApplication::processEvents();  // the language change reaches the application
    EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), "Print Preview");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  }
  EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), "Print Preview");
}

/// What a stock dialog showed: its title and the captions of its visible buttons.
struct StockDialog {
  QString title;
  QStringList buttons;
};

/// Clicks a chart window's menu item, reads the modal dialog of type D that it opens and
/// closes it again: with its Cancel button when it has one, else with Escape.
template <class D>
StockDialog ReadStockDialogWhenUp(const std::function<void()>& open) {
  StockDialog seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    poll.stop();
    seen.title = d->windowTitle();
    for (QAbstractButton* b : d->template findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().isEmpty()) seen.buttons << b->text().remove('&');
    QAbstractButton* cancel = nullptr;
    if (auto* box = d->template findChild<QDialogButtonBox*>())
      cancel = box->button(QDialogButtonBox::Cancel);
    if (cancel)
      ClickThroughWindow(cancel);
    else
      QTest::keyClick(d->windowHandle(), Qt::Key_Escape);
    if (d->isVisible()) d->reject();
  });
  poll.start(10);
  open();
  return seen;
}

/// The dialog that a chart window's menu item opens.
template <class D>
StockDialog OpenStockDialog(QWidget* chartWindow, const char* item) {
  return ReadStockDialogWhenUp<D>([&] {
    QMenuBar* bar = VisibleMenuBar(chartWindow);
    EXPECT_TRUE(bar && ClickMenuItem(bar, item)) << item;
  });
}

/// The colour dialog that the chart editor opens for the first series.
StockDialog OpenColourDialog(QWidget* chartWindow) {
  QMenuBar* bar = VisibleMenuBar(chartWindow);
  EXPECT_TRUE(bar && ClickMenuItem(bar, "Editchart1"));
  QPointer<QDialog> editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (!editor || !QTest::qWaitForWindowExposed(editor)) return {};
  auto* colour = editor->findChild<QPushButton*>("Colour0");
  if (!colour) return {};
  const StockDialog seen =
      ReadStockDialogWhenUp<QColorDialog>([colour] { ClickThroughWindow(colour); });
  if (editor) editor->close();
  return seen;
}

class ChartLanguageTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A printer to set up: the page set-up needs one, and a PDF file serves.
    test::charts().printer().setOutputFormat(QPrinter::PdfFormat);
    test::charts().printer().setOutputFileName(tmp_.filePath("chart.pdf"));
  }
  void TearDown() override {
    test::charts().printer().setOutputFileName({});
    test::charts().printer().setOutputFormat(QPrinter::NativeFormat);
    ProgramTest::TearDown();
  }
  /// Shows the main window (the first start's language choice closed) and the chart.
  void start() {
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QCoreApplication::processEvents();
    info->languages().langInitForm().close();
    chart = windows->lastYearChart();
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
  }
  /// "Use language files below", the entry clicked in the chart-language list, "Set".
  void choose(const QString& entry) {
    LanguageWindows& lw = info->languages();
    lw.showLanguageWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lw.langForm()));
    Ui::LangForm& u = lw.langUi();
    if (!u.LangGroupItem1->isChecked()) Click(u.LangGroupItem1);
    ASSERT_TRUE(u.OvcSearchList1->isEnabled());
    u.OvcSearchList1->scrollToItem(u.OvcSearchList1->findItems(entry, Qt::MatchExactly).value(0));
    ClickItem(u.OvcSearchList1, entry);
    Click(u.SetLangbtn);
    lw.langForm().close();
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
  }
  QString langLab() { return info->languages().langUi().LangLab->text(); }

  QWidget* chart = nullptr;
};

TEST_F(ChartLanguageTest, ThePrintPreviewAndPageSetupSpeakTheChosenLanguage) {
  start();
  const struct {
    const char* entry;
    const char* label;
    const char* preview;
    QStringList previewButtons;
    const char* setup;
    QStringList setupButtons;  // of the page set-up and of the colour dialog
    const char* colour;
  } steps[] = {
      {"German",
       "(German)",
       "Druckvorschau",
       {"Drucken", "Seite einrichten"},
       "Seite einrichten",
       {"OK", "Abbrechen"},
       "Farbauswahl"},
      {"English",
       "(English)",
       "Print Preview",
       {"Print", "Page setup"},
       "Page Setup",
       {"OK", "Cancel"},
       "Select Color"},
      {"ChineseSimp", "(ChineseSimp)", "打印预览", {}, "页面设置", {}, "选择颜色"},
      // Qt has no Greek translation: the entry is chosen, the dialogs stay English.
      {"Greek",
       "(Greek)\nno translation installed",
       "Print Preview",
       {"Print", "Page setup"},
       "Page Setup",
       {"OK", "Cancel"},
       "Select Color"},
      // Only Qt's older Galician translation: the titles are Galician, the standard buttons
      // stay English.
      {"Galician",
       "(Galician)\npartial translation",
       "Vista previa do impreso",
       {},
       "Configuración da páxina",
       {"OK", "Cancel"},
       "Escoller unha cor"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.entry);
    choose(step.entry);
    EXPECT_EQ(langLab(), step.label);
    const StockDialog preview = OpenStockDialog<QPrintPreviewDialog>(chart, "Print1");
    EXPECT_EQ(preview.title, step.preview);
    for (const QString& b : step.previewButtons)
      EXPECT_TRUE(preview.buttons.contains(b)) << b.toStdString();
    const StockDialog setup = OpenStockDialog<QPageSetupDialog>(chart, "PrintSetup1");
    EXPECT_EQ(setup.title, step.setup);
    for (const QString& b : step.setupButtons)
      EXPECT_TRUE(setup.buttons.contains(b)) << b.toStdString();
    const StockDialog colour = OpenColourDialog(chart);
    EXPECT_EQ(colour.title, step.colour);
    for (const QString& b : step.setupButtons)
      EXPECT_TRUE(colour.buttons.contains(b)) << b.toStdString();
    // The chart window's own texts stay as they were.
    EXPECT_EQ(text("FluidTempGraphForm", "Print1"), "Print preview");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  EXPECT_TRUE(boxTexts().empty());
  chart->close();
}

TEST_F(ChartLanguageTest, TheChoiceSurvivesARestartThroughTheDesktopFile) {
  start();
  choose("German");
  chart->close();
  main->windowHandle()->close();  // the desktop file is written
  ASSERT_TRUE(WaitFor([this] { return !main->isVisible(); }));
  const std::string desktop = readFile(dir("JYX.DES"));
  EXPECT_NE(desktop.find("\r\nGerman\r\n"), std::string::npos) << desktop;
  slot = nullptr;
  info = nullptr;
  windows.reset();
  main.reset();
  EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"), "Print Preview");

  // The next run, from the desktop file.
  DocumentState next;
  next.env.paths = s.env.paths;
  next.env.text.LangDir = s.env.text.LangDir;
  InfoTools* nextSlot = nullptr;
  ShellHooks hooks = DefaultShellHooks();
  ForwardLanguageHooks(hooks, nextSlot);
  auto nextMain = std::make_unique<MainWindow>(next, test::services(), hooks);
  auto nextWindows = std::make_unique<ProgramWindows>(next, *nextMain, test::charts());
  nextSlot = &nextWindows->infoTools();
  nextMain->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(nextMain.get()));
  QCoreApplication::processEvents();
  EXPECT_FALSE(nextSlot->languages().langInitForm().isVisible());
  EXPECT_EQ(nextSlot->languages().langUi().LangLab->text(), "(German)");
  QWidget* nextChart = nextWindows->lastYearChart();
  nextChart->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(nextChart));
  EXPECT_EQ(OpenStockDialog<QPrintPreviewDialog>(nextChart, "Print1").title, "Druckvorschau");
  nextChart->close();
  nextSlot = nullptr;
  nextWindows.reset();
  nextMain.reset();
}

}  // namespace
}  // namespace jyx::test
