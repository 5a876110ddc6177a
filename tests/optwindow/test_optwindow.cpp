// The optimisation window with the shipped database: a search started and stopped with
// the button, the other windows disabled meanwhile, the list, its ordering, the double
// click, the text export and the unit labels of the columns. Beside the program's other
// windows: the rows keep the units and the currency of their search across a unit switch
// (list, exports, double click), and the constraints follow the units now.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "document/defaultinput.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/runstep.h"
#include "document/unitswitch.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"
#include "engine/units.h"
#include "optwindow/optwindow.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/breachingfield.h"
#include "tests/support/programwindowstest.h"
#include "tests/support/recordkept.h"
#include "tests/support/services.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"
#include "tests/support/windowinput.h"

namespace jyx {
namespace {

namespace fs = std::filesystem;
const std::string kDataDir = JYX_TEST_BINARY_DIR "/data/folder/";

void Click(QWidget* w) {
  QWindow* win = w->window()->windowHandle();
  ASSERT_NE(win, nullptr);
  QTest::mouseClick(win, Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}

/// A field warmest in its first summer on a land for configurations 590 .. 598: every case
/// has a long warning, and the warned cases are listed.
void ListWarnedCases(DocumentState& d) {
  test::TypeFieldWarmestInItsFirstSummer(d);
  TOptFormState& o = d.win.OptForm;
  o.MyMinConfig = 590;
  o.MyMaxConfig = 598;
  o.Mywidth = 66;
  o.Myheight = 54;
  o.MyMinDepth = 1;
  o.MyMaxDepth = 1000;
  o.ListSolutionsWithWarnings = true;
}

class OptWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kDataDir + "gfunc4.jyx")) GTEST_SKIP() << "no database in " << kDataDir;
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
    s.env.paths.WorkDir = kDataDir;
    s.env.gf = ReadGfuncDatabase(kDataDir, s.ui->messages());
    ApplyProgramSettings(s);
    SetHourlyWindowDefaults(s);
    SetDefaultInput(s);
    ASSERT_TRUE(GetInput(s));
    s.win.OptForm.MyMinConfig = 0;
    s.win.OptForm.MyMaxConfig = 40;
    w = std::make_unique<OptWindow>(OptWindowContextOf(s), test::services());
    w->prepare = [this] { return GetInput(s); };
    // As the program's run: the input transfer first.
    w->solveMeanFluidTemperatures = [this] {
      ++solves;
      if (GetInput(s)) solvedConfig = s.design.bh.RecNum;
    };
    other.show();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    button = w->findChild<QPushButton*>("BitBtn1");
    list = w->findChild<QTreeWidget*>("ListView1");
    ASSERT_TRUE(button && list);
  }

  DocumentState s;
  QWidget other;  // stands for the main window
  std::unique_ptr<OptWindow> w;
  QPushButton* button = nullptr;
  QTreeWidget* list = nullptr;
  int solves = 0;
  std::int32_t solvedConfig = -1;  // the design's configuration in the last run
};

TEST_F(OptWindowTest, SearchListsOrderedRowsAndTheirDoubleClickAppliesOne) {
  Click(button);
  EXPECT_FALSE(w->running());
  ASSERT_FALSE(w->rows().empty());
  EXPECT_EQ(list->topLevelItemCount(), static_cast<int>(w->rows().size()));
  // Ordered by total length: the first row is the best and selected.
  EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
  for (const OptRow& r : w->rows()) EXPECT_GE(r.totalLength, w->rows()[0].totalLength);
  EXPECT_TRUE(other.isEnabled());

  // "Type" orders by configuration number; the best row stays chosen where it goes.
  const OptRow best = w->rows()[0];
  QHeaderView* header = list->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(kOptType) + 5, header->height() / 2));
  for (std::size_t k = 1; k < w->rows().size(); ++k)
    EXPECT_LE(w->rows()[k - 1].config, w->rows()[k].config);
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_TRUE(w->rows()[static_cast<std::size_t>(list->indexOfTopLevelItem(list->currentItem()))] ==
              best);

  const OptRow row = w->rows().back();
  w->applyRow(static_cast<int>(w->rows().size()) - 1);
  EXPECT_EQ(solves, 1);
  EXPECT_EQ(s.win.BoreHEForm.Config, row.config);
  EXPECT_EQ(solvedConfig, row.config);
  double depth = 0;
  ASSERT_TRUE(OptCellNumber(row, kOptDepth, depth));
  EXPECT_DOUBLE_EQ(s.win.BoreHEForm.Depth, depth);

  // Text export: UTF-8 captions with the area unit, CR LF lines, 20 rows at most.
  const fs::path out =
      fs::temp_directory_path() / ("jyx-optlist-" + std::to_string(::getpid()) + ".txt");
  test::fileDialogs().queuePaths({out.string()});
  ASSERT_TRUE(w->exportText());
  std::ifstream in(out, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("Land area [m²]; "), std::string::npos);
  EXPECT_NE(text.find("; \r\n"), std::string::npos);
  fs::remove(out);
  test::fileDialogs().reset();
}

