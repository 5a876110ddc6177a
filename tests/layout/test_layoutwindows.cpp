// The placemark window and the export window of the external borehole-field program,
// driven through the window system.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "forms/layoutexportforms.h"
#include "layout/windows/exportqyvwindow.h"
#include "layout/windows/gpswindow.h"
#include "platform/shellopen.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"

namespace jyx::test {
namespace {

// A click on a button; check boxes and radio buttons take it on their indicator, at the
// left end, as only the indicator and the caption answer to the mouse.
void Click(QAbstractButton* b) {
  // The click goes through the top-level window's handle, so that window must be on screen first.
  // If the wait times out, the ASSERT marks the test failed and returns from Click only, so no
  // click is sent.
  QWidget* top = b->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  QPoint at = b->rect().center();
  // Check boxes and radio buttons get x = 8, or the centre if the button is narrower, and keep the
  // centre height. On a check box 200 pixels wide, that sends the click to x = 8 rather than to x
  // = 100.
  if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) at.setX(std::min(8, at.x()));
  // The point is mapped from the button into the top window because the event is sent to the top
  // window's handle, not to the button.
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, b->mapTo(top, at));
}

// Replaces the whole content so the edit holds exactly `text`. The edit takes focus first because
// the Delete goes to the window handle and reaches whichever widget has focus.
void Type(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e->window()->windowHandle(), Qt::Key_Delete);
  QTest::keyClicks(e, text);
}

// The split keeps empty pieces, so an empty memo gives a list of one empty string, not an empty
// list.
QStringList MemoLines(QPlainTextEdit* m) { return m->toPlainText().split(QLatin1Char('\n')); }

