// Input dialogs and the property-list picker, driven headless by object name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "charts/configsketch.h"
#include "dialogs/baseloaddialog.h"
#include "dialogs/boreholedialog.h"
#include "dialogs/fluiddialog.h"
#include "dialogs/fluidlimitsdialog.h"
#include "dialogs/groundpropdialog.h"
#include "dialogs/memodialog.h"
#include "dialogs/pickerdialog.h"
#include "dialogs/resistancedialog.h"
#include "dialogs/simperioddialog.h"
#include "document/chartinputs.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/projectfile.h"
#include "engine/texttables.h"
#include "forms/boreholedialogform.h"
#include "forms/pickerform.h"
#include "forms/smalldialogforms.h"
#include "platform/messageservice.h"
#include "platform/monthtable.h"
#include "platform/numericfield.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"
#include "tests/support/windowinput.h"

namespace jyx {
namespace {

/// Replaces the text of a field by typing and leaves the field.
void Type(NumericField* f, const QString& text) {
  f->setFocus();
  f->selectAll();
  QTest::keyClicks(f, text);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(f, &out);
}

// ---------------------------------------------------------------------------
// Numeric field

TEST(NumericField, KeepsTheFullValueAndShowsTheMask) {
  NumericField f;
  f.setMask(4, 2);
  f.setRange(0, 1000);
  ASSERT_TRUE(f.setValue(110.004));
  EXPECT_EQ(f.text(), "110.00");
  EXPECT_EQ(f.value(), 110.004);
  // Leaving the field untouched keeps the full value.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&f, &out);
  EXPECT_EQ(f.value(), 110.004);
}

/// The boxes shown since the last call, and forgets them.
std::vector<std::string> TakeBoxes() {
  std::vector<std::string> texts;
  for (const auto& b : test::messages().shown()) texts.push_back(b.text);
  test::messages().reset();
  return texts;
}

TEST(NumericField, ReadsWhatIsTypedOrRefusesItSaying) {
  struct Case {
    const char* locale;  // the user's regional settings
    const char* typed;
    double value;         // what the field holds afterwards (it held 20)
    const char* message;  // the start of the box, empty: none
  };
  const Case cases[] = {
      {"C", "2.5", 2.5, ""},
      {"C", "2,5", 2.5, ""},  // the other separator, where it can be nothing else
      {"C", " +1e2 ", 100, ""},
      {"C", "999999", 999999, ""},  // wider than the mask: shown in full
      {"C", "1,000", 20,
       "Conductivity cannot take \"1,000\": it can be read as 1 or as 1000; write it without a "
       "thousands separator.\nIt keeps 20.00."},
      {"C", "1,000.5", 20, "Conductivity cannot take \"1,000.5\": it is not a number"},
      {"C", "-100", 20, "Conductivity must be at least 0: -100 is not taken.\nIt keeps 20.00."},
      {"C", "2.5x", 20, "Conductivity cannot take \"2.5x\": it is not a number"},
      {"C", "", 20, "Conductivity needs a number.\nIt keeps 20.00."},
      {"C", "99.999", 20, "Conductivity takes at most 2 decimals: 99.999 is not taken."},
      {"de_DE", "2,25", 2.25, ""},
      {"de_DE", "3.75", 3.75, ""},
      {"de_DE", "1.000", 20, "Conductivity cannot take \"1.000\": it can be read as 1 or as 1000"},
  };
  test::messages().reset();  // only the boxes of what is typed here
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    QWidget w;
    ProvideMessages(&w, test::messages());
    auto* layout = new QHBoxLayout(&w);
    auto* f = new NumericField(&w);
    f->setMask(4, 2);
    f->setRange(0, 3.4e38);
    layout->addWidget(new QLabel(QStringLiteral("Conductivity"), &w));
    layout->addWidget(f);
    layout->addWidget(new QLineEdit(&w));  // where Tab goes
    f->setValue(20);
    w.show();
    test::ClickThroughWindow(f);
    test::KeyThroughWindow(f, Qt::Key_A, Qt::ControlModifier);
    for (const char* ch = c.typed; *ch; ++ch) QTest::keyClick(w.windowHandle(), *ch);
    if (!*c.typed) test::KeyThroughWindow(f, Qt::Key_Delete);
    test::KeyThroughWindow(f, Qt::Key_Tab);
    EXPECT_EQ(f->value(), c.value);
    const std::vector<std::string> boxes = TakeBoxes();
    if (*c.message) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].rfind(c.message, 0), 0u) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      EXPECT_EQ(f->text(), f->formatted(c.value));
    }
  }
  QLocale::setDefault(QLocale::c());
}