// At the window's first size its texts show whole: the hint "Double click on row for
// details" after the times, and the progress texts of the search.
TEST_F(OptWindowTest, HintAndProgressTextsShowWholeAtTheFirstSize) {
  std::vector<std::pair<QString, QString>> cut;  // label, text
  auto look = [&] {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const char* name : {"Label14", "LabelConfigs", "LabelTime", "MyCount", "BLabel"}) {
      auto* l = w->findChild<QLabel*>(name);
      if (!l || !l->isVisible() || l->text().isEmpty()) continue;
      const QRect room = l->contentsRect();
      const QRect needed = l->fontMetrics().boundingRect(
          QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | Qt::AlignLeft, l->text());
      if (needed.width() > room.width() || needed.height() > room.height())
        cut.emplace_back(name, l->text());
    }
  };
  int looks = 0;
  QTimer progress;
  QObject::connect(&progress, &QTimer::timeout, [&] {
    if (w->running() && looks++ < 20) look();
  });
  progress.start(1);
  Click(button);
  progress.stop();
  look();
  EXPECT_TRUE(
      w->findChild<QLabel*>("LabelTime")->text().endsWith("Double click on row for details"));
  for (const auto& [name, text] : cut)
    ADD_FAILURE() << name.toStdString() << " cut: " << text.toStdString();
}

// With the comma of a German locale the list shows its numbers as the report writes
// them; the rows keep the text that the exports and a double click read.
TEST_F(OptWindowTest, ListNumbersTakeTheReportsDecimalSeparator) {
  s.env.numbers.DecimalSeparator = ',';
  Click(button);
  ASSERT_FALSE(w->rows().empty());
  bool comma = false;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QString depth = list->topLevelItem(i)->text(kOptDepth);
    EXPECT_FALSE(depth.contains(QLatin1Char('.'))) << depth.toStdString();
    comma = comma || depth.contains(QLatin1Char(','));
    EXPECT_EQ(
        depth.toStdString(),
        WithDecimalSeparator(OptCellText(w->rows()[static_cast<std::size_t>(i)], kOptDepth), ','));
  }
  EXPECT_TRUE(comma);
}

// The workbook is written beside its target and copied into place under a cap: one
// beyond it is not copied, and the message names the target.
TEST_F(OptWindowTest, AWorkbookBeyondItsCapIsNotCopiedIntoPlace) {
  Click(button);
  ASSERT_FALSE(w->rows().empty());
  const fs::path out =
      fs::temp_directory_path() / ("jyx-optbook-" + std::to_string(::getpid()) + ".xlsx");
  fs::remove(out);
  test::messages().reset();
  ASSERT_TRUE(w->exportSpreadsheet(out.string()));
  const std::size_t size = fs::file_size(out);
  std::ifstream in(out, std::ios::binary);
  std::string head(2, '\0');
  in.read(head.data(), 2);
  EXPECT_EQ(head, "PK");  // a zip container
  in.close();
  fs::remove(out);

  w->setMaxWorkbookBytes(size / 2);
  EXPECT_FALSE(w->exportSpreadsheet(out.string()));
  EXPECT_FALSE(fs::exists(out));
  const auto& boxes = test::messages().shown();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string cap = "; at most " + std::to_string(size / 2) + ").";
  EXPECT_EQ(
      boxes[0].text.rfind("The workbook " + out.string() + " is not written: it is too large (", 0),
      0u)
      << boxes[0].text;
  EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - cap.size()), cap);
  // No temporary folder is left beside it.
  for (const auto& e : fs::directory_iterator(out.parent_path()))
    EXPECT_EQ(
        e.path().filename().string().find("jyx-optbook-" + std::to_string(::getpid()) + ".xlsx"),
        std::string::npos)
        << e.path();
  test::messages().reset();
}

TEST_F(OptWindowTest, StopDuringASearchKeepsTheDesignAndEnablesTheProgramAgain) {
  const std::int32_t recNum = s.design.bh.RecNum;
  const double depth = s.win.BoreHEForm.Depth;
  bool otherDisabled = false, doubleClickIgnored = false, markedRunning = false;
  QTimer::singleShot(0, w.get(), [&] {
    otherDisabled = !other.isEnabled();
    // What the solve commands and the peer link read before they touch the design.
    markedRunning = s.flags.OptimizationRunning;
    const int before = solves;
    w->applyRow(0);
    doubleClickIgnored = solves == before;
    Click(button);  // Stop
  });
  s.win.OptForm.MyMaxConfig = s.env.gf.GfuncLastRec;
  w->loadFields();
  Click(button);
  EXPECT_FALSE(w->running());
  EXPECT_TRUE(otherDisabled);
  EXPECT_TRUE(markedRunning);
  EXPECT_FALSE(s.flags.OptimizationRunning);
  EXPECT_TRUE(doubleClickIgnored);
  EXPECT_TRUE(other.isEnabled());
  EXPECT_EQ(s.design.bh.RecNum, recNum);
  EXPECT_EQ(s.win.BoreHEForm.Depth, depth);
  EXPECT_LT(w->rows().size(), 100u);
}

// The button keeps its place while the status texts beside it change length, and a Stop
// pressed during the search but released after it ended starts no new search.
TEST_F(OptWindowTest, TheButtonStaysPutAndAStopReleasedAfterTheEndStartsNothing) {
  int starts = 0;
  w->prepare = [&] {
    ++starts;
    return GetInput(s);
  };
  QWindow* win = w->windowHandle();
  const auto where = [&] {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return button->geometry();
  };
  const QPoint center = button->mapTo(w.get(), button->rect().center());
  const QRect before = where();
  QRect during;
  QTimer::singleShot(0, w.get(), [&] {
    during = where();
    QTest::mousePress(win, Qt::LeftButton, {}, center);  // Stop goes down ...
  });
  Click(button);
  ASSERT_EQ(starts, 1);
  ASSERT_FALSE(w->running());
  const QRect after = where();
  QTest::mouseRelease(win, Qt::LeftButton, {}, center);  // ... and up after the end
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(w->running());
  EXPECT_EQ(during, before);
  EXPECT_EQ(after, before);
  // The next press and release start a search as usual.
  Click(button);
  EXPECT_EQ(starts, 2);
}

