/*
 * Builds in code the widget trees of four windows: the language settings dialog, the language
 * picker, the two-pane language file editor and the numerical options dialog. Each setupUi fills
 * the pointer fields of its struct and parents each widget to the passed window or to one of its
 * group boxes, so Qt deletes them with the window. Two local helpers create named push buttons and
 * named menu items. The fields stay null until setupUi has run.
 */
#include "forms/infotoolsforms.h"

#include <QAction>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "forms/formhelpers.h"

namespace jyx::Ui {

namespace {

// Turning autoDefault off keeps a focused button from becoming the dialog's default, so Enter
// presses only a button given setDefault, such as Close below.
QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  return b;
}

// addAction creates the action with the menu as its parent, so the menu owns it; the object name
// lets findChild locate it.
QAction* Item(QMenu* m, const char* name, const QString& text) {
  QAction* a = m->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

}  // namespace

void LangForm::setupUi(QDialog* d) {
  d->setObjectName(QStringLiteral("LangForm"));
  d->setWindowTitle(QStringLiteral("Language"));
  auto* v = new QVBoxLayout(d);

  LangGroup = new QGroupBox(QStringLiteral("Language setting: "), d);
  LangGroup->setObjectName(QStringLiteral("LangGroup"));
  LangGroup->setEnabled(false);  // enabled when the window is created
  auto* gv = new QVBoxLayout(LangGroup);
  LangGroupItem0 =
      new QRadioButton(QStringLiteral("Use default initial language (English)"), LangGroup);
  LangGroupItem0->setObjectName(QStringLiteral("LangGroupItem0"));
  LangGroupItem1 = new QRadioButton(QStringLiteral("Use language files below"), LangGroup);
  LangGroupItem1->setObjectName(QStringLiteral("LangGroupItem1"));
  // Both radio buttons have LangGroup as parent, so Qt's auto-exclusivity keeps one checked; the
  // default language is selected at start.
  LangGroupItem0->setChecked(true);
  gv->addWidget(LangGroupItem0);
  gv->addWidget(LangGroupItem1);
  v->addWidget(LangGroup);

  // Seven parallel arrays, indexed by k, give each of the three file groups its caption and object
  // names; for k = 1 the loop builds GroupBox2 "Menu text: " holding Label2 and the buttons F2,
  // E2, C2 and cl2.
  const char* groupNames[] = {"GroupBox1", "GroupBox2", "GroupBox3"};
  const char* groupCaptions[] = {"Output text: ", "Menu text: ", "Input text: "};
  const char* labels[] = {"Label1", "Label2", "Label3"};
  const char* change[] = {"F1", "F2", "F3"};
  const char* edit[] = {"E1", "E2", "E3"};
  const char* create[] = {"C1", "C2", "C3"};
  const char* clear[] = {"Cl1", "cl2", "CL3"};
  for (int k = 0; k < 3; ++k) {
    auto* g = new QGroupBox(QString::fromLatin1(groupCaptions[k]), d);
    g->setObjectName(QString::fromLatin1(groupNames[k]));
    auto* gl = new QGridLayout(g);
    FileLabels[k] = new QLabel(QStringLiteral("File: "), g);
    FileLabels[k]->setObjectName(QString::fromLatin1(labels[k]));
    FileLabels[k]->setMinimumWidth(260);
    // The file label spans all four columns of row 0, and its minimum width of 260 keeps a path
    // readable above the row of four buttons.
    gl->addWidget(FileLabels[k], 0, 0, 1, 4);
    Change[k] = Button(g, change[k], QStringLiteral("Change"));
    Edit[k] = Button(g, edit[k], QStringLiteral("Edit"));
    Create[k] = Button(g, create[k], QStringLiteral("Create"));
    Clear[k] = Button(g, clear[k], QStringLiteral("Clear"));
    gl->addWidget(Change[k], 1, 0);
    gl->addWidget(Edit[k], 1, 1);
    gl->addWidget(Create[k], 1, 2);
    gl->addWidget(Clear[k], 1, 3);
    GroupBoxes[k] = g;
    v->addWidget(g);
  }

  ChartBox = new QGroupBox(QStringLiteral("Chart editor: "), d);
  ChartBox->setObjectName(QStringLiteral("GroupBox4"));
  auto* ch = new QHBoxLayout(ChartBox);
  OvcSearchList1 = new QListWidget(ChartBox);
  OvcSearchList1->setObjectName(QStringLiteral("OvcSearchList1"));
  OvcSearchList1->setMaximumHeight(110);
  // Stretch factor 1 gives the search list all spare width; the Set button and LangLab stack in a
  // column whose closing stretch holds them at the top.
  ch->addWidget(OvcSearchList1, 1);
  auto* cv = new QVBoxLayout;
  SetLangbtn = Button(ChartBox, "SetLangbtn", QStringLiteral("Set"));
  LangLab = new QLabel(QStringLiteral("      ( )"), ChartBox);
  LangLab->setObjectName(QStringLiteral("LangLab"));
  cv->addWidget(SetLangbtn);
  cv->addWidget(LangLab);
  cv->addStretch();
  ch->addLayout(cv);
  v->addWidget(ChartBox);

  OvcURL1 = new QLabel(d);
  OvcURL1->setObjectName(QStringLiteral("OvcURL1"));
  // Rich text makes the label render markup written into it later instead of showing the tags.
  OvcURL1->setTextFormat(Qt::RichText);
  v->addWidget(OvcURL1);

  auto* row = new QHBoxLayout;
  Button1 = Button(d, "Button1", QStringLiteral("Help"));
  BitBtn1 = Button(d, "BitBtn1", QStringLiteral("&Close"));
  // Close is the one default button, so Enter closes the dialog; Help keeps the autoDefault off
  // that the Button helper gave it.
  BitBtn1->setDefault(true);
  row->addWidget(Button1);
  row->addStretch();
  row->addWidget(BitBtn1);
  v->addLayout(row);
}

void LangInitForm::setupUi(QDialog* d) {
  d->setObjectName(QStringLiteral("LangInitForm"));
  d->setWindowTitle(QStringLiteral("Set Language"));
  auto* v = new QVBoxLayout(d);
  Label1 = new QLabel(QStringLiteral("Click on a language:"), d);
  Label1->setObjectName(QStringLiteral("Label1"));
  v->addWidget(Label1);
  ListBox1 = new QListWidget(d);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // The list starts with this single line, which stays until other code clears or refills the
  // list.
  ListBox1->addItem(QStringLiteral("Could not find \"Lang.txt\""));
  v->addWidget(ListBox1);
  Button1 = Button(d, "Button1", QStringLiteral("Edit/add languages"));
  v->addWidget(Button1);
  BitBtn1 = Button(d, "BitBtn1", QStringLiteral("&Close"));
  v->addWidget(BitBtn1);
  d->resize(260, 300);
}

void EditBindForm::setupUi(QMainWindow* w) {
  w->setObjectName(QStringLiteral("EditBindForm"));
  w->setWindowTitle(QStringLiteral("Language file"));
  KeepInFrontOfParent(w);
  Splitter1 = new QSplitter(Qt::Horizontal, w);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  // The monospace style hint and fixed pitch let the font matcher fall back to another fixed-width
  // family when Courier New is missing, keeping the columns of the two panes aligned.
  QFont font(QStringLiteral("Courier New"), 8);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  Editor1 = new QPlainTextEdit(Splitter1);
  Editor1->setObjectName(QStringLiteral("Editor1"));
  Editor2 = new QPlainTextEdit(Splitter1);
  Editor2->setObjectName(QStringLiteral("Editor2"));
  // Both panes get the same font, no wrapping and a tab stop of eight space widths: with a space 6
  // pixels wide, tabs fall every 48 pixels.
  for (QPlainTextEdit* e : {Editor1, Editor2}) {
    e->setFont(font);
    e->setLineWrapMode(QPlainTextEdit::NoWrap);
    e->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
  }
  // Typing in the edited file replaces characters instead of shifting the rest of the line, while
  // the reference pane cannot be changed.
  Editor1->setOverwriteMode(true);
  Editor2->setReadOnly(true);
  // Stretch factor 1 on index 1 sends extra width to Editor2 when the window grows; Editor1 stays
  // at factor 0.
  Splitter1->setStretchFactor(1, 1);
  w->setCentralWidget(Splitter1);

  File1 = w->menuBar()->addMenu(QStringLiteral("&File"));
  File1->setObjectName(QStringLiteral("File1"));
  Openreferencelanguagefile1 =
      Item(File1, "Openreferencelanguagefile1", QStringLiteral("Open reference language file"));
  Copytexttoclipboard1 =
      Item(File1, "Copytexttoclipboard1", QStringLiteral("Copy text to clipboard"));
  File1->addSeparator();
  Print1 = Item(File1, "Print1", QStringLiteral("&Print..."));
  PrintSetup1 = Item(File1, "PrintSetup1", QStringLiteral("P&rint Setup..."));
  File1->addSeparator();
  Exit1 = Item(File1, "Exit1", QStringLiteral("E&xit"));
  Font1 = w->menuBar()->addAction(QStringLiteral("F&ont"));
  Font1->setObjectName(QStringLiteral("Font1"));
  N4 = w->menuBar()->addAction(QStringLiteral("<&Update>"));
  N4->setObjectName(QStringLiteral("N4"));
}

void ParCompForm::setupUi(QDialog* d) {
  d->setObjectName(QStringLiteral("ParCompForm"));
  d->setWindowTitle(QStringLiteral("Numerical options for hourly computation"));
  // A single border and only a system menu.
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint);
  // SetFixedSize sizes the dialog to the layout's size hint and blocks resizing; the fixed sizes
  // of the memo and both lists then fix the whole dialog.
  auto* v = new QVBoxLayout(d);
  v->setSizeConstraint(QLayout::SetFixedSize);

