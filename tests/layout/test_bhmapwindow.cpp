// The "BH map" editor window and the pressure window, driven through the window system:
// keys, spinners, the live link while a manifold point is dragged, the manifold search,
// texts dropped and edited, copying the image, background pictures, printing.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/mainwindow.h"
#include "app/programwindows.h"
#include "app/tracewindow.h"
#include "document/documentstate.h"
#include "forms/bhmapform.h"
#include "forms/layoutexportforms.h"
#include "forms/pressureform.h"
#include "layout/model/bhlist.h"
#include "layout/scene/drawingfilecommands.h"
#include "layout/scene/layoutview.h"
#include "layout/windows/bhmapwindow.h"
#include "layout/windows/gpswindow.h"
#include "layout/windows/pressurewindow.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/numericfield.h"
#include "platform/printing.h"
#include "tests/support/modalwatch.h"
#include "tests/support/shelltest.h"
#include "tests/support/testcharts.h"

namespace jyx::layout {
namespace {

std::vector<std::string> BoxTexts() {
  std::vector<std::string> t;
  for (const auto& b : test::messages().shown()) t.push_back(b.text);
  return t;
}

// The editor as the program has it: beside the main window and the program's other
// windows, opened from the pressure window, shown and active.
class MapTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    QDir::setCurrent(tmp_.path());
    s_.env.paths.WorkDir = dir() + "/";
    main_ = std::make_unique<MainWindow>(s_, test::services());
    windows_ = std::make_unique<ProgramWindows>(s_, *main_, test::charts());
    main_->show();
    (void)QTest::qWaitForWindowActive(main_.get());
    QCoreApplication::processEvents();
    map_ = windows_->bhMap();
    pressure_ = windows_->pressure();
    main_->action("Pressuredrop1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pressure_));
    map_->resize(1000, 700);
    clickWidget(pui().Button2);  // "Open BH map"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map_));
    map_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map_));
    test::messages().reset();
  }

  QWindow* window() { return map_->windowHandle(); }
  Ui::BHMapForm& ui() { return map_->form(); }
  Ui::PressureForm& pui() { return pressure_->form(); }
  TLayoutDocument& doc() { return map_->document(); }
  LayoutView* view() { return map_->view(); }
  QPoint at(LogPoint p) { return view()->viewport()->mapTo(map_, view()->viewportPosOf(p)); }
  // "Show edit tools", reached by showing the tool controls first (Ctrl+T).
  void showEditTools() {
    if (!map_->toolsShown()) QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier);
    clickWidget(ui().SpeedButton10);
    ASSERT_TRUE(ui().Toolpanel->isVisible());
  }
  void clickWidget(QWidget* w) {
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {},
                      w->mapTo(w->window(), w->rect().center()));
  }
  // Vertical boreholes at positions in metres from the reference point.
  void addBoreholes(std::initializer_list<std::pair<float, float>> metres) {
    for (auto [x, y] : metres) {
      const auto p = LogFromMetresRef(doc().Frame, x, y);
      ASSERT_TRUE(p);
      doc().Drawing.addDrillLine(*p, *p);
    }
    view()->rebuild();
  }
  // A drag with the left button from one logical point to another.
  void drag(LogPoint from, LogPoint to) {
    QTest::mousePress(window(), Qt::LeftButton, {}, at(from));
    QTest::mouseMove(window(), at({(from.x + to.x) / 2, (from.y + to.y) / 2}));
    QTest::mouseMove(window(), at(to));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, at(to));
  }
  std::int32_t ssPoint(int tag) {
    const auto& objs = doc().Drawing.objects();
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(objs.size()); ++id)
      if (objs[id].alive && objs[id].kind == ObjKind::SSPoint && objs[id].MyTag == tag) return id;
    return -1;
  }
  std::vector<std::int32_t> ofKind(ObjKind k) {
    std::vector<std::int32_t> ids;
    const auto& objs = doc().Drawing.objects();
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(objs.size()); ++id)
      if (objs[id].alive && objs[id].kind == k) ids.push_back(id);
    return ids;
  }

  DocumentState s_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<ProgramWindows> windows_;
  BHMapWindow* map_ = nullptr;
  PressureWindow* pressure_ = nullptr;
};

