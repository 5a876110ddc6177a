/*
 * The borehole map window builds a LayoutView over its own TLayoutDocument and adds file commands,
 * layout commands, an export form and a grid model, then wires buttons, menus and view signals to
 * them. Most actions first call readFields, which copies the edit fields into the document and
 * stops the action if a typed number was refused; showFields copies the other way after commands
 * change the document. Edits made here (texts, pictures, manifold points) refresh the scene, and
 * most also take an undo checkpoint and clear DrawingSaved. The window also takes some keys before
 * shortcuts see them, brings itself back on screen once framed, and passes manifold positions and
 * borehole counts to the pressure window.
 */
#include "layout/windows/bhmapwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <utility>

#include "forms/bhmapform.h"
#include "forms/formhelpers.h"
#include "layout/model/layoutfiles.h"
#include "layout/scene/drawingfilecommands.h"
#include "layout/scene/exportform.h"
#include "layout/scene/layoutcommands.h"
#include "layout/scene/layoutitems.h"
#include "layout/scene/layoutview.h"
#include "layout/windows/bhgridmodel.h"
#include "layout/windows/pressurewindow.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"
#include "platform/printing.h"
#include "platform/windowplacement.h"

namespace jyx::layout {

namespace {

void Inform(MessageUi& messages, const std::string& text) {
  messages.messageBox(MsgKind::Information, MsgButtons::Ok, text);
}

// Unpacks a 0xRRGGBB value, e.g. 0x336699 gives red 0x33, green 0x66, blue 0x99; bits above 24 are
// ignored.
QColor Rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// The mime type of rows dragged out of a list widget.
constexpr const char* kItemListMime = "application/x-qabstractitemmodeldatalist";

// The layer that is hidden when the window is created.
constexpr int kHiddenLayer = 7;

}  // namespace

BHMapWindow::BHMapWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services), ui_(std::make_unique<Ui::BHMapForm>()) {
  ProvideMessages(this, services.messages);  // its number fields say why they refuse a value
  ui_->setupUi(this);
  Ui::KeepInFrontOfParent(this);
  // The view is made before the command objects because LayoutCommands keeps a reference to it.
  view_ = new LayoutView(doc_, services.messages, centralWidget());
  ui_->Middle->insertWidget(1, view_, 1);
  exportForm_ = new ExportForm(this);
  files_ = new DrawingFileCommands(doc_, services, this);
  commands_ = new LayoutCommands(*view_, exportForm_, services, this);
  // The model refers to doc_.Grid itself, so cell edits in the table land directly in the
  // document.
  gridModel_ = new BHGridModel(doc_.Grid, this);
  ui_->StringGrid1->setModel(gridModel_);
  // Column widths are fitted again whenever the grid is reset or any cell changes.
  connect(gridModel_, &QAbstractItemModel::modelReset, this, &BHMapWindow::fitGridColumns);
  connect(gridModel_, &QAbstractItemModel::dataChanged, this, &BHMapWindow::fitGridColumns);
  // The filter sees the viewport's drag, drop, double-click and release events before the view
  // does.
  view_->viewport()->installEventFilter(this);
  view_->viewport()->setAcceptDrops(true);

  // The start state.
  toolsShown_ = true;
  // toolsShown_ is set to true just before this call so that the toggle leaves it false, through
  // the same path the menu uses.
  Tools1Click();  // tool controls hidden, "Tools" unchecked
  ui_->LabelNumBH->clear();
  view_->layoutScene()->setGridVisible(false);
  ui_->EditBHStartNum->setText("1");
  buildLayerMenu();
  ui_->dx1->clear();
  ui_->dy1->clear();
  std::optional<std::string> textFile;
  const QString textListPath = QDir::current().filePath("qyv_cad.txt");
  if (QFileInfo::exists(textListPath)) {
    std::string error;
    // On a failed read textFile stays empty, so the list falls back to the built-in texts.
    textFile = ReadFileCapped(textListPath.toStdString(), MaxTextListFileBytes, "the list of texts",
                              error);
    if (!textFile) Inform(services_.messages, error + " The built-in texts are offered.");
  }
  for (const std::string& item : TextListItems(textFile))
    ui_->ListBox1->addItem(QString::fromStdString(item));
  setWindowTitle(QString::fromStdString(DrawingTitle({})));
  ui_->OvcSpinnerDamping->setValue(doc_.Style.EndMarkRadius);
  ui_->OvcSpinner1->setValue(doc_.Style.DrillPenWidth);
  // The scale label, track bar and fields are filled from the document before any control is
  // connected.
  onScaleChanged();
  showFields();
  view_->setTool(LayoutTool::DrillLine);
  syncToolButtons();

  // Connecting last keeps the setValue calls above from reaching setEndMarkRadius and setLineWidth
  // and redrawing.
  connectControls();
  connectMenus();
}

BHMapWindow::~BHMapWindow() = default;

QMenu* BHMapWindow::fileMenu() const { return ui_->FileMenu1; }

void BHMapWindow::setTrace(EngineUi* ui) {
  trace_ = ui;
  // A null sink turns tracing off; the view then writes to nullEngineUi.
  view_->setTrace(ui);
  files_->setTrace(ui);
}

