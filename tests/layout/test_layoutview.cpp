// The drawing view, the File commands and the export window, driven through the window
// system: drill lines drawn by mouse, moved, numbered, saved and read back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <fstream>
#include <tuple>

#include "layout/model/bhlist.h"
#include "layout/scene/drawingfilecommands.h"
#include "layout/scene/exportform.h"
#include "layout/scene/layoutcommands.h"
#include "layout/scene/layoutview.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "tests/support/recordingui.h"
#include "tests/support/services.h"

namespace jyx::layout {
namespace {

// The texts of every message box the shared test message service has recorded, in order.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> t;
  for (const auto& b : test::messages().shown()) t.push_back(b.text);
  return t;
}

// A top-level window holding a drawing view, shown and exposed.
class ViewTest : public ::testing::Test {
 protected:
  // The message and dialog services are shared between tests, so they are reset first. The window
  // must be exposed and active before synthesized mouse and key events can reach it.
  void SetUp() override {
    test::messages().reset();
    test::fileDialogs().reset();
    ASSERT_TRUE(tmp_.isValid());
    auto* layout = new QVBoxLayout(&top_);
    view_ = new LayoutView(doc_, test::messages(), &top_);
    view_->setTrace(&trace_);
    layout->addWidget(view_);
    top_.resize(800, 600);
    top_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top_));
    top_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top_));
  }
  // Opening a drawing changes the current directory, so TearDown restores it.
  void TearDown() override { QDir::setCurrent(startDir_); }

  QWindow* window() { return top_.windowHandle(); }
  // The window position of a logical point.
  QPoint at(LogPoint p) { return view_->viewport()->mapTo(&top_, view_->viewportPosOf(p)); }
  // The intermediate move makes the view see motion between the press and the release, as a real
  // drag would.
  void drag(LogPoint a, LogPoint b) {
    QTest::mousePress(window(), Qt::LeftButton, {}, at(a));
    QTest::mouseMove(window(), at({(a.x + b.x) / 2, (a.y + b.y) / 2}));
    QTest::mouseMove(window(), at(b));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(b));
  }
  void click(LogPoint a) {
    QTest::mousePress(window(), Qt::LeftButton, {}, at(a));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(a));
  }
  TBHList listOf(TLayoutDocument& d) {
    TBHList list;
    const auto r = UpdateBHList(d.Drawing, d.Frame, d.Grid, list, d.ListSettings);
    EXPECT_TRUE(r.ok) << r.Error;
    return list;
  }

  QTemporaryDir tmp_;
  // The current directory is captured when the fixture is built, before any test can change it.
  QString startDir_ = QDir::currentPath();
  TLayoutDocument doc_;
  test::RecordingUi trace_;
  QWidget top_;
  LayoutView* view_ = nullptr;
};

// The start state is drill-line tool and track bar 91. Moving the track bar to 81 doubles the
// label to 2000 and records a scale change in the trace.
TEST_F(ViewTest, StartState) {
  EXPECT_EQ(view_->tool(), LayoutTool::DrillLine);
  EXPECT_EQ(view_->viewScale().TrackBarPosition, 91);
  EXPECT_EQ(view_->scaleLabel(), "1000");
  view_->setTrackBarPosition(81);
  EXPECT_EQ(view_->scaleLabel(), "2000");
  EXPECT_EQ(trace_.trace.back(), "scalechange");

  QString readout;
  QObject::connect(view_, &LayoutView::pointerMoved, [&](const QString& t) { readout = t; });
  QTest::mouseMove(window(), at({30, -40}));
  EXPECT_EQ(readout, "x , y = ( 3 ,  4 )");
}