TEST_F(MapTest, StartStateAndToolKeys) {
  EXPECT_EQ(map_->windowTitle(), "BH map ");
  EXPECT_FALSE(map_->toolsShown());
  EXPECT_FALSE(ui().ScaleFactorLabel->isVisible());
  EXPECT_FALSE(ui().GPSAction->isVisible());
  EXPECT_FALSE(ui().Toolpanel->isVisible());
  EXPECT_FALSE(ui().actions.value("Undo2")->isEnabled());
  EXPECT_TRUE(ui().BCLineBtn->isChecked());
  EXPECT_EQ(view()->tool(), LayoutTool::DrillLine);
  EXPECT_EQ(ui().ListBox1->count(), 5);  // built-in texts and "(se qyv_cad.txt)"
  EXPECT_FALSE(view()->layoutScene()->layerVisible(7));

  // Ctrl+T and Ctrl+D answer although their menu is hidden; Ctrl+Shift+T does nothing.
  QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(map_->toolsShown());
  EXPECT_TRUE(ui().ScaleFactorLabel->isVisible());
  EXPECT_TRUE(ui().GPSAction->isVisible());
  EXPECT_TRUE(ui().actions.value("Tools1")->isChecked());
  QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(map_->toolsShown());
  QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_FALSE(map_->toolsShown());
  EXPECT_FALSE(ui().ScaleFactorLabel->isVisible());
  QTest::keyClick(window(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_TRUE(map_->toolsShown());

  // F12 shows or hides the message window. The main window's own F9, F12 and Ctrl+D
  // ("Solve mean fluid temperatures", "Fluid temperature constraints", "Show debug") do
  // not compete: the map keeps the keys and stays active.
  int toggles = 0;
  map_->setMessageWindowToggle([&toggles] { ++toggles; });
  QTest::keyClick(window(), Qt::Key_F12);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(map_->isActiveWindow());
  EXPECT_FALSE(main_->traceWindow()->isVisible());  // Ctrl+D above was the map's

  // F9, from the hidden Export menu, updates the list and shows the export window.
  addBoreholes({{0, 0}});
  QTest::keyClick(window(), Qt::Key_F9);
  QWidget* exportWindow = map_->findChild<QWidget*>("ExportForm");
  ASSERT_NE(exportWindow, nullptr);
  EXPECT_TRUE(exportWindow->isVisible());
  EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();  // no run of the main window
  exportWindow->close();

  // "Show edit tools" shows the tool panel and the grid, and hides them again.
  clickWidget(ui().SpeedButton10);
  EXPECT_TRUE(ui().Toolpanel->isVisible());
  EXPECT_TRUE(ui().Panel2->isVisible());
  clickWidget(ui().SpeedButton10);
  EXPECT_FALSE(ui().Toolpanel->isVisible());
}

TEST_F(MapTest, DraggingTakesAVerticalBoreholeWholeAndTheManifoldOnTop) {
  addBoreholes({{0, 0}, {20, 0}});
  doc().Drawing.addDrillLine({0, 300}, {100, 300});  // a tilted borehole
  view()->rebuild();
  clickWidget(ui().SelBtn);
  const std::vector<std::int32_t> lines = ofKind(ObjKind::DrillLine);
  ASSERT_EQ(lines.size(), 3u);
  auto line = [this](std::int32_t id) { return doc().Drawing.obj(id); };

  // The marker of a vertical borehole moves the whole borehole: it stays vertical.
  drag({0, 0}, {0, -100});
  EXPECT_EQ(line(lines[0]).x1, line(lines[0]).x2);
  EXPECT_EQ(line(lines[0]).y1, line(lines[0]).y2);
  EXPECT_NEAR(line(lines[0]).y1, -100, 10);

  // The end mark of a tilted borehole tilts it, as ever: its top stays.
  drag({100, 300}, {100, 400});
  EXPECT_EQ(line(lines[2]).x1, 0);
  EXPECT_EQ(line(lines[2]).y1, 300);
  EXPECT_NEAR(line(lines[2]).y2, 400, 10);

  // A manifold point over a borehole's top is drawn on top and is the one dragged.
  ASSERT_TRUE(map_->SetNewSS(1, 20, 0));
  const TDrawObj before = line(lines[1]);
  drag({200, 0}, {200, 100});
  EXPECT_EQ(line(lines[1]).x1, before.x1);
  EXPECT_EQ(line(lines[1]).y1, before.y1);
  EXPECT_EQ(line(lines[1]).y2, before.y2);
  const TDrawObj& s1 = doc().Drawing.obj(ssPoint(1));
  EXPECT_NEAR(s1.y1, 100, 10);
  EXPECT_NEAR(pui().SS[0].y->value(), -10, 1.1);  // the live link followed it
}

// After New or Open of a project in the main window the map shows nothing of the old
// one; an unsaved drawing is asked about by its name first, and Cancel keeps it.
TEST_F(MapTest, ANewOrOpenedProjectStartsTheMapAfresh) {
  const std::string project = dir("Field.DAT");
  test::fileDialogs().queuePaths({project});
  ASSERT_TRUE(main_->SaveAs1Click());
  const std::string raw = dir("two.txt");
  test::writeFile(raw, "120 5 0\n 0 0 0\n120 5 0\n 10 0 0\n");
  auto importAndExport = [&] {
    test::fileDialogs().queuePaths({raw});
    clickWidget(ui().Button5);  // "Import raw qyv config"
    QTest::keyClick(window(), Qt::Key_F9);
    ASSERT_EQ(doc().Fields.LabelNumBH, "Number of BH: 2");
    ASSERT_EQ(doc().List.BHCount, 2);
    map_->findChild<QWidget*>("ExportForm")->close();
  };
  auto isFresh = [&] {
    EXPECT_TRUE(doc().Drawing.empty());
    EXPECT_EQ(ui().LabelNumBH->text(), "");
    EXPECT_EQ(doc().List.BHCount, 0);
    EXPECT_EQ(doc().Grid.at(1, ColLength), "100");
    EXPECT_EQ(doc().Grid.at(1, ColX1), "");
    EXPECT_EQ(map_->windowTitle(), "BH map ");
    EXPECT_TRUE(ui().EditScaleFactor->text() == "1000");
  };

  for (const char* item : {"New1", "Open1"}) {
    SCOPED_TRACE(item);
    importAndExport();
    s_.flags.ProjectSaved = true;
    test::messages().reset();
    test::messages().queueAnswers({MsgAnswer::Cancel});
    if (std::string(item) == "Open1") test::fileDialogs().queuePaths({project});
    const std::string projectBefore = s_.env.paths.ProjectFileName;
    main_->action(item)->trigger();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save the new drawing in the BH map?"}));
    EXPECT_EQ(doc().Drawing.drillLineCount(), 2);  // kept
    EXPECT_EQ(ui().LabelNumBH->text(), "Number of BH: 2");
    // and so is the project: the Cancel stops the command, not only the map's reset
    EXPECT_EQ(s_.env.paths.ProjectFileName, projectBefore);
    EXPECT_TRUE(map_->isVisible());

    s_.flags.ProjectSaved = true;
    test::messages().reset();
    test::messages().queueAnswers({MsgAnswer::No});
    if (std::string(item) == "Open1") test::fileDialogs().queuePaths({project});
    main_->action(item)->trigger();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Save the new drawing in the BH map?"}));
    isFresh();
  }
}

// After New, no window of the layout shows anything of the project left, and no export
// writes what can no longer be seen: the pressure window is back at its defaults without
// results, the map shows no borehole and no count, the placemark window writes no file.
TEST_F(MapTest, NewLeavesNothingOfTheFieldInThePressureMapAndPlacemarkWindows) {
  const std::string raw = dir("seven.txt");
  std::string lines;
  for (int i = 0; i < 7; ++i) lines += "120 5 0\n " + std::to_string(10 * i) + " 0 0\n";
  test::writeFile(raw, lines);
  test::fileDialogs().queuePaths({raw});
  clickWidget(ui().Button5);  // "Import raw qyv config"
  QTest::keyClick(window(), Qt::Key_F9);
  map_->findChild<QWidget*>("ExportForm")->close();
  ASSERT_EQ(doc().List.BHCount, 7);
  ASSERT_EQ(ui().LabelNumBH->text(), "Number of BH: 7");
  // The pressure drop of the seven boreholes, linked with the map.
  pressure_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(pressure_));
  if (!pui().CBLinkBHMap->isChecked()) clickWidget(pui().CBLinkBHMap);
  clickWidget(pui().BtnCalc);
  ASSERT_EQ(pui()._NumBH->intValue(), 7);
  ASSERT_NE(pui().sum[3]->text(), " -");  // the total
  const TPressureFields defaults = PressureWindow(test::services()).fields();
  // The placemarks of the seven.
  map_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(map_));
  QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier);  // the tool controls
  clickWidget(ui().GPS);
  GpsWindow* gps = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == "GPS coordinates") gps = qobject_cast<GpsWindow*>(t);
  ASSERT_NE(gps, nullptr);
  gps->form().Proj_Edit->setFocus();
  gps->form().Proj_Edit->selectAll();
  QTest::keyClicks(gps->form().Proj_Edit, "Old site");
  ASSERT_EQ(doc().Site.ProjName, "Old site");
  const QString kmlDir = tmp_.filePath("kml");
  QDir().mkpath(kmlDir);
  QDir::setCurrent(kmlDir);
  clickWidget(gps->form().CreatBtn);
  ASSERT_EQ(QDir(kmlDir).entryList(QDir::Files).size(), 2);
  for (const QString& f : QDir(kmlDir).entryList(QDir::Files)) QFile::remove(kmlDir + "/" + f);

  test::messages().reset();
  test::messages().queueAnswers({MsgAnswer::No, MsgAnswer::No});  // drawing, project
  main_->action("New1")->trigger();
  ASSERT_EQ(s_.env.paths.ProjectFileName, "UNTITLED.DAT");

  EXPECT_EQ(doc().Drawing.drillLineCount(), 0);
  EXPECT_EQ(ui().LabelNumBH->text(), "");
  EXPECT_EQ(pui()._NumBH->intValue(), defaults.NumBH);
  EXPECT_EQ(pressure_->fields().TotallBHLen, defaults.TotallBHLen);
  EXPECT_EQ(pressure_->fields().SS[0].BHList, defaults.SS[0].BHList);
  for (QLabel* l : pui().sum) EXPECT_EQ(l->text(), " -");
  EXPECT_EQ(pui().LabelError->text(), "");
  EXPECT_EQ(pui().SS[0].LabelBHused->text(), "");
  // The placemark window shows nothing of the field left, and "Create kml-files" says
  // there is nothing to write.
  EXPECT_TRUE(gps->form().Memo1->toPlainText().isEmpty());
  EXPECT_EQ(gps->form().Proj_Edit->text(), QString::fromStdString(TPlacemarkSite().ProjName));
  QDir::setCurrent(kmlDir);
  test::messages().reset();
  gps->show();
  clickWidget(gps->form().CreatBtn);
  EXPECT_TRUE(QDir(kmlDir).entryList(QDir::Files).isEmpty());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("no borehole coordinates"), std::string::npos) << BoxTexts()[0];
}