TEST(NumericField, RefusesValuesOutsideItsRangeFromCode) {
  NumericField f;
  f.setMask(4, 2);
  f.setRange(0, 100);
  f.setValue(20);
  QSignalSpy changed(&f, &NumericField::valueChanged);
  EXPECT_FALSE(f.setValue(150));
  EXPECT_FALSE(f.setValue(-1));
  EXPECT_FALSE(f.setValue(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(f.value(), 20);
  EXPECT_EQ(changed.count(), 0);
}

TEST(NumericField, SoftFieldMarksInsteadOfRefusing) {
  NumericField f;
  f.setMask(4, 2);
  f.setRange(0, 100);
  f.setSoftValidation(true);
  EXPECT_TRUE(f.setValue(150));
  EXPECT_EQ(f.value(), 150);
  EXPECT_TRUE(f.outOfRange());
  f.setValue(50);
  EXPECT_FALSE(f.outOfRange());
}

TEST(NumericField, RangesPerUnitSystem) {
  NumericField f;
  f.setMask(4, 2);
  f.setRanges(-273.16, 100, -459.69, 212);  // °C, °F
  EXPECT_FALSE(f.setValue(150));
  f.setEnglish(true);
  EXPECT_TRUE(f.setValue(150));
  EXPECT_FALSE(f.setValue(-460));
  Type(&f, "-40");
  EXPECT_EQ(f.value(), -40);
}

TEST(MonthTable, CellsAreNumericFieldsOfTheirColumn) {
  MonthTable t;
  t.setColumns({{"Energy", 6, 3, 0, 1e6, 0, 1e6}, {"Temperature", 4, 2, -50, 50, -58, 122}});
  t.show();
  ASSERT_EQ(t.rowCount(), 12);
  ASSERT_EQ(t.columnCount(), 2);
  EXPECT_TRUE(t.setValue(3, 0, 1.23456));
  EXPECT_EQ(t.value(3, 0), 1.23456);  // full value kept
  EXPECT_EQ(t.item(2, 0)->text(), "1.235");
  EXPECT_FALSE(t.setValue(1, 1, 60));  // beyond 50 °C
  EXPECT_EQ(t.value(1, 1), 0);
  EXPECT_FALSE(t.setValue(13, 0, 1));
  t.setEnglish(true);
  EXPECT_TRUE(t.setValue(1, 1, 60));  // 60 °F

  // Typing in a cell: a value in range is taken, one beyond is refused.
  auto edit = [&](int month, int column, const QString& text) {
    t.setCurrentCell(month - 1, column);
    t.editItem(t.item(month - 1, column));
    auto* editor = t.findChild<NumericField*>(QStringLiteral("MonthCellEditor"));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  };
  edit(5, 1, "-20.5");
  EXPECT_EQ(t.value(5, 1), -20.5);
  edit(5, 1, "130");
  EXPECT_EQ(t.value(5, 1), -20.5);
  EXPECT_EQ(t.item(4, 1)->text(), "-20.50");
}

// ---------------------------------------------------------------------------
// Dialogs over a design with a small database and lists in a temporary folder

class Dialogs : public ::testing::Test {
 protected:
  std::unique_ptr<DocumentState> st = std::make_unique<DocumentState>();
  DocumentState& s = *st;
  test::RecordingUi ui;
  QTemporaryDir dir;

  void SetUp() override {
    s.ui = &ui;
    s.env.gf.GfuncDB.resize(20);
    for (int i = 0; i < 20; ++i) {
      s.env.gf.GfuncDB.edit(static_cast<std::size_t>(i)).rNumberOfBoreholes = i + 1;
      s.env.gf.GfuncDB.edit(static_cast<std::size_t>(i)).rName = std::to_string(i + 1) + " : line";
    }
    s.env.gf.GfuncLastRec = 19;
    s.env.gf.GfuncLoaded = true;
    LoadDefaultLangOut(s.env.text);
    LoadDefaultLangMenu(s.env.text);
    LoadDefaultLangIn(s.env.text);
    SetDefaultInput(s);
    ui.boxes.clear();
    test::messages().reset();
    ASSERT_TRUE(dir.isValid());
    s.env.paths.WorkDir = dir.path().toStdString() + "/";
    Write("pipe.txt",
          "Pipes\r\nPE100 SDR11 40 mm\r\n d=40 t=3.7 l=0.42\r\nPE100 SDR11 32 mm\r\n d=32 t=2.9 "
          "l=0.42\r\n");
    Write("cond.txt", "Ground conductivity\r\nGranite 3.5\r\nClay 0,3\r\n");
    Write("borediam.txt", "115 mm\r\n140 mm\r\n");
    Write("hcdat.txt", "Fluids\r\nEthanol 25% 0.46 4250 969 0.0057 -15\r\n");
    Write("Gfunc4.txt",
          "Line\r\n 1 : 1x1, single 0\r\n 2 : 2x1, line 1\r\n 18 : 18x1, line 17\r\n");
  }

  void Write(const char* name, const std::string& text) {
    std::ofstream(s.env.paths.WorkDir + name, std::ios::binary) << text;
  }
};

TEST_F(Dialogs, BoreholeDialogLoadsEditsAndApplies) {
  s.win.BoreHEForm.Config = 3;
  s.win.BoreHEForm.ComboBox1 = 2;    // double-U
  s.design.bh.PipeType = "COAXIAL";  // the design's until the transfer takes the dialog's
  s.flags.ProjectSaved = true;
  BoreholeDialog d(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                   ui);
  d.show();
  auto& f = d.form();
  EXPECT_FALSE(s.flags.ProjectSaved);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(f.Config->value(), 3);
  EXPECT_EQ(f.LabelConfig->text(), "3 (\"4 : line\")");
  EXPECT_EQ(f.Depth->value(), s.win.BoreHEForm.Depth);
  EXPECT_TRUE(f.Upipebox->isVisibleTo(&d));
  EXPECT_FALSE(f.Panel1->isVisibleTo(&d));

  // The flow label follows the flow fields.
  f.RGFlowAll->click();
  EXPECT_TRUE(f.VolFlowFac->isEnabled());
  Type(f.VolFlow, "4");
  EXPECT_EQ(f.LabelQbh->text(), "Qbh=Q/(Nbh/fac)=1 l/s");
  f.RGFlowPer->click();
  EXPECT_FALSE(f.VolFlowFac->isEnabled());
  EXPECT_EQ(f.LabelQbh->text(), "Qbh=Q=4 l/s");

  Type(f.Depth, "150");
  Type(f.Space, "8");
  f.ComboBox1->setCurrentIndex(1);
  f.BitBtn5->click();
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(s.win.BoreHEForm.Depth, 150);
  EXPECT_EQ(s.win.BoreHEForm.Space, 8);
  EXPECT_EQ(s.win.BoreHEForm.VolFlow, 4);
  EXPECT_EQ(s.win.BoreHEForm.RGFlow, 1);
  EXPECT_EQ(s.win.BoreHEForm.ComboBox1, 1);
  EXPECT_EQ(s.design.bh.PipeType, "COAXIAL");  // the dialog writes only its own fields
  EXPECT_EQ(s.design.bh.RecNum, 0);
  ASSERT_TRUE(GetInput(s)) << (ui.boxes.empty() ? "" : ui.boxes.front().text);
  EXPECT_EQ(s.design.bh.PipeType, "SINGLE-U");
  EXPECT_EQ(s.design.bh.RecNum, 3);
}

TEST_F(Dialogs, BoreholeDialogRefusesWhatItMust) {
  BoreholeDialog d(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                   ui);
  d.show();
  auto& f = d.form();
  f.ComboBox1->setCurrentIndex(1);
  f.Diam->setValue(115);
  f.UPD->setValue(40);
  f.UPW->setValue(3.7);
  f.UPShankSpac->setValue(39);
  f.BitBtn5->click();
  ASSERT_EQ(ui.boxTexts(), std::vector<std::string>{s.env.text.LangOut[109]});
  EXPECT_EQ(ui.boxes[0].kind, MsgKind::Information);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(f.UPShankSpac->value(), 39);  // nothing the user typed is lost

  // Escape closes through the same check.
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(ui.boxes.size(), 2u);

  // A configuration beyond the database changes nothing until the check refuses it.
  f.UPShankSpac->setValue(60);
  Type(f.Config, "5");
  EXPECT_EQ(s.win.BoreHEForm.Config, 5);
  Type(f.Config, "25");  // typed as 2, then 25
  EXPECT_EQ(s.win.BoreHEForm.Config, 2);
  EXPECT_EQ(f.LabelConfig->text(), "-");  // no longer the name of configuration 2
  f.BitBtn5->click();
  EXPECT_EQ(ui.boxes.back().text, "Config must be between 0 and 19");
  EXPECT_TRUE(d.isVisible());

  Type(f.Config, "2");
  Type(f.Depth, "100");
  Type(f.Space, "1.5");
  f.BitBtn5->click();
  EXPECT_EQ(ui.boxes.back().text, s.env.text.LangOut[106]);
  Type(f.Space, "2");  // exactly 0.02 of the depth
  f.BitBtn5->click();
  EXPECT_FALSE(d.isVisible());
}

// The dialog opens at the height of the pipe panel it shows, not of the other one: opened
// on U-pipes at the coaxial panel's height it reached past the bottom of a 768-pixel
// screen, its Close button under a task bar.
TEST_F(Dialogs, BoreholeDialogOpensAtTheHeightOfWhatItShows) {
  for (const char* type : {"SINGLE-U", "COAXIAL", "DOUBLE-U"}) {
    s.win.BoreHEForm.ComboBox1 = PipeTypeIndex(type);
    BoreholeDialog d(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                     ui);
    d.show();
    ASSERT_EQ(d.form().ComboBox1->currentIndex(), PipeTypeIndex(type));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_LE(d.height(), d.sizeHint().height()) << type;
    const QRect close(d.form().BitBtn5->mapTo(&d, QPoint(0, 0)), d.form().BitBtn5->size());
    EXPECT_TRUE(d.rect().contains(close)) << type;
  }
}

TEST_F(Dialogs, BoreholeDialogPipeTypeAndSlider) {
  BoreholeDialog d(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                   ui);
  d.show();
  auto& f = d.form();
  f.ComboBox1->setCurrentIndex(1);
  f.Diam->setValue(115);
  f.UPD->setValue(40);
  f.sstrack->setValue(0);
  EXPECT_EQ(f.UPShankSpac->value(), 75);
  f.sstrack->setValue(100);
  EXPECT_EQ(f.UPShankSpac->value(), 40);
  EXPECT_EQ(f.Labelmin->text().trimmed(), "40");
  EXPECT_EQ(f.Labelmax->text().trimmed(), "75");
  f.UPShankSpac->setValue(57.5);
  EXPECT_EQ(f.sstrack->value(), 50);
  EXPECT_EQ(f.UPShankSpac->value(), 57.5);  // the field moves the slider, not back
  EXPECT_FALSE(f.Imagedraw->pixmap().isNull());

  f.ComboBox1->setCurrentIndex(0);
  EXPECT_FALSE(f.Upipebox->isVisibleTo(&d));
  EXPECT_FALSE(f.sstrack->isVisibleTo(&d));
  EXPECT_TRUE(f.Panel1->isVisibleTo(&d));
  f.BitBtn5->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(s.win.BoreHEForm.ComboBox1, 0);       // coaxial
  EXPECT_EQ(s.win.BoreHEForm.UPShankSpac, 57.5);  // kept in the hidden field
}

/// Runs steps while dialog is shown modally (exec), as the main menu opens it; the
/// dialog is closed afterwards whatever the steps did.
template <class Dialog, class Steps>
void RunModal(Dialog& dialog, Steps steps) {
  QTimer::singleShot(0, &dialog, [&] {
    steps();
    if (dialog.isVisible()) dialog.QDialog::done(QDialog::Rejected);
  });
  dialog.exec();
}

/// Clicks a radio button on its indicator (a stretched button takes clicks only on its
/// indicator and its text).
void ClickRadio(QRadioButton* b) { test::ClickThroughWindow(b, QPoint(6, b->height() / 2)); }

/// The centre of a list row, in the list's coordinates.
QPoint RowCentre(QListWidget* list, int row) {
  list->scrollToItem(list->item(row));
  return list->viewport()->mapTo(list, list->visualItemRect(list->item(row)).center());
}

/// The rectangle of w on the screen.
QRect OnScreen(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST_F(Dialogs, PickerFillsTheFieldItWasOpenedFor) {
  PickerDialog picker(PickerFieldsOf(s), ui);
  BoreholeDialog d(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                   ui, &picker);
  auto& f = d.form();
  auto* list = picker.form().ListBox1;
  RunModal(d, [&] {
    ASSERT_EQ(QApplication::activeModalWidget(), &d);
    f.ComboBox1->setCurrentIndex(1);

    test::ClickThroughWindow(f.BitBtn1);  // "?" of the U-pipe
    ASSERT_TRUE(picker.isVisible());
    // A tool window of the modal dialog, in front of it, without modality of its own.
    EXPECT_EQ(picker.parentWidget(), &d);
    EXPECT_EQ(picker.windowType(), Qt::Tool) << picker.windowFlags();
    EXPECT_FALSE(picker.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), &d);
    EXPECT_EQ(picker.windowTitle(), "U-pipe");
    EXPECT_TRUE(picker.form().RGConvert->isVisibleTo(&picker));
    // Beside the fields it fills, not over them.
    for (QWidget* filled : {static_cast<QWidget*>(f.UPD), static_cast<QWidget*>(f.UPW),
                            static_cast<QWidget*>(f.UPTC), static_cast<QWidget*>(f.BitBtn1)})
      EXPECT_FALSE(picker.frameGeometry().intersects(OnScreen(filled)))
          << filled->objectName().toStdString();
    EXPECT_EQ(list->count(), 5);
    test::ClickThroughWindow(list, RowCentre(list, 3));  // the name row of a pipe
    EXPECT_TRUE(picker.pickOK());
    EXPECT_EQ(f.UPD->value(), 32);
    EXPECT_EQ(f.UPW->value(), 2.9);
    EXPECT_EQ(f.UPTC->value(), 0.42);
    EXPECT_EQ(s.env.paths.PickListRow[8], 3);
    EXPECT_EQ(f.IPD->value(), s.win.BoreHEForm.IPD);  // the inner pipe is untouched

    // The dialog stays editable while the picker is open: keys typed into its field
    // reach it, and the picker stays.
    test::ClickThroughWindow(f.UPW);
    test::KeyThroughWindow(f.UPW, Qt::Key_A, Qt::ControlModifier);
    for (char ch : std::string("3.5")) QTest::keyClick(d.windowHandle(), ch);
    test::KeyThroughWindow(f.UPW, Qt::Key_Tab);
    EXPECT_EQ(f.UPW->value(), 3.5);
    EXPECT_TRUE(picker.isVisible());

    // Enter on an unusable row keeps the picker open; Esc closes it.
    test::ClickThroughWindow(list, RowCentre(list, 0));
    EXPECT_FALSE(picker.pickOK());
    test::KeyThroughWindow(list, Qt::Key_Return);
    EXPECT_FALSE(picker.pickOK());
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(s.env.paths.PickListRow[8], 0);
    test::KeyThroughWindow(list, Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(d.isVisible());

    // The diameter list, converted to inches: the conversion chosen in the picker.
    test::ClickThroughWindow(f.BitBtn6);
    ASSERT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.frameGeometry().intersects(OnScreen(f.Diam)));
    ClickRadio(picker.form().ConvertButtons[1]);
    EXPECT_EQ(s.win.Testfm.RGConvert, 1);
    test::ClickThroughWindow(list, RowCentre(list, 1));
    EXPECT_NEAR(f.Diam->value(), 140 / 25.4, 1e-12);
    ClickRadio(picker.form().ConvertButtons[0]);
    EXPECT_EQ(s.win.Testfm.RGConvert, 0);
    test::ClickThroughWindow(list, RowCentre(list, 1));
    EXPECT_EQ(f.Diam->value(), 140);
    // Its Close button closes it.
    test::ClickThroughWindow(picker.form().BitBtn1);
    EXPECT_FALSE(picker.isVisible());
    // A double click on a usable row closes it too.
    test::ClickThroughWindow(f.BitBtn6);
    test::DoubleClickThroughWindow(list, RowCentre(list, 1));
    EXPECT_FALSE(picker.isVisible());

    // The configuration list opens at the current configuration and has no conversion.
    Type(f.Config, "17");
    test::ClickThroughWindow(f.BitBtn4);
    ASSERT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.form().RGConvert->isVisibleTo(&picker));
    EXPECT_EQ(list->currentRow(), 3);
    test::ClickThroughWindow(list, RowCentre(list, 2));
    EXPECT_EQ(f.Config->value(), 1);
    EXPECT_EQ(s.win.BoreHEForm.Config, 1);
    EXPECT_EQ(f.LabelConfig->text(), "1 (\"2 : line\")");
    // The dialog's own Close button works with the picker open, and closes it too.
    test::ClickThroughWindow(f.BitBtn5);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(picker.isVisible());
  });
  EXPECT_FALSE(d.isVisible());
}

TEST_F(Dialogs, ListButtonsSayWhatTheyOpen) {
  GroundPropDialog ground(s.win.GroundPropForm, DialogContextOf(s), ui);
  FluidDialog fluid(s.win.HCFForm, DialogContextOf(s), ui);
  BoreholeDialog borehole(s.win.BoreHEForm, DialogContextOf(s), s.env.gf,
                          s.win.GraphConFormLabelConfig, ui);
  int buttons = 0;
  for (QDialog* d : std::initializer_list<QDialog*>{&ground, &fluid, &borehole})
    for (QToolButton* b : d->findChildren<QToolButton*>()) {
      if (b->text() != "?") continue;
      ++buttons;
      EXPECT_TRUE(b->toolTip().startsWith("Opens the list of "))
          << d->objectName().toStdString() << "." << b->objectName().toStdString();
    }
  EXPECT_EQ(buttons, 4 + 1 + 6);
  EXPECT_EQ(borehole.form().BitBtn1->toolTip(), "Opens the list of pipes for the U-pipe");
}

TEST_F(Dialogs, PickerFindsListsWhateverTheCaseOfTheirNames) {
  namespace fs = std::filesystem;
  fs::rename(s.env.paths.WorkDir + "cond.txt", s.env.paths.WorkDir + "COND.TXT");
  fs::rename(s.env.paths.WorkDir + "Gfunc4.txt", s.env.paths.WorkDir + "gfunc4.TXT");
  PickerDialog picker(PickerFieldsOf(s), ui);
  GroundPropDialog d(s.win.GroundPropForm, DialogContextOf(s), ui, &picker);
  d.show();
  d.form().BitBtn2->click();
  EXPECT_TRUE(ui.boxTexts().empty());
  ASSERT_TRUE(picker.isVisible());
  EXPECT_EQ(picker.form().ListBox1->count(), 3);
  picker.hide();
  BoreholeDialog b(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                   ui, &picker);
  b.show();
  b.form().BitBtn4->click();
  EXPECT_TRUE(ui.boxTexts().empty());
  EXPECT_EQ(picker.form().ListBox1->count(), 4);
}

TEST_F(Dialogs, PickerReportsAMissingList) {
  PickerDialog picker(PickerFieldsOf(s), ui);
  BoreholeDialog d(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                   ui, &picker);
  d.show();
  d.form().BitBtn7->click();  // fillcond.txt is not in the folder
  EXPECT_EQ(ui.boxTexts(),
            std::vector<std::string>{s.env.paths.WorkDir + "fillcond.txt not found!"});
  EXPECT_FALSE(picker.isVisible());

  Write("pipe.txt", "PE 40\r\n d=40 t=3,7 l=0.42\r\n");
  d.form().BitBtn1->click();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[1].text.rfind("pipe.txt, line 2:", 0), 0u) << ui.boxes[1].text;
}