TEST_F(ViewTest, TwoDrillLinesByMouseAreNumberedSavedAndReadBack) {
  // The 10-unit slope is removed, so the first hole runs from 0 to 20 m along y = 0. The click at
  // (100, -200) becomes a vertical hole at 10 m, 20 m.
  drag({0, 0}, {200, 10});  // drawn slightly off: orthogonal mode makes it horizontal
  click({100, -200});       // press and release on one spot: a vertical borehole
  EXPECT_EQ(QApplication::activeWindow(), &top_);
  EXPECT_TRUE(top_.isVisible());
  ASSERT_EQ(doc_.Drawing.drillLineCount(), 2);
  EXPECT_FALSE(doc_.DrawingSaved);

  TBHList list = listOf(doc_);
  ASSERT_EQ(list.BHCount, 2);
  EXPECT_FLOAT_EQ(list.BHArray[1].x1, 0);
  EXPECT_FLOAT_EQ(list.BHArray[1].x2, 20);  // 200 logical units are 20 m
  EXPECT_FLOAT_EQ(list.BHArray[1].y2, 0);
  EXPECT_FLOAT_EQ(list.BHArray[2].x1, 10);
  EXPECT_FLOAT_EQ(list.BHArray[2].y1, 20);
  EXPECT_EQ(doc_.Grid.at(1, ColLabel), "1");
  EXPECT_EQ(doc_.Grid.at(2, ColLabel), "2");

  // Save As appends ".CAD" to the chosen name and marks the drawing saved.
  DrawingFileCommands files(doc_, test::services(), &top_);
  const std::string path = tmp_.filePath("Field b").toStdString();
  test::fileDialogs().queuePaths({path});
  ASSERT_TRUE(files.fileSaveAs());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path + ".CAD")));
  EXPECT_EQ(doc_.DrawingFileName, path + ".CAD");
  EXPECT_TRUE(doc_.DrawingSaved);

  TLayoutDocument again;
  LayoutView againView(again, test::messages());
  DrawingFileCommands reopen(again, test::services(), &top_);
  QObject::connect(&reopen, &DrawingFileCommands::drawingReplaced, &againView,
                   &LayoutView::takeNewDrawing);
  QString title;
  QObject::connect(&reopen, &DrawingFileCommands::titleChanged,
                   [&](const QString& t) { title = t; });
  // Opening the file sets the title from the upper-cased file name and moves the current directory
  // to the file's folder.
  ASSERT_TRUE(reopen.openPath(QString::fromStdString(path + ".CAD")));
  EXPECT_EQ(title, "BH map     FIELD B.CAD      ");
  // Item 2 is the drill line drawn after its two end marks.
  EXPECT_NE(againView.layoutScene()->item(2), nullptr);  // the view shows the drawing read
  EXPECT_EQ(QDir::currentPath(), tmp_.path());
  TBHList back = listOf(again);
  ASSERT_EQ(back.BHCount, 2);
  // The read-back values must match exactly, not just approximately.
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(std::tie(back.BHArray[k].x1, back.BHArray[k].y1, back.BHArray[k].x2,
                       back.BHArray[k].y2, back.BHArray[k].alfa, back.BHArray[k].beta),
              std::tie(list.BHArray[k].x1, list.BHArray[k].y1, list.BHArray[k].x2,
                       list.BHArray[k].y2, list.BHArray[k].alfa, list.BHArray[k].beta));
    EXPECT_EQ(again.Grid.at(k, ColLabel), doc_.Grid.at(k, ColLabel));
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ViewTest, MovingAnEndMarkMovesTheLineAndUndoRedoes) {
  drag({0, 0}, {0, 300});
  const std::int32_t line = 2;  // two end marks, then the line
  ASSERT_EQ(doc_.Drawing.obj(line).kind, ObjKind::DrillLine);
  view_->setTool(LayoutTool::Select);
  int moves = 0;
  QObject::connect(view_, &LayoutView::objectsMoved, [&] { ++moves; });
  std::string dx;
  QObject::connect(view_, &LayoutView::selectionChanged, [&] {
    dx = SelectionReadout(doc_, view_->layoutScene()->selection(), true).dx1.value_or("?");
  });
  // Clicking the middle of the vertical line selects it, and its horizontal extent is 0.
  click({0, 150});  // the line
  EXPECT_EQ(dx, "dx=0");
  // Dragging from the end mark's position moves only that mark. The line's second end follows, and
  // x1 stays put.
  drag({0, 300}, {100, 300});  // the end mark
  EXPECT_EQ(doc_.Drawing.obj(line).x2, 100);
  EXPECT_EQ(doc_.Drawing.obj(line).y2, 300);
  EXPECT_EQ(doc_.Drawing.obj(line).x1, 0);
  EXPECT_GE(moves, 2);
  // The first undo restores the line, and the second undo redoes the move.
  view_->undo();
  EXPECT_EQ(doc_.Drawing.obj(line).x2, 0);
  view_->undo();
  EXPECT_EQ(doc_.Drawing.obj(line).x2, 100);

  // Delete through the keyboard removes the whole borehole.
  click({50, 150});  // on the line
  QTest::keyClick(window(), Qt::Key_Delete);
  EXPECT_EQ(doc_.Drawing.drillLineCount(), 0);
}