void BHMapWindow::placeBeside(const QWidget* w) {
  if (!w) return;
  // Beside the window, 60 pixels from the top, and whole on its screen: shifted left and
  // up, and smaller where the screen is smaller than the map. This window's frame is not
  // known before it is shown; the frame of the window beside stands in for it.
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  // Frame thickness on each side, e.g. outer left 100 and inner left 104 give a left margin of 4.
  const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  // outer.right() + 1 is the first column past the other window's frame.
  QRect place(QPoint(outer.right() + 1, 60), size().grownBy(frame));  // frame included
  // Without a screen the rectangle is used as computed, without being fitted.
  if (const QScreen* screen = w->screen())
    place = FitFrameInside(place, screen->availableGeometry());
  // A position given by move() is the frame's, which the window manager keeps.
  resize(place.size().shrunkBy(frame));
  move(place.topLeft());
  // A window manager may still put it elsewhere (lower, by its own placement rule): once
  // it has its frame, it is brought back whole onto the screen.
  fitPending_ = true;
}

void BHMapWindow::fitOnScreen() {
  // fitPending_ stays set, so the next Move, Resize or Show seen by event() tries again.
  if (frameGeometry() == geometry() || !isVisible())
    return;  // the window manager has not framed it
  // The flag is cleared first, so the move made by PlaceInsideAvailableArea does not call back
  // into this function through event().
  fitPending_ = false;
  PlaceInsideAvailableArea(this);
}

// Wiring ---------------------------------------------------------------------------------