TEST_F(Dialogs, GroundDialogWithItsLists) {
  PickerDialog picker(PickerFieldsOf(s), ui);
  GroundPropDialog d(s.win.GroundPropForm, DialogContextOf(s), ui, &picker);
  s.flags.ProjectSaved = true;
  d.show();
  EXPECT_FALSE(s.flags.ProjectSaved);
  auto& f = d.form();
  EXPECT_EQ(f.TC->value(), s.win.GroundPropForm.TC);
  Type(f.GST, "-2.5");
  Type(f.VHC, "2.4");

  s.win.Testfm.RGConvert = 1;
  test::ClickThroughWindow(f.BitBtn2);
  EXPECT_EQ(picker.windowTitle(), "Thermal conductivity");
  auto* list = picker.form().ListBox1;
  test::ClickThroughWindow(list, RowCentre(list, 1));
  EXPECT_TRUE(picker.pickOK());
  EXPECT_NEAR(f.TC->value(), 3.5 / 1.73073, 1e-12);
  test::ClickThroughWindow(list, RowCentre(list, 2));
  EXPECT_FALSE(picker.pickOK());  // "0,3" is no number
  EXPECT_NEAR(f.TC->value(), 3.5 / 1.73073, 1e-12);
  EXPECT_EQ(f.VHC->value(), 2.4);  // typed values survive a pick

  test::KeyThroughWindow(list, Qt::Key_Escape);
  test::ClickThroughWindow(f.BitBtn1);
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(picker.isVisible());
  EXPECT_EQ(s.win.GroundPropForm.GST, -2.5);
  EXPECT_EQ(s.win.GroundPropForm.VHC, 2.4);
  EXPECT_NEAR(s.win.GroundPropForm.TC, 2.0222, 1e-4);
}