class GpsWindowTest : public ShellTest {
 protected:
  // Recorded opens are cleared and the current directory is moved to the temporary folder, so each
  // test counts only its own opens and finds the KML files there. Boreholes are numbered from 1.
  // Borehole 2 ends 10 m east at a depth of 18.7 and carries a last field of 5. The first grid
  // function gives the active depth (100 + row, so 102 for borehole 2) and the second gives the
  // name.
  void SetUp() override {
    ShellTest::SetUp();
    test::opener().reset();
    QDir::setCurrent(tmp_.path());
    list.BHCount = 2;
    list.BHArray[1] = {0, 0, 0, 0, 0, 0};
    list.BHArray[2] = {10, 0, 18.7f, 0, 0, 5};
    // The tests change `list` after the window is built and expect the change to count, so the
    // window reads this list when a button is clicked.
    w = std::make_unique<GpsWindow>(list, test::services());
    w->setGridTexts([](int row) { return std::to_string(100 + row); },
                    [](int row) { return "BH" + std::to_string(row); });
    // This drawing name gives the files "FIELD ONE.kml" and "FIELD ONE_dir.kml": the base name,
    // upper-cased, without its extension.
    w->setDrawingName([] { return std::string("/somewhere/Field One.cad"); });
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  layout::TBHList list;
  std::unique_ptr<GpsWindow> w;
};

// Calculating only fills the memo with the five scale lines, from "Distance" to "GPSdyScale", and
// shows no message box.
TEST_F(GpsWindowTest, CalcDistShowsDistancesAndScales) {
  Click(w->form().CalcBtn);
  const QStringList lines = MemoLines(w->form().Memo1);
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(lines[0].startsWith("Distance: "));
  EXPECT_TRUE(lines[4].startsWith("GPSdyScale: "));
  EXPECT_GT(w->scales().GPSdxScale, 0);
  EXPECT_TRUE(test::messages().shown().empty());
}

TEST_F(GpsWindowTest, CreateWithoutBoreholeCoordinatesSaysWhatToDoAndWritesNothing) {
  list.BHCount = 0;  // the BH map's list was not updated
  Click(w->form().CreatBtn);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("no borehole coordinates"), std::string::npos) << boxTexts()[0];
  EXPECT_NE(boxTexts()[0].find("\"Export\" (F9)"), std::string::npos) << boxTexts()[0];
  // An empty file listing proves that neither KML file was started before the refusal.
  EXPECT_TRUE(QDir(tmp_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(GpsWindowTest, CreateWritesBothFilesAndOpensTheChosenOne) {
  // The "<", ">" and "&" must come back as entities in the points file.
  Type(w->form().Proj_Edit, "Villa <Åsa> & Co");
  Click(w->form().CreatBtn);
  EXPECT_TRUE(test::messages().shown().empty()) << boxTexts().front();
  const std::string points = dir("FIELD ONE.kml"), lines = dir("FIELD ONE_dir.kml");
  ASSERT_TRUE(exists(points));
  ASSERT_TRUE(exists(lines));
  EXPECT_NE(readFile(points).find("Villa &lt;Åsa&gt; &amp; Co"), std::string::npos);
  EXPECT_NE(readFile(lines).find("<LineString>"), std::string::npos);
  const QString memo = w->form().Memo1->toPlainText();
  EXPECT_TRUE(memo.contains("No, Latitude, Longitude, Bearing, Gradient, Active depth"));
  // Borehole 2 has a direction of 0, which gives a bearing of 90.0. Its last field gives a
  // gradient of 5.0, and the grid text gives an active depth of 102.
  EXPECT_TRUE(memo.contains("      90.0,        5.0, 102"));
  EXPECT_TRUE(memo.contains(QString::fromStdString("Written: " + lines)));
  // With the default radio button, Create opens the file with the lines. After "RBPoints" is
  // chosen, the second Create opens the points file, so two opens are recorded.
  ASSERT_EQ(test::opener().opened().size(), 1u);
  EXPECT_EQ(test::opener().opened()[0], lines);

  Click(w->findChild<QRadioButton*>("RBPoints"));
  Click(w->form().CreatBtn);
  ASSERT_EQ(test::opener().opened().size(), 2u);
  EXPECT_EQ(test::opener().opened()[1], points);
}

TEST_F(GpsWindowTest, SameLongitudeRefusesTheFiles) {
  Type(w->form().P2Long, w->form().P1Long->text());
  Click(w->form().CreatBtn);
  ASSERT_EQ(test::messages().shown().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("same longitude"), std::string::npos);
  EXPECT_FALSE(exists(dir("FIELD ONE.kml")));
  // The distances are worked out before the longitude check refuses the files, so the memo keeps
  // its five lines.
  EXPECT_EQ(MemoLines(w->form().Memo1).size(), 5);  // the distances are still shown
}

TEST_F(GpsWindowTest, BadCoordinatesAreNamed) {
  Type(w->form().p1Lat, "abc");
  Click(w->form().CalcBtn);
  ASSERT_EQ(test::messages().shown().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("Latitude of p1"), std::string::npos);
  // The memo stays empty because the unreadable latitude stops the calculation before any line is
  // written.
  EXPECT_TRUE(w->form().Memo1->toPlainText().isEmpty());
  // "95" parses but is out of range. Create reports it in a second box and writes neither file.
  Type(w->form().p1Lat, "95");
  Click(w->form().CreatBtn);
  ASSERT_EQ(test::messages().shown().size(), 2u);
  EXPECT_NE(boxTexts()[1].find("outside -90 to 90"), std::string::npos);
  EXPECT_FALSE(exists(dir("FIELD ONE_dir.kml")));
}

TEST_F(GpsWindowTest, CommaLocaleReadsCommasAndWritesPoints) {
  // A German default locale makes the edits accept "59,27".
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Type(w->form().p1Lat, "59,27");
  Type(w->form().P2Lat, "59,2709");
  Click(w->form().CreatBtn);
  // The C locale is restored before the expectations, so later tests do not read numbers with
  // commas.
  QLocale::setDefault(QLocale::c());
  EXPECT_TRUE(test::messages().shown().empty()) << boxTexts().front();
  // An exact comparison: the parsed comma text must give the same double as the literal 59.2709.
  EXPECT_EQ(w->reference().p2Lat, 59.2709);
  // Both the memo and the KML file use points whatever the locale.
  EXPECT_TRUE(w->form().Memo1->toPlainText().contains("1, 59.27000000, 18.05000000,       90.0,"));
  EXPECT_NE(
      readFile(dir("FIELD ONE.kml")).find("<coordinates>18.05000000,59.27000000,0</coordinates>"),
      std::string::npos);
}

class ExportQyvTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    s = std::make_unique<DocumentState>();
    // A database of one record with one borehole, marked loaded, gives the export a configuration
    // to lay out.
    s->env.gf.GfuncDB.resize(1);
    s->env.gf.GfuncDB.edit(0).rName = "1:1x1, single borehole";
    s->env.gf.GfuncDB.edit(0).rNumberOfBoreholes = 1;
    s->env.gf.GfuncLastRec = 0;
    s->env.gf.GfuncLoaded = true;
    SetDefaultInput(*s);
    // Index 1 is January here. 1.46 MWh over 730 h is the -2000 W line that the test looks for.
    s->win.BaseLoadForm.MonthlyGroundLoad[1] = 1.46f;  // 2000 W over 730 h
    w = std::make_unique<ExportQyvWindow>(ExportQyvContextOf(*s), test::services());
    // A fixed seed keeps any random tilt directions the same on every run.
    w->setSeed(7);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  std::unique_ptr<DocumentState> s;
  std::unique_ptr<ExportQyvWindow> w;
};

TEST_F(ExportQyvTest, CreateCopyAndSave) {
  // The Di edit is enabled only while CB_di is checked. The second click leaves the depth-based Di
  // in use.
  EXPECT_FALSE(w->form().Di->isEnabled());
  Click(w->form().CB_di);
  EXPECT_TRUE(w->form().Di->isEnabled());
  Click(w->form().CB_di);

  Click(w->form().BitBtn2);
  EXPECT_TRUE(test::messages().shown().empty()) << boxTexts().front();
  const QStringList lines = MemoLines(w->form().Memo1);
  ASSERT_GT(lines.size(), 30);
  // The project has no file name, so the stamp names "UNTITLED.DAT".
  EXPECT_TRUE(lines[0].startsWith("JYX UNTITLED.DAT   "));
  EXPECT_EQ(lines[1], "1");
  EXPECT_EQ(lines[2], "43200.0");
  EXPECT_EQ(lines[3], "0.055");
  // Depth 110, Di 5 (110 / 22) and no tilt.
  EXPECT_EQ(lines[13], "110  5 0");
  EXPECT_TRUE(lines.contains("2 1Q -2000   0.022"));
  EXPECT_EQ(lines[lines.size() - 2], "END");

  Click(w->form().BitBtn3);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), w->form().Memo1->toPlainText());

