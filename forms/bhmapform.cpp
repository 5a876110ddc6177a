/*
 * Builds the widgets, layouts and menus of the borehole map window and of the small text-edit
 * dialog, storing every pointer in the form structs' members. The local helpers create a widget,
 * give it its object name and return it, so most members are made in one line. setupUi fills the
 * tool bar first. It then builds a middle row of zoom panel, tool panel and grid panel, and then
 * the bottom read-out panel. Last comes the menu bar, whose actions go into a map keyed by object
 * name.
 */
#include "forms/bhmapform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "forms/formhelpers.h"

namespace jyx::Ui {

namespace {

template <class T>
T* Named(T* w, const char* name) {
  // The object name is set from Latin-1 text, and the same pointer is returned so that creation
  // and naming chain in one expression.
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint,
                        bool checkable = false) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(text);
  // An empty hint falls back to the button text as the tooltip.
  b->setToolTip(hint.isEmpty() ? text : hint);
  b->setCheckable(checkable);
  // With no focus policy, clicking a tool does not take keyboard focus away from the widget that
  // holds it.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = Named(new QPushButton(text, parent), name);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  return Named(new QLabel(text, parent), name);
}

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text, int chars) {
  auto* e = Named(new QLineEdit(text, parent), name);
  // The width is capped at the advance of chars zeros plus 16 pixels; for example, chars 4 leaves
  // room for four digits and the frame.
  e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QString(chars, QChar('0'))) + 16);
  return e;
}

}  // namespace