// Held by the main window (as in the program): the main window's contents are disabled,
// the search window and its Stop button stay usable.
TEST_F(OptWindowTest, AWindowHeldByTheMainWindowKeepsItsStopButton) {
  QWidget main;
  auto* command = new QPushButton("New", &main);
  main.show();
  w.reset();
  w = std::make_unique<OptWindow>(OptWindowContextOf(s), test::services(), &main);
  w->setWindowFlag(Qt::Window, true);
  w->prepare = [this] { return GetInput(s); };
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  auto* stop = w->findChild<QPushButton*>("BitBtn1");
  bool commandDisabled = false, stopEnabled = false;
  QTimer::singleShot(0, w.get(), [&] {
    commandDisabled = !command->isEnabled();
    stopEnabled = stop->isEnabled() && w->isEnabled();
    Click(stop);
  });
  s.win.OptForm.MyMaxConfig = s.env.gf.GfuncLastRec;
  w->loadFields();
  Click(stop);
  EXPECT_TRUE(commandDisabled);
  EXPECT_TRUE(stopEnabled);
  EXPECT_FALSE(w->running());
  EXPECT_TRUE(command->isEnabled());
  w.reset();  // before its parent
}

// Every field tried meets the limits in the last year but breaks the upper one in the
// first summer (a 12 x 10 field at 5 and 6 m, limits 0 .. 16 °C, heating dominated, cooling
// from June to August): each case has a warning, and without "Also list cases with
// warnings" the list stays empty. The window says why, how many and which box lists them.
TEST_F(OptWindowTest, AnEmptyListSaysHowManyCasesWereLeftOutForWarnings) {
  test::TypeFieldWarmestInItsFirstSummer(s);
  TOptFormState& o = s.win.OptForm;
  o.MyMinConfig = o.MyMaxConfig = 594;
  o.Mywidth = 66;
  o.Myheight = 54;
  o.MyMinSpacing = 5;
  o.MyMaxSpacing = 6;
  o.OvcNumericField_dec = 1;
  o.CBDetail = false;
  o.MyMinDepth = 1;
  o.MyMaxDepth = 1000;
  o.MyMaxBH = 2000;
  o.ListSolutionsWithWarnings = false;
  w->loadFields();
  test::messages().reset();
  Click(button);
  EXPECT_FALSE(w->running());
  EXPECT_TRUE(w->rows().empty());
  EXPECT_EQ(list->topLevelItemCount(), 0);
  const auto& boxes = test::messages().shown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "No case is listed: 2 cases were left out for a warning. Tick \"Also list cases with "
            "warnings\" to list them with their warnings.");

  // The box named lists them, each with its warning, and says why none is the best.
  auto* withWarnings = w->findChild<QCheckBox*>("ListSolutionsWithWarnings");
  ASSERT_NE(withWarnings, nullptr);
  Click(withWarnings);
  ASSERT_TRUE(withWarnings->isChecked());
  test::messages().reset();
  Click(button);
  EXPECT_FALSE(w->running());
  ASSERT_EQ(w->rows().size(), 2u);
  for (const OptRow& r : w->rows()) {
    EXPECT_TRUE(r.warning);
    EXPECT_NE(r.comment.find("broken before the last year"), std::string::npos) << r.comment;
  }
  const auto& why = test::messages().shown();
  ASSERT_EQ(why.size(), 1u);
  EXPECT_EQ(why[0].text,
            "No case is chosen as best: every one of the 2 listed cases has a warning (see "
            "Comments), and a case with a warning is never the best.");
}

// A row applied after a switch of the units: its depth and spacing go into the borehole
// dialog's fields in the units now, shown to the fields' two decimals as the listed values
// converted, and the run takes the listed lengths in metres. Random listed depths (five
// digits, as the list writes them) and spacings from a fixed seed, both ways.
TEST_F(OptWindowTest, AnAppliedRowIsConvertedIntoTheUnitsNow) {
  std::mt19937 random(37);
  std::uniform_real_distribution<double> depths(1, 3000);
  std::uniform_int_distribution<int> spacings(1, 300);
  for (const bool listedEnglish : {false, true}) {
    SCOPED_TRACE(listedEnglish ? "listed in feet" : "listed in metres");
    for (int n = 0; n < 100; ++n) {
      s.win.MainForm.Englishunits1 = listedEnglish;
      w->initThis();
      OptRow row;
      row.config = 1;
      row.numbh = 2;
      row.type = "line";
      row.depth = static_cast<float>(depths(random));
      const int spacing = spacings(random);
      row.spacing = static_cast<float>(spacing);
      const std::string depthText = OptCellText(row, kOptDepth);
      OptRowUnits made;
      made.english = listedEnglish;
      w->showRows({row}, -1, made);
      s.win.MainForm.Englishunits1 = !listedEnglish;
      w->applyRow(0);
      const double depth = std::stod(depthText);
      const double toNow = listedEnglish ? 0.3048 : 1 / 0.3048;
      const double toMetres = listedEnglish ? 0.3048 : 1;
      EXPECT_EQ(NumericField::format(s.win.BoreHEForm.Depth, 2).toStdString(),
                QString::number(depth * toNow, 'f', 2).toStdString())
          << depthText;
      EXPECT_EQ(NumericField::format(s.win.BoreHEForm.Space, 2).toStdString(),
                QString::number(spacing * toNow, 'f', 2).toStdString());
      ASSERT_EQ(solvedConfig, 1);
      EXPECT_NEAR(s.design.bh.BHDepth, depth * toMetres, depth * toMetres * 1e-6) << depthText;
      EXPECT_NEAR(s.design.bh.B, spacing * toMetres, spacing * toMetres * 1e-6);
    }
  }
}