  // The queued path answers the save dialog, so no dialog waits for a user.
  test::fileDialogs().queuePaths({dir("out.txt")});
  Click(w->form().BitBtn1);
  const std::string saved = readFile(dir("out.txt"));
  EXPECT_TRUE(saved.starts_with("JYX UNTITLED.DAT"));
  // The saved file ends its lines with CR LF, unlike the memo.
  EXPECT_NE(saved.find("\r\n1\r\n43200.0\r\n0.055\r\n"), std::string::npos);
  // The design's own effective borehole resistance after END, with no run made.
  const std::size_t end = saved.rfind("END\r\n");
  ASSERT_NE(end, std::string::npos);
  // Skips the five characters of "END\r\n". The rest must be one number ended by CR LF.
  const std::string rb = saved.substr(end + 5);
  EXPECT_TRUE(rb.ends_with("\r\n")) << rb;
  EXPECT_GT(std::stod(rb), 0.05) << rb;
  EXPECT_LT(std::stod(rb), 0.5) << rb;
  // After saving, the title carries the upper-cased file name.
  EXPECT_EQ(w->windowTitle(), "Export to QYV (OUT.TXT)");
  EXPECT_EQ(test::fileDialogs().titles().back(), "JYX output file");
}

TEST_F(ExportQyvTest, DstVariantAndOptions) {
  Click(w->findChild<QRadioButton*>("RBDst"));
  Click(w->findChild<QRadioButton*>("RBComma"));
  Click(w->form().BitBtn2);
  const QStringList lines = MemoLines(w->form().Memo1);
  // With the DST variant and the comma option, the first line is the "[DST]" header. Decimal
  // points turn into commas, even in the words of the fixed insulation line.
  EXPECT_EQ(lines[0], "1    [DST]");
  EXPECT_EQ(lines[8], "0,055");
  EXPECT_EQ(lines[10], "0,040 Therm, cond, of insulation");

  Click(w->findChild<QRadioButton*>("RBQyv"));
  Click(w->form().cbtilt);
  Click(w->form().cb4);
  Type(w->form().Edit1, "4");
  Click(w->form().BitBtn2);
  const QStringList q = MemoLines(w->form().Memo1);
  EXPECT_EQ(q[11], "4");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(q[13 + 2 * k], "110  5 5");
    // The third field of a position line is the direction in whole degrees. The fourth quadrant
    // covers 270 to 359.
    const int a = q[14 + 2 * k].split(' ', Qt::SkipEmptyParts).at(2).toInt();
    EXPECT_GE(a, 270);
    EXPECT_LE(a, 359);
  }
}

TEST_F(ExportQyvTest, BadOverrideKeepsTheLinesSoFar) {
  Type(w->form().Edit1, "x1");
  Click(w->form().BitBtn2);
  ASSERT_EQ(test::messages().shown().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("\"x1\" is not a whole number"), std::string::npos);
  // The failed count line is never written, so the memo keeps the 11 lines written before it.
  EXPECT_EQ(MemoLines(w->form().Memo1).size(), 11);
}

TEST_F(ShellTest, SettingsMenuOpensTheExport) {
  QDir::setCurrent(tmp_.path());
  DocumentState s;
  // The work directory ends with "/".
  s.env.paths.WorkDir = dir() + "/";
  MainWindow w(s, test::services());
  ProgramWindows windows(s, w, test::charts());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // Pending events are handled before the key is sent, so Ctrl+S reaches a window that is fully
  // shown.
  QCoreApplication::processEvents();
  QTest::keyClick(w.windowHandle(), Qt::Key_S, Qt::ControlModifier);
  // The export dialog is found by its object name as a child of the main window.
  auto* exportWindow = w.findChild<QDialog*>("Exportqyvform");
  ASSERT_NE(exportWindow, nullptr);
  EXPECT_TRUE(exportWindow->isVisible());
  EXPECT_EQ(exportWindow->windowTitle(), "Export to qyv");
  exportWindow->close();
}

}  // namespace
}  // namespace jyx::test