TEST_F(Dialogs, FluidListFillsAllFiveValues) {
  PickerDialog picker(PickerFieldsOf(s), ui);
  FluidDialog d(s.win.HCFForm, DialogContextOf(s), ui, &picker);
  d.show();
  auto& f = d.form();
  test::ClickThroughWindow(f.BitBtn2);
  EXPECT_EQ(picker.windowTitle(), "Heat carrier fluid");
  auto* list = picker.form().ListBox1;
  test::ClickThroughWindow(list, RowCentre(list, 1));
  EXPECT_EQ(f.TC->value(), 0.46);
  EXPECT_EQ(f.SHC->value(), 4250);
  EXPECT_EQ(f.Dens->value(), 969);
  EXPECT_EQ(f.Visc->value(), 0.0057);
  EXPECT_EQ(f.FP->value(), -15);
  EXPECT_EQ(f.Visc->text(), "0.005700");
  test::KeyThroughWindow(list, Qt::Key_Escape);
  EXPECT_FALSE(picker.isVisible());
  Type(f.FP, "-300");  // below -273.1 °C
  EXPECT_EQ(f.FP->value(), -15);
  f.BitBtn1->click();
  EXPECT_EQ(s.win.HCFForm.FP, -15);
  EXPECT_EQ(s.win.HCFForm.SHC, 4250);
}

