// The load calculator opened from the modal base-load dialog: in front, usable, and its
// "Use values" fills the open dialog.

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "dialogs/baseloaddialog.h"
#include "document/documentstate.h"
#include "forms/studyforms.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvecommands.h"
#include "runwindows/solvewindow.h"
#include "studywindows/loadcalcwindow.h"
#include "tests/engine/gfunctestdb.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"
#include "tests/support/windowinput.h"

namespace jyx::test {
namespace {

TEST_F(ShellTest, LoadButtonOfTheModalBaseLoadDialogOpensAUsableLoadCalculator) {
  QDir::setCurrent(tmp_.path());
  // 0 °C in every hour: with the balance temperatures off, 20 K x K kW each hour.
  std::string climate;
  for (int h = 1; h <= 8760; ++h) climate += std::to_string(h) + " 0\n";
  writeFile(dir("CLIM.DAT"), climate);
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QCoreApplication::processEvents();
  LoadCalcWindow& calc = *windows.loadCalc();
  Ui::LoadCalcForm& u = calc.form();

  bool ran = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<BaseLoadDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* load = dialog->findChild<QPushButton*>("LoadBtn");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->text(), "Load");
    ClickThroughWindow(load);
    ASSERT_TRUE(calc.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&calc));
    EXPECT_EQ(QApplication::activeWindow(), &calc);
    // It stays in front of the dialog, off its "Close".
    auto* close = dialog->findChild<QPushButton*>("BitBtn1");
    ASSERT_NE(close, nullptr);
    const QRect closeFrame(close->mapToGlobal(QPoint(0, 0)), close->size());
    EXPECT_FALSE(calc.frameGeometry().intersects(closeFrame))
        << "the calculator covers the dialog's Close button";
    EXPECT_TRUE(dialog->isVisible());

    // It takes clicks and keys while the dialog stays open: 350.4 MWh typed in.
    test::fileDialogs().queuePaths({dir("CLIM.DAT")});
    ClickThroughWindow(u.Button4);
    EXPECT_TRUE(u.CalcBtn->isEnabled());
    ClickThroughWindow(u.EnergyReq);
    KeyThroughWindow(&calc, Qt::Key_A, Qt::ControlModifier);
    for (char c : std::string("350.4")) QTest::keyClick(calc.windowHandle(), c);
    EXPECT_DOUBLE_EQ(u.EnergyReq->value(), 350.4);
    u.CBBalTemp->setChecked(false);
    ClickThroughWindow(u.CalcBtn);
    EXPECT_NEAR(u.TestK->value(), 2, 1e-6);  // 350.4 MWh / 8760 h / 20 K

    // "Use values" fills the open dialog.
    test::messages().queueAnswers({MsgAnswer::Yes});
    ClickThroughWindow(u.UseBtn);
    auto* annHeat = dialog->findChild<NumericField*>("AnnHeat");
    ASSERT_NE(annHeat, nullptr);
    EXPECT_NEAR(annHeat->value(), 350.4, 1e-3);
    EXPECT_NEAR(s.win.BaseLoadForm.MonthlyHeatFactor[2], 672.0 / 8760, 5e-6);
    // The grid shows the share it holds, with the project file's five decimals.
    auto* heat = dialog->findChild<QTableWidget*>("Array1");
    ASSERT_NE(heat, nullptr);
    EXPECT_EQ(heat->item(1, 0)->text(), "0.07671");
    EXPECT_TRUE(dialog->isVisible());

    // The dialog comes forward again beside the calculator, and its Close is within reach:
    // closing it closes the calculator too.
    EXPECT_FALSE(calc.frameGeometry().intersects(closeFrame));
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_TRUE(calc.isVisible());
    ClickThroughWindow(close);
    EXPECT_FALSE(dialog->isVisible());
    ran = true;
  });
  KeyThroughWindow(&w, Qt::Key_F5);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(calc.isVisible());
  EXPECT_FLOAT_EQ(s.win.BaseLoadForm.AnnHeat, 350.4f);
  // Opened from the main window afterwards, it is usable beside it again.
  w.action("Loadcalculation1")->trigger();
  EXPECT_TRUE(calc.isVisible());
  EXPECT_EQ(calc.parentWidget(), &w);
  calc.close();
}

/// The line of text that starts with caption (after blanks).
std::string LineOf(const QString& text, const QString& caption) {
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.trimmed().startsWith(caption)) return line.toStdString();
  return {};
}

// "Use values" with the calculator's SPF 4.40 and hot water SPF 2.80: the run that
// follows, and the base-load dialog opened in between, keep them.
TEST_F(ShellTest, UsedValuesReachTheRunWithTheirPerformanceFactors) {
  QDir::setCurrent(tmp_.path());
  WriteRecords(dir("gfunc4.jyx"), {LevelledRecord("1:1x1 single", 1)});
  std::string climate;
  for (int h = 1; h <= 8760; ++h) climate += std::to_string(h) + " 0\n";
  writeFile(dir("CLIM.DAT"), climate);
  DocumentState s;
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  windows.solve()->solveWindow().setCloseDelay(0);
  ASSERT_EQ(s.win.BaseLoadForm.SPF_Heat, 3.0f);
  ASSERT_EQ(s.win.BaseLoadForm.SPF_DHW, 3.0f);

  LoadCalcWindow& calc = *windows.loadCalc();
  Ui::LoadCalcForm& u = calc.form();
  w.action("Loadcalculation1")->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
  ASSERT_FLOAT_EQ(static_cast<float>(u.COP->value()), 4.4f);
  ASSERT_FLOAT_EQ(static_cast<float>(u.COPDHW->value()), 2.8f);
  test::fileDialogs().queuePaths({dir("CLIM.DAT")});
  ClickThroughWindow(u.Button4);
  ClickThroughWindow(u.CalcBtn);
  test::messages().queueAnswers({MsgAnswer::Yes});
  ClickThroughWindow(u.UseBtn);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_Heat, 4.4f);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_DHW, 2.8f);

  auto report = [&] {
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    KeyThroughWindow(&w, Qt::Key_F9);
    return windows.solve()->outputWindow().findChild<QPlainTextEdit*>("Editor1")->toPlainText();
  };
  const auto expectFactors = [](const QString& text) {
    EXPECT_NE(LineOf(text, "Seasonal performance factor (heating)").find("4.4"), std::string::npos)
        << LineOf(text, "Seasonal performance factor (heating)");
    EXPECT_NE(LineOf(text, "Seasonal performance factor (DHW)").find("2.8"), std::string::npos)
        << LineOf(text, "Seasonal performance factor (DHW)");
  };
  expectFactors(report());
  const TMonthArray ground = s.design.load.MonthlyGroundLoad;

  // The base-load dialog opened and closed in between shows them and keeps them.
  double shownSpf = 0;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    shownSpf = dialog->findChild<NumericField*>("SpfHeat")->value();
    ClickThroughWindow(dialog->findChild<QPushButton*>("BitBtn1"));
  });
  KeyThroughWindow(&w, Qt::Key_F5);
  EXPECT_EQ(shownSpf, 4.4f);
  expectFactors(report());
  for (int m = 1; m <= 12; ++m) EXPECT_FLOAT_EQ(s.design.load.MonthlyGroundLoad[m], ground[m]) << m;
}

}  // namespace
}  // namespace jyx::test
