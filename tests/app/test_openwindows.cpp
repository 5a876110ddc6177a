// The windows that stay open beside the main window and show a form (fluid temperature
// limits, cost data, hourly settings, the optimisation's constraints) show the project
// after every change of the whole project: the unit switch ("Convert" and "Change units
// only"), New, Open, the load calculator's "Use values" and a change of language.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/hourlywindow.h"
#include "engine/langfile.h"
#include "forms/hourlyforms.h"
#include "forms/infotoolsforms.h"
#include "forms/studyforms.h"
#include "infotools/infotools.h"
#include "infotools/languagewindows.h"
#include "optwindow/optwindow.h"
#include "platform/numericfield.h"
#include "studywindows/loadcalcwindow.h"
#include "tests/support/modalwatch.h"
#include "tests/support/programwindowstest.h"
#include "tests/support/windowinput.h"

namespace jyx::test {
namespace {

/// Lines "<prefix>1" .. "<prefix>n" of a language file.
std::vector<std::string> TextLines(const std::string& prefix, int n) {
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) lines.push_back(prefix + std::to_string(k));
  return lines;
}

class OpenWindowsTest : public ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    makeDir(dir("Languages"));
    s.env.text.LangDir = dir("Languages/");
    writeFile(dir("Languages/lang.txt"), "English\r\nTstlang\r\n");
    writeFile(dir("Languages/Lang_menu_tst.txt"), EncodeLanguageText(TextLines("Tm", 69)));
    writeFile(dir("Languages/Lang_in_tst.txt"), EncodeLanguageText(TextLines("Ti", 124)));
    std::vector<std::string> out = TextLines("M", 12);  // the month names, then the texts
    for (const std::string& l : TextLines("To", 148)) out.push_back(l);
    writeFile(dir("Languages/Lang_out_tst.txt"), EncodeLanguageText(out));
    std::string climate;  // 0 °C in every hour
    for (int h = 1; h <= 8760; ++h) climate += std::to_string(h) + " 0\n";
    writeFile(dir("CLIM.DAT"), climate);
  }

  QDialog* limits() const { return main->findChild<QDialog*>("FluidTconsForm"); }
  QDialog* cost() const { return main->findChild<QDialog*>("CostForm"); }

  /// F12, "Cost data", F8 and F11: the four windows open beside the main window.
  void openWindows() {
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F12);
    main->action("Costdata1")->trigger();
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F8);
    activate(main.get());
    KeyThroughWindow(main.get(), Qt::Key_F11);
    ASSERT_TRUE(limits()->isVisible());
    ASSERT_TRUE(cost()->isVisible());
    ASSERT_TRUE(windows->hourly()->isVisible());
    ASSERT_TRUE(windows->optimisation()->isVisible());
    activate(main.get());
  }

  /// What the open windows show that their forms do not hold, one line a difference: each
  /// field's value and text, each unit caption.
  std::vector<std::string> differences() const {
    std::vector<std::string> out;
    // Each field of window w against the value its form holds.
    using Held = std::initializer_list<std::pair<const char*, double>>;
    auto fields = [&](const QWidget* w, Held held) {
      for (const auto& [name, value] : held) {
        auto* f = w->findChild<NumericField*>(QString::fromLatin1(name));
        if (!f) {
          out.push_back(std::string("no field ") + name);
        } else if (f->value() != value || f->text() != f->formatted(value)) {
          out.push_back(w->objectName().toStdString() + "." + name + " shows " +
                        f->text().toStdString() + ", the form holds " +
                        f->formatted(value).toStdString());
        }
      }
    };
    auto caption = [&](const QWidget* w, const QLabel* l, const std::string& want) {
      if (l->text().toStdString() != want)
        out.push_back(w->objectName().toStdString() + "." + l->objectName().toStdString() +
                      " says " + l->text().toStdString() + ", not " + want);
    };
    auto label = [](const QWidget* w, const char* name) {
      return w->findChild<QLabel*>(QString::fromLatin1(name));
    };
    const TUnitLabels& u = s.env.units;

    const QDialog* f12 = limits();
    const TFluidTconsFormState& lim = s.win.FluidTconsForm;
    fields(f12, {{"Tfluidmin", lim.Tfluidmin}, {"Tfluidmax", lim.Tfluidmax}});
    for (const char* unit : {"Label3", "Label4"}) caption(f12, label(f12, unit), u.UnitTemp);

    const QDialog* c = cost();
    const TCostFormState& cf = s.win.CostForm;
    fields(c, {{"Cost_fix", cf.Cost_fix},
               {"Cost_Fix_per_BH", cf.Cost_Fix_per_BH},
               {"Cost_Borrning_per_m", cf.Cost_Borrning_per_m},
               {"Cost_JordBorr_Fix_per_bh", cf.Cost_JordBorr_Fix_per_bh},
               {"Cost_JordBorr_per_m", cf.Cost_JordBorr_per_m},
               {"L_JordBorr", cf.L_JordBorr},
               {"Cost_Dike_per_m", cf.Cost_Dike_per_m}});
    for (const char* perLength : {"Label12", "Label14", "Label18"})
      caption(c, label(c, perLength), cf.CurrStr + "/" + u.UnitLength);
    caption(c, label(c, "Label15"), u.UnitLength);

    const OptWindow* opt = windows->optimisation();
    if (opt->isVisible()) {  // New and Open close it
      const TOptFormState& o = s.win.OptForm;
      fields(opt, {{"Mywidth", o.Mywidth},
                   {"Myheight", o.Myheight},
                   {"MyMinDepth", o.MyMinDepth},
                   {"MyMaxDepth", o.MyMaxDepth},
                   {"MyMinSpacing", o.MyMinSpacing},
                   {"MyMaxSpacing", o.MyMaxSpacing},
                   {"OvcNumericField_dec", o.OvcNumericField_dec}});
      for (const char* unit : {"Label4", "Label16", "Label17"})
        caption(opt, label(opt, unit), u.UnitLength);
    }

    Ui::HourlyForm& h = windows->hourly()->form();
    if (h.EditDir->text().toStdString() != s.win.HourlyForm.EditDir ||
        h.CB_SolveHours->isChecked() != s.win.HourlyForm.CB_SolveHours)
      out.push_back("the hourly window shows other settings than its form holds");
    return out;
  }

  /// Every window that was open is open still and shows its form.
  void expectFormsShown(const char* after) {
    SCOPED_TRACE(after);
    EXPECT_TRUE(limits()->isVisible());
    EXPECT_TRUE(cost()->isVisible());
    EXPECT_TRUE(windows->hourly()->isVisible());
    for (const std::string& d : differences()) ADD_FAILURE() << d;
  }

  /// A language chosen in "Set Language" (Settings > Language), its window closed after.
  void chooseLanguage(const char* language) {
    activate(main.get());
    main->action("Language1")->trigger();
    QDialog& choice = windows->infoTools().languages().langInitForm();
    ASSERT_TRUE(choice.isVisible());
    activate(&choice);
    QListWidget* list = windows->infoTools().languages().initUi().ListBox1;
    const auto items = list->findItems(QString::fromLatin1(language), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << language;
    ClickThroughWindow(list->viewport(), list->visualItemRect(items[0]).center());
    ASSERT_EQ(s.win.LangForm.LangGroup, std::string(language) == "English" ? 0 : 1);
    choice.close();
  }

  /// Settings > English units or SI units, and in the unit converter the button named.
  void switchUnits(const char* item, const char* button) {
    activate(main.get());
    EXPECT_TRUE(ClickInModal([&] { main->action(item)->trigger(); }, button)) << item;
    test::messages().reset();
  }
};