  NumericalRG = new QGroupBox(QStringLiteral("Method: "), d);
  NumericalRG->setObjectName(QStringLiteral("NumericalRG"));
  auto* rv = new QVBoxLayout(NumericalRG);
  const char* captions[] = {"Serial CPU",
                            "Threaded parallell CPU (SIMD) [around 15-150 times faster]",
                            "GPU/CPU (OpenCL) [up to 200-300 times faster]"};
  // Buttons are appended in caption order, so methods[k] and the object name NumericalRGItem k
  // name the same choice: 0 serial, 1 threaded, 2 OpenCL.
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(QString::fromLatin1(captions[k]), NumericalRG);
    r->setObjectName(QStringLiteral("NumericalRGItem%1").arg(k));
    rv->addWidget(r);
    methods.append(r);
  }
  methods[1]->setChecked(true);
  v->addWidget(NumericalRG);

  Label2 = new QLabel(QStringLiteral("CPU detected:"), d);
  Label2->setObjectName(QStringLiteral("Label2"));
  v->addWidget(Label2);
  Memo1 = new QPlainTextEdit(d);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFixedSize(430, 70);
  v->addWidget(Memo1);

  Label1 = new QLabel(QStringLiteral("GPU and OpenCL devices detected:"), d);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setEnabled(false);
  v->addWidget(Label1);
  auto* lists = new QHBoxLayout;
  PlatformListBox = new QListWidget(d);
  PlatformListBox->setObjectName(QStringLiteral("PlatformListBox"));
  PlatformListBox->setToolTip(QStringLiteral("Select the platform on which to run the function"));
  DeviceListBox = new QListWidget(d);
  DeviceListBox->setObjectName(QStringLiteral("DeviceListBox"));
  DeviceListBox->setToolTip(QStringLiteral("Select the device on which to run the function"));
  for (QListWidget* l : {PlatformListBox, DeviceListBox}) {
    l->setFixedSize(210, 80);
    lists->addWidget(l);
  }
  v->addLayout(lists);
}

}  // namespace jyx::Ui