// With an empty list the captions name the units and the currency now: those of the next
// search.
TEST_F(OptWindowTest, ColumnsOfAnEmptyListFollowTheUnitsAndTheCurrency) {
  s.env.units.UnitLength = "ft";
  s.env.units.UnitArea = "ft²";
  s.win.CostForm.CurrStr = "USD";
  w->doColumns();
  QTreeWidgetItem* h = list->headerItem();
  EXPECT_EQ(h->text(kOptDepth), "Depth [ft]");
  EXPECT_EQ(h->text(kOptLandArea), "Land area [ft²]");
  EXPECT_EQ(h->text(kOptCost), "Cost [USD]");
}

// The second field of a pair ("30 x 20", "0 - 40") is named by the row's caption when a
// typed value is refused, never by the "x" or "-" between the two fields.
TEST_F(OptWindowTest, ARefusedValueInTheSecondFieldOfARowNamesTheRow) {
  struct Case {
    const char* field;
    const char* typed;
    const char* message;  // the start of the box
  };
  const Case cases[] = {
      {"Myheight", "0", "Max land area must lie between 1 and 9999: 0 is not taken."},
      {"MyMaxDepth", "99999", "Borehole depth must lie between 1 and 9999: 99999 is not taken."},
      {"MyMaxConfig", "-1", "Config must lie between 0 and "},
      {"MyMinConfig", "-1", "Config must lie between 0 and "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto* f = w->findChild<NumericField*>(QString::fromLatin1(c.field));
    ASSERT_NE(f, nullptr);
    const double before = f->value();
    test::messages().reset();
    test::ClickThroughWindow(f);
    test::KeyThroughWindow(f, Qt::Key_A, Qt::ControlModifier);
    for (const char* ch = c.typed; *ch; ++ch) QTest::keyClick(w->windowHandle(), *ch);
    test::KeyThroughWindow(f, Qt::Key_Tab);
    EXPECT_EQ(f->value(), before);
    const auto& boxes = test::messages().shown();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind(c.message, 0), 0u) << boxes[0].text;
  }
  test::messages().reset();
}

/// The text of one member of a zip container (stored or deflated), found through the
/// container's central directory; empty when it is not there.
std::string ZipMember(const std::string& path, const std::string& name) {
  const std::string z = test::readFile(path);
  const auto u16 = [&](std::size_t at) {
    return at + 2 <= z.size()
               ? static_cast<unsigned>(static_cast<unsigned char>(z[at])) |
                     static_cast<unsigned>(static_cast<unsigned char>(z[at + 1])) << 8
               : 0u;
  };
  const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  const std::size_t end = z.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) return {};
  std::size_t at = u32(end + 16);
  for (unsigned n = u16(end + 10); n > 0 && z.compare(at, 4, "PK\x01\x02", 4) == 0; --n) {
    const unsigned method = u16(at + 10), packed = u32(at + 20), size = u32(at + 24);
    const unsigned nameLength = u16(at + 28);
    const std::size_t local = u32(at + 42);
    if (z.compare(at + 46, nameLength, name) == 0 && name.size() == nameLength) {
      const std::size_t data = local + 30 + u16(local + 26) + u16(local + 28);
      if (method == 0) return z.substr(data, size);
      std::string out(size, '\0');
      z_stream zs{};
      if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return {};
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data() + data));
      zs.avail_in = packed;
      zs.next_out = reinterpret_cast<Bytef*>(out.data());
      zs.avail_out = size;
      const int r = inflate(&zs, Z_FINISH);
      inflateEnd(&zs);
      return r == Z_STREAM_END ? out : std::string();
    }
    at += 46 + nameLength + u16(at + 30) + u16(at + 32);
  }
  return {};
}

/// One listed row as the search wrote it: its 11 texts joined by ";".
std::string RowLine(const OptRow& row) {
  std::string line;
  for (int k = 0; k < kOptColumns; ++k) line += (k ? ";" : "") + OptCellText(row, k);
  return line;
}