void BHMapForm::setupUi(QMainWindow* w) {
  w->setObjectName("QyvCADPreProcForm");
  w->setWindowTitle("BH map ");
  w->resize(1200, 680);

  // Tool bar ------------------------------------------------------------------------
  SpeedBar = Named(new QToolBar(w), "SpeedBar");
  SpeedBar->setMovable(false);
  w->addToolBar(Qt::TopToolBarArea, SpeedBar);
  SelBtn = ToolButton(SpeedBar, "SelBtn", "Select", "Select", true);
  refbtn = ToolButton(SpeedBar, "refbtn", "+", "Reference point", true);
  BCLineBtn = ToolButton(SpeedBar, "BCLineBtn", "Drill line", "Drill line", true);
  SpeedButton10 = ToolButton(SpeedBar, "SpeedButton10", "Edit tools", "Show edit tools");
  SpeedButton17 = ToolButton(SpeedBar, "SpeedButton17", "dim x", "Horisontal dimension line", true);
  SpeedButton18 = ToolButton(SpeedBar, "SpeedButton18", "dim y", "Vertical dimension line", true);
  RefPointLabel = Label(SpeedBar, "RefPointLabel", "Ref point:");
  OrigoLineBtn = ToolButton(SpeedBar, "OrigoLineBtn", "Origo", "Origo", true);
  BitBtn5 = Button(SpeedBar, "BitBtn5", "Export");
  Button5 = Button(SpeedBar, "Button5", "Import raw qyv config");
  CBTransform = Named(new QCheckBox("Transform", SpeedBar), "CBTransform");
  GPS = Button(SpeedBar, "GPS", "GPS");
  Impxybtn = Button(SpeedBar, "Impxybtn", "imp raw x,y");
  Button6 = Button(SpeedBar, "Button6", "Get current");
  CB_xy = Named(new QCheckBox("x,y", SpeedBar), "CB_xy");
  SpeedBar->addWidget(SelBtn);
  SpeedBar->addWidget(refbtn);
  SpeedBar->addWidget(BCLineBtn);
  // addWidget returns the tool bar's action for the widget. A widget inside a QToolBar is shown or
  // hidden through that action, so only the controls whose action is kept here can be toggled
  // later.
  SpeedButton10Action = SpeedBar->addWidget(SpeedButton10);
  SpeedBar->addWidget(SpeedButton17);
  SpeedBar->addWidget(SpeedButton18);
  SpeedBar->addSeparator();
  SpeedBar->addWidget(RefPointLabel);
  OrigoLineAction = SpeedBar->addWidget(OrigoLineBtn);
  BitBtn5Action = SpeedBar->addWidget(BitBtn5);
  SpeedBar->addWidget(Button5);
  CBTransformAction = SpeedBar->addWidget(CBTransform);
  GPSAction = SpeedBar->addWidget(GPS);
  SpeedBar->addWidget(Impxybtn);
  SpeedBar->addWidget(Button6);
  SpeedBar->addWidget(CB_xy);

  auto* central = new QWidget(w);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  Middle = new QHBoxLayout;
  Middle->setSpacing(2);
  // Stretch 1 lets the middle row take all the height the bottom panel does not use.
  outer->addLayout(Middle, 1);
  w->setCentralWidget(central);

  // Zoom panel (left) ---------------------------------------------------------------
  PanelZoom = Named(new QWidget(central), "PanelZoom");
  auto* zv = new QVBoxLayout(PanelZoom);
  zv->setContentsMargins(2, 2, 2, 2);
  CenterBtnNew = ToolButton(PanelZoom, "CenterBtnNew", "Fit", "Fit in window and center");
  zoombutton = ToolButton(PanelZoom, "zoombutton", "Zoom", "Zoom rect.");
  UndoButton1 = ToolButton(PanelZoom, "UndoButton1", "Undo", "Undo/Redo (delete, move, resize)");
  SpeedButton13 = ToolButton(PanelZoom, "SpeedButton13", "Front", "Bring to front");
  SpeedButton14 = ToolButton(PanelZoom, "SpeedButton14", "Back", "Send to back");
  // These two buttons are created and laid out but start hidden, so they keep their place in the
  // column.
  SpeedButton13->hide();
  SpeedButton14->hide();
  SpeedButton5 = ToolButton(PanelZoom, "SpeedButton5", "All", "Select all");
  Selectfew = ToolButton(PanelZoom, "Selectfew", "Multi",
                         "Select multiple (or select multiple with shift-click)");
  SpeedButton3 = ToolButton(PanelZoom, "SpeedButton3", "Redraw", "Redraw");
  for (QToolButton* b : {CenterBtnNew, zoombutton, UndoButton1, SpeedButton13, SpeedButton14,
                         SpeedButton5, Selectfew, SpeedButton3}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    zv->addWidget(b);
  }
  ScaleLab = Label(PanelZoom, "ScaleLab", "");
  ScaleLab->setAlignment(Qt::AlignCenter);
  zv->addWidget(ScaleLab);
  TrackBar1 = Named(new QSlider(Qt::Vertical, PanelZoom), "TrackBar1");
  // Inverted appearance puts the minimum, 1, at the top of the vertical slider.
  TrackBar1->setRange(1, 100);
  TrackBar1->setInvertedAppearance(true);
  TrackBar1->setFocusPolicy(Qt::NoFocus);
  // Stretch 1 gives the slider the rest of the panel's height.
  zv->addWidget(TrackBar1, 1, Qt::AlignHCenter);
  Middle->addWidget(PanelZoom);
  // The drawing box goes at index 1.

  // Tool panel (right, hidden) --------------------------------------------------------
  Toolpanel = Named(new QWidget(central), "Toolpanel");
  Toolpanel->setFixedWidth(190);
  auto* tv = new QGridLayout(Toolpanel);
  tv->setContentsMargins(4, 2, 4, 2);
  // Each row adds its label at row and its control at row++, so row always names the next free
  // grid row.
  int row = 0;
  tv->addWidget(Label(Toolpanel, "Label3", "circle size"), row, 0);
  OvcSpinnerDamping = Named(new QSpinBox(Toolpanel), "OvcSpinnerDamping");
  OvcSpinnerDamping->setRange(3, 30);
  tv->addWidget(OvcSpinnerDamping, row++, 1);
  tv->addWidget(Label(Toolpanel, "Label4", "Line width"), row, 0);
  OvcSpinner1 = Named(new QSpinBox(Toolpanel), "OvcSpinner1");
  OvcSpinner1->setRange(1, 30);
  tv->addWidget(OvcSpinner1, row++, 1);
  ListBox1 = Named(new QListWidget(Toolpanel), "ListBox1");
  ListBox1->setDragEnabled(true);
  ListBox1->setDragDropMode(QAbstractItemView::DragOnly);
  // The list serves only as a drag source, and dragged items are offered as copies.
  ListBox1->setDefaultDropAction(Qt::CopyAction);
  tv->addWidget(ListBox1, row++, 0, 1, 2);
  // row has already been advanced, so row - 1 is the list's row, which takes up the spare height.
  tv->setRowStretch(row - 1, 1);
  tv->addWidget(Label(Toolpanel, "Label5", "Start enumeration with:"), row++, 0, 1, 2);
  EditBHStartNum = Edit(Toolpanel, "EditBHStartNum", "1", 4);
  EditBHStartNum->setValidator(new QIntValidator(0, 999, EditBHStartNum));
  // The validator and the length limit together keep the start number to at most three digits,
  // from 0 to 999.
  EditBHStartNum->setMaxLength(3);
  tv->addWidget(EditBHStartNum, row++, 0);
  Button1 = Button(Toolpanel, "Button1", "Copy");
  Button2 = Button(Toolpanel, "Button2", "Font");
  tv->addWidget(Button1, row, 0);
  tv->addWidget(Button2, row++, 1);
  use100 = Named(new QCheckBox("copy 1:100", Toolpanel), "use100");
  use100->setChecked(true);
  use100->setToolTip("copy 1:100 in scale (otherwise maximize in window)");
  tv->addWidget(use100, row++, 0, 1, 2);
  BitBtn2 = Button(Toolpanel, "BitBtn2", "Export");
  Button3 = Button(Toolpanel, "Button3", "Col");
  tv->addWidget(BitBtn2, row, 0);
  tv->addWidget(Button3, row++, 1);
  Toolpanel->hide();
  Middle->addWidget(Toolpanel);

  // Borehole grid (right, hidden) -----------------------------------------------------
  Panel2 = Named(new QWidget(central), "Panel2");
  Panel2->setMinimumWidth(300);
  auto* pv = new QVBoxLayout(Panel2);
  pv->setContentsMargins(2, 2, 2, 2);
  StringGrid1 = Named(new QTableView(Panel2), "StringGrid1");
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 4);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(56);
  pv->addWidget(StringGrid1, 1);
  auto* ph = new QHBoxLayout;
  // The drawing file keeps "Set length:" and "Set D:" as whole numbers: the fields take
  // nothing else, and say so when a value is typed.
  auto wholeField = [&](const char* name, double min, double value, const char* fieldName) {
    NumericField* f = MakeField(Panel2, name, 6, 0);
    f->setRange(min, 2147483647.0);
    f->setValue(value);
    f->setFieldName(QString::fromLatin1(fieldName));
    // This uses the same width rule as Edit: six zeros plus 16 pixels.
    f->setMaximumWidth(f->fontMetrics().horizontalAdvance(QString(6, QChar('0'))) + 16);
    return f;
  };
  EditL = wholeField("EditL", 1, 100, "Set length:");
  SetLengthBtn = Button(Panel2, "SetLengthBtn", "Set length:");
  EditD = wholeField("EditD", 0, 5, "Set D:");
  SetDBtn = Button(Panel2, "SetDBtn", "Set D:");
  CBRound = Named(new QCheckBox("Round values", Panel2), "CBRound");
  CBRound->setChecked(true);
  ph->addWidget(SetLengthBtn);
  ph->addWidget(EditL);
  ph->addWidget(SetDBtn);
  ph->addWidget(EditD);
  ph->addWidget(CBRound);
  ph->addStretch();
  pv->addLayout(ph);
  // The grid panel starts hidden, like the tool panel.
  Panel2->hide();
  Middle->addWidget(Panel2);

  // Read-out panel (bottom) -----------------------------------------------------------
  Panel1 = Named(new QWidget(central), "Panel1");
  auto* bh = new QHBoxLayout(Panel1);
  bh->setContentsMargins(4, 2, 4, 2);
  xref = Label(Panel1, "xref", "");
  // Minimum widths keep the read-outs from shifting as their text changes.
  xref->setMinimumWidth(200);
  dx1 = Label(Panel1, "dx1", "");
  dy1 = Label(Panel1, "dy1", "");
  L1 = Label(Panel1, "L1", "");
  L3 = Label(Panel1, "L3", "");
  for (QLabel* l : {dx1, dy1, L1, L3}) l->setMinimumWidth(60);
  bh->addWidget(xref);
  bh->addWidget(dx1);
  bh->addWidget(dy1);
  bh->addWidget(L1);
  bh->addWidget(L3);
  bh->addWidget(Label(Panel1, "Label1", "[m]"));
  // The stretch pushes the scale controls to the right end of the panel.
  bh->addStretch();
  ScaleFactorLabel = Label(Panel1, "ScaleFactorLabel", "Scale factor:");
  EditScaleFactor = Edit(Panel1, "EditScaleFactor", "1000", 7);
  BitBtn3 = Button(Panel1, "BitBtn3", "Update scale");
  Edit1 = Edit(Panel1, "Edit1", "10", 6);
  SlashLabel = Label(Panel1, "SlashLabel", "/");
  Edit2 = Edit(Panel1, "Edit2", "1000", 6);
  BitBtn1 = Button(Panel1, "BitBtn1", "Calc");
  LabelNumBH = Label(Panel1, "LabelNumBH", "");
  // The element type is written out because the type of a braced list of different pointer types
  // cannot be deduced.
  for (QWidget* c : std::initializer_list<QWidget*>{ScaleFactorLabel, EditScaleFactor, BitBtn3,
                                                    Edit1, SlashLabel, Edit2, BitBtn1, LabelNumBH})
    bh->addWidget(c);
  outer->addWidget(Panel1);

  // Menus -----------------------------------------------------------------------------
  auto add = [this, w](QMenu* m, const char* name, const QString& text,
                       const QKeySequence& key = {}) {
    auto* a = new QAction(text, w);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    m->addAction(a);
    actions.insert(a->objectName(), a);
    return a;
  };
  QMenuBar* bar = w->menuBar();
  FileMenu1 = Named(bar->addMenu("&File"), "FileMenu1");
  add(FileMenu1, "FileNewItem", "&New");
  add(FileMenu1, "FileOpenItem", "&Open...");
  add(FileMenu1, "FileSaveItem", "&Save");
  add(FileMenu1, "FileSaveAsItem", "Save &As...");
  add(FileMenu1, "Loadbackgroundgraphics1", "Load  background graphics");
  FileMenu1->addSeparator();
  add(FileMenu1, "FilePrintSetupItem", "P&rint Setup...");
  add(FileMenu1, "FilePrintItem", "&Print to current printer");
  FileMenu1->addSeparator();
  add(FileMenu1, "FileExitItem", "E&xit");

  QMenu* edit = Named(bar->addMenu("&Edit"), "Edit1");
  add(edit, "Cleargraphics1", "Clear graphics");
  // Undo starts disabled.
  add(edit, "Undo2", "&Undo")->setEnabled(false);
  add(edit, "delete1", "Delete");
  add(edit, "Copyimagetoclipboard1", "Copy image to clipboard");
  add(edit, "getcurrent1", "get current");

  // The layers menu is created empty here.
  LayersMenu = Named(bar->addMenu("&Layers"), "Layers1");

  ExportMenu = Named(bar->addMenu("E&xport (F9) "), "Export1");
  add(ExportMenu, "ExportF91", "Export (F9) ");
  // The menu and its action exist, but the menu's title is hidden from the bar.
  ExportMenu->menuAction()->setVisible(false);

  QMenu* output = Named(bar->addMenu("&Output"), "Output1");
  add(output, "Showmessagewindow1", "Message window", QKeySequence(Qt::Key_F12));

  QMenu* options = Named(bar->addMenu("O&ptions"), "Options1");
  add(options, "Showgrid1by1meters1", "Show grid")->setCheckable(true);

  AboutMenu = Named(bar->addMenu("&About"), "About1");
  add(AboutMenu, "Tools1", "Tools")->setCheckable(true);
  // This menu is hidden like the export menu, and its Tools item is checkable.
  AboutMenu->menuAction()->setVisible(false);
}

}  // namespace jyx::Ui

#include <QDialog>
#include <QPlainTextEdit>

namespace jyx::Ui {

// Builds the text dialog: a non-wrapping plain-text editor that takes all extra space, with Ok and
// Cancel aligned to the right below it.
void FmEdit::setupUi(QDialog* d) {
  d->setObjectName("FmEdit");
  d->setWindowTitle("Edit Text");
  d->resize(360, 240);
  auto* v = new QVBoxLayout(d);
  MoEdit = Named(new QPlainTextEdit(d), "MoEdit");
  MoEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  v->addWidget(MoEdit, 1);
  auto* h = new QHBoxLayout;
  h->addStretch();
  OkBtn = Named(new QPushButton("Ok", d), "OkBtn");
  // Ok is the dialog's default button.
  OkBtn->setDefault(true);
  CancelBtn = Named(new QPushButton("Cancel", d), "CancelBtn");
  h->addWidget(OkBtn);
  h->addWidget(CancelBtn);
  v->addLayout(h);
}

}  // namespace jyx::Ui
