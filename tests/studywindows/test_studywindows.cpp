// The irregular-field window and the load calculator, driven through the window system.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <fstream>
#include <memory>

#include "charts/loadcalccharts.h"
#include "dialogs/boreholedialog.h"
#include "document/documentstate.h"
#include "engine/texttables.h"
#include "forms/boreholedialogform.h"
#include "forms/studyforms.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "studywindows/irregularwindow.h"
#include "studywindows/loadcalcwindow.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"
#include "tests/support/testcharts.h"
#include "tests/support/windowinput.h"

namespace jyx {
namespace {

using test::ClickThroughWindow;

class StudyWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    test::messages().reset();
    test::fileDialogs().reset();
    LoadDefaultLangOut(s.env.text);
    ASSERT_TRUE(dir.isValid());
  }
  std::string file(const char* name, const std::string& text) {
    const std::string p = dir.filePath(name).toStdString();
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  std::vector<ScriptedMessageService::Box> boxes() const { return test::messages().shown(); }
  // A database of six records whose last is a line of two boreholes.
  void lineOfTwoAsRecord5() {
    s.env.gf.GfuncLoaded = true;
    s.env.gf.GfuncDB.resize(6);
    s.env.gf.GfuncDB.edit(5).rName = "2:2x1, line";
    s.env.gf.GfuncDB.edit(5).rNumberOfBoreholes = 2;
    s.env.gf.GfuncLastRec = 5;
  }

  std::unique_ptr<DocumentState> owner = std::make_unique<DocumentState>();
  DocumentState& s = *owner;
  QTemporaryDir dir;
};

TEST_F(StudyWindows, ExportToBoreholeDialogKeepsTheSpacingWithinTheDepthLimits) {
  s.env.gf.GfuncLoaded = true;
  s.env.gf.GfuncDB.resize(6);
  s.env.gf.GfuncDB.edit(0).rName = "1:1x1, single";
  s.env.gf.GfuncDB.edit(0).rNumberOfBoreholes = 1;
  s.env.gf.GfuncDB.edit(5).rName = "6:6x1, line";
  s.env.gf.GfuncDB.edit(5).rNumberOfBoreholes = 6;
  s.env.gf.GfuncLastRec = 5;
  s.win.BoreHEForm.Depth = 100;
  s.design.bh.RecNum = 3;
  IrregularWindow w(IrregularContextOf(s), test::services());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Ui::IrregularForm& u = w.form();
  u.Config->setValue(5);
  struct Case {
    double B;
    std::string box;  // "" exported
  };
  const Case cases[] = {
      {1, s.env.text.LangOut[106]}, {60, s.env.text.LangOut[107]}, {2, ""}, {50, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.B);
    test::messages().reset();
    s.win.BoreHEForm.Space = 10;
    u.Space->setValue(c.B);
    ClickThroughWindow(u.BtnExport);
    if (c.box.empty()) {
      EXPECT_TRUE(boxes().empty());
      EXPECT_EQ(s.win.BoreHEForm.Space, c.B);
      EXPECT_EQ(s.win.BoreHEForm.Config, 5);
      EXPECT_EQ(s.design.bh.RecNum, 3);  // the design takes it through the input transfer
    } else {
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes()[0].text, c.box);
      EXPECT_EQ(s.win.BoreHEForm.Space, 10);
    }
  }
  EXPECT_EQ(w.memoLines().filter("have been exported to F2-window").size(), 2);
  {
    // The borehole dialog shows what was exported.
    test::RecordingUi boxes;
    BoreholeDialog f2(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                      boxes);
    f2.show();
    EXPECT_EQ(f2.form().Config->value(), 5);
    EXPECT_EQ(f2.form().Space->value(), 50);
    f2.close();
  }
  // Configuration 0 goes with any spacing; English units get the spacing in feet.
  s.win.MainForm.Englishunits1 = true;
  s.win.BoreHEForm.Depth = 100 / 0.3048;
  u.Config->setValue(0);
  u.Space->setValue(500);
  ClickThroughWindow(u.BtnExport);
  EXPECT_EQ(s.win.BoreHEForm.Config, 0);
  EXPECT_NEAR(s.win.BoreHEForm.Space, 500 / 0.3048, 1e-6);
}

TEST_F(StudyWindows, SearchingASpacingLeavesTheDesignAlone) {
  lineOfTwoAsRecord5();
  s.design.bh.RecNum = 3;
  IrregularWindow w(IrregularContextOf(s), test::services());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Ui::IrregularForm& u = w.form();
  u.Edit1->setText(QString::fromStdString(file("bh.txt", "0 0\n5 0\n")));
  u.Config->setValue(5);
  ClickThroughWindow(u.BtnFindB);
  EXPECT_NEAR(u.Space->value(), 5, 0.01);
  EXPECT_EQ(s.design.bh.RecNum, 3);
  ClickThroughWindow(u.Button1);
  EXPECT_TRUE(w.memoLines().last().startsWith("Number of BH read: 2. dx:5 dy:0 K:0 F:"))
      << w.memoLines().last().toStdString();
  u.Edit1->setText(QString::fromStdString(file("one.txt", "0 0\n")));
  ClickThroughWindow(u.Button1);
  EXPECT_EQ(w.memoLines().last(), "Need at least two boreholes...");
}