// The texts of the list (captions and cells), its text export, the cells of its workbook and
// the rows of the search on 1, 2 and all workers are those recorded in
// tests/data/optwindow/listed.txt, byte for byte: searches in SI and English units, rounded
// and not, by total length and by cost, with a comma as decimal separator and with warned
// cases listed. scripts/golden.py update BUILD_DIR writes the file again (after a change on
// purpose).
TEST_F(OptWindowTest, ListExportsAndRowsAreTheRecordedOnes) {
  struct Scenario {
    const char* name;
    void (*set)(DocumentState&);
    bool only20;
  };
  const Scenario scenarios[] = {
      {"SI, total length, 20 rows", [](DocumentState&) {}, true},
      {"SI, by cost, comma, all rows",
       [](DocumentState& d) {
         d.win.OptForm.RGSort = 1;
         d.env.numbers.DecimalSeparator = ',';
       },
       false},
      {"warned cases listed, all rows", ListWarnedCases, false},
      {"English units, rounded, grid step 7, all rows",
       [](DocumentState& d) {
         ConvertInputAndChangeUnits(d);
         d.win.OptForm.RoundOff = true;
         d.win.OptForm.CBDetail = false;
         d.win.OptForm.OvcNumericField_dec = 7;
         d.win.OptForm.Mywidth = 120;
         d.win.OptForm.Myheight = 90;
       },
       false},
  };
  const std::string date = QDate::currentDate().toString(Qt::TextDate).toStdString();
  // The workbook's title names the project's file (in the folder the test runs in) and today.
  const auto masked = [&](std::string t) {
    const std::string project = QFileInfo(QString::fromStdString(s.env.paths.ProjectFileName))
                                    .absoluteFilePath()
                                    .toUpper()
                                    .toStdString();
    for (const auto& [from, to] : {std::pair<std::string, std::string>{date, "DATE"},
                                   std::pair<std::string, std::string>{project, "PROJECT"}})
      for (std::size_t at; (at = t.find(from)) != std::string::npos;)
        t.replace(at, from.size(), to);
    return t;
  };
  QAction* only20 = w->findChild<QAction*>("Exportonly20firstrows1");
  ASSERT_NE(only20, nullptr);
  std::string got;
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    SetDefaultInput(s);
    s.env.numbers.DecimalSeparator = '.';
    s.win.OptForm.MyMinConfig = 0;
    s.win.OptForm.MyMaxConfig = 40;
    s.win.CostForm.Cost_fix = 1000;
    s.win.CostForm.Cost_Borrning_per_m = 30.5;
    sc.set(s);
    ASSERT_TRUE(GetInput(s));
    w->loadFields();
    only20->setChecked(sc.only20);
    test::messages().reset();
    Click(button);
    ASSERT_FALSE(w->rows().empty());
    got += std::string("== ") + sc.name + "\n-- list\n";
    for (int k = 0; k < kOptColumns; ++k) got += list->headerItem()->text(k).toStdString() + "|";
    got += "\n";
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      for (int k = 0; k < kOptColumns; ++k)
        got += list->topLevelItem(i)->text(k).toStdString() + "|";
      got += "\n";
    }
    const std::string text =
        (fs::temp_directory_path() / ("jyx-listed-" + std::to_string(::getpid()) + ".txt"))
            .string();
    const std::string book = text.substr(0, text.size() - 3) + "xlsx";
    ASSERT_TRUE(w->exportText(text));
    ASSERT_TRUE(w->exportSpreadsheet(book));
    got += "-- text export\n" + test::readFile(text) + "-- workbook\n" +
           masked(ZipMember(book, "xl/worksheets/sheet1.xml")) + "\n" +
           masked(ZipMember(book, "xl/sharedStrings.xml")) + "\n";
    fs::remove(text);
    fs::remove(book);
    // The rows of the same search on 1, 2 and all workers.
    OptConstraints c = OptConstraintsOf(s.win);
    c.minBoreholes = 1;
    std::string rows[3];
    const int workers[3] = {1, 2, 0};
    for (int k = 0; k < 3; ++k) {
      OptimisationSink quiet;
      const OptResult r = RunOptimisation(OptInputOf(s), c, quiet, workers[k]);
      for (const OptRow& row : r.rows) rows[k] += RowLine(row) + "\n";
      rows[k] += "best " + std::to_string(r.best) + "\n";
    }
    EXPECT_EQ(rows[1], rows[0]);
    EXPECT_EQ(rows[2], rows[0]);
    got += "-- rows\n" + rows[0];
  }
  test::messages().reset();
  const std::string file = JYX_TEST_SOURCE_DIR "/tests/data/optwindow/listed.txt";
  if (test::RecordingKept()) {
    std::ofstream(file, std::ios::binary) << got;
    GTEST_SKIP() << "recorded " << file;
  }
  const std::string want = test::readFile(file);
  ASSERT_FALSE(want.empty()) << file;
  // Line by line, so that a difference names its line.
  std::istringstream a(got), b(want);
  std::string la, lb;
  for (int n = 1; std::getline(b, lb); ++n) {
    ASSERT_TRUE(std::getline(a, la)) << "line " << n << " missing: " << lb;
    ASSERT_EQ(la, lb) << "line " << n;
  }
  EXPECT_FALSE(std::getline(a, la)) << "more lines than recorded: " << la;
}

/// The words of a printed PDF as pdftotext finds them, each with its page and box (points).
struct PrintedWord {
  QString text;
  int page;
  double xMin, yMin, xMax, yMax;
};

std::vector<PrintedWord> PrintedWords(const QString& pdf) {
  QProcess text;
  text.start("pdftotext", {"-bbox", pdf, "-"});
  if (!text.waitForFinished(60000)) return {};
  const QString html = QString::fromUtf8(text.readAllStandardOutput());
  static const QRegularExpression word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PrintedWord> out;
  const QStringList pages = html.split("<page ");
  for (int page = 1; page < pages.size(); ++page)
    for (auto m = word.globalMatch(pages[page]); m.hasNext();) {
      const auto w = m.next();
      QTextDocument decode;
      decode.setHtml(w.captured(5));
      out.push_back({decode.toPlainText(), page, w.captured(1).toDouble(), w.captured(2).toDouble(),
                     w.captured(3).toDouble(), w.captured(4).toDouble()});
    }
  return out;
}