void BHMapWindow::connectControls() {
  Ui::BHMapForm& u = *ui_;
  // Tools of the tool bar and the zoom panel.
  const std::pair<QToolButton*, LayoutTool> tools[] = {
      {u.SelBtn, LayoutTool::Select},       {u.refbtn, LayoutTool::RefPoint},
      {u.BCLineBtn, LayoutTool::DrillLine}, {u.SpeedButton17, LayoutTool::DimH},
      {u.SpeedButton18, LayoutTool::DimV},  {u.OrigoLineBtn, LayoutTool::OrigoLine},
      {u.zoombutton, LayoutTool::Zoom},     {u.Selectfew, LayoutTool::MultiSelect}};
  // Each tool button is checkable, but its check mark is set afterwards from the view's tool, not
  // from the click.
  for (const auto& [button, tool] : tools) {
    button->setCheckable(true);
    connect(button, &QToolButton::clicked, this, [this, t = tool] {
      view_->setTool(t);
      syncToolButtons();
      // Focus returns to the view so that key presses reach it.
      view_->setFocus();
    });
  }
  connect(u.SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
  connect(u.BitBtn5, &QPushButton::clicked, this, [this] {
    if (!readFields()) return;
    commands_->exportList(true);
  });
  // BitBtn2 clicks BitBtn5, so both go through the same readFields check.
  connect(u.BitBtn2, &QPushButton::clicked, u.BitBtn5, &QPushButton::click);
  connect(u.Button5, &QPushButton::clicked, this, [this] {
    if (!readFields()) return;
    commands_->importRawList();
  });
  connect(u.Impxybtn, &QPushButton::clicked, this, [this] {
    if (!readFields()) return;
    commands_->importXYList(ui_->CB_xy->isChecked());
  });
  connect(u.CBTransform, &QCheckBox::toggled, this,
          [this](bool on) { doc_.ListSettings.CBTransform = on; });
  connect(u.GPS, &QPushButton::clicked, this, [this] {
    // With no GPS handler set, the button does nothing.
    if (gps_) gps_();
  });
  connect(u.Button6, &QPushButton::clicked, this, [this] { getCurrent(); });

  // Zoom panel.
  connect(u.CenterBtnNew, &QToolButton::clicked, view_, &LayoutView::fitWindow);
  connect(u.UndoButton1, &QToolButton::clicked, view_, &LayoutView::undo);
  connect(u.SpeedButton5, &QToolButton::clicked, this, [this] {
    view_->selectAll();
    syncToolButtons();
  });
  connect(u.SpeedButton3, &QToolButton::clicked, this, [this] { redraw(); });
  // Front raises each selected scene item to Z 50 and back lowers it to −50; no undo checkpoint is
  // taken here.
  for (auto [button, front] : {std::pair{u.SpeedButton13, true}, std::pair{u.SpeedButton14, false}})
    connect(button, &QToolButton::clicked, this, [this, f = front] {
      LayoutScene* s = view_->layoutScene();
      for (std::int32_t id : s->selection())
        if (LayoutObjItem* it = s->item(id)) it->setZValue(f ? 50 : -50);
    });
  // onScaleChanged writes the position back with signals blocked, so this does not loop.
  connect(u.TrackBar1, &QSlider::valueChanged, view_, &LayoutView::setTrackBarPosition);

  // Tool panel and grid.
  connect(u.OvcSpinnerDamping, &QSpinBox::valueChanged, this, &BHMapWindow::setEndMarkRadius);
  // Both spinners go to setters that clamp the value and correct the spinner.
  connect(u.OvcSpinner1, &QSpinBox::valueChanged, this, &BHMapWindow::setLineWidth);
  connect(u.Button1, &QPushButton::clicked, this, [this] { Copyimagetoclipboard1Click(); });
  connect(u.Button2, &QPushButton::clicked, this, [this] { chooseFont(); });
  connect(u.Button3, &QPushButton::clicked, this, [this] { chooseColour(); });
  connect(u.SetLengthBtn, &QPushButton::clicked, this, [this] {
    if (!readFields()) return;
    commands_->setLength();
  });
  connect(u.SetDBtn, &QPushButton::clicked, this, [this] {
    if (!readFields()) return;
    commands_->setD();
  });

  // Bottom panel.
  connect(u.BitBtn3, &QPushButton::clicked, this, [this] {
    if (!readFields()) return;
    commands_->updateScale();
  });
  connect(u.BitBtn1, &QPushButton::clicked, this, [this] {
    if (!readFields()) return;
    commands_->calcScale();
  });

  // The view and the commands.
  connect(view_, &LayoutView::pointerMoved, u.xref, &QLabel::setText);
  connect(view_, &LayoutView::scaleChanged, this, &BHMapWindow::onScaleChanged);
  connect(view_, &LayoutView::selectionChanged, this, &BHMapWindow::onSelectionChanged);
  connect(view_, &LayoutView::referenceChanged, this, &BHMapWindow::onSelectionChanged);
  connect(view_, &LayoutView::drawingEdited, this, &BHMapWindow::onDrawingEdited);
  // Every step of a move reaches UpdateLengths, so the pressure window follows as the objects are
  // dragged.
  connect(view_, &LayoutView::objectsMoved, this, &BHMapWindow::UpdateLengths);
  // After a command changes the document's fields, the controls are filled again.
  connect(commands_, &LayoutCommands::fieldsChanged, this, &BHMapWindow::showFields);
  connect(files_, &DrawingFileCommands::titleChanged, this, &QWidget::setWindowTitle);
  connect(files_, &DrawingFileCommands::drawingReplaced, this, [this](bool fit) {
    view_->takeNewDrawing(fit);
    // Undo is switched off for the drawing just loaded or created.
    ui_->actions.value("Undo2")->setEnabled(false);
    ui_->OvcSpinnerDamping->setValue(doc_.Style.EndMarkRadius);
    ui_->OvcSpinner1->setValue(doc_.Style.DrillPenWidth);
    showBoreholeCount();
    showFields();
    // Only a fitted drawing switches to the Select tool; otherwise the current tool stays.
    if (fit) view_->setTool(LayoutTool::Select);
    syncToolButtons();
  });
}

void BHMapWindow::connectMenus() {
  auto on = [this](const char* name, auto fn) {
    connect(ui_->actions.value(QString::fromLatin1(name)), &QAction::triggered, this, fn);
  };
  // Save and Save As are enabled only while the drawing has objects, checked each time the menu
  // opens.
  connect(ui_->FileMenu1, &QMenu::aboutToShow, this, [this] {
    const bool any = !doc_.Drawing.empty();
    ui_->actions.value("FileSaveItem")->setEnabled(any);
    ui_->actions.value("FileSaveAsItem")->setEnabled(any);
  });
  on("FileNewItem", [this] { files_->fileNew(); });
  on("FileOpenItem", [this] {
    if (!readFields()) return;
    files_->fileOpen();
  });
  on("FileSaveItem", [this] {
    if (!readFields()) return;
    files_->fileSave();
  });
  on("FileSaveAsItem", [this] {
    if (!readFields()) return;
    files_->fileSaveAs();
  });
  on("Loadbackgroundgraphics1", [this] { loadBackgroundDialog(); });
  on("FilePrintSetupItem", [this] { printSetup(); });
  on("FilePrintItem", [this] { printToCurrentPrinter(); });
  on("FileExitItem", [this] { close(); });
  on("Cleargraphics1", [this] { clearGraphics(); });
  on("Undo2", [this] { view_->undo(); });
  on("delete1", [this] { view_->deleteSelected(); });
  on("Copyimagetoclipboard1", [this] { Copyimagetoclipboard1Click(); });
  on("getcurrent1", [this] { getCurrent(); });
  auto exportF9 = [this] {
    if (!readFields()) return;
    commands_->exportList(true);
  };
  on("ExportF91", exportF9);
  on("Showmessagewindow1", [this] {
    if (toggleTrace_) toggleTrace_();
  });
  on("Showgrid1by1meters1",
     [this](bool checked) { view_->layoutScene()->setGridVisible(checked); });
  on("Tools1", [this] {
    // The action toggled its own mark; Tools1Click toggles it again.
    ui_->actions.value("Tools1")->setChecked(toolsShown_);
    Tools1Click();
  });
  // Items of hidden menus fire no shortcut, and the main window, whose tool window this
  // is, has F9, F12 and Ctrl+D of its own that would compete as shortcuts: the window
  // takes these keys itself (event, keyPressEvent).
  QAction* messageWindow = ui_->actions.value("Showmessagewindow1");
  // Ctrl+T and Ctrl+D both toggle the tools. F9 runs the same guarded export as the menu item. F12
  // triggers the message-window action, so its own handler runs.
  ownKeys_ = {{Qt::CTRL | Qt::Key_T, [this] { Tools1Click(); }},
              {Qt::CTRL | Qt::Key_D, [this] { Tools1Click(); }},
              {QKeyCombination(Qt::Key_F9), exportF9},
              {QKeyCombination(Qt::Key_F12), [messageWindow] { messageWindow->trigger(); }}};
}

const std::function<void()>* BHMapWindow::ownKey(const QKeyEvent* e) const {
  // The keypad modifier is dropped, so a key matches whether or not the event marks it as from the
  // keypad.
  const QKeyCombination pressed(e->modifiers() & ~Qt::KeypadModifier,
                                static_cast<Qt::Key>(e->key()));
  for (const auto& [key, command] : ownKeys_)
    if (key == pressed) return &command;
  return nullptr;
}

bool BHMapWindow::event(QEvent* e) {
  // Claiming the key here keeps it from the shortcuts: it comes back as a key press.
  if (e->type() == QEvent::ShortcutOverride && ownKey(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  // The base class runs first, so the geometry that fitOnScreen reads is already updated.
  const bool handled = QMainWindow::event(e);
  if (fitPending_ &&
      (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show))
    fitOnScreen();
  return handled;
}

void BHMapWindow::keyPressEvent(QKeyEvent* e) {
  if (const std::function<void()>* command = ownKey(e)) {
    e->accept();
    (*command)();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

void BHMapWindow::buildLayerMenu() {
  // The menu is cleared first, so a second build does not add its entries twice.
  ui_->LayersMenu->clear();
  for (int layer = 1; layer <= LayerCount; ++layer) {
    // Layers are numbered from 1, and the table from 0.
    const auto& info = Layers[static_cast<std::size_t>(layer - 1)];
    QAction* a = ui_->LayersMenu->addAction(QString::number(layer) + " " + info.Name);
    a->setObjectName(QStringLiteral("Layer%1").arg(layer));
    a->setCheckable(true);
    const bool visible = layer != kHiddenLayer;
    view_->layoutScene()->setLayerVisible(layer, visible);
    // The check mark is set before the toggled connection, so the initial state does not call the
    // slot; the scene and the menu start in agreement.
    a->setChecked(visible);
    connect(a, &QAction::toggled, this,
            [this, layer](bool on) { view_->layoutScene()->setLayerVisible(layer, on); });
  }
}

void BHMapWindow::syncToolButtons() {
  Ui::BHMapForm& u = *ui_;
  const LayoutTool t = view_->tool();
  // Each of the eight tools has a button here, so exactly one button ends up checked.
  u.SelBtn->setChecked(t == LayoutTool::Select);
  u.refbtn->setChecked(t == LayoutTool::RefPoint);
  u.BCLineBtn->setChecked(t == LayoutTool::DrillLine);
  u.SpeedButton17->setChecked(t == LayoutTool::DimH);
  u.SpeedButton18->setChecked(t == LayoutTool::DimV);
  u.OrigoLineBtn->setChecked(t == LayoutTool::OrigoLine);
  u.zoombutton->setChecked(t == LayoutTool::Zoom);
  u.Selectfew->setChecked(t == LayoutTool::MultiSelect);
}

void BHMapWindow::showFields() {
  Ui::BHMapForm& u = *ui_;
  const TLayoutFields& f = doc_.Fields;
  // Whole numbers, as the drawing file and the fields keep them; a text that is none
  // leaves the field as it was.
  for (const auto& [field, text] : {std::pair{u.EditL, &f.EditL}, std::pair{u.EditD, &f.EditD}}) {
    double v = 0;
    // For example "12" sets 12, while "12.5" parses but is not whole, so the field keeps its
    // value.
    if (NumericField::parse(QString::fromStdString(*text), v) && v == std::nearbyint(v))
      field->setValue(v);
  }
  u.EditScaleFactor->setText(QString::fromStdString(f.EditScaleFactor));
  u.Edit1->setText(QString::fromStdString(f.Edit1));
  u.Edit2->setText(QString::fromStdString(f.Edit2));
  u.LabelNumBH->setText(QString::fromStdString(f.LabelNumBH));
  u.EditBHStartNum->setText(QString::number(doc_.ListSettings.EditBHStartNum));
  u.CBRound->setChecked(doc_.ListSettings.CBRound);
  u.CBTransform->setChecked(doc_.ListSettings.CBTransform);
  // Commands may have changed grid cells behind the model, so the model is reset.
  gridModel_->reload();
  onScaleChanged();
}

void BHMapWindow::fitGridColumns() {
  // Each column as wide as its widest text, every row counted (not only those in view),
  // and never narrower than it starts.
  QTableView* grid = ui_->StringGrid1;
  const QFontMetrics fm(grid->font());
  // For example a focus margin of 2 gives 2 × (2 + 1) = 6, so a column needs its text width plus
  // 7.
  const int margin =
      2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  QHeaderView* header = grid->horizontalHeader();
  for (int col = 0; col < ColCount; ++col) {
    int width = std::max(header->defaultSectionSize(), header->sectionSizeHint(col));
    // Every column scans every row on each cell change; empty cells are skipped before any
    // measuring.
    for (int row = 1; row <= MaxBoreholes; ++row)
      if (const std::string& text = doc_.Grid.at(row, col); !text.empty())
        width = std::max(width, fm.horizontalAdvance(QString::fromStdString(text)) + margin + 1);
    // A section is resized only when its width differs, which avoids needless header relayouts.
    if (header->sectionSize(col) != width) header->resizeSection(col, width);
  }
}

bool BHMapWindow::readFields() {
  Ui::BHMapForm& u = *ui_;
  TLayoutFields& f = doc_.Fields;
  // A value typed and not yet read (a button pressed with the field still in focus) is
  // read now: refused, the field says so and keeps its value, and the act that read it
  // does not go on with the value kept ("Set length:" would set every row to it).
  const bool lengthTaken = u.EditL->commit();
  const bool dTaken = u.EditD->commit();
  f.EditL = u.EditL->text().toStdString();
  f.EditD = u.EditD->text().toStdString();
  f.EditScaleFactor = u.EditScaleFactor->text().toStdString();
  f.Edit1 = u.Edit1->text().toStdString();
  f.Edit2 = u.Edit2->text().toStdString();
  bool ok = false;
  // A start number that is not an integer leaves the stored start unchanged.
  const int start = u.EditBHStartNum->text().toInt(&ok);
  if (ok) doc_.ListSettings.EditBHStartNum = start;
  doc_.ListSettings.CBRound = u.CBRound->isChecked();
  doc_.ListSettings.CBTransform = u.CBTransform->isChecked();
  // The other fields are copied even when a number field refused its value; only the result
  // reports the refusal.
  return lengthTaken && dTaken;
}

void BHMapWindow::onScaleChanged() {
  ui_->ScaleLab->setText(view_->scaleLabel());
  // Without the blocker, setValue would emit valueChanged and rescale the view through
  // setTrackBarPosition.
  const QSignalBlocker block(ui_->TrackBar1);
  ui_->TrackBar1->setValue(view_->viewScale().TrackBarPosition);
}

void BHMapWindow::onSelectionChanged() {
  const TSelectionReadout r = SelectionReadout(doc_, view_->layoutScene()->selection(),
                                               view_->tool() == LayoutTool::Select);
  ui_->L1->setText(QString::fromStdString(r.L1));
  ui_->L3->setText(QString::fromStdString(r.L3));
  // dx1 and dy1 are overwritten only when the readout has values; otherwise they keep their last
  // text.
  if (r.dx1) ui_->dx1->setText(QString::fromStdString(*r.dx1));
  if (r.dy1) ui_->dy1->setText(QString::fromStdString(*r.dy1));
}

void BHMapWindow::onDrawingEdited() {
  syncToolButtons();
  onSelectionChanged();
  showBoreholeCount();
}

void BHMapWindow::showBoreholeCount() {
  // The count under the map is that of the boreholes drawn: after a hand edit, an undo or
  // another drawing it would otherwise name the field last fetched or imported.
  const int n = doc_.Drawing.drillLineCount();
  // With no boreholes drawn the label is cleared rather than reading zero.
  doc_.Fields.LabelNumBH = n > 0 ? NumberOfBHText(n) : std::string();
  ui_->LabelNumBH->setText(QString::fromStdString(doc_.Fields.LabelNumBH));
}

void BHMapWindow::redraw() {
  // Every item is refreshed from the document, and then the viewport is repainted.
  view_->layoutScene()->refreshAll();
  view_->viewport()->update();
}

// Commands -------------------------------------------------------------------------------

void BHMapWindow::Tools1Click() {
  toolsShown_ = !toolsShown_;
  Ui::BHMapForm& u = *ui_;
  // The menu mark is kept in step with the shown state, whether the toggle came from the menu or
  // from a key.
  u.actions.value("Tools1")->setChecked(toolsShown_);
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.ScaleFactorLabel, u.EditScaleFactor, u.BitBtn3, u.Edit1,
                                       u.SlashLabel, u.Edit2, u.BitBtn1, u.LabelNumBH})
    w->setVisible(toolsShown_);
  for (QAction* a : {u.SpeedButton10Action, u.CBTransformAction, u.GPSAction, u.BitBtn5Action,
                     u.OrigoLineAction})
    a->setVisible(toolsShown_);
}

void BHMapWindow::SpeedButton10Click() {
  // Both panels follow the tool panel's current visibility, so they toggle together.
  const bool show = !ui_->Toolpanel->isVisible();
  ui_->Toolpanel->setVisible(show);
  ui_->Panel2->setVisible(show);
  // The layout is activated now, so the view has its new size before fitWindow computes the fit.
  if (centralWidget()->layout()) centralWidget()->layout()->activate();
  view_->fitWindow();
}

void BHMapWindow::setEndMarkRadius(int r) {
  // For example 40 becomes 30. The spinner is then set to 30, which calls here again with an equal
  // value and stops.
  doc_.Style.EndMarkRadius = std::clamp(r, 3, 30);
  if (ui_->OvcSpinnerDamping->value() != doc_.Style.EndMarkRadius)
    ui_->OvcSpinnerDamping->setValue(doc_.Style.EndMarkRadius);
  redraw();
}

void BHMapWindow::setLineWidth(int w) {
  // The width is clamped to 1..30, with the same write-back as the end-mark radius.
  doc_.Style.DrillPenWidth = std::clamp(w, 1, 30);
  if (ui_->OvcSpinner1->value() != doc_.Style.DrillPenWidth)
    ui_->OvcSpinner1->setValue(doc_.Style.DrillPenWidth);
  redraw();
}

void BHMapWindow::chooseFont() {
  bool ok = false;
  QFont start("Arial");
  start.setPointSize(std::max(1, doc_.Style.TextFontSize));
  const QFont font = QFontDialog::getFont(&ok, start, this);
  if (!ok) return;
  // Only the point size is kept; the chosen family and style are not stored.
  doc_.Style.TextFontSize = std::max(1, font.pointSize());
  redraw();
  // The view is fitted again after text sizes change.
  view_->fitWindow();
}

void BHMapWindow::chooseColour() {
  const QColor c = QColorDialog::getColor(Rgb(doc_.Style.EndMarkColor), this);
  if (!c.isValid()) return;
  // Packed back as 0xRRGGBB, e.g. (51, 102, 153) gives 0x336699. An invalid colour above means the
  // dialog was cancelled.
  doc_.Style.EndMarkColor = (static_cast<std::uint32_t>(c.red()) << 16) |
                            (static_cast<std::uint32_t>(c.green()) << 8) |
                            static_cast<std::uint32_t>(c.blue());
  redraw();
}

void BHMapWindow::clearGraphics() {
  if (services_.messages.messageBox(MsgKind::Confirmation, MsgButtons::YesNo,
                                    "Do you really want to delete all graphics?") != MsgAnswer::Yes)
    return;
  // An empty drawing leaves the saved flag untouched.
  if (doc_.Drawing.empty()) return;
  doc_.Drawing.clear();
  doc_.DrawingSaved = false;
  view_->rebuild();
  onSelectionChanged();
}

void BHMapWindow::getCurrent() {
  if (!readFields()) return;
  std::string why;
  // The callback may be unset, or may return nothing and explain why.
  const std::optional<TCurrentField> field = currentField_ ? currentField_(why) : std::nullopt;
  if (!field) {
    // An empty reason falls back to a general message.
    Inform(services_.messages, why.empty() ? "There is no current borehole configuration." : why);
    return;
  }
  commands_->getCurrent(*field);
}

void BHMapWindow::Copyimagetoclipboard1Click() {
  Ui::BHMapForm& u = *ui_;
  // Only the panels that were shown are hidden, and only they come back.
  std::vector<QWidget*> hidden;
  for (QWidget* w : std::initializer_list<QWidget*>{u.Panel1, u.PanelZoom, u.SpeedBar, u.Toolpanel})
    if (w->isVisible()) {
      w->hide();
      hidden.push_back(w);
    }
  LayoutScene* scene = view_->layoutScene();
  // The copy is taken without the grid; the grid is restored afterwards from the menu mark, not
  // from its earlier state.
  scene->setGridVisible(false);
  // Activating both layouts lets the view fill the space of the hidden panels before it is scaled.
  if (centralWidget()->layout()) centralWidget()->layout()->activate();
  if (layout()) layout()->activate();
  if (u.use100->isChecked())
    view_->setReciprocal(10);
  else
    view_->fitOnly();
  // grab() captures the whole window, with the panels hidden.
  QApplication::clipboard()->setPixmap(grab());
  for (QWidget* w : hidden) w->show();
  scene->setGridVisible(u.actions.value("Showgrid1by1meters1")->isChecked());
  // With the panels back the view is fitted again and stepped out by one, e.g. a fit at 1:37 ends
  // at 1:38. With use100 the view stays at 1:10.
  if (!u.use100->isChecked()) {
    view_->fitOnly();
    view_->setReciprocal(view_->viewScale().Reciprocal + 1);
  }
}

void BHMapWindow::loadBackgroundDialog() {
  const std::string path = services_.files.openFile(
      this, {"Open",
             "All (*.gif *.jpg *.jpeg *.png *.bmp *.ico);;GIF (*.gif);;JPEG (*.jpg *.jpeg);;"
             "PNG (*.png);;Bitmaps (*.bmp);;Icons (*.ico)",
             "", QCoreApplication::applicationDirPath().toStdString()});
  // An empty path means the dialog was cancelled.
  if (!path.empty()) loadBackgroundPicture(QString::fromStdString(path));
}

bool BHMapWindow::loadBackgroundPicture(const QString& path) {
  std::string error;
  auto bytes = ReadFileCapped(path.toStdString(), MaxPictureFileBytes, "a picture", error);
  if (!bytes) {
    Inform(services_.messages, error);
    return false;
  }
  QImage image;
  // An empty file, or data Qt cannot decode, is refused before the drawing is touched.
  if (bytes->empty() ||
      !image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                          static_cast<int>(bytes->size())) ||
      image.isNull()) {
    Inform(services_.messages, "Could not read the picture " + path.toStdString());
    return false;
  }
  // The checkpoint comes before the addition, so an undo removes the picture.
  doc_.Drawing.checkpoint();
  // The picture sits at the logical origin with the image's pixel size, and it takes ownership of
  // the file bytes.
  doc_.Drawing.addPicture({0, 0}, image.width(), image.height(), std::move(*bytes));
  doc_.DrawingSaved = false;
  view_->layoutScene()->addNew();
  view_->fitOnly();
  return true;
}

void BHMapWindow::printSetup() {
  // The printer is created once, at high resolution, and its settings are shared by setup and
  // printing.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!PrinterInstalled()) {
    // No printer to choose: the page of the PDF file that "Print" then writes.
    UsePdfWithoutPrinter(*printer_);
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
    return;
  }
  QPrintDialog dialog(printer_.get(), this);
  dialog.exec();
}

void BHMapWindow::printToCurrentPrinter() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // Without a printer the drawing goes to a PDF file, asked for at each print.
  if (!PrinterInstalled() && !ChoosePdfFile(this, services_.files, *printer_,
                                            printer_->outputFileName().isEmpty()
                                                ? std::string("BHmap.pdf")
                                                : printer_->outputFileName().toStdString()))
    return;
  printDrawing(*printer_);
}

