// The load calculator opened from the modal base-load dialog: in front, usable, and its
// "Use values" fills the open dialog.

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "dialogs/baseloaddialog.h"
#include "engine/enginestate.h"
#include "forms/studyforms.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"
#include "studywindows/loadcalcwindow.h"
#include "tests/support/shelltest.h"
#include "tests/support/windowinput.h"

namespace jyx::test {
namespace {

TEST_F(ShellTest, LoadButtonOfTheModalBaseLoadDialogOpensAUsableLoadCalculator) {
  QDir::setCurrent(tmp_.path());
  // 0 °C in every hour: with the balance temperatures off, 20 K x K kW each hour.
  std::string climate;
  for (int h = 1; h <= 8760; ++h) climate += std::to_string(h) + " 0\n";
  writeFile(dir("CLIM.DAT"), climate);
  EngineState s;
  s.paths.WorkDir = dir() + "/";
  MainWindow w(s);
  ProgramWindows windows(s, w);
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

    // It takes clicks and keys while the dialog stays open: 350.4 MWh typed in.
    FileDialogService::instance().queuePaths({dir("CLIM.DAT")});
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
    MessageService::instance().queueAnswers({MsgAnswer::Yes});
    ClickThroughWindow(u.UseBtn);
    auto* annHeat = dialog->findChild<NumericField*>("AnnHeat");
    ASSERT_NE(annHeat, nullptr);
    EXPECT_NEAR(annHeat->value(), 350.4, 1e-3);
    EXPECT_NEAR(s.load.MonthlyHeatFactor[2], 672.0 / 8760, 1e-6);
    EXPECT_TRUE(dialog->isVisible());

    // Closing the dialog closes the calculator too.
    ClickThroughWindow(dialog->findChild<QPushButton*>("BitBtn1"));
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

}  // namespace
}  // namespace jyx::test