// A drawing never saved names its placemark files after the project: with the project
// saved as SCHOOL.DAT, "Create kml-files" writes SCHOOL.kml and SCHOOL_dir.kml; once the
// drawing has a name of its own, the files take it.
TEST_F(MapTest, PlacemarkFilesOfADrawingWithoutANameTakeTheProjectsName) {
  const std::string raw = dir("three.txt");
  test::writeFile(raw, "120 5 0\n 0 0 0\n120 5 0\n 10 0 0\n120 5 0\n 20 0 0\n");
  test::fileDialogs().queuePaths({raw});
  clickWidget(ui().Button5);  // "Import raw qyv config"
  QTest::keyClick(window(), Qt::Key_F9);
  map_->findChild<QWidget*>("ExportForm")->close();
  ASSERT_EQ(doc().List.BHCount, 3);
  ASSERT_TRUE(doc().DrawingFileName.empty());
  test::fileDialogs().queuePaths({dir("SCHOOL.DAT")});
  ASSERT_TRUE(main_->SaveAs1Click());
  test::messages().reset();

  map_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(map_));
  QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier);  // the tool controls
  clickWidget(ui().GPS);
  GpsWindow* gps = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == "GPS coordinates") gps = qobject_cast<GpsWindow*>(t);
  ASSERT_NE(gps, nullptr);
  const QString kmlDir = tmp_.filePath("kml");
  QDir().mkpath(kmlDir);
  QDir::setCurrent(kmlDir);
  clickWidget(gps->form().CreatBtn);
  EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
  EXPECT_EQ(QDir(kmlDir).entryList(QDir::Files, QDir::Name),
            (QStringList{"SCHOOL.kml", "SCHOOL_dir.kml"}));
  for (const QString& f : QDir(kmlDir).entryList(QDir::Files)) QFile::remove(kmlDir + "/" + f);

  test::fileDialogs().queuePaths({dir("Site.cad")});
  ASSERT_TRUE(map_->fileCommands()->fileSaveAs());
  clickWidget(gps->form().CreatBtn);
  EXPECT_EQ(QDir(kmlDir).entryList(QDir::Files, QDir::Name),
            (QStringList{"SITE.kml", "SITE_dir.kml"}));
}