void BHMapWindow::printDrawing(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    Inform(services_.messages, "The drawing could not be printed.");
    return;
  }
  const auto e = doc_.Drawing.extent();
  // The extent is taken as x1, y1, x2, y2 and widened by 100 on each side, e.g. 0,0..2000,1000
  // becomes −100,−100..2100,1100. A drawing with no extent prints the visible area.
  const QRectF source = e ? QRectF(QPointF((*e)[0], (*e)[1]), QPointF((*e)[2], (*e)[3]))
                                .adjusted(-100, -100, 100, 100)
                          : view_->mapToScene(view_->viewport()->rect()).boundingRect();
  LayoutScene* scene = view_->layoutScene();
  const bool grid = scene->gridVisible();
  // The grid is hidden only while the scene is rendered, and then restored.
  scene->setGridVisible(false);
  // A null target rectangle means the whole page, keeping the aspect ratio.
  scene->render(&painter, QRectF(), source, Qt::KeepAspectRatio);
  scene->setGridVisible(grid);
  painter.end();
}

// Texts ----------------------------------------------------------------------------------

void BHMapWindow::dropText(const QPoint& viewportPos) {
  QListWidgetItem* entry = ui_->ListBox1->currentItem();
  if (!entry || !entry->isSelected()) return;  // nothing selected: nothing to drop
  const std::string text = entry->text().toStdString();
  const QPointF s = view_->mapToScene(viewportPos);
  // The exact, unsnapped scene point is used for hit testing; a new text is still placed at the
  // snapped point from logicalAt.
  const LogPoint exact{static_cast<std::int32_t>(std::lround(s.x())),
                       static_cast<std::int32_t>(std::lround(s.y()))};
  // The tolerance grows with Reciprocal, e.g. going from 1:10 to 1:20 doubles it.
  const double tol = 8.0 * view_->viewScale().Reciprocal / PixelsPerMm;
  const std::int32_t hit = doc_.Drawing.hit(exact, tol, view_->layoutScene()->visibleLayerMask());
  // One checkpoint covers both branches, so either can be undone.
  doc_.Drawing.checkpoint();
  if (hit >= 0 && doc_.Drawing.obj(hit).kind == ObjKind::Text) {
    // Dropping onto a text appends the entry as a new line of that text.
    doc_.Drawing.setText(hit, doc_.Drawing.obj(hit).text + "\n" + text);
    view_->layoutScene()->refresh({hit});
  } else {
    doc_.Drawing.addText(view_->logicalAt(viewportPos), text);
    view_->layoutScene()->addNew();
  }
  doc_.DrawingSaved = false;
  view_->setTool(LayoutTool::Select);
  syncToolButtons();
  redraw();
}