// The fluid list shows every column whole, the freezing point last (it was cut off).
TEST_F(Dialogs, FluidPickerShowsEveryColumnWhole) {
  Write("hcdat.txt",
        "Heat carrier fluids near 0 C (by weight):\r\n\r\n"
        "Water                     0.56  4217  1000  0.00179   0\r\n"
        "Ethylene glycol 30%       0.45  3650  1047  0.0037  -14.1\r\n"
        "Propylene glycol 33%      0.43  3800  1030  0.0068  -14.5\r\n"
        "Potassium carbonate 24%   0.52  3050  1250  0.0044  -14.5\r\n");
  PickerDialog picker(PickerFieldsOf(s), ui);
  FluidDialog d(s.win.HCFForm, DialogContextOf(s), ui, &picker);
  d.show();
  test::ClickThroughWindow(d.form().BitBtn2);
  ASSERT_TRUE(picker.isVisible());
  QListWidget* list = picker.form().ListBox1;
  ASSERT_EQ(list->count(), 6);
  const QFontMetrics fm(list->font());
  for (int i = 0; i < list->count(); ++i)
    EXPECT_LE(fm.horizontalAdvance(list->item(i)->text()), list->viewport()->width())
        << list->item(i)->text().toStdString();
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

TEST_F(Dialogs, ResistanceDialogKeepsTheGivenValues) {
  s.win.BTRForm.RGGroup = 1;
  s.win.BTRForm.account = false;
  s.design.bh.calculate_borehole_resistance = false;
  s.design.bh.internal_heat_transfer = false;
  ResistanceDialog d(s.win.BTRForm, DialogContextOf(s), ui);
  d.show();
  auto& f = d.form();
  EXPECT_TRUE(f.RGConstant->isChecked());
  EXPECT_TRUE(f.FG->isEnabled());
  Type(f.FG, "0.085");
  f.RGCalculate->click();
  EXPECT_FALSE(f.FG->isEnabled());
  EXPECT_FALSE(f.Inter->isEnabled());
  f.account->setChecked(true);
  f.BitBtn1->click();
  EXPECT_EQ(s.win.BTRForm.RGGroup, 0);
  EXPECT_TRUE(s.win.BTRForm.account);
  EXPECT_EQ(s.win.BTRForm.FG, 0.085);
  // The design takes them through the input transfer.
  EXPECT_FALSE(s.design.bh.calculate_borehole_resistance);
  EXPECT_FALSE(s.design.bh.internal_heat_transfer);
}

// The sketch beside the borehole dialog draws the dialog's configuration: the one another
// window exported into it, before a run takes it into the design.
TEST_F(Dialogs, ConfigurationSketchDrawsTheDialogsConfiguration) {
  ConfigSketchWindow w([this] { return SketchInputOf(s); });
  w.resize(400, 400);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  s.env.gf.GfuncDB.edit(3).rName = "4:4x1, line";
  s.design.bh.RecNum = 0;
  s.win.BoreHEForm.Config = 3;
  w.drawIt();
  EXPECT_EQ(w.sketch().circles.size(), 4u);
}

// The caption under the sketch names the configuration drawn: shown whole, also when a
// longer name comes while the window is open and narrow.
TEST_F(Dialogs, ConfigurationSketchShowsItsCaptionWhole) {
  ConfigSketchWindow w([this] { return SketchInputOf(s); });
  s.env.gf.GfuncDB.edit(3).rName = "4:4x1, line";
  s.design.bh.RecNum = 0;
  s.win.BoreHEForm.Config = 3;
  w.resize(120, 200);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  auto* label = w.findChild<QLabel*>("LabelConfig");
  ASSERT_NE(label, nullptr);
  auto shownWhole = [&] {
    QCoreApplication::processEvents();
    return label->isVisible() &&
           label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()) &&
           w.rect().contains(label->geometry().translated(label->parentWidget()->pos()));
  };
  EXPECT_TRUE(shownWhole()) << label->text().toStdString();
  for (const char* name : {"42:13x10, open rectangle", "972:36x27, rectangle with a long name"}) {
    s.env.gf.GfuncDB.edit(3).rName = name;
    w.drawIt();
    EXPECT_EQ(label->text().toStdString(), std::string("3: ") + name);
    EXPECT_TRUE(shownWhole()) << name;
  }
  // The user cannot narrow it past the caption either.
  w.resize(50, 200);
  EXPECT_TRUE(shownWhole());
}