// The count under the map is that of the boreholes drawn, after a borehole is drawn by
// hand and in a new drawing.
TEST_F(MapTest, TheCountUnderTheMapIsThatOfTheBoreholesDrawn) {
  const std::string raw = dir("two.txt");
  test::writeFile(raw, "120 5 0\n 0 0 0\n120 5 0\n 10 0 0\n");
  test::fileDialogs().queuePaths({raw});
  clickWidget(ui().Button5);  // "Import raw qyv config"
  map_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(map_));
  ASSERT_EQ(ui().LabelNumBH->text(), "Number of BH: 2");
  const auto p = LogFromMetresRef(doc().Frame, 5, 2);
  ASSERT_TRUE(p);
  QTest::mouseClick(window(), Qt::LeftButton, {}, at(*p));  // a vertical borehole
  ASSERT_EQ(doc().Drawing.drillLineCount(), 3);
  EXPECT_EQ(ui().LabelNumBH->text(), "Number of BH: 3");
  map_->fileCommands()->newDrawing();
  EXPECT_EQ(ui().LabelNumBH->text(), "");
}

// The placemark site is kept with the drawing: the "GPS coordinates" window shows the site
// of the drawing opened, and what is typed there is saved with the drawing.
TEST_F(MapTest, TheSiteTravelsBetweenTheDrawingAndThePlacemarkWindow) {
  addBoreholes({{0, 0}});
  QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier);  // the tool controls
  clickWidget(ui().GPS);
  GpsWindow* gps = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == "GPS coordinates") gps = qobject_cast<GpsWindow*>(t);
  ASSERT_NE(gps, nullptr);
  EXPECT_EQ(gps->form().p1Lat->text(), "59.27");
  gps->form().p1Lat->setFocus();
  gps->form().p1Lat->selectAll();
  QTest::keyClicks(gps->form().p1Lat, "60.5");
  EXPECT_EQ(doc().Site.P1Lat, "60.5");

  const QString path = tmp_.filePath("SITE.CAD");
  test::fileDialogs().queuePaths({path.toStdString()});
  ASSERT_TRUE(map_->fileCommands()->fileSaveAs());
  gps->form().p1Lat->selectAll();
  QTest::keyClicks(gps->form().p1Lat, "61");
  // The drawing opened in the map brings its site into the placemark window.
  map_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(map_));
  ASSERT_TRUE(map_->fileCommands()->openPath(path));
  EXPECT_EQ(gps->form().p1Lat->text(), "60.5");
}