// At its default size the memo shows every line whole: the hint of a coordinate file with
// a comma between x and y wraps at the memo's width (it was cut at "x and y are se"), and
// the table of a search keeps each row on one line.
TEST_F(StudyWindows, TheMemoShowsEveryLineWholeAtTheDefaultSize) {
  lineOfTwoAsRecord5();
  IrregularWindow w(IrregularContextOf(s), test::services());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Ui::IrregularForm& u = w.form();
  u.Edit1->setText(QString::fromStdString(file("BH_coordinates_xy.txt", "-0.73,0.69\n5 0\n")));
  ClickThroughWindow(u.Button1);
  ASSERT_TRUE(w.memoLines().last().endsWith("x and y are separated by a blank, as in \"12.5 -3\"."))
      << w.memoLines().last().toStdString();
  u.Edit1->setText(QString::fromStdString(file("bh.txt", "0 0\n5 0\n")));
  u.Config->setValue(5);
  ClickThroughWindow(u.BtnFindB);
  ClickThroughWindow(u.Btn_CalcF);
  QCoreApplication::processEvents();
  EXPECT_EQ(u.Memo1->horizontalScrollBar()->maximum(), 0);
  const QFontMetricsF fm(u.Memo1->font());
  const double room = u.Memo1->viewport()->width() - 2 * u.Memo1->document()->documentMargin();
  const QStringList lines = w.memoLines();
  ASSERT_GE(lines.size(), 8);
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    const bool table = !line.contains("x and y are separated");
    EXPECT_EQ(fm.horizontalAdvance(line) <= room, table);
  }
  // The hint wraps: its block takes more than one line of the memo, and no more room
  // than the memo has.
  const QTextBlock hint = u.Memo1->document()->findBlockByNumber(0);
  ASSERT_TRUE(hint.text().contains("x and y are separated")) << hint.text().toStdString();
  ASSERT_NE(hint.layout(), nullptr);
  EXPECT_GT(hint.layout()->lineCount(), 1);
  for (int i = 0; i < hint.layout()->lineCount(); ++i)
    EXPECT_LE(hint.layout()->lineAt(i).naturalTextWidth(), room);
}

TEST_F(StudyWindows, LoadCalculatorReadsCalculatesAndHandsTheHeatingLoadsOver) {
  std::string climate;
  for (int h = 1; h <= 8760; ++h) climate += std::to_string(h) + " 0\n";
  const std::string path = file("CLIM.DAT", climate);
  LoadCalcWindow w(LoadCalcContextOf(s), test::services(), test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  Ui::LoadCalcForm& u = w.form();
  EXPECT_FALSE(u.CalcBtn->isEnabled());
  test::fileDialogs().queuePaths({path});
  ClickThroughWindow(u.Button4);
  EXPECT_TRUE(u.CalcBtn->isEnabled());
  EXPECT_EQ(w.temperatureChart()->series(0).points.size(), 8760);
  EXPECT_TRUE(w.windowTitle().endsWith("climate file: CLIM.DAT"));
  // Nothing calculated yet: nothing to hand over.
  int used = 0;
  UseValues got;
  w.onUseValues = [&](const UseValues& v, double, double) {
    ++used;
    got = v;
  };
  ClickThroughWindow(u.UseBtn);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(used, 0);
  // 0 °C, balance temperatures off: 20 K x K every hour; 350.4 MWh asks K = 2.
  u.CBBalTemp->setChecked(false);
  u.EnergyReq->setValue(350.4);
  ClickThroughWindow(u.CalcBtn);
  EXPECT_NEAR(u.TestK->value(), 2, 1e-6);
  EXPECT_EQ(u.Label9->text(), "iterations: 2");  // the fit's count, named
  EXPECT_EQ(w.loadChart()->series(0).points.size(), 8760);
  EXPECT_EQ(w.durationChart()->series(1).points.size(), 51);
  test::messages().queueAnswers({MsgAnswer::No});
  ClickThroughWindow(u.UseBtn);
  EXPECT_EQ(used, 0);
  test::messages().queueAnswers({MsgAnswer::Yes});
  ClickThroughWindow(u.UseBtn);
  ASSERT_EQ(used, 1);
  EXPECT_FLOAT_EQ(got.annualHeat, 350.4f);
  EXPECT_FLOAT_EQ(got.MonthlyHeatLoad[1], 29.76f);
  // The hourly export in the chosen file
  const std::string out = dir.filePath("LOAD.TXT").toStdString();
  test::fileDialogs().queuePaths({out});
  u.SaveAs1->trigger();
  std::ifstream in(out, std::ios::binary);
  std::string first;
  std::getline(in, first);
  // 40 kW x 3.4 / 4.4 with the hot water's 70000 / 8760 kW x 1.8 / 2.8, in W
  ASSERT_EQ(first.substr(0, 2), "1 ");
  EXPECT_NEAR(std::stod(first.substr(2)), -(40 * 3.4 / 4.4 + 70000.0 / 8760 * 1.8 / 2.8) * 1000,
              0.05);
  EXPECT_EQ(first.back(), '\r');
  // The load file for the other program spans the simulation period the dialog holds,
  // before any run has taken it into the design.
  s.win.SimPeriodForm.Cycles = 7;
  const std::string qyv = dir.filePath("LOAD.QYV").toStdString();
  test::fileDialogs().queuePaths({qyv});
  u.SaveloaddataQyv1->trigger();
  std::ifstream qin(qyv, std::ios::binary);
  std::string line;
  for (int k = 0; k < 12; ++k) std::getline(qin, line);
  EXPECT_EQ(line, "1 22 7Y 0.0 0.0 \r");
}

}  // namespace
}  // namespace jyx