TEST_F(Dialogs, SimulationPeriodMonthLabelAndClamp) {
  SimPeriodDialog d(s.win.SimPeriodForm, DialogContextOf(s), ui);
  ProvideMessages(&d, test::messages());
  d.show();
  auto& f = d.form();
  Type(f.start, "4");
  EXPECT_EQ(f.Label7->text(), "(APR)");
  // A month outside 1..12 is refused as it is entered; the label keeps the month kept.
  for (const char* month : {"0", "13", "100"}) {
    Type(f.start, month);
    EXPECT_EQ(f.start->value(), 4);
    EXPECT_EQ(f.Label7->text(), "(APR)");
    EXPECT_EQ(TakeBoxes(),
              std::vector<std::string>{"First month of operation must lie between 1 "
                                       "and 12: " +
                                       std::string(month) + " is not taken.\nIt keeps 4."});
  }
  // The simulation holds 1 to 100 years.
  for (const char* years : {"0", "101"}) {
    Type(f.Cycles, years);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"Simulation period must lie between 1 and "
                                                    "100: " +
                                                    std::string(years) +
                                                    " is not taken.\nIt "
                                                    "keeps 25."});
  }
  Type(f.Cycles, "10");
  Type(f.Startyear, "12");
  f.BitBtn1->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(s.win.SimPeriodForm.Cycles, 10);
  EXPECT_EQ(s.win.SimPeriodForm.start, 4);
  EXPECT_EQ(s.win.SimPeriodForm.Startyear, 9);
  // The design takes them through the input transfer.
  EXPECT_EQ(s.design.sim.max_number_of_cycles, 25);
  EXPECT_EQ(s.design.sim.start_month, 9);
  EXPECT_EQ(s.design.sim.ShowResultsAfter, 0);
}

