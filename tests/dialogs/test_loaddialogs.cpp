/*
 * Headless tests of the base-load, peak-load, cost and unit-converter dialogs and of the monthly
 * load charts. A fixture fills a DocumentState with a known design. Each test builds a dialog on
 * one of its s.win form stores, drives the widgets by object name or through the window system,
 * and checks the store, the dialog's columns and the chart series. Both chart windows read one
 * LoadChartInput made from the same stores, so what a dialog writes is what its chart draws.
 * Messages are counted either in the recording UI (ui.boxes) or in the scripted message service
 * (boxes()), depending on which one the dialog was given.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QAreaSeries>
#include <QChartView>
#include <QCheckBox>
#include <QDialog>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QValueAxis>
#include <QWindow>
#include <clocale>
#include <memory>
#include <string>

#include "charts/loadcharts.h"
#include "dialogs/baseloaddialog.h"
#include "dialogs/costdialog.h"
#include "dialogs/peakloaddialog.h"
#include "dialogs/unitconverterdialog.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/unitswitch.h"
#include "engine/format.h"
#include "engine/texttables.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"
#include "studies/costs.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"
#include "tests/support/testcharts.h"
#include "tests/support/windowinput.h"

namespace jyx {
namespace {

// Formats a number with the same FormatNumber call the labels are checked against, so expected
// label texts follow its formatting rather than a hand-written decimal count.
QString N(double x) { return QString::fromStdString(FormatNumber(x, true)); }

/// Where the legend shows a series' name, in the chart view; (-1, -1) when it does not.
QPoint LegendEntry(const ChartWindow& w, const QString& name) {
  // Scans every item in the chart view's scene. A legend entry may be either a rich or a simple
  // text item, so both kinds are read, and the first visible match is returned.
  for (QGraphicsItem* item : w.view()->scene()->items()) {
    QString text;
    if (auto* t = dynamic_cast<QGraphicsTextItem*>(item))
      text = t->toPlainText();
    else if (auto* t2 = dynamic_cast<QGraphicsSimpleTextItem*>(item))
      text = t2->text();
    // Matching on the end of the text, after a space, allows whatever the legend puts before the
    // name.
    if (item->isVisible() && text.endsWith(" " + name))
      return w.view()->mapFromScene(item->sceneBoundingRect().center());
  }
  // This sentinel lets callers compare against QPoint(-1, -1) before clicking.
  return {-1, -1};
}

// A design with 12 MWh of heating in January to April (SPF 4), 6 MWh of cooling in
// June to August (SPF 3) and 2.4 MWh of hot water (SPF 3).
class LoadDialogs : public ::testing::Test {
 protected:
  // Member order matters: st must exist before s binds to it, and s before forms and both charts
  // read its fields.
  std::unique_ptr<DocumentState> st = std::make_unique<DocumentState>();
  DocumentState& s = *st;
  test::RecordingUi ui;
  // Both chart windows share this input. The true/false flag selects the base chart ("Base load")
  // or the peak chart ("Peak load"), as the titles checked below show.
  const LoadChartInput forms{s.win.BaseLoadForm, s.win.PeakForm, s.env.text, s.env.units};
  LoadChartWindow baseChart{forms, true, test::services(), test::charts()};
  LoadChartWindow peakChart{forms, false, test::services(), test::charts()};

  // SetUp is also called again by hand for each case of BaseLoadCloseCheck. It therefore rewrites
  // every field the cases change and clears both message records at the end.
  void SetUp() override {
    s.ui = &ui;
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
    SetDefaultInput(s);
    // Monthly arrays are indexed 1 to 12; fill(0) clears every slot before the months used here
    // are set.
    TBaseLoadFormState& f = s.win.BaseLoadForm;
    f.AnnHeat = 12;
    f.AnnCool = 6;
    f.AnnDHW = 2.4;
    s.win.BaseLoadForm.SPF_Heat = 4;
    s.win.BaseLoadForm.SPF_Cool = 3;
    s.win.BaseLoadForm.SPF_DHW = 3;
    // RadioGroup1 = 0 is the factor mode: the grids show monthly shares of the annual energies.
    // Mode 1 shows monthly energies instead.
    s.win.BaseLoadForm.RadioGroup1 = 0;
    s.win.BaseLoadForm.MonthlyHeatFactor.fill(0);
    s.win.BaseLoadForm.MonthlyCoolFactor.fill(0);
    // Heating factors are 0.25 for January to April, and cooling factors are 0.5, 0.25 and 0.25
    // for June to August. Each set sums to 1, so the close check passes by default.
    for (int m = 1; m <= 4; ++m) s.win.BaseLoadForm.MonthlyHeatFactor[m] = 0.25f;
    s.win.BaseLoadForm.MonthlyCoolFactor[6] = 0.5f;
    s.win.BaseLoadForm.MonthlyCoolFactor[7] = 0.25f;
    s.win.BaseLoadForm.MonthlyCoolFactor[8] = 0.25f;
    // These are the energies mode 1 shows: March heat is 3, and cooling is 0.5 every month.
    for (int m = 1; m <= 12; ++m) {
      s.win.BaseLoadForm.MonthlyHeatLoad[m] = static_cast<float>(m);
      s.win.BaseLoadForm.MonthlyCoolLoad[m] = 0.5f;
    }
    ui.boxes.clear();
    test::messages().reset();
  }

  // A missing widget is reported with its object name, but null is still returned to the caller.
  template <typename T>
  static T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Row r of a grid is month r + 1: row 0 is stored at index 1.
  static void setCell(QWidget& w, const char* table, int row, const QString& text) {
    child<QTableWidget>(w, table)->item(row, 0)->setText(text);
  }
  static QString cell(QWidget& w, const char* table, int row) {
    return child<QTableWidget>(w, table)->item(row, 0)->text();
  }
  static QString label(QWidget& w, const char* name) { return child<QLabel>(w, name)->text(); }
  // These are the boxes of the scripted service, separate from ui.boxes. Dialogs only reach it
  // after ProvideMessages.
  static const std::vector<ScriptedMessageService::Box>& boxes() {
    return test::messages().shown();
  }
};

TEST_F(LoadDialogs, BaseLoadShowsGroundEnergiesAndBalance) {
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, &baseChart);
  d.show();
  EXPECT_EQ(child<NumericField>(d, "AnnHeat")->value(), 12);
  EXPECT_EQ(child<NumericField>(d, "SpfHeat")->value(), 4);
  EXPECT_TRUE(child<QRadioButton>(d, "RadioGroup1Item0")->isChecked());
  EXPECT_EQ(label(d, "Label4"), "[MWh]");
  // Ground energy by hand: heating 12 x 0.25 x 3/4 = 2.25, hot water 2.4/12 x 2/3 = 0.1333,
  // cooling June 6 x 0.5 x 4/3 = 4, July and August 2.
  const double dhw = 2.4 / 12 * 2 / 3;
  // One expected value per month, with hot water (dhw) added to each. January is 2.25 + 0.1333,
  // June is -4 + 0.1333, and so on.
  const double expected[12] = {2.25 + dhw, 2.25 + dhw, 2.25 + dhw, 2.25 + dhw, dhw, -4 + dhw,
                               -2 + dhw,   -2 + dhw,   dhw,        dhw,        dhw, dhw};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(d.groundColumn()[i], expected[i], 1e-6) << i;
  // Array1 shows the heat factors, Array3 the ground energies.
  EXPECT_EQ(cell(d, "Array1", 0), "0.25");
  // The computed ground energies with the columns' three decimals, not a 32-bit result's
  // last digits (2.3833334).
  EXPECT_EQ(cell(d, "Array3", 0), "2.383");
  // June is 6 × 0.5 × 4/3 = 4 of cooling injected, less 0.1333 of hot water extracted: -3.867.
  EXPECT_EQ(cell(d, "Array3", 5), "-3.867");
  EXPECT_EQ(cell(d, "Array3", 6), "-1.867");
  // E = 12, Eg = 9; K = 6, Kg = 8; D = 2.4, Dg = 1.6.
  EXPECT_EQ(label(d, "Label24"), N(12) + "x1/" + N(4));
  EXPECT_EQ(label(d, "Label25"), N(12) + "x" + N(3) + "/" + N(4));
  EXPECT_EQ(label(d, "Label30"), "(" + N(3) + ")");
  EXPECT_EQ(label(d, "Label31"), "(" + N(9) + ")");
  EXPECT_EQ(label(d, "Label39"), "(" + N(-8) + ")");
  EXPECT_EQ(label(d, "Label49"), N(3 + 0.8));
  EXPECT_EQ(label(d, "Label32"), "Heat extracted from ground: " + N(9) + "+" + N(2.4 / 3 * 2) +
                                     "-" + N(8) + "=" + N(9 + 1.6 - 8));
  EXPECT_EQ(label(d, "Label20"), N(1));

  // A changed annual energy goes to the field store at once and into the ground column.
  child<NumericField>(d, "AnnHeat")->setValue(24);
  EXPECT_EQ(s.win.BaseLoadForm.AnnHeat, 24);
  EXPECT_NEAR(d.groundColumn()[0], 4.5 + dhw, 1e-6);

  // BitBtn1 is the close button. It writes the ground column to MonthlyGroundLoad and shows no
  // box, because the factors still sum to 1.
  child<QPushButton>(d, "BitBtn1")->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_NEAR(s.win.BaseLoadForm.MonthlyGroundLoad[1], 4.5 + dhw, 1e-6);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_Heat, 4);
}

// 768 pixels less 40 for the title bar gives the 728 limit below.
TEST_F(LoadDialogs, BaseLoadDialogFitsA768PixelScreen) {
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  // Room is left for a title bar of 40 pixels.
  EXPECT_LE(d.minimumSizeHint().height(), 728);
  EXPECT_LE(d.height(), 728);
}

// Each case sets the January and February heat factors. With March and April at 0.25 each, the sum
// is 2 × factor + 0.5. Each case states how many boxes closing shows and their text.
TEST_F(LoadDialogs, BaseLoadCloseCheck) {
  struct Case {
    const char* name;
    float januaryHeat, februaryHeat;  // the rest of the heat factors: 0.25 in March and April
    double annHeat;
    int boxes;
    const char* message;
  };
  // A sum of 0.9996 is accepted and 0.9994 is not. Two factors above 1 give one range box each.
  // With no annual heating the sum check is skipped.
  const Case cases[] = {
      {"sum 0.9996 closes", 0.2498f, 0.2498f, 12, 0, ""},
      {"sum 0.9994 stays", 0.2497f, 0.2497f, 12, 1, "The sum of monthly factors should be 1!"},
      {"two factors above 1", 1.2f, 1.2f, 12, 2, "Monthly heat factors should be between 0 and 1!"},
      {"no annual heating: sum not tested", 0.1f, 0.1f, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This re-runs the fixture setup so each case starts from the same design and empty message
    // records.
    SetUp();
    s.win.BaseLoadForm.AnnHeat = c.annHeat;
    BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, &baseChart);
    d.show();
    setCell(d, "Array1", 0, QString::number(c.januaryHeat));
    setCell(d, "Array1", 1, QString::number(c.februaryHeat));
    // Label20 (the factor sum) turns red exactly when closing is expected to be refused.
    EXPECT_EQ(child<QLabel>(d, "Label20")->styleSheet().contains("#b00000"), c.boxes != 0);
    child<QPushButton>(d, "BitBtn1")->click();
    EXPECT_EQ(d.isVisible(), c.boxes != 0);
    // Boxes land in ui.boxes here, since the dialog was given ui.
    ASSERT_EQ(ui.boxes.size(), static_cast<std::size_t>(c.boxes));
    for (const auto& b : ui.boxes) {
      EXPECT_EQ(b.text, c.message);
      EXPECT_EQ(b.kind, MsgKind::Information);
    }
    // The columns were stored as the factors whether or not the dialog closed.
    EXPECT_FLOAT_EQ(s.win.BaseLoadForm.MonthlyHeatFactor[1], c.januaryHeat);
    d.hide();
  }
}

// A refused cell keeps its old text and value and shows exactly one box, named by column and
// month. The boxes go to the scripted service wired in by ProvideMessages.
TEST_F(LoadDialogs, CellsTakeANumberInRangeOrSayWhyNot) {
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  ProvideMessages(&d, test::messages());
  d.show();
  // The refused inputs are text, empty, too large, too negative, with a comma group, and nan.
  for (const char* bad : {"abc", "", "1e7", "-2000000", "1,000", "nan"}) {
    setCell(d, "Array1", 0, bad);
    EXPECT_EQ(cell(d, "Array1", 0), "0.25") << bad;
    EXPECT_EQ(d.heatColumn()[0], 0.25f) << bad;
    ASSERT_EQ(boxes().size(), 1u) << bad;
    EXPECT_EQ(boxes()[0].text.rfind("Heat, January ", 0), 0u) << boxes()[0].text;
    test::messages().reset();
  }
  // Surrounding spaces are dropped and the comma is read as a decimal point. The cell is then
  // rewritten as "0.5".
  setCell(d, "Array1", 4, " 0,5 ");
  EXPECT_EQ(d.heatColumn()[4], 0.5f);
  EXPECT_EQ(cell(d, "Array1", 4), "0.5");

  // Peak grids map as follows: Array1 is heat peak, Array2 heat duration, Array3 cool peak and
  // Array4 cool duration, as the stored fields after accept show.
  PeakLoadDialog p(s.win.PeakForm, DialogContextOf(s), nullptr);
  ProvideMessages(&p, test::messages());
  p.show();
  setCell(p, "Array2", 0, "169");
  EXPECT_TRUE(boxes().empty());
  const std::pair<const char*, const char*> refused[] = {
      {"170",
       "Peak cool duration, January must lie between 0 and 169: 170 is not taken.\n"
       "It keeps 0."},
      {"-1",
       "Peak cool duration, January must lie between 0 and 169: -1 is not taken.\n"
       "It keeps 0."},
  };
  // A duration must lie in 0 to 169. Both ends outside are refused with the same message, and the
  // cell keeps 0.
  for (const auto& [typed, message] : refused) {
    setCell(p, "Array4", 0, typed);
    ASSERT_EQ(boxes().size(), 1u) << typed;
    EXPECT_EQ(boxes()[0].text, message);
    test::messages().reset();
  }
  // A negative heat peak is refused too, so MonthlyHeatPeakLoad[1] stays 0 after accept.
  setCell(p, "Array1", 0, "-1");
  EXPECT_EQ(boxes().size(), 1u);
  setCell(p, "Array3", 2, "45.5");
  // accept stores every grid; row 2 goes to index 3.
  p.accept();
  EXPECT_EQ(s.win.PeakForm.MonthlyHeatDuration[1], 169);
  EXPECT_EQ(s.win.PeakForm.MonthlyCoolDuration[1], 0);
  EXPECT_EQ(s.win.PeakForm.MonthlyHeatPeakLoad[1], 0);
  EXPECT_EQ(s.win.PeakForm.MonthlyCoolPeakLoad[3], 45.5f);
}

// Tab moves through the four tables of one month before the next month's row. Backtab moves the
// other way.
TEST_F(LoadDialogs, TabGoesAcrossTheMonthOfThePeakGrid) {
  PeakLoadDialog p(s.win.PeakForm, DialogContextOf(s), nullptr);
  p.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  auto* a1 = child<QTableWidget>(p, "Array1");
  // The table that has the focus (itself, or the editor of one of its cells) and its row.
  auto focused = []() -> std::pair<QString, int> {
    // The focus may be a cell's editor, so the search climbs the parents to the owning table.
    QWidget* w = QApplication::focusWidget();
    while (w && !qobject_cast<QTableWidget*>(w)) w = w->parentWidget();
    auto* t = qobject_cast<QTableWidget*>(w);
    return {t ? t->objectName() : QString(), t ? t->currentRow() : -1};
  };
  // Clicking the first cell of Array1 puts the focus on January's heat peak, where the tab order
  // starts.
  test::ClickThroughWindow(a1->viewport(), a1->visualItemRect(a1->item(0, 0)).center());
  const std::pair<QString, int> order[] = {
      {"Array2", 0}, {"Array3", 0}, {"Array4", 0}, {"Array1", 1}, {"Array2", 1}};
  for (const auto& next : order) {
    test::KeyThroughWindow(&p, Qt::Key_Tab);
    EXPECT_EQ(focused(), next);
  }
  // From Array2 row 1, Backtab returns to February's heat peak.
  test::KeyThroughWindow(&p, Qt::Key_Backtab);
  EXPECT_EQ(focused(), (std::pair<QString, int>{"Array1", 1}));
  // Typing into a cell and Tab: the value is taken and the next cell of the month edited.
  for (char ch : std::string("250")) QTest::keyClick(p.windowHandle(), ch);
  // Tab commits the typed 250 before moving on. Otherwise the cell would still hold its old value.
  test::KeyThroughWindow(&p, Qt::Key_Tab);
  for (char ch : std::string("12")) QTest::keyClick(p.windowHandle(), ch);
  test::KeyThroughWindow(&p, Qt::Key_Tab);
  EXPECT_EQ(cell(p, "Array1", 1), "250");
  EXPECT_EQ(cell(p, "Array2", 1), "12");
  EXPECT_EQ(focused(), (std::pair<QString, int>{"Array3", 1}));
  p.accept();
  EXPECT_EQ(s.win.PeakForm.MonthlyHeatPeakLoad[2], 250);
  EXPECT_EQ(s.win.PeakForm.MonthlyHeatDuration[2], 12);
}

// Row 7 is August's factor and row 8 September's. Both are stored values with many significant
// digits.
TEST_F(LoadDialogs, GridShowsStoredValuesInFull) {
  s.win.BaseLoadForm.MonthlyHeatFactor[8] = 0.000693070457f;
  s.win.BaseLoadForm.MonthlyHeatFactor[9] = -1.23456789e-5f;
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  auto* t = child<QTableWidget>(d, "Array1");
  // The text must read back as exactly the stored float, and the cell must be at least 6 pixels
  // wider than the text.
  for (int row : {7, 8}) {
    const QString text = cell(d, "Array1", row);
    // The shortest text that reads back as the stored float, and room to show all of it.
    EXPECT_EQ(std::stof(text.toStdString()), s.win.BaseLoadForm.MonthlyHeatFactor[row + 1]);
    EXPECT_GE(t->visualItemRect(t->item(row, 0)).width(),
              t->fontMetrics().horizontalAdvance(text) + 6)
        << text.toStdString();
  }
}

// The stored annual energy must survive the round trip through the field unrounded.
TEST_F(LoadDialogs, FieldsKeepFullValuesAndRefuseOutOfRange) {
  s.win.BaseLoadForm.AnnHeat = 409.45692;  // 120 MWh in million Btu
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  auto* annHeat = child<NumericField>(d, "AnnHeat");
  // setValue returns false when the value is out of range, and the field keeps its old value. That
  // is why SPF_DHW is still 3 after accept.
  EXPECT_FALSE(annHeat->setValue(1000001));
  EXPECT_FALSE(child<NumericField>(d, "SPFDHW")->setValue(0.5));
  d.accept();
  EXPECT_EQ(s.win.BaseLoadForm.AnnHeat, 409.45692);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_DHW, 3);
}

// Ticking direct heating sets the heat SPF to 99999, shows it as "direct" and disables it. With
// the box cleared, the previous SPF of 4 returns.
TEST_F(LoadDialogs, DirectHeatingAndBack) {
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  auto* spf = child<NumericField>(d, "SpfHeat");
  // With direct heating the electricity share is 0, so the whole 12 MWh shows as ground heat.
  child<QCheckBox>(d, "CBDirectHeat")->setChecked(true);
  EXPECT_EQ(spf->value(), 99999);
  EXPECT_EQ(spf->text(), "direct");  // not a factor of 99999.00
  EXPECT_FALSE(spf->isEnabled());
  EXPECT_TRUE(s.win.BaseLoadForm.CBDirectHeat);
  EXPECT_EQ(label(d, "Label24"), N(12) + "x0");
  EXPECT_EQ(label(d, "Label30"), "(0)");
  EXPECT_EQ(label(d, "Label31"), "(" + N(12) + ")");
  // Direct heating takes 0.99999 of the heat from the ground.
  EXPECT_NEAR(d.groundColumn()[0], 3 * 0.99999 + 2.4 / 12 * 2 / 3, 1e-5);
  // Unticking restores the SPF held before, not the 99999.
  child<QCheckBox>(d, "CBDirectHeat")->setChecked(false);
  EXPECT_EQ(spf->value(), 4);
  EXPECT_EQ(spf->text(), "4.00");
  EXPECT_TRUE(spf->isEnabled());
  EXPECT_EQ(label(d, "Label24"), N(12) + "x1/" + N(4));
}

// The two modes keep their own columns: factors in MonthlyHeatFactor and energies in
// MonthlyHeatLoad. Switching shows one or the other without converting between them.
TEST_F(LoadDialogs, ModeSwitchKeepsFactorsAndMonthlyEnergies) {
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  // The form store follows at once, and the annual fields are disabled because the months give the
  // energies.
  child<QRadioButton>(d, "RadioGroup1Item1")->setChecked(true);
  EXPECT_EQ(s.win.BaseLoadForm.RadioGroup1, 1);
  EXPECT_FALSE(s.design.load.baseloadenergy_mode);  // the design's until the transfer
  EXPECT_FALSE(child<NumericField>(d, "AnnHeat")->isEnabled());
  // March's MonthlyHeatLoad is 3, from the fixture's loop.
  EXPECT_EQ(cell(d, "Array1", 2), "3");  // March energy
  setCell(d, "Array1", 0, "7");
  setCell(d, "Array1", 5, "-2");  // monthly energies may be negative
  // Monthly energies: January 3/4 x 7 + hot water.
  EXPECT_NEAR(d.groundColumn()[0], 7 * 0.75 - 0.5 * 4 / 3.0 + 2.4 / 12 * 2 / 3, 1e-5);
  // Back in factor mode the grids show the factors the fixture set.
  child<QRadioButton>(d, "RadioGroup1Item0")->setChecked(true);
  EXPECT_EQ(cell(d, "Array1", 0), "0.25");
  EXPECT_EQ(cell(d, "Array2", 5), "0.5");
  child<QRadioButton>(d, "RadioGroup1Item1")->setChecked(true);
  EXPECT_EQ(cell(d, "Array1", 0), "7");
  EXPECT_EQ(cell(d, "Array1", 5), "-2");
  d.accept();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(s.win.BaseLoadForm.MonthlyHeatLoad[1], 7);
  EXPECT_EQ(s.win.BaseLoadForm.MonthlyHeatFactor[1], 0.25f);
  EXPECT_EQ(s.win.BaseLoadForm.RadioGroup1, 1);
}

// useLoads switches to factor mode and sets the annual heat, hot water and both SPFs. The second
// argument, 99, leaves AnnCool at 6.
TEST_F(LoadDialogs, UseLoadsLeavesTheAnnualMode) {
  s.win.BaseLoadForm.RadioGroup1 = 1;
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  s.win.BaseLoadForm.MonthlyHeatFactor.fill(1.0f / 12);
  // Factors were set to 1/12 just before, so January heat ground = 30/12 × (3.5 - 1)/3.5. Hot
  // water adds 4/12 × 1.5/2.5.
  d.useLoads(30, 99, 3.5, 4, 2.5);
  EXPECT_EQ(s.win.BaseLoadForm.RadioGroup1, 0);
  EXPECT_TRUE(child<QRadioButton>(d, "RadioGroup1Item0")->isChecked());
  EXPECT_EQ(s.win.BaseLoadForm.AnnHeat, 30);
  EXPECT_EQ(s.win.BaseLoadForm.AnnCool, 6);
  EXPECT_EQ(s.win.BaseLoadForm.AnnDHW, 4);
  EXPECT_EQ(child<NumericField>(d, "SpfHeat")->value(), 3.5);
  EXPECT_EQ(d.heatColumn()[6], 1.0f / 12);
  EXPECT_EQ(d.coolColumn()[5], 0.5f);  // cooling factors, not the monthly energies
  EXPECT_NEAR(d.groundColumn()[0], 30.0 / 12 * 2.5 / 3.5 + 4.0 / 12 * 1.5 / 2.5, 1e-5);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_Heat, 3.5f);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_DHW, 2.5f);
}

// The balance diagram on the right stays put while an annual energy is typed: its values
// grow in the room it keeps for them.
TEST_F(LoadDialogs, BalanceDiagramStaysPutWhileAValueIsTyped) {
  // The x position of the balance widget must not move while digits are typed into AnnHeat.
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  auto* balance = d.findChild<QWidget*>("Balance");
  ASSERT_NE(balance, nullptr);
  auto x = [&] {
    // Posted layout requests are handled first, so the measured position is the one after the last
    // keystroke.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return balance->mapTo(&d, QPoint(0, 0)).x();
  };
  auto* heat = child<NumericField>(d, "AnnHeat");
  test::ClickThroughWindow(heat);
  // Ctrl+A then Delete empties the field so the digits typed next are the whole value.
  test::KeyThroughWindow(heat, Qt::Key_A, Qt::ControlModifier);
  test::KeyThroughWindow(heat, Qt::Key_Delete);
  const int before = x();
  for (const char c : std::string("1329.998")) {
    QTest::keyClick(d.windowHandle(), c);
    EXPECT_EQ(x(), before) << heat->text().toStdString();
  }
  EXPECT_EQ(heat->value(), 1329.998);
}

// With the comma of a German locale the balance diagram writes its numbers as the fields
// and the report do.
TEST_F(LoadDialogs, BalanceDiagramTakesTheDecimalSeparatorOfTheWindows) {
  // The default locale is set before the dialog is built, so the dialog formats with German
  // conventions.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The destructor restores the C locale when the test ends, even if a check fails, so later tests
  // format with a point.
  struct LocaleBack {
    ~LocaleBack() { QLocale::setDefault(QLocale::c()); }
  } back;
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  const QString sum = d.findChild<QLabel*>("Label32")->text();
  const QString numbers = sum.section(QLatin1Char(':'), 1);
  EXPECT_TRUE(numbers.contains(QLatin1Char(','))) << sum.toStdString();
  EXPECT_FALSE(numbers.contains(QLatin1Char('.'))) << sum.toStdString();
}

// The load calculator's values show as the report and the calculator show them: a share
// of 1e-05 as 0.00001, the float sum 1329.998 MWh of the months as 1330.
TEST_F(LoadDialogs, UsedLoadsShowAsTheReportShowsThem) {
  // Mode 0 with one factor at 0.00001, the rest at 0.1. The float 1329.998f shows as 1330.000, and
  // 1330 is also what is stored.
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  d.show();
  s.win.BaseLoadForm.MonthlyHeatFactor.fill(0.1f);
  s.win.BaseLoadForm.MonthlyHeatFactor[8] = 0.00001f;
  // Row 7 is the August factor set to 0.00001 above.
  d.useLoads(1329.998f, 0, 3.5, 0, 2.5);
  EXPECT_EQ(cell(d, "Array1", 7), "0.00001");
  EXPECT_EQ(cell(d, "Array1", 0), "0.1");
  EXPECT_EQ(child<NumericField>(d, "AnnHeat")->text(), "1330.000");
  EXPECT_EQ(s.win.BaseLoadForm.AnnHeat, 1330.0f);
}

// What "Use values" hands over is in the design at once, whether or not the dialog is
// open, and the dialog shows it when it opens.
TEST_F(LoadDialogs, UsedLoadsReachTheDialogsFieldsWithTheDialogClosed) {
  // The dialog exists but is not shown. useLoads must still update the form store and the ground
  // energies.
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
  s.win.BaseLoadForm.CBDirectHeat = true;
  s.win.BaseLoadForm.SPF_Heat = 99999;
  s.win.BaseLoadForm.MonthlyHeatFactor.fill(1.0f / 12);
  // A new heat SPF ends direct heating, so CBDirectHeat is cleared and SPF_Heat is 4.4, not 99999.
  d.useLoads(30, 0, 4.4, 70, 2.8);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_Heat, 4.4f);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_DHW, 2.8f);
  EXPECT_FALSE(s.win.BaseLoadForm.CBDirectHeat);
  EXPECT_EQ(s.win.BaseLoadForm.AnnHeat, 30);
  EXPECT_EQ(s.win.BaseLoadForm.AnnDHW, 70);
  // The ground energies follow: January 30/12 x 3.4/4.4 + 70/12 x 1.8/2.8, no cooling.
  EXPECT_NEAR(s.win.BaseLoadForm.MonthlyGroundLoad[1], 2.5 * 3.4 / 4.4 + 70.0 / 12 * 1.8 / 2.8,
              1e-5);
  d.show();
  EXPECT_EQ(child<NumericField>(d, "SpfHeat")->value(), 4.4f);
  EXPECT_TRUE(child<NumericField>(d, "SpfHeat")->isEnabled());
  EXPECT_EQ(child<NumericField>(d, "SPFDHW")->value(), 2.8f);
  d.accept();
  EXPECT_EQ(s.win.BaseLoadForm.SPF_Heat, 4.4f);
  EXPECT_EQ(s.win.BaseLoadForm.SPF_DHW, 2.8f);
}

// BitBtn2 draws the base-load chart from the same form stores. The checks compare its logical
// points, the stair-step points it draws, and its menu actions.
TEST_F(LoadDialogs, BaseLoadChartHoldsTheMonthlyValues) {
  BaseLoadDialog d(s.win.BaseLoadForm, DialogContextOf(s), ui, &baseChart);
  d.show();
  // The chart is transient for the dialog's window, and accepting the dialog hides it.
  child<QPushButton>(d, "BitBtn2")->click();  // stores and shows the chart
  ASSERT_TRUE(baseChart.isVisible());
  EXPECT_EQ(baseChart.windowTitle(), "Base load");
  // Over the dialog that drew it, so a modal dialog neither hides nor blocks it.
  EXPECT_EQ(baseChart.windowHandle()->transientParent(), d.windowHandle());
  using W = LoadChartWindow;
  EXPECT_EQ(baseChart.axisY()->titleText(), "Base load [MWh]");
  EXPECT_EQ(baseChart.series(W::Heat).name, "Heat base load");
  // There are 13 x labels: the 12 month names and a 13th that trims to January.
  const QStringList labels = baseChart.xLabels();
  ASSERT_EQ(labels.size(), 13);
  EXPECT_EQ(labels.front(), QString::fromStdString(s.env.text.MonthName[1]));
  EXPECT_EQ(labels.back().trimmed(), labels.front());
  EXPECT_EQ(labels[11], QString::fromStdString(s.env.text.MonthName[12]));

  // Logical points: 13, point 13 repeats December.
  const auto& dhw = baseChart.series(W::Dhw).points;
  const auto& heat = baseChart.series(W::Heat).points;
  const auto& cool = baseChart.series(W::Cool).points;
  const auto& total = baseChart.series(W::Total).points;
  const auto& earth = baseChart.series(W::Earth).points;
  ASSERT_EQ(total.size(), 13);
  ASSERT_EQ(heat.size(), 13);
  // Drawn as stairs: month m is the step from x = m to m + 1 (points 2m - 2 and 2m - 1),
  // the heat area stacked on the hot water, the cool area below zero.
  const auto heatTop = baseChart.series(W::Heat).drawn->points();
  const auto heatBottom = baseChart.series(W::Heat).lower->points();
  const auto coolDrawn = baseChart.series(W::Cool).drawn->points();
  const auto coolBottom = baseChart.series(W::Cool).lower->points();
  // 25 drawn points: two per month for the 12 steps, plus one.
  ASSERT_EQ(heatTop.size(), 25);
  for (int m = 1; m <= 12; ++m) {
    const auto k0 = static_cast<qsizetype>(m - 1);
    // h and k are the heat and cool energies of month m: 12 × 0.25 = 3 for January to April, 6 ×
    // 0.5 = 3 in June and 1.5 in July and August. Hot water is 2.4/12 = 0.2 every month.
    const double h = m <= 4 ? 3 : 0;
    const double k = m == 6 ? 3 : (m == 7 || m == 8) ? 1.5 : 0;
    EXPECT_DOUBLE_EQ(total[k0].x(), m);
    EXPECT_NEAR(dhw[k0].y(), 0.2, 1e-9) << m;
    EXPECT_NEAR(heat[k0].y(), h, 1e-6) << m;
    EXPECT_NEAR(cool[k0].y(), -k, 1e-6) << m;
    EXPECT_NEAR(total[k0].y(), 0.2 + h - k, 1e-6) << m;
    EXPECT_NEAR(earth[k0].y(), d.groundColumn()[static_cast<std::size_t>(m - 1)], 1e-6) << m;
    const auto i = static_cast<qsizetype>(2 * m - 2);
    EXPECT_DOUBLE_EQ(heatTop[i].x(), m);
    EXPECT_DOUBLE_EQ(heatTop[i + 1].x(), m + 1);
    EXPECT_NEAR(heatTop[i + 1].y(), 0.2 + h, 1e-6) << m;
    EXPECT_NEAR(heatBottom[i].y(), 0.2, 1e-6) << m;
    EXPECT_NEAR(coolDrawn[i].y(), -k, 1e-6) << m;
    EXPECT_DOUBLE_EQ(coolBottom[i].y(), 0) << m;
  }
  EXPECT_DOUBLE_EQ(total.back().x(), 13);
  // The 13th logical point repeats December so the last step reaches x = 13.
  EXPECT_DOUBLE_EQ(total.back().y(), total[11].y());  // December again
  EXPECT_DOUBLE_EQ(baseChart.axisX()->min(), 1);
  EXPECT_DOUBLE_EQ(baseChart.axisX()->max(), 13);

  // Hiding the hot water lets the heat area down to zero; showing it stacks it again.
  baseChart.setActive(W::Dhw, false);
  // With hot water inactive, the heat area runs from 0 to 3 instead of from 0.2 to 3.2.
  EXPECT_NEAR(baseChart.series(W::Heat).drawn->points()[0].y(), 3, 1e-6);
  EXPECT_NEAR(baseChart.series(W::Heat).lower->points()[0].y(), 0, 1e-9);
  baseChart.setActive(W::Dhw, true);
  EXPECT_NEAR(baseChart.series(W::Heat).drawn->points()[0].y(), 3.2, 1e-6);

  // "Show baseload values": the legend lists the monthly values.
  QAction* values = baseChart.action("Showbaseloadvalues1");
  // The action is shown only on the base chart; the peak chart hides it.
  ASSERT_NE(values, nullptr);
  EXPECT_TRUE(values->isVisible());
  values->trigger();
  // Each trigger toggles the values in the legend text; the second one returns the plain name.
  EXPECT_TRUE(baseChart.legendText(W::Dhw).startsWith("DHW: 0.2"));
  values->trigger();
  EXPECT_EQ(baseChart.legendText(W::Dhw), "DHW");
  // With the legend hidden the values action is disabled, and showing the legend enables it again.
  baseChart.action("Legendsvisible1")->trigger();
  EXPECT_FALSE(values->isEnabled());
  baseChart.action("Legendsvisible1")->trigger();
  EXPECT_TRUE(values->isEnabled());

  // Closing the dialog closes its chart.
  d.accept();
  // Accepting the dialog hides its chart.
  EXPECT_FALSE(baseChart.isVisible());
}

// Heat peaks are 10 × m and cool peaks 5, except December, which is set to 8 through the grid. The
// cool series is drawn stacked on top of heat.
TEST_F(LoadDialogs, PeakChartStacksCoolOnHeat) {
  for (int m = 1; m <= 12; ++m) {
    s.win.PeakForm.MonthlyHeatPeakLoad[m] = static_cast<float>(10 * m);
    s.win.PeakForm.MonthlyCoolPeakLoad[m] = 5;
  }
  // English units change the unit labels to kBtu/h in the dialog and on the chart axis.
  s.win.MainForm.SIunits1 = false;
  s.win.MainForm.Englishunits1 = true;
  ApplyUnitLabels(s);
  PeakLoadDialog p(s.win.PeakForm, DialogContextOf(s), &peakChart);
  p.show();
  EXPECT_EQ(label(p, "Label19"), "[kBtu/h]");
  // Row 11 is December's cool peak. By the time of the check after the chart button it is in
  // MonthlyCoolPeakLoad[12].
  setCell(p, "Array3", 11, "8");
  child<QPushButton>(p, "BitBtn2")->click();
  ASSERT_TRUE(peakChart.isVisible());
  using W = LoadChartWindow;
  EXPECT_EQ(peakChart.windowTitle(), "Peak load");
  EXPECT_EQ(peakChart.axisY()->titleText(), "Peak load [kBtu/h]");
  EXPECT_FALSE(peakChart.action("Showbaseloadvalues1")->isVisible());
  const auto& heatPoints = peakChart.series(W::HeatPeak).points;
  const auto& coolPoints = peakChart.series(W::CoolPeak).points;
  const auto heat = peakChart.series(W::HeatPeak).drawn->points();
  const auto top = peakChart.series(W::CoolPeak).drawn->points();
  ASSERT_EQ(coolPoints.size(), 13);
  ASSERT_EQ(top.size(), 25);
  for (int m = 1; m <= 12; ++m) {
    const auto k = static_cast<qsizetype>(m - 1);
    EXPECT_DOUBLE_EQ(heatPoints[k].y(), 10 * m);
    // The logical cool points hold the cool peak alone; only the drawn steps add the heat peak
    // beneath.
    EXPECT_DOUBLE_EQ(coolPoints[k].y(), m == 12 ? 8 : 5);  // the cool peak itself
    EXPECT_DOUBLE_EQ(heat[2 * m - 2].y(), 10 * m);
    EXPECT_DOUBLE_EQ(top[2 * m - 2].y(), 10 * m + (m == 12 ? 8 : 5));  // stacked, upwards
  }
  EXPECT_EQ(s.win.PeakForm.MonthlyCoolPeakLoad[12], 8);
  p.accept();
  EXPECT_FALSE(peakChart.isVisible());
}

// One area series and one line series are tried. A click on the legend entry deactivates the
// series and empties its drawn points; a second click restores all 25.
TEST_F(LoadDialogs, LegendCheckBoxesHideAndShowSeriesThroughTheWindow) {
  using W = LoadChartWindow;
  baseChart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&baseChart));
  // W::Heat is drawn as an area and W::Total as a line.
  for (int i : {static_cast<int>(W::Heat), static_cast<int>(W::Total)}) {  // an area, a line
    const QString name = baseChart.series(i).name;
    QPoint at = LegendEntry(baseChart, name);
    ASSERT_NE(at, QPoint(-1, -1)) << name.toStdString();
    test::ClickThroughWindow(baseChart.view(), at);
    EXPECT_FALSE(baseChart.isActive(i)) << name.toStdString();
    // The logical points stay at 13 while only the drawn steps are emptied.
    EXPECT_TRUE(baseChart.series(i).drawn->points().isEmpty());
    EXPECT_EQ(baseChart.series(i).points.size(), 13);  // the logical points stay
    at = LegendEntry(baseChart, name);                 // still listed, unticked
    ASSERT_NE(at, QPoint(-1, -1));
    test::ClickThroughWindow(baseChart.view(), at);
    EXPECT_TRUE(baseChart.isActive(i)) << name.toStdString();
    EXPECT_EQ(baseChart.series(i).drawn->points().size(), 25);
  }
  baseChart.close();
}

// The edit dialog names its controls "Width" or "Visible" followed by the series index. Changes
// apply to the chart at once, without closing the dialog.
TEST_F(LoadDialogs, EditChartCoversTheAreas) {
  using W = LoadChartWindow;
  baseChart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&baseChart));
  // editChart opens a child QDialog named EditChartDialog, found below by that name.
  baseChart.editChart();
  auto* dlg = baseChart.findChild<QDialog*>("EditChartDialog");
  ASSERT_NE(dlg, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
  // The border of the heat area, typed into its width box.
  auto* width = dlg->findChild<QSpinBox*>("Width" + QString::number(W::Heat));
  // The heat area's border starts 1 pixel wide.
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->value(), 1);
  test::ClickThroughWindow(width);
  // Ctrl+A selects the 1 so the typed 3 replaces it.
  QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(dlg->windowHandle(), Qt::Key_3);
  EXPECT_EQ(baseChart.penWidth(W::Heat), 3);
  EXPECT_EQ(baseChart.series(W::Heat).area->pen().width(), 3);
  // Hiding the hot water there lets the heat area down to zero.
  auto* visible = dlg->findChild<QCheckBox*>("Visible" + QString::number(W::Dhw));
  ASSERT_NE(visible, nullptr);
  test::ClickThroughWindow(visible);
  EXPECT_FALSE(baseChart.isActive(W::Dhw));
  EXPECT_NEAR(baseChart.series(W::Heat).drawn->points()[0].y(), 3, 1e-6);
  test::ClickThroughWindow(visible);
  EXPECT_TRUE(baseChart.isActive(W::Dhw));
  EXPECT_EQ(dlg->findChild<QLabel*>("ChartLanguage")->text(), test::charts().language());
  dlg->close();
  baseChart.close();
}

// Every field edit goes straight into s.win.CostForm. A run copies the cost data through
// RunOptionsOf, so CalcCosts sees the window's values with no other transfer.
TEST_F(LoadDialogs, CostWindowIsTheStoreOfTheCostData) {
  s.win.CostForm.Cost_fix = 5000;
  CostDialog c(s.win.CostForm, s.env.units);
  int rebuilds = 0;
  // currencyChanged is emitted when the dialog closes, and only when the currency text has
  // changed; rebuilds counts the emissions.
  QObject::connect(&c, &CostDialog::currencyChanged, [&] { ++rebuilds; });
  c.show();
  EXPECT_EQ(child<NumericField>(c, "Cost_fix")->value(), 5000);
  EXPECT_EQ(label(c, "Label12"), "EUR/m");
  EXPECT_EQ(label(c, "Label15"), "m");
  // The example field: 4 boreholes, 400 m, 10 m apart.
  const std::pair<const char*, double> entries[] = {
      {"Cost_Fix_per_BH", 1000},   {"Cost_Borrning_per_m", 50}, {"Cost_JordBorr_Fix_per_bh", 200},
      {"Cost_JordBorr_per_m", 20}, {"L_JordBorr", 30},          {"Cost_Dike_per_m", 100}};
  // Each setValue writes its field to CostForm immediately.
  for (const auto& [name, v] : entries) child<NumericField>(c, name)->setValue(v);
  // The run copies the cost data from the windows; CalcCosts reads only s.opt.
  s.opt = RunOptionsOf(s.win);  // a run takes the cost data from the window
  EXPECT_FLOAT_EQ(CalcCosts(s.opt, 400, 0, 4, 10), 35200);
  // Closing without a currency change leaves the optimisation columns alone.
  c.close();
  EXPECT_EQ(rebuilds, 0);

  c.show();
  // The currency text is cut to five characters. The per-metre labels take the new text at once.
  child<QLineEdit>(c, "CurrStr")->setText("SEK kr");  // at most 5 characters
  EXPECT_EQ(s.win.CostForm.CurrStr, "SEK k");
  EXPECT_EQ(label(c, "Label14"), "SEK k/m");
  c.close();
  EXPECT_EQ(rebuilds, 1);

  // A negative price is taken and marked, not refused.
  auto* ditch = child<NumericField>(c, "Cost_Dike_per_m");
  // Cost fields accept a negative value, flag it with outOfRange and store it as typed.
  ditch->setValue(-5);
  EXPECT_TRUE(ditch->outOfRange());
  EXPECT_EQ(s.win.CostForm.Cost_Dike_per_m, -5);

  // After a switch to English units the prices are per foot and the total stays.
  ditch->setValue(100);
  // Conversion changes the stored form values behind the dialog. reload and updateCurrStrings
  // bring the fields and unit labels up to date.
  ConvertInputAndChangeUnits(s);
  c.reload();
  c.updateCurrStrings();
  EXPECT_EQ(label(c, "Label12"), "SEK k/ft");
  // 50 per metre becomes 50 × 0.3048 = 15.24 per foot. The total over the same field stays 35200
  // within rounding.
  EXPECT_NEAR(child<NumericField>(c, "Cost_Borrning_per_m")->value(), 15.24, 1e-5);
  s.opt = RunOptionsOf(s.win);  // a run takes the cost data from the window
  EXPECT_NEAR(CalcCosts(s.opt, 400, 0, 4, 10), 35200, 0.05);
}

// The callback picks the action: true converts values and labels, false changes labels only.
// unitsChanged fires after either, but not after Cancel.
TEST_F(LoadDialogs, UnitDialogConvertsOrOnlyRelabels) {
  // The converter dialog is given the main form and only this callback.
  UnitConverterDialog u(s.win.MainForm, [&](bool convert) {
    convert ? ConvertInputAndChangeUnits(s) : ChangeUnitsOnly(s);
  });
  int changes = 0;
  QObject::connect(&u, &UnitConverterDialog::unitsChanged, [&] { ++changes; });
  const double depth = s.win.BoreHEForm.Depth;

  u.show();
  EXPECT_EQ(label(u, "Label1"), "Convert from SI to English units:");
  // Cancel leaves the units and ProjectSaved as they were and shows no box.
  child<QPushButton>(u, "BitBtn1")->click();  // cancel
  EXPECT_FALSE(u.isVisible());
  EXPECT_TRUE(s.win.MainForm.SIunits1);
  EXPECT_TRUE(s.flags.ProjectSaved);

  u.show();
  // Button1 converts: the depth in metres becomes feet (÷ 0.3048) and one box reminds the user to
  // rerun.
  child<QPushButton>(u, "Button1")->click();
  EXPECT_FALSE(u.isVisible());
  EXPECT_TRUE(s.win.MainForm.Englishunits1);
  EXPECT_NEAR(s.win.BoreHEForm.Depth, depth / 0.3048, 1e-9);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Units have been changed. Run simulation to update output values.");

  u.show();
  EXPECT_EQ(label(u, "Label1"), "Convert from English to SI units:");
  // Button2 changes only the labels back to SI. The depth keeps its foot value, and a second box
  // is shown.
  child<QPushButton>(u, "Button2")->click();
  EXPECT_TRUE(s.win.MainForm.SIunits1);
  EXPECT_NEAR(s.win.BoreHEForm.Depth, depth / 0.3048, 1e-9);  // only the labels changed
  EXPECT_EQ(s.env.units.UnitLength, "m");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ui.boxes.size(), 2u);
}

}  // namespace
}  // namespace jyx