TEST_F(MapTest, SpinnersHoldTheirRanges) {
  showEditTools();
  QSpinBox* circle = ui().OvcSpinnerDamping;
  circle->setValue(30);
  circle->setFocus();
  QTest::keyClick(window(), Qt::Key_Up);
  EXPECT_EQ(doc().Style.EndMarkRadius, 30);  // end marks 60 wide
  circle->setValue(3);
  QTest::keyClick(window(), Qt::Key_Down);
  EXPECT_EQ(doc().Style.EndMarkRadius, 3);
  QTest::keyClick(window(), Qt::Key_Up);
  EXPECT_EQ(doc().Style.EndMarkRadius, 4);
  QSpinBox* width = ui().OvcSpinner1;
  width->setValue(1);
  width->setFocus();
  QTest::keyClick(window(), Qt::Key_Down);
  EXPECT_EQ(doc().Style.DrillPenWidth, 1);
}

// "Set length:" and "Set D:" take only what the drawing file keeps: a whole length above
// 0 m and a whole D not below 0. Anything else is refused when it is typed, with a
// message that names the field, and changes nothing: the field keeps its value, every
// row its own (the 150 m of "Get current", not the field's 100), the pressure window
// gets the list as it was, and the drawing saves.
// The borehole list's columns are as wide as their numbers: boreholes of over 200 m
// ("212.8…" was cut), every row counted, also those out of view.
TEST_F(MapTest, TheListsColumnsFitTheirNumbers) {
  const std::string raw = dir("long.txt");
  test::writeFile(raw, "212.8345 5 0\n 0 0 0\n298.25 5 0\n 10 0 0\n");
  test::fileDialogs().queuePaths({raw});
  clickWidget(ui().Button5);  // "Import raw qyv config"
  for (const std::string& box : BoxTexts()) ADD_FAILURE() << box;
  ASSERT_EQ(ui().LabelNumBH->text(), "Number of BH: 2");
  clickWidget(ui().BitBtn5);  // the list from the drawing
  QTableView* grid = ui().StringGrid1;
  int checked = 0;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < ColCount; ++col) {
      const QModelIndex index = grid->model()->index(row, col);
      if (index.data().toString().isEmpty()) continue;
      QStyleOptionViewItem option;
      option.initFrom(grid);
      const int needed = grid->itemDelegate()->sizeHint(option, index).width();
      EXPECT_LE(needed, grid->columnWidth(col))
          << BHColumnHeaders[static_cast<std::size_t>(col)] << " " << row + 1 << ": "
          << index.data().toString().toStdString();
      ++checked;
    }
  EXPECT_GE(checked, 2 * 3);  // number, length and D at least
  EXPECT_EQ(grid->model()->index(0, ColLength).data().toString().left(5), "212.8");
}