// The frame covers only the first borehole. The tool goes back to drill line after the frame.
TEST_F(ViewTest, FrameSelectionZoomAndDimensionLines) {
  drag({0, 0}, {0, 100});
  drag({300, 0}, {300, 100});
  view_->setTool(LayoutTool::MultiSelect);
  drag({-50, -50}, {100, 150});                     // around the first borehole only
  EXPECT_EQ(view_->tool(), LayoutTool::DrillLine);  // back to the last tool
  // The selection is the first borehole's two marks, line and label.
  std::vector<std::int32_t> expected{0, 1, 2, 3};   // its marks, line and label
  EXPECT_EQ(view_->layoutScene()->selection(), expected);

  // A zoom frame enlarges the view, which lowers the reciprocal.
  const int before = view_->viewScale().Reciprocal;
  view_->setTool(LayoutTool::Zoom);
  drag({0, 0}, {100, 100});
  EXPECT_LT(view_->viewScale().Reciprocal, before);
  EXPECT_EQ(view_->tool(), LayoutTool::DrillLine);

  // The view is reset before the dimension is drawn. 250 units at factor 1000 read 25, and the
  // 30-unit vertical offset does not count.
  view_->setReciprocal(10);
  view_->centreOrigin();
  view_->setTool(LayoutTool::DimH);
  drag({0, 200}, {250, 230});
  const TDrawObj& dim = doc_.Drawing.objects().back();
  ASSERT_EQ(dim.kind, ObjKind::DimH);
  EXPECT_EQ(DimensionLabel(dim, doc_.Frame.ScaleFactor), "25");
}

// The reference point tool sets RefLogX/RefLogY to the click and then switches to Select.
TEST_F(ViewTest, ReferencePointAndFit) {
  view_->setTool(LayoutTool::RefPoint);
  click({-50, 60});
  EXPECT_EQ(doc_.Frame.RefLogX, -50);
  EXPECT_EQ(doc_.Frame.RefLogY, 60);
  EXPECT_EQ(view_->tool(), LayoutTool::Select);

  doc_.Drawing.addDrillLine({130, 0}, {130, 0});
  doc_.Drawing.addDrillLine({370, 0}, {370, 0});
  view_->rebuild();
  TBHList before = listOf(doc_);
  trace_.trace.clear();
  // The holes at 130 and 370 shift the reference from -50 by -200 to -250. The metre positions
  // stay the same.
  view_->fitWindow();
  EXPECT_EQ(trace_.trace.front(), "myfit 91");
  EXPECT_EQ(doc_.Frame.RefLogX, -250);  // shifted by -200 once; the second pass finds 0
  TBHList after = listOf(doc_);
  EXPECT_FLOAT_EQ(after.BHArray[2].x1, before.BHArray[2].x1);
  EXPECT_GE(view_->viewScale().Reciprocal, 1);
}

TEST_F(ViewTest, NoDrillLineBeyondTheLimit) {
  // The view's click handler must refuse a hole beyond MaxBoreholes and show MaxBHMessage exactly
  // once.
  for (int i = 0; i < MaxBoreholes; ++i) doc_.Drawing.addDrillLine({i * 10, 0}, {i * 10, 0});
  view_->rebuild();
  click({0, -500});
  EXPECT_EQ(doc_.Drawing.drillLineCount(), MaxBoreholes);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{MaxBHMessage}));
}

TEST_F(ViewTest, DamagedFileOrCancelledQuestionLeavesTheDrawing) {
  drag({0, 0}, {100, 0});
  const std::string bad = tmp_.filePath("bad.CAD").toStdString();
  { std::ofstream(bad, std::ios::binary) << "not a drawing at all"; }
  DrawingFileCommands files(doc_, test::services(), &top_);
  // The bad file is refused, the drawing is kept, and the message names the file.
  EXPECT_FALSE(files.openPath(QString::fromStdString(bad)));
  EXPECT_EQ(doc_.Drawing.drillLineCount(), 1);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("bad.CAD"), std::string::npos);

  // A file of a newer version, and the question answered Cancel.
  std::string error;
  TLayoutDocument other;
  other.Drawing.addText({0, 0}, "x");
  std::string bytes = WriteDrawingFile(other.Drawing, *MakeAppBlock(other, error));
  bytes[11] = 2;  // application version 2.0.0.0
  const std::string newer = tmp_.filePath("newer.CAD").toStdString();
  { std::ofstream(newer, std::ios::binary) << bytes; }
  test::messages().reset();
  // Cancel answers the newer-version question, so the open stops and the drawing stays.
  test::messages().queueAnswers({MsgAnswer::Cancel});
  EXPECT_FALSE(files.openPath(QString::fromStdString(newer)));
  EXPECT_EQ(doc_.Drawing.drillLineCount(), 1);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0].rfind("This file is saved with a newer version (2.0.0.0)", 0), 0u);

  // Saving an empty drawing writes nothing.
  TLayoutDocument empty;
  DrawingFileCommands emptyFiles(empty, test::services(), &top_);
  empty.DrawingFileName = tmp_.filePath("empty.CAD").toStdString();
  test::messages().reset();
  // Saving an empty drawing shows a message and creates no file.
  EXPECT_FALSE(emptyFiles.fileSave());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Pre-processor is empty - nothing to save"}));
  EXPECT_FALSE(QFileInfo::exists(tmp_.filePath("empty.CAD")));
}