// Typed through the window into the dialogs' fields: taken as typed, or refused with a
// box that names the field by its caption, and the field keeps what it held.
TEST_F(Dialogs, TypedNumbersAreReadAsTypedOrRefusedNamingTheField) {
  constexpr double kKept = -12345;  // marks a case whose field keeps its value
  struct Case {
    const char* dialog;
    const char* field;
    const char* typed;
    double value;
    const char* message;  // the start of the box; empty: none
  };
  const Case cases[] = {
      {"ground", "TC", "2,5", 2.5, ""},
      {"ground", "GST", "-0,5", -0.5, ""},
      {"ground", "VHC", "2.4.1", kKept, "Volumetric heat capacity cannot take \"2.4.1\""},
      {"borehole", "Depth", "-100", kKept, "Depth must lie between 0 and 3000: -100 is not taken."},
      {"borehole", "Depth", "2999,5", 2999.5, ""},
      // Values no real installation has: refused naming the range.
      {"ground", "TC", "98765432109876", kKept,
       "Thermal conductivity must lie between 0 and 20: 98765432109876 is not taken."},
      {"borehole", "Depth", "999999", kKept,
       "Depth must lie between 0 and 3000: 999999 is not taken."},
      {"borehole", "Diam", "5000", kKept,
       "Diameter must lie between 0 and 1000: 5000 is not taken."},
      // Large numbers without an exponent, as the user writes them.
      {"borehole", "VolFlow", "1e6", kKept,
       "Flow must lie between 0 and 1000: 1000000 is not taken."},
      {"base", "AnnHeat", "2500000", kKept,
       "Annual heating energy must lie between 0 and 1000000: 2500000 is not taken."},
      {"borehole", "FILLTC", "11", kKept,
       "Filling thermal conductivity must lie between 0 and 10: 11 is not taken."},
      {"fluid", "SHC", "50000", kKept,
       "Specific heat capacity must lie between 0 and 10000: 50000 is not taken."},
      {"fluid", "Dens", "-1000", kKept,
       "Density must lie between 100 and 3000: -1000 is not taken."},
      {"borehole", "Config", "2.5", kKept, "Config takes whole numbers only: 2.5 is not taken."},
      {"borehole", "Res", "x", kKept, "Contact resistance pipe/filling cannot take \"x\""},
      {"fluid", "Visc", "0.5", 0.5, ""},
      {"fluid", "Visc", "10", kKept, "Viscosity must lie between 0 and 1: 10 is not taken."},
      {"fluid", "FP", "-300", kKept,
       "Freezing point must lie between -100 and 30: -300 is not taken."},
      {"limits", "Tfluidmax", "101", kKept,
       "Maximum mean fluid temperature must lie between -60 and 100: 101 is not taken."},
      {"limits", "Tfluidmin", "-61", kKept,
       "Minimum mean fluid temperature must lie between -60 and 100: -61 is not taken."},
      {"resistance", "FG", "12", kKept, "Fluid/ground must lie between 0 and 10: 12 is not taken."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dialog) + " " + c.field + " " + c.typed);
    std::unique_ptr<QDialog> d;
    if (std::string(c.dialog) == "ground")
      d = std::make_unique<GroundPropDialog>(s.win.GroundPropForm, DialogContextOf(s), ui);
    if (std::string(c.dialog) == "borehole")
      d = std::make_unique<BoreholeDialog>(s.win.BoreHEForm, DialogContextOf(s), s.env.gf,
                                           s.win.GraphConFormLabelConfig, ui);
    if (std::string(c.dialog) == "fluid")
      d = std::make_unique<FluidDialog>(s.win.HCFForm, DialogContextOf(s), ui);
    if (std::string(c.dialog) == "base")
      d = std::make_unique<BaseLoadDialog>(s.win.BaseLoadForm, DialogContextOf(s), ui, nullptr);
    if (std::string(c.dialog) == "limits")
      d = std::make_unique<FluidLimitsDialog>(s.win.FluidTconsForm, DialogContextOf(s), ui);
    if (std::string(c.dialog) == "resistance") {
      s.win.BTRForm.RGGroup = 1;  // the constant values are editable
      d = std::make_unique<ResistanceDialog>(s.win.BTRForm, DialogContextOf(s), ui);
    }
    ASSERT_NE(d, nullptr);
    ProvideMessages(d.get(), test::messages());
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    auto* f = d->findChild<NumericField*>(QString::fromLatin1(c.field));
    ASSERT_NE(f, nullptr);
    const double before = f->value();
    test::ClickThroughWindow(f);
    test::KeyThroughWindow(f, Qt::Key_A, Qt::ControlModifier);
    for (const char* ch = c.typed; *ch; ++ch) QTest::keyClick(d->windowHandle(), *ch);
    test::KeyThroughWindow(f, Qt::Key_Tab);
    EXPECT_EQ(f->value(), c.value == kKept ? before : c.value);
    EXPECT_EQ(f->text(), f->formatted(f->value()));
    const std::vector<std::string> boxes = TakeBoxes();
    if (*c.message) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].rfind(c.message, 0), 0u) << boxes[0];
      EXPECT_NE(boxes[0].find("\nIt keeps " + f->text().toStdString() + "."), std::string::npos);
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
    }
    // A text refused as the dialog closes keeps it open.
    if (*c.message) {
      test::ClickThroughWindow(f);
      test::KeyThroughWindow(f, Qt::Key_A, Qt::ControlModifier);
      for (const char* ch = c.typed; *ch; ++ch) QTest::keyClick(d->windowHandle(), *ch);
      test::KeyThroughWindow(f, Qt::Key_Return);
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(TakeBoxes().size(), 1u);
    }
  }
}

// The ranges of a real installation hold in English units too, converted from the SI
// ones; a value a project file brings from outside them is kept and marked in its
// dialog, and only a typed one is refused.
TEST_F(Dialogs, RangesHoldInBothUnitSystemsAndFileValuesAreMarked) {
  s.win.MainForm.SIunits1 = false;
  s.win.MainForm.Englishunits1 = true;
  {
    GroundPropDialog d(s.win.GroundPropForm, DialogContextOf(s), ui);
    ProvideMessages(&d, test::messages());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto& f = d.form();
    // 20 W/(m·K) is 11.56 Btu/(h·ft·°F): the range ends at 11.6.
    EXPECT_EQ(f.TC->maximum(), 11.6);
    EXPECT_EQ(f.GST->minimum(), -58);  // -50 °C
    EXPECT_EQ(f.GST->maximum(), 122);  // 50 °C
    for (const auto& [typed, taken] :
         std::vector<std::pair<const char*, bool>>{{"11.5", true}, {"12", false}}) {
      SCOPED_TRACE(typed);
      test::ClickThroughWindow(f.TC);
      test::KeyThroughWindow(f.TC, Qt::Key_A, Qt::ControlModifier);
      for (const char* ch = typed; *ch; ++ch) QTest::keyClick(d.windowHandle(), *ch);
      test::KeyThroughWindow(f.TC, Qt::Key_Tab);
      const std::vector<std::string> boxes = TakeBoxes();
      if (taken) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(f.TC->value(), 11.5);
      } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("Thermal conductivity must lie between 0 and 11.6: 12 is not", 0),
                  0u)
            << boxes[0];
        EXPECT_EQ(f.TC->value(), 11.5);
      }
    }
    d.close();
  }

  // A project file with a conductivity no ground has: read, named, kept and marked.
  s.win.MainForm.SIunits1 = true;
  s.win.MainForm.Englishunits1 = false;
  s.win.GroundPropForm.TC = 98765432109876.0;
  const std::string path = dir.path().toStdString() + "/WILD.DAT";
  ASSERT_TRUE(SaveProjectFile(s, path));
  SetDefaultInput(s);
  ui.boxes.clear();
  ASSERT_TRUE(ReadProjectFile(s, path));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("ThermCondGround 98765432109876.000000 (0 to 20 W/(m\u00b7K))"),
            std::string::npos)
      << ui.boxes[0].text;
  GroundPropDialog d(s.win.GroundPropForm, DialogContextOf(s), ui);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.form().TC->value(), 98765432109876.0);
  EXPECT_TRUE(d.form().TC->outOfRange());
  EXPECT_FALSE(d.form().VHC->outOfRange());
  // Closing keeps the value as the file gave it; typing a value in range clears the mark.
  test::ClickThroughWindow(d.form().TC);
  test::KeyThroughWindow(d.form().TC, Qt::Key_A, Qt::ControlModifier);
  for (const char* ch = "3.1"; *ch; ++ch) QTest::keyClick(d.windowHandle(), *ch);
  test::KeyThroughWindow(d.form().TC, Qt::Key_Tab);
  EXPECT_FALSE(d.form().TC->outOfRange());
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(Dialogs, FluidLimitsMustBeInOrder) {
  FluidLimitsDialog d(s.win.FluidTconsForm, DialogContextOf(s), ui);
  d.show();
  auto& f = d.form();
  Type(f.Tfluidmin, "-5");
  Type(f.Tfluidmax, "-5");
  f.Includepeakloads->setChecked(false);
  f.BitBtn1->click();
  EXPECT_EQ(ui.boxTexts(), std::vector<std::string>{"Tmax must be larger than Tmin"});
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(s.design.sim.include_peak_load);
  Type(f.Tfluidmax, "-4.99");
  f.BitBtn1->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(s.win.FluidTconsForm.Tfluidmax, -4.99);
  EXPECT_FALSE(s.win.FluidTconsForm.Includepeakloads);
  EXPECT_TRUE(s.design.sim.include_peak_load);  // the design takes it through the input transfer
  Type(f.Tfluidmax, "101");                     // beyond 100 °C: refused by the field
  EXPECT_EQ(f.Tfluidmax->value(), -4.99);
}

