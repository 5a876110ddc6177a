// The optimisation window with the shipped database: a search started and stopped with
// the button, the other windows disabled meanwhile, the list, its ordering, the double
// click, the text export and the unit labels of the columns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "document/defaultinput.h"
#include "document/defaults.h"
#include "document/inputtransfer.h"
#include "engine/format.h"
#include "engine/gfuncdb.h"
#include "engine/texttables.h"
#include "optwindow/optwindow.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"
#include "tests/support/services.h"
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
    w = std::make_unique<OptWindow>(s, test::services());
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

  // "Type" orders by configuration number.
  QHeaderView* header = list->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(kOptType) + 5, header->height() / 2));
  for (std::size_t k = 1; k < w->rows().size(); ++k)
    EXPECT_LE(w->rows()[k - 1].config, w->rows()[k].config);

  const OptRow row = w->rows().back();
  w->applyRow(static_cast<int>(w->rows().size()) - 1);
  EXPECT_EQ(solves, 1);
  EXPECT_EQ(s.win.BoreHEForm.Config, row.config);
  EXPECT_EQ(solvedConfig, row.config);
  double depth = 0;
  ASSERT_TRUE(ReadOptNumber(row.cells[kOptDepth], depth));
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
    EXPECT_EQ(depth.toStdString(),
              WithDecimalSeparator(w->rows()[static_cast<std::size_t>(i)].cells[kOptDepth], ','));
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
  w = std::make_unique<OptWindow>(s, test::services(), &main);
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
  s.win.BoreHEForm.Config = 594;
  s.win.BoreHEForm.Space = 6;
  s.win.FluidTconsForm.Tfluidmin = 0;
  s.win.FluidTconsForm.Tfluidmax = 16;
  s.win.BaseLoadForm.AnnHeat = 575;
  s.win.BaseLoadForm.AnnCool = 165;
  const float cool[12] = {0, 0, 0, 0, 0, 0.1f, 0.3f, 0.6f, 0, 0, 0, 0};
  for (int m = 1; m <= 12; ++m) s.win.BaseLoadForm.MonthlyCoolFactor[m] = cool[m - 1];
  ComputeMonthlyNetLoads(s);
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
    EXPECT_NE(r.cells[kOptComments].find("broken before the last year"), std::string::npos)
        << r.cells[kOptComments];
  }
  const auto& why = test::messages().shown();
  ASSERT_EQ(why.size(), 1u);
  EXPECT_EQ(why[0].text,
            "No case is chosen as best: every one of the 2 listed cases has a warning (see "
            "Comments), and a case with a warning is never the best.");
}

TEST_F(OptWindowTest, ColumnsFollowTheUnitsAndTheCurrency) {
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

}  // namespace
}  // namespace jyx