// The printed list (to a PDF file, read back with pdftotext) shows every caption and every
// cell whole: the captions with their units, the numbers, the configurations' names and
// the long warnings in the comments (broken between words where the page is narrow). On an
// A4 page in portrait, as the window prints.
TEST_F(OptWindowTest, ThePrintedListShowsEveryCaptionAndCellWhole) {
  ListWarnedCases(s);
  ASSERT_TRUE(GetInput(s));
  w->loadFields();
  test::messages().reset();
  Click(button);
  test::messages().reset();
  ASSERT_FALSE(w->rows().empty());
  bool longComment = false;
  for (const OptRow& r : w->rows()) longComment = longComment || r.comment.size() > 60;
  ASSERT_TRUE(longComment);

  const QString pdf = QString::fromStdString(
      (fs::temp_directory_path() / ("jyx-optprint-" + std::to_string(::getpid()) + ".pdf"))
          .string());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  w->printTo(printer);
  const std::vector<PrintedWord> words = PrintedWords(pdf);
  fs::remove(pdf.toStdString());
  ASSERT_FALSE(words.empty());
  // Every text whole: each word apart from the words beside it on its line (a text cut at
  // its column's edge runs on under its neighbour), and every caption's and every cell's
  // words found as words.
  // pdftotext may split one printed word where its glyphs come from two fonts (the "²" of
  // "[m²]" where the caption's font has none): touching pieces on a line are one word.
  std::vector<QString> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    QString whole = words[i].text;
    for (std::size_t j = i + 1; j < words.size() && words[j].page == words[j - 1].page &&
                                std::abs(words[j].yMax - words[j - 1].yMax) < 2.0 &&
                                std::abs(words[j].xMin - words[j - 1].xMax) < 0.5;
         ++j) {
      whole += words[j].text;
      found.push_back(whole);
    }
  }
  for (const PrintedWord& a : words) {
    found.push_back(a.text);
    for (const PrintedWord& b : words) {
      if (&a == &b || a.page != b.page || a.yMax <= b.yMin + 0.5 || b.yMax <= a.yMin + 0.5)
        continue;
      EXPECT_TRUE(a.xMax <= b.xMin + 0.5 || b.xMax <= a.xMin + 0.5)
          << a.text.toStdString() << " runs into " << b.text.toStdString();
    }
  }
  // A font's ligatures come back as one character ("ﬁ" of "Config" in DejaVu Sans Bold):
  // both sides are compared in their compatibility form.
  for (QString& f : found) f = f.normalized(QString::NormalizationForm_KC);
  const auto printed = [&](const QString& t) {
    for (const QString& part : t.split(' ', Qt::SkipEmptyParts))
      if (std::find(found.begin(), found.end(), part.normalized(QString::NormalizationForm_KC)) ==
          found.end())
        return false;
    return true;
  };
  for (int k = 0; k < kOptColumns; ++k) {
    const QString caption = list->headerItem()->text(k);
    EXPECT_TRUE(printed(caption)) << caption.toStdString();
  }
  for (const OptRow& r : w->rows())
    for (int k = 0; k < kOptColumns; ++k) {
      const QString cell = QString::fromStdString(OptCellText(r, k));
      EXPECT_TRUE(printed(cell)) << k << ": " << cell.toStdString();
    }
}

/// The main window and the program's other windows as the program builds them, on a
/// database of a single borehole and a line of two boreholes: a search lists both, the
/// line with its spacings.
class OptRowsTest : public test::ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    opt = windows->optimisation();
    list = opt->findChild<QTreeWidget*>("ListView1");
    ASSERT_TRUE(list);
  }
  /// F11 and "Optimize": a search in the units now.
  void search() {
    activate(main.get());
    test::KeyThroughWindow(main.get(), Qt::Key_F11);
    ASSERT_TRUE(opt->isVisible());
    test::messages().queueAnswers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
    test::ClickThroughWindow(opt->findChild<QPushButton*>("BitBtn1"));
    test::messages().reset();
    ASSERT_FALSE(opt->running());
    ASSERT_FALSE(opt->rows().empty());
  }
  /// The other item of Settings' unit pair, and "Convert input values and change units".
  void switchUnits() {
    const bool english = s.win.MainForm.Englishunits1;
    bool clicked = false;
    QTimer::singleShot(0, [&] {
      if (QWidget* d = QApplication::activeModalWidget())
        if (auto* convert = d->findChild<QPushButton*>("Button1")) {
          test::ClickThroughWindow(convert);
          clicked = true;
        }
    });
    main->action(english ? "SIunits1" : "Englishunits1")->trigger();
    QCoreApplication::processEvents();  // the windows show the switch
    ASSERT_TRUE(clicked);
    ASSERT_NE(s.win.MainForm.Englishunits1, english);
    test::messages().reset();
  }
  /// Types text into a field of a window, through the window, and leaves the field.
  static void typeInto(QWidget* field, const std::string& text) {
    test::ClickThroughWindow(field);
    test::KeyThroughWindow(field, Qt::Key_A, Qt::ControlModifier);
    for (char c : text) QTest::keyClick(field->window()->windowHandle(), c);
    test::KeyThroughWindow(field, Qt::Key_Tab);
  }
  /// The cost window's currency, typed there.
  void setCurrency(const std::string& currency) {
    main->action("Costdata1")->trigger();
    auto* cost = main->findChild<QDialog*>("CostForm");
    ASSERT_NE(cost, nullptr);
    activate(cost);
    typeInto(cost->findChild<QLineEdit*>("CurrStr"), currency);
    ASSERT_EQ(s.win.CostForm.CurrStr, currency);
    cost->close();
  }
  /// The borehole dialog's texts of depth, spacing and their unit, as it opens.
  std::array<std::string, 3> boreholeFields() {
    std::array<std::string, 3> t;
    QTimer::singleShot(0, [&] {
      if (QWidget* d = QApplication::activeModalWidget()) {
        if (auto* f = d->findChild<NumericField*>("Depth")) t[0] = f->text().toStdString();
        if (auto* f = d->findChild<NumericField*>("Space")) t[1] = f->text().toStdString();
        if (auto* l = d->findChild<QLabel*>("UnitDepth")) t[2] = l->text().toStdString();
        d->close();
      }
    });
    main->action("Boreholeandheatexchanger1")->trigger();
    return t;
  }

  OptWindow* opt = nullptr;
  QTreeWidget* list = nullptr;
};