TEST_F(OpenWindowsTest, EveryOpenWindowShowsItsFormAfterEveryChangeOfTheWholeProject) {
  // A project of 30 EUR per metre of drilling, saved in SI units.
  ASSERT_NO_FATAL_FAILURE(openWindows());
  activate(cost());
  TypeThroughWindow(cost()->findChild<NumericField*>("Cost_Borrning_per_m"), "30");
  ASSERT_EQ(s.win.CostForm.Cost_Borrning_per_m, 30.0f);
  const std::string project = dir("SIPROJ.DAT");
  test::fileDialogs().queuePaths({project});
  ASSERT_TRUE(main->SaveAs1Click());
  expectFormsShown("typing");

  // "Convert": every value in English units, and so is what the windows show.
  switchUnits("Englishunits1", "Button1");
  ASSERT_TRUE(s.win.MainForm.Englishunits1);
  ASSERT_FLOAT_EQ(s.win.FluidTconsForm.Tfluidmax, 59);
  expectFormsShown("Convert");
  EXPECT_EQ(limits()->findChild<QLabel*>("Label3")->text(), "°F");
  // A lowest limit typed there keeps the highest the project holds: 59 °F, not 15.
  activate(limits());
  TypeThroughWindow(limits()->findChild<NumericField*>("Tfluidmin"), "0");
  EXPECT_EQ(s.win.FluidTconsForm.Tfluidmin, 0);
  EXPECT_FLOAT_EQ(s.win.FluidTconsForm.Tfluidmax, 59);
  // A price typed into the cost window is per foot, as its caption says.
  EXPECT_EQ(cost()->findChild<QLabel*>("Label12")->text(), "EUR/ft");
  EXPECT_FLOAT_EQ(s.win.CostForm.Cost_Borrning_per_m, 9.144f);

  // New in English units: the defaults in English units.
  test::messages().queueAnswers({MsgAnswer::No});
  main->action("New1")->trigger();
  test::messages().reset();
  expectFormsShown("New");
  EXPECT_FLOAT_EQ(s.win.FluidTconsForm.Tfluidmin, 23);

  // Open: the SI project, in its own units.
  ASSERT_NO_FATAL_FAILURE(openWindows());
  test::messages().queueAnswers({MsgAnswer::No});
  test::fileDialogs().queuePaths({project});
  main->action("Open1")->trigger();
  test::messages().reset();
  ASSERT_FALSE(s.win.MainForm.Englishunits1);
  expectFormsShown("Open");
  EXPECT_EQ(cost()->findChild<NumericField*>("Cost_Borrning_per_m")->value(), 30);

  // "Change units only": the same values, read in English units.
  ASSERT_NO_FATAL_FAILURE(openWindows());
  switchUnits("Englishunits1", "Button2");
  ASSERT_TRUE(s.win.MainForm.Englishunits1);
  ASSERT_EQ(s.win.CostForm.Cost_Borrning_per_m, 30.0f);
  expectFormsShown("Change units only");
  switchUnits("SIunits1", "Button1");
  ASSERT_FALSE(s.win.MainForm.Englishunits1);
  expectFormsShown("Convert back");

  // "Use values" of the load calculator (Ctrl+L) rewrites the base loads.
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_L, Qt::ControlModifier);
  LoadCalcWindow& calc = *windows->loadCalc();
  ASSERT_TRUE(calc.isVisible());
  activate(&calc);
  test::fileDialogs().queuePaths({dir("CLIM.DAT")});
  ClickThroughWindow(calc.form().Button4);
  ClickThroughWindow(calc.form().CalcBtn);
  test::messages().queueAnswers({MsgAnswer::Yes});
  const float heatBefore = s.win.BaseLoadForm.AnnHeat;
  ClickThroughWindow(calc.form().UseBtn);
  test::messages().reset();
  ASSERT_NE(s.win.BaseLoadForm.AnnHeat, heatBefore);
  expectFormsShown("Use values");

  // A language chosen in "Set Language", then English again.
  for (const char* language : {"Tstlang", "English"}) {
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(language));
    expectFormsShown(language);
  }
}