void BHMapWindow::editText(std::int32_t id) {
  // Ids of removed objects and objects that are not texts are ignored.
  if (!doc_.Drawing.isAlive(id) || doc_.Drawing.obj(id).kind != ObjKind::Text) return;
  QDialog dialog(this);
  Ui::FmEdit form;
  form.setupUi(&dialog);
  connect(form.OkBtn, &QPushButton::clicked, &dialog, &QDialog::accept);
  connect(form.CancelBtn, &QPushButton::clicked, &dialog, &QDialog::reject);
  const TDrawObj& o = doc_.Drawing.obj(id);
  form.MoEdit->setPlainText(QString::fromStdString(o.text));
  // The dialog opens at the text's anchor point on screen.
  dialog.move(view_->viewport()->mapToGlobal(view_->viewportPosOf({o.x1, o.y1})));
  // Cancelling leaves the drawing as it was, with no checkpoint taken.
  if (dialog.exec() != QDialog::Accepted) return;
  doc_.Drawing.checkpoint();
  doc_.Drawing.setText(id, form.MoEdit->toPlainText().toStdString());
  doc_.DrawingSaved = false;
  view_->layoutScene()->refresh({id});
  redraw();
}

bool BHMapWindow::eventFilter(QObject* o, QEvent* e) {
  if (o != view_->viewport()) return QMainWindow::eventFilter(o, e);
  switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* d = static_cast<QDropEvent*>(e);
      // A null source means the drag came from outside this application, and only list rows are
      // accepted from there.
      const bool fromList = d->source() == ui_->ListBox1 ||
                            (d->source() == nullptr && d->mimeData()->hasFormat(kItemListMime));
      // Always a copy: a move would take the entry out of the list.
      if (fromList) {
        d->setDropAction(Qt::CopyAction);
        d->accept();
      } else {
        d->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(e);
      // Only drags accepted on enter or move reach Drop; the text comes from the list's current
      // item, not from the mime data.
      d->setDropAction(Qt::CopyAction);
      d->accept();
      dropText(d->position().toPoint());
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(e);
      const QPointF s = view_->mapToScene(m->position().toPoint());
      const double tol = 8.0 * view_->viewScale().Reciprocal / PixelsPerMm;
      const std::int32_t hit = doc_.Drawing.hit({static_cast<std::int32_t>(std::lround(s.x())),
                                                 static_cast<std::int32_t>(std::lround(s.y()))},
                                                tol, view_->layoutScene()->visibleLayerMask());
      if (hit >= 0 && doc_.Drawing.obj(hit).kind == ObjKind::Text) {
        editText(hit);
        return true;
      }
      // Other double-clicks go on to the view.
      return false;
    }
    case QEvent::MouseButtonRelease:
      // The reference tool hands over to the select tool on release.
      QTimer::singleShot(0, this, [this] { syncToolButtons(); });
      // The release is not consumed, so the view still handles it.
      return false;
    default:
      return false;
  }
}