TEST_F(ViewTest, GetCurrentExportAndImportInACommaLocale) {
  // LocaleGuard restores the C locale even when an assertion ends the test early.
  struct LocaleGuard {
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
  } guard;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  ExportForm form;
  LayoutCommands commands(*view_, &form, test::services(), &top_);
  // The decimal separator comes from the default locale, which the German setting makes a comma.
  EXPECT_EQ(doc_.ListSettings.DecimalSep, ',');

  // With 5.5 m spacing and a depth of 120.5, the grid shows "120,5".
  commands.getCurrent({240, true, "6:3x2, rectangle", 6, 5.5f, 120.5f});
  EXPECT_EQ(doc_.Fields.LabelNumBH, "Number of BH: 6");
  EXPECT_EQ(doc_.Grid.at(1, ColLength), "120,5");
  doc_.ListSettings.CBRound = false;
  ASSERT_TRUE(commands.exportList(true));
  EXPECT_TRUE(form.isVisible());
  const std::string raw = form.text().toStdString();
  // The exported raw list still uses periods.
  EXPECT_EQ(raw.substr(0, 14), "120.5  5    0\n");
  EXPECT_NE(doc_.Grid.at(2, ColX1).find(','), std::string::npos);  // 5,5 in the grid

  // Read back into a new drawing through the open dialog.
  const std::string path = tmp_.filePath("raw.txt").toStdString();
  { std::ofstream(path, std::ios::binary) << raw; }
  TLayoutDocument other;
  LayoutView otherView(other, test::messages());
  LayoutCommands otherCommands(otherView, nullptr, test::services(), &top_);
  test::fileDialogs().queuePaths({path});
  // The dialog returns the queued path, and the six holes and the count label are rebuilt in the
  // other document.
  otherCommands.importRawList();
  EXPECT_EQ(other.Drawing.drillLineCount(), 6);
  EXPECT_EQ(other.Fields.LabelNumBH, "Number of BH: 6");
  TBHList a = listOf(doc_), b = listOf(other);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FLOAT_EQ(a.BHArray[k].x1, b.BHArray[k].x1) << k;
    EXPECT_FLOAT_EQ(a.BHArray[k].y1, b.BHArray[k].y1) << k;
  }
  EXPECT_EQ(other.Grid.at(6, ColLength), "120,5");

  // A configuration beyond the database keeps the drawing and says so.
  test::messages().reset();
  // Record 900 is outside the database, so the drawing is kept and one message box is shown.
  commands.getCurrent({900, false, "", 0, 5, 100});
  EXPECT_EQ(doc_.Drawing.drillLineCount(), 6);
  ASSERT_EQ(BoxTexts().size(), 1u);

  // "Calc": 10 m shown as 20 at the scale factor 1000 gives 500.
  doc_.Fields.Edit1 = "10";
  doc_.Fields.Edit2 = "20";
  test::messages().reset();
  // 10 m shown as 20 at factor 1000 gives 500. Both the frame and the field take the new factor.
  EXPECT_TRUE(commands.calcScale());
  EXPECT_FLOAT_EQ(doc_.Frame.ScaleFactor, 500);
  EXPECT_EQ(doc_.Fields.EditScaleFactor, "500");
  // A factor of 0 is refused, and the frame keeps 500.
  doc_.Fields.EditScaleFactor = "0";
  EXPECT_FALSE(commands.updateScale());
  EXPECT_FLOAT_EQ(doc_.Frame.ScaleFactor, 500);
}

// The export form must not stay on top.
TEST(ExportForm, CopiesTheMemo) {
  ExportForm form;
  form.setText("100  5    0\n   0  0    0\n");
  form.showCentred();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), "Export");
  EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  // The clipboard is cleared first, so the final check can only pass if BitBtn3 copied the memo
  // text.
  QApplication::clipboard()->clear();
  auto* copy = form.findChild<QPushButton*>("BitBtn3");
  ASSERT_TRUE(copy);
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                    copy->mapTo(&form, copy->rect().center()));
  EXPECT_EQ(QApplication::clipboard()->text(), "100  5    0\n   0  0    0\n");
}

}  // namespace
}  // namespace jyx::layout