// A change of language reaches at once every text of the language files that a window shows:
// the cost window's "Close" (menu text 50) and the status bar's last message, "No solution
// found! Depth not changed." (output text 131) after a search that found no depth; the
// reason after it, the depth needed, stays.
TEST_F(OpenWindowsTest, AChangeOfLanguageRewritesTheCostWindowsCloseAndTheStatusBarsLastText) {
  main->action("Costdata1")->trigger();
  auto* close = cost()->findChild<QPushButton*>("BitBtn5");
  auto* status = main->findChild<QLabel*>("MessBar");
  ASSERT_EQ(close->text(), "Close");
  // The fluid may be no colder than 40 °C: no depth keeps it so.
  s.win.FluidTconsForm.Tfluidmin = 40;
  s.win.FluidTconsForm.Tfluidmax = 60;
  activate(main.get());
  KeyThroughWindow(main.get(), Qt::Key_F10);
  test::messages().reset();
  const std::string lead = "No solution found! Depth not changed.";
  const std::string shown = status->text().toStdString();
  ASSERT_EQ(shown.substr(0, lead.size()), lead);
  const std::string reason = shown.substr(lead.size());
  EXPECT_NE(reason.find("The depth needed"), std::string::npos) << shown;

  const struct {
    const char* language;
    const char* close;
    const char* status;
  } cases[] = {{"Tstlang", "Tm50", "To131"}, {"English", "Close", lead.c_str()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_NO_FATAL_FAILURE(chooseLanguage(c.language));
    EXPECT_TRUE(cost()->isVisible());
    EXPECT_EQ(close->text().toStdString(), c.close);
    EXPECT_EQ(status->text().toStdString(), c.status + reason);
  }
}

TEST_F(OpenWindowsTest, TheOpenWindowsShowTheNewUnitsBeforeTheBoxSayingSoComesUp) {
  // Both buttons of the unit converter, each way: what the windows behind the box show
  // when "Units have been changed" comes up.
  for (const auto& [item, button] : {std::pair{"Englishunits1", "Button1"},
                                     {"SIunits1", "Button2"},
                                     {"Englishunits1", "Button2"},
                                     {"SIunits1", "Button1"}}) {
    SCOPED_TRACE(std::string(item) + " " + button);
    ASSERT_NO_FATAL_FAILURE(openWindows());
    std::vector<std::string> behindTheBox;
    bool checked = false;
    int boxes = 0;
    activate(main.get());
    EXPECT_TRUE(ClickInModal(
        [&] {
          test::messages().whenShown([&](const ScriptedMessageService::Box& b) {
            if (b.text.rfind("Units have been changed", 0) != 0) return;
            ++boxes;
            behindTheBox = differences();
            checked = main->action(item)->isChecked();
          });
          main->action(item)->trigger();
        },
        button));
    test::messages().reset();
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(checked) << "the menu's check mark still on the old units";
    for (const std::string& d : behindTheBox) ADD_FAILURE() << "behind the box: " << d;
  }
}

}  // namespace
}  // namespace jyx::test