void BHMapWindow::closeEvent(QCloseEvent* e) {
  e->accept();  // hidden; the drawing stays
}

void BHMapWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The speed bar is shown every time the window appears.
  ui_->SpeedBar->show();
  view_->setFocus();
}

void BHMapWindow::resetForNewProject() {
  doc_.Grid = TBHGrid();
  doc_.List = TBHList();
  doc_.Fields.LabelNumBH.clear();
  // Edit2 returns to its default, while the other fields keep their text.
  doc_.Fields.Edit2 = TLayoutFields().Edit2;
  // The frame's scale factor survives the reset; everything else in the frame goes back to its
  // defaults.
  const float scale = doc_.Frame.ScaleFactor;
  doc_.Frame = TLayoutFrame();
  doc_.Frame.ScaleFactor = scale;
  doc_.Site = TPlacemarkSite();  // the placemarks' reference points of the project left
  exportForm_->setText({});
  exportForm_->hide();
  files_->newDrawing();  // the view and the fields follow
  onSelectionChanged();
}

// Manifold points and the live link ------------------------------------------------------

bool BHMapWindow::SetNewSS(std::int32_t num, float x, float y) {
  // Metres are converted to a logical point; a point outside the drawing gives nothing and the
  // call fails.
  const auto p = LogFromMetresRef(doc_.Frame, x, y);
  if (!p) {
    Inform(services_.messages, "Manifold S" + std::to_string(num) + " lies outside the drawing.");
    return false;
  }
  // The number is stored before the point is added and is passed to addSSPoint.
  PendingSSNum = num;
  doc_.Drawing.addSSPoint(*p, PendingSSNum);
  view_->layoutScene()->addNew();
  redraw();
  return true;
}