TEST_F(MapTest, SetLengthAndSetDTakeOnlyWhatTheDrawingKeeps) {
  // The dialogs' field: four boreholes of 150 m.
  s_.env.gf.GfuncDB.resize(4);
  s_.env.gf.GfuncDB.edit(3).rName = "4:4x1, line";
  s_.env.gf.GfuncDB.edit(3).rNumberOfBoreholes = 4;
  s_.env.gf.GfuncLastRec = 3;
  s_.env.gf.GfuncLoaded = true;
  s_.win.BoreHEForm.Config = 3;
  s_.win.BoreHEForm.Depth = 150;
  ASSERT_TRUE(ui().Button6->isVisible());
  clickWidget(ui().Button6);  // "Get current"
  for (const std::string& box : BoxTexts()) ADD_FAILURE() << box;
  ASSERT_EQ(ui().LabelNumBH->text(), "Number of BH: 4");
  ASSERT_EQ(doc().Grid.at(4, ColLength), "150");
  ASSERT_EQ(ui().EditL->text(), "100");
  doc().Grid.setColumn(ColD, "8");  // D as a list read from a file may hold it
  showEditTools();

  auto type = [this](QLineEdit* edit, const char* text) {
    clickWidget(edit);
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_Delete);
    for (const char* c = text; *c; ++c) QTest::keyClick(window(), *c);
  };
  const struct {
    bool length;
    const char* text;
    bool taken;
  } cases[] = {
      {true, "120.5", false}, {true, "1e20", false}, {true, "0", false},
      {true, "-12", false},   {true, "abc", false},  {false, "2.5", false},
      {false, "-5", false},   {true, "130", true},   {false, "0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    test::messages().reset();
    QLineEdit* edit = c.length ? ui().EditL : ui().EditD;
    const int column = c.length ? ColLength : ColD;
    const QString was = edit->text();
    const std::string rowsWere = doc().Grid.at(1, column);
    type(edit, c.text);
    // Pressed with the field still in focus: the button reads what was typed.
    clickWidget(c.length ? ui().SetLengthBtn : ui().SetDBtn);
    for (int row : {1, 4, 1156}) {
      SCOPED_TRACE(row);
      EXPECT_EQ(doc().Grid.at(row, column), c.taken ? c.text : rowsWere);
    }
    if (c.taken) {
      for (const std::string& box : BoxTexts()) ADD_FAILURE() << box;
    } else {
      ASSERT_EQ(BoxTexts().size(), 1u);
      EXPECT_NE(BoxTexts()[0].find(c.length ? "Set length:" : "Set D:"), std::string::npos)
          << BoxTexts()[0];
      EXPECT_EQ(edit->text(), was);
    }
    if (c.length && !c.taken) {
      // The pressure drop takes the list as it was.
      clickWidget(pui().BtnGetData);
      EXPECT_EQ(pui()._NumBH->intValue(), 4);
      EXPECT_EQ(pui()._TotallBHLen->value(), 600);
      map_->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(map_));
    }
  }
  // What the fields hold, the drawing keeps.
  addBoreholes({{0, 0}, {20, 0}});
  test::messages().reset();
  const QString path = tmp_.filePath("WHOLE.CAD");
  test::fileDialogs().queuePaths({path.toStdString()});
  EXPECT_TRUE(map_->fileCommands()->fileSaveAs());
  for (const std::string& box : BoxTexts()) ADD_FAILURE() << box;
}