TEST_F(Dialogs, MemoNotesCloseUpAndDoNotMarkTheProject) {
  s.env.paths.MemoNotes[1].TextLine = "a";
  s.env.paths.MemoNotes[3].TextLine = "c";
  s.flags.ProjectSaved = true;
  MemoDialog d(s.env.paths, DialogContextOf(s), ui);
  d.show();
  EXPECT_EQ(d.form().Memo1->toPlainText(), "a\nc");
  d.form().BitBtn1->click();
  EXPECT_TRUE(s.flags.ProjectSaved);
  EXPECT_EQ(s.env.paths.MemoNotes[1].TextLine, "a");
  EXPECT_EQ(s.env.paths.MemoNotes[2].TextLine, "c");
  EXPECT_EQ(s.env.paths.MemoNotes[3].TextLine, "");
}

}  // namespace
}  // namespace jyx

namespace jyx {
namespace {

// What the user types into the dialogs survives saving the project and opening it again.
TEST_F(Dialogs, DesignEnteredThroughTheDialogsSurvivesSaveAndOpen) {
  {
    BoreholeDialog d(s.win.BoreHEForm, DialogContextOf(s), s.env.gf, s.win.GraphConFormLabelConfig,
                     ui);
    d.show();
    Type(d.form().Depth, "152.5");
    Type(d.form().Space, "7.5");
    Type(d.form().Config, "4");
    d.form().ComboBox1->setCurrentIndex(2);  // double-U
    d.form().BitBtn5->click();
    ASSERT_FALSE(d.isVisible()) << (ui.boxes.empty() ? "" : ui.boxes.front().text);
  }
  {
    GroundPropDialog d(s.win.GroundPropForm, DialogContextOf(s), ui, nullptr);
    d.show();
    Type(d.form().TC, "2.7");
    Type(d.form().VHC, "2.4");
    Type(d.form().GST, "9.5");
    Type(d.form().GHF, "0.07");
    d.form().BitBtn1->click();
  }
  {
    FluidDialog d(s.win.HCFForm, DialogContextOf(s), ui, nullptr);
    d.show();
    Type(d.form().TC, "0.44");
    Type(d.form().SHC, "3840");
    Type(d.form().Dens, "1060");
    Type(d.form().Visc, "0.0066");
    Type(d.form().FP, "-21");
    d.form().BitBtn1->click();
  }
  {
    FluidLimitsDialog d(s.win.FluidTconsForm, DialogContextOf(s), ui);
    d.show();
    Type(d.form().Tfluidmin, "-3.5");
    Type(d.form().Tfluidmax, "18");
    d.form().BitBtn1->click();
  }
  ASSERT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  const TWindowState entered = s.win;
  const std::string path = dir.path().toStdString() + "/ENTERED.DAT";
  ASSERT_TRUE(SaveProjectFile(s, path));

  SetDefaultInput(s);
  ASSERT_EQ(s.win.BoreHEForm.Depth, 110);
  ASSERT_TRUE(ReadProjectFile(s, path)) << (ui.boxes.empty() ? "" : ui.boxes.front().text);
  const TBoreHEFormState& b = s.win.BoreHEForm;
  EXPECT_EQ(b.Depth, entered.BoreHEForm.Depth);
  EXPECT_EQ(b.Space, entered.BoreHEForm.Space);
  EXPECT_EQ(b.Config, 4);
  EXPECT_EQ(b.ComboBox1, 2);
  EXPECT_EQ(s.design.bh.RecNum, 4);  // a read sets the design too
  EXPECT_EQ(s.design.bh.PipeType, "DOUBLE-U");
  const auto& g = s.win.GroundPropForm;
  EXPECT_EQ(g.TC, 2.7);
  EXPECT_EQ(g.VHC, 2.4);
  EXPECT_EQ(g.GST, 9.5);
  EXPECT_EQ(g.GHF, 0.07);
  const auto& f = s.win.HCFForm;
  EXPECT_EQ(f.TC, 0.44);
  EXPECT_EQ(f.SHC, 3840);
  EXPECT_EQ(f.Dens, 1060);
  EXPECT_EQ(f.Visc, 0.0066);
  EXPECT_EQ(f.FP, -21);
  EXPECT_EQ(s.win.FluidTconsForm.Tfluidmin, -3.5);
  EXPECT_EQ(s.win.FluidTconsForm.Tfluidmax, 18);
}

}  // namespace
}  // namespace jyx