void BHMapWindow::RemoveAllSS() {
  std::vector<std::int32_t> points;
  const auto& objs = doc_.Drawing.objects();
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(objs.size()); ++id)
    if (objs[static_cast<std::size_t>(id)].alive &&
        objs[static_cast<std::size_t>(id)].kind == ObjKind::SSPoint)
      points.push_back(id);
  if (points.empty()) return;
  // The selection is cleared before removal, so the scene holds no ids of the removed points.
  view_->layoutScene()->setSelection({});
  doc_.Drawing.remove(points);
  view_->rebuild();
  onSelectionChanged();
}

std::int32_t BHMapWindow::ExportToPressure() {
  return CountBoreholes(doc_.Drawing, doc_.Frame, doc_.List);
}

void BHMapWindow::UpdateLengths() {
  // With no pressure window attached, nothing is sent.
  if (!pressure_) return;
  const auto& objs = doc_.Drawing.objects();
  for (const TDrawObj& o : objs) {
    // Only SS points tagged 1 or 2 count, passed as indices 0 and 1, e.g. tag 2 sets position 1.
    if (!o.alive || o.kind != ObjKind::SSPoint || (o.MyTag != 1 && o.MyTag != 2)) continue;
    pressure_->setSSPosition(o.MyTag - 1, MetresX(doc_.Frame, o.x1), MetresY(doc_.Frame, o.y1));
  }
  pressure_->setNumBH(ExportToPressure());
  // mycalc runs only when CalcBHLengths reports success.
  if (pressure_->CalcBHLengths(false)) pressure_->mycalc(false);
}

}  // namespace jyx::layout