TEST_F(MapTest, DraggingS2UpdatesThePressureWindowDuringTheMove) {
  addBoreholes({{0, 0}, {20, 0}, {0, 20}, {20, 20}});
  pui().CBLinkBHMap->setChecked(true);
  pui().SS[1].mystring->setText("3-4");
  pui().SS[1].x->setValue(10);
  pui().SS[1].y->setValue(30);
  clickWidget(pui().BtnDraw);
  ASSERT_GE(ssPoint(1), 0);
  const std::int32_t s2 = ssPoint(2);
  ASSERT_GE(s2, 0);
  EXPECT_EQ(pui().SS[0].LabelBHused->text(), "1 2");
  EXPECT_EQ(pui().SS[1].LabelBHused->text(), "3 4 (2 used)");
  // S2 at (10, 30): two pipes of √(100 + 100) m
  EXPECT_NEAR(pui().SS[1].Len->value(), 28, 0.5);  // held without decimals

  clickWidget(ui().SelBtn);
  ASSERT_EQ(view()->tool(), LayoutTool::Select);
  const TDrawObj& o = doc().Drawing.obj(s2);
  const LogPoint start{o.x1, o.y1};
  const LogPoint end{o.x1, o.y1 + 100};  // 10 m south
  QTest::mousePress(window(), Qt::LeftButton, {}, at(start));
  QTest::mouseMove(window(), at({start.x, start.y + 50}));
  // Half way: the fields and the results already follow.
  EXPECT_NEAR(pui().SS[1].y->value(), 25, 0.6);
  EXPECT_NE(pui().SS[1].results.Le->text(), " -");
  const QString halfWay = pui().SS[1].results.Le->text();
  QTest::mouseMove(window(), at(end));
  QTest::mouseRelease(window(), Qt::LeftButton, {}, at(end));
  EXPECT_NEAR(pui().SS[1].x->value(), 10, 0.6);
  EXPECT_NEAR(pui().SS[1].y->value(), 20, 0.6);
  EXPECT_NEAR(pui().SS[1].Len->value(), 20, 0.6);  // now on the line of boreholes 3 and 4
  EXPECT_NE(pui().SS[1].results.Le->text(), halfWay);
  EXPECT_EQ(pui()._NumBH->intValue(), 4);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(MapTest, MinimiseTwoByTwoFieldPlacesS1AtTheCentre) {
  addBoreholes({{0, 0}, {20, 0}, {0, 20}, {20, 20}});
  pui().CBLinkBHMap->setChecked(true);
  clickWidget(pui().SS[0].BtnMin);
  EXPECT_NEAR(pui().SS[0].x->value(), 10, 1e-6);
  EXPECT_NEAR(pui().SS[0].y->value(), 10, 1e-6);
  EXPECT_NEAR(pui().SS[0].Len->value(), 57, 0.5);  // 4 · √200 = 56.6
  const std::int32_t s1 = ssPoint(1);
  ASSERT_GE(s1, 0);
  EXPECT_NEAR(MetresX(doc().Frame, doc().Drawing.obj(s1).x1), 10, 1e-4);
  EXPECT_NEAR(MetresY(doc().Frame, doc().Drawing.obj(s1).y1), 10, 1e-4);
  EXPECT_EQ(ssPoint(2), -1);  // S2 has no boreholes: not drawn
}

TEST_F(MapTest, PressureWindowCalcAndUnusableFields) {
  clickWidget(pui().BtnCalc);
  EXPECT_EQ(pui().hx.v->text(), "0.3248");
  EXPECT_EQ(pui().hx.Re->text(), "4794.1");
  EXPECT_EQ(pui().hx.dpdx->text(), "69.858");
  EXPECT_EQ(pui().sum[3]->text(), "38.66");
  EXPECT_EQ(pui().sum[5]->text(), "11.598");
  EXPECT_EQ(pui().SS[0].results.v->text(), " -");  // no manifold boreholes

  pui()._effPumpWork->setValue(0);
  clickWidget(pui().BtnCalc);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("\"Efficiency heat pump (%)\""), std::string::npos);
  EXPECT_EQ(pui().sum[5]->text(), " -");
  EXPECT_EQ(pui().hx.v->text(), " -");
}

// Opened at its own size from the pressure window, the map lies on the screen whole,
// its frame included (it reached past the right and bottom edges of a 1366 x 768 screen),
// and it comes back there when opened again from a window moved far right.
TEST_F(MapTest, OpensOnTheScreenWholeBesideThePressureWindow) {
  const QRect avail = map_->screen()->availableGeometry();
  for (int pressureLeft : {30, avail.right() - 200}) {
    map_->close();
    map_->resize(avail.width() + 100, avail.height() + 100);  // larger than the screen
    pressure_->move(pressureLeft, 60);
    QCoreApplication::processEvents();
    clickWidget(pui().Button2);  // "Open BH map"
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map_));
    EXPECT_TRUE(avail.contains(map_->frameGeometry()))
        << pressureLeft << ": " << map_->frameGeometry().x() << "," << map_->frameGeometry().y()
        << " " << map_->frameGeometry().width() << "x" << map_->frameGeometry().height();
    EXPECT_TRUE(map_->isActiveWindow());
  }
}

TEST_F(MapTest, TextsDroppedAndEdited) {
  showEditTools();
  QListWidget* list = ui().ListBox1;
  auto drop = [this](LogPoint p) {
    QMimeData mime;
    mime.setData("application/x-qabstractitemmodeldatalist", QByteArray());
    const QPoint pos = view()->viewportPosOf(p);
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(view()->viewport(), &enter);
    QDropEvent d(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(view()->viewport(), &d);
    return enter.isAccepted();
  };
  // Nothing selected: the drop is ignored.
  list->clearSelection();
  list->setCurrentItem(nullptr);
  drop({0, 0});
  EXPECT_TRUE(ofKind(ObjKind::Text).empty());

  const QRect r1 = list->visualItemRect(list->item(1));  // "Any text"
  QTest::mouseClick(window(), Qt::LeftButton, {}, list->viewport()->mapTo(map_, r1.center()));
  EXPECT_TRUE(drop({0, 0}));
  auto texts = ofKind(ObjKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(doc().Drawing.obj(texts[0]).text, "Any text");
  EXPECT_FALSE(doc().DrawingSaved);
  EXPECT_EQ(view()->tool(), LayoutTool::Select);

  // Dropped onto the text: a new last line.
  const QRect r2 = list->visualItemRect(list->item(2));  // "BH text 1"
  QTest::mouseClick(window(), Qt::LeftButton, {}, list->viewport()->mapTo(map_, r2.center()));
  drop({0, 0});
  texts = ofKind(ObjKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(doc().Drawing.obj(texts[0]).text, "Any text\nBH text 1");

  // A double click edits its lines.
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Edit Text");
    d->findChild<QPlainTextEdit*>("MoEdit")->setPlainText("First\nSecond");
    QPushButton* ok = d->findChild<QPushButton*>("OkBtn");
    QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, ok->mapTo(d, ok->rect().center()));
  });
  QTest::mouseDClick(window(), Qt::LeftButton, {}, at({0, 0}));
  EXPECT_EQ(doc().Drawing.obj(texts[0]).text, "First\nSecond");
}