// A search, then a switch of the units and another currency in the cost window: the list,
// its text export and its workbook still name the units and the currency of the search,
// and a double click on a row gives the borehole dialog the row's depth and spacing in the
// units now (to the field's digits), so that the run it starts uses the depth the search
// found. From SI units to English units and back.
TEST_F(OptRowsTest, RowsKeepTheUnitsOfTheirSearchAcrossAUnitSwitch) {
  struct Way {
    bool english;  // the units of the search
    const char* length;
    const char* area;
    const char* currency;  // of the search; another one is set after it
  };
  for (const Way& way : {Way{false, "m", "m²", "EUR"}, Way{true, "ft", "ft²", "USD"}}) {
    SCOPED_TRACE(way.length);
    if (s.win.MainForm.Englishunits1 != way.english) switchUnits();
    if (s.win.CostForm.CurrStr != way.currency) setCurrency(way.currency);
    search();
    // A row of the line: it has a spacing.
    const auto& rows = opt->rows();
    const auto line =
        std::find_if(rows.begin(), rows.end(), [](const OptRow& r) { return r.config == 1; });
    ASSERT_NE(line, rows.end());
    const int k = static_cast<int>(line - rows.begin());
    const OptRow row = *line;
    double depth = 0, spacing = 0;
    ASSERT_TRUE(OptCellNumber(row, kOptDepth, depth));
    ASSERT_TRUE(OptCellNumber(row, kOptSpacing, spacing));

    switchUnits();
    setCurrency("SEK");
    activate(opt);  // the window relabels its columns when it comes to the front

    const std::string L = std::string(" [") + way.length + "]";
    const std::vector<std::string> captions = {"Config",
                                               "No bh",
                                               "Type",
                                               "Spacing" + L,
                                               "Depth" + L,
                                               "Total length" + L,
                                               "Land area [" + std::string(way.area) + "]",
                                               "Length" + L,
                                               "Width" + L,
                                               "Comments",
                                               "Cost [" + std::string(way.currency) + "]"};
    // A column added to the list needs its caption here: the test says so rather than
    // read past its own table.
    ASSERT_EQ(captions.size(), static_cast<std::size_t>(kOptColumns))
        << "the captions of this test do not cover the list's columns";
    QTreeWidgetItem* header = list->headerItem();
    for (int c = 0; c < kOptColumns; ++c)
      EXPECT_EQ(header->text(c).toStdString(), captions[static_cast<std::size_t>(c)]);
    std::string joined;
    for (const std::string& c : captions) joined += c + "; ";
    const std::string text = dir("list.txt"), book = dir("list.xlsx");
    ASSERT_TRUE(opt->exportText(text));
    EXPECT_EQ(test::readFile(text).substr(0, joined.size() - 2),
              joined.substr(0, joined.size() - 2));
    ASSERT_TRUE(opt->exportSpreadsheet(book));
    const std::string strings = ZipMember(book, "xl/sharedStrings.xml");
    ASSERT_FALSE(strings.empty());
    for (const std::string& c : captions)
      EXPECT_NE(strings.find("<t>" + c + "</t>"), std::string::npos) << c;

    // The double click: the row in the units now, to the two decimals the fields keep.
    const bool english = s.win.MainForm.Englishunits1;
    const double metres = way.english ? 0.3048 : 1;
    QTreeWidgetItem* item = list->topLevelItem(k);
    list->scrollToItem(item);
    test::DoubleClickThroughWindow(list->viewport(), list->visualItemRect(item).center());
    const auto [depthText, spacingText, unit] = boreholeFields();
    EXPECT_EQ(unit, english ? "ft" : "m");
    const double now = english ? 1 / 0.3048 : 1;
    EXPECT_EQ(depthText, QString::number(depth * metres * now, 'f', 2).toStdString());
    EXPECT_EQ(spacingText, QString::number(spacing * metres * now, 'f', 2).toStdString());
    // The run it started: the depth and spacing found, in metres.
    ASSERT_TRUE(s.lastRun);
    EXPECT_EQ(s.lastRun->design.bh.RecNum, 1);
    EXPECT_NEAR(s.lastRun->design.bh.BHDepth, depth * metres, 1e-4);
    EXPECT_NEAR(s.lastRun->design.bh.B, spacing * metres, 1e-5);
    test::messages().reset();
  }
}