TEST_F(MapTest, CopyImageRestoresWhatItHid) {
  addBoreholes({{0, 0}, {20, 20}});
  QApplication::clipboard()->clear();
  ASSERT_TRUE(ui().use100->isChecked());
  ui().actions.value("Copyimagetoclipboard1")->trigger();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  EXPECT_EQ(view()->viewScale().Reciprocal, 10);  // 1:100 stays
  EXPECT_TRUE(ui().Panel1->isVisible());
  EXPECT_TRUE(ui().PanelZoom->isVisible());
  EXPECT_TRUE(ui().SpeedBar->isVisible());
  EXPECT_FALSE(ui().Toolpanel->isVisible());  // hidden before, hidden after

  showEditTools();
  ui().use100->setChecked(false);
  clickWidget(ui().Button1);  // "Copy"
  EXPECT_TRUE(ui().Toolpanel->isVisible());
}

TEST_F(MapTest, BackgroundPictureAndPrinting) {
  const QString png = tmp_.filePath("site.png");
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::green);
  ASSERT_TRUE(img.save(png));
  const QString bad = tmp_.filePath("bad.png");
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
  }
  test::fileDialogs().queuePaths({bad.toStdString(), png.toStdString()});
  ui().actions.value("Loadbackgroundgraphics1")->trigger();
  EXPECT_TRUE(ofKind(ObjKind::Picture).empty());
  ASSERT_EQ(BoxTexts().size(), 1u);
  ui().actions.value("Loadbackgroundgraphics1")->trigger();
  const auto pics = ofKind(ObjKind::Picture);
  ASSERT_EQ(pics.size(), 1u);
  const TDrawObj& pic = doc().Drawing.obj(pics[0]);
  EXPECT_EQ(pic.x1, 0);
  EXPECT_EQ(pic.x2 - pic.x1, 40);
  EXPECT_EQ(pic.y2 - pic.y1, 30);

  // Printing to a PDF file.
  const QString pdf = tmp_.filePath("map.pdf");
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  map_->printDrawing(printer);
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  // Without a printer "Print" writes a PDF file chosen through the file dialog (nothing
  // when it is cancelled), and "Print Setup" sets up that file's page.
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    test::messages().reset();
    test::fileDialogs().reset();
    const QString chosen = tmp_.filePath("printed.pdf");
    test::fileDialogs().queuePaths({"", chosen.toStdString()});
    ui().actions.value("FilePrintItem")->trigger();
    EXPECT_FALSE(QFileInfo::exists(chosen));
    ui().actions.value("FilePrintItem")->trigger();
    EXPECT_GT(QFileInfo(chosen).size(), 0);
    EXPECT_EQ(test::fileDialogs().titles(),
              (std::vector<std::string>{kPrintToPdfTitle, kPrintToPdfTitle}));
    const QString shown =
        test::ClassOfModalOpenedBy([&] { ui().actions.value("FilePrintSetupItem")->trigger(); });
    EXPECT_EQ(shown, QStringLiteral("QPageSetupDialog"));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  }
}

TEST_F(MapTest, ManifoldPointsAreSavedWithTheirTagAndGraphicsCleared) {
  addBoreholes({{0, 0}});
  ASSERT_TRUE(map_->SetNewSS(2, 5, 5));
  const QString path = tmp_.filePath("M.CAD");
  test::fileDialogs().queuePaths({path.toStdString()});
  ASSERT_TRUE(map_->fileCommands()->fileSaveAs());
  map_->fileCommands()->newDrawing();
  ASSERT_TRUE(map_->fileCommands()->openPath(path));
  const std::int32_t s2 = ssPoint(2);
  ASSERT_GE(s2, 0);
  EXPECT_EQ(doc().Drawing.obj(doc().Drawing.obj(s2).slave).text, "S2");

  map_->RemoveAllSS();
  EXPECT_EQ(ssPoint(2), -1);

  test::messages().queueAnswers({MsgAnswer::No, MsgAnswer::Yes});
  ui().actions.value("Cleargraphics1")->trigger();
  EXPECT_FALSE(doc().Drawing.empty());
  ui().actions.value("Cleargraphics1")->trigger();
  EXPECT_TRUE(doc().Drawing.empty());
}

}  // namespace
}  // namespace jyx::layout