// The constraints follow the units now: a value typed into the window before the switch is
// converted with the others, and the unit labels beside the fields name the new unit.
TEST_F(OptRowsTest, TheConstraintsFollowTheUnitsNowTypedValuesIncluded) {
  activate(main.get());
  test::KeyThroughWindow(main.get(), Qt::Key_F11);
  ASSERT_TRUE(opt->isVisible());
  auto* maxDepth = opt->findChild<NumericField*>("MyMaxDepth");
  auto* minSpacing = opt->findChild<NumericField*>("MyMinSpacing");
  typeInto(maxDepth, "200");
  typeInto(minSpacing, "6");
  switchUnits();
  const auto text = [this](const char* name) {
    return opt->findChild<QLineEdit*>(name)->text().toStdString();
  };
  EXPECT_EQ(text("MyMaxDepth"), "656.2");  // 200 m
  EXPECT_EQ(text("MyMinSpacing"), "20");   // 6 m, whole feet
  EXPECT_EQ(text("MyMinDepth"), "164.0");  // 50 m
  EXPECT_EQ(opt->findChild<QLabel*>("Label16")->text(), "ft");
  EXPECT_EQ(s.win.OptForm.MyMaxDepth, maxDepth->value());
  switchUnits();
  EXPECT_EQ(text("MyMaxDepth"), "200.0");
  EXPECT_EQ(text("MyMinSpacing"), "6");
  EXPECT_EQ(opt->findChild<QLabel*>("Label16")->text(), "m");
}

// The phase label belongs to the window's search: a required-length run outside it (F10)
// writes nothing there, also after New has emptied it.
TEST_F(OptRowsTest, ARunOutsideTheSearchLeavesItsPhaseLabel) {
  search();
  auto* phase = opt->findChild<QLabel*>("Label6");
  const QString afterSearch = phase->text();
  test::messages().queueAnswers({MsgAnswer::No});  // no save before New
  main->action("New1")->trigger();
  ASSERT_TRUE(opt->rows().empty());
  ASSERT_TRUE(phase->text().isEmpty());
  activate(main.get());
  test::KeyThroughWindow(main.get(), Qt::Key_F10);
  ASSERT_TRUE(s.lastRun);
  EXPECT_TRUE(phase->text().isEmpty()) << phase->text().toStdString();
  EXPECT_EQ(afterSearch, "Config");
}

// After New the list is empty: its exports are refused as the output window refuses its
// export before a run (an information box), and no file is written.
TEST_F(OptRowsTest, AfterNewTheExportsAreRefusedAsTheOutputWindowRefusesItsOwn) {
  search();
  test::messages().queueAnswers({MsgAnswer::No});  // no save before New
  main->action("New1")->trigger();
  ASSERT_TRUE(opt->rows().empty());
  test::messages().reset();
  // The output window's export of the new project, for its message.
  ASSERT_FALSE(windows->solve()->outputWindow().exportSpreadsheet());
  ASSERT_EQ(test::messages().shown().size(), 1u);
  const MsgKind kind = test::messages().shown()[0].kind;
  EXPECT_EQ(test::messages().shown()[0].text, kNothingToExportText);
  const std::string book = dir("list.xlsx"), text = dir("list.txt");
  for (const char* action : {"SaveAsxls", "SaveAsxlsView", "Exporttotextfile1"}) {
    SCOPED_TRACE(action);
    QAction* a = opt->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr);
    test::messages().reset();
    test::fileDialogs().queuePaths({std::string(action) == "Exporttotextfile1" ? text : book});
    a->setEnabled(true);  // as a shortcut reaches it
    a->trigger();
    test::fileDialogs().reset();
    EXPECT_FALSE(fs::exists(book));
    EXPECT_FALSE(fs::exists(text));
    ASSERT_EQ(test::messages().shown().size(), 1u);
    EXPECT_EQ(test::messages().shown()[0].kind, kind);
    EXPECT_EQ(test::messages().shown()[0].text, kNothingListedToExportText);
  }
  test::messages().reset();
}

// The window's title names the project as it is named now: after Save As, New and Open.
TEST_F(OptRowsTest, TheTitleFollowsTheProjectsName) {
  activate(main.get());
  test::KeyThroughWindow(main.get(), Qt::Key_F11);
  ASSERT_TRUE(opt->isVisible());
  EXPECT_TRUE(opt->windowTitle().contains("UNTITLED.DAT")) << opt->windowTitle().toStdString();
  const std::string project = dir("named.dat");
  test::fileDialogs().queuePaths({project});
  ASSERT_TRUE(main->SaveAs1Click());
  EXPECT_TRUE(opt->isVisible());
  EXPECT_TRUE(opt->windowTitle().contains("NAMED.DAT")) << opt->windowTitle().toStdString();
  EXPECT_FALSE(opt->windowTitle().contains("UNTITLED"));
  for (const char* leave : {"New1", "Open1"}) {
    SCOPED_TRACE(leave);
    test::messages().queueAnswers({MsgAnswer::No});
    if (std::string(leave) == "Open1") test::fileDialogs().queuePaths({project});
    main->action(leave)->trigger();
    test::messages().reset();
    test::fileDialogs().reset();
    activate(main.get());
    test::KeyThroughWindow(main.get(), Qt::Key_F11);
    ASSERT_TRUE(opt->isVisible());
    EXPECT_TRUE(
        opt->windowTitle().contains(std::string(leave) == "New1" ? "UNTITLED.DAT" : "NAMED.DAT"))
        << opt->windowTitle().toStdString();
  }
}

}  // namespace
}  // namespace jyx
