/*
 * Builds the widget trees of six small tool windows in code. Each setupUi names and titles the
 * window, creates its controls as children of that window, gives most of them object names and
 * arranges them in nested box or grid layouts. The created pointers are stored in the matching
 * form struct, so window code can reach each control directly; the object names also allow lookup
 * by name. Each setupUi installs the window's top-level layout, so it is meant to run once on a
 * fresh window.
 */
#include "forms/toolwindowforms.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace jyx::Ui {

void ConnectPlonForm::setupUi(QWidget* w) {
  w->setObjectName("Connect_Plon");
  w->setWindowTitle("Connect_Plon");
  w->resize(480, 360);
  auto* v = new QVBoxLayout(w);
  Label1 = new QLabel("JYX server listening to PlonResponse", w);
  Label1->setObjectName("Label1");
  Label1->setFrameShape(QFrame::StyledPanel);
  Label1->setMargin(8);
  v->addWidget(Label1);
  Memo1 = new QPlainTextEdit(w);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Stretch factor 1 gives the text box all extra height, while the framed label above keeps its
  // natural size.
  v->addWidget(Memo1, 1);
}

void HPForm::setupUi(QDialog* w) {
  w->setObjectName("HPForm");
  w->setWindowTitle("Heat pump selection");
  w->resize(980, 660);
  auto* v = new QVBoxLayout(w);
  menuBar = new QMenuBar(w);
  // setMenuBar places the bar above every row of the layout rather than as a row of its own, since
  // a dialog has no built-in menu bar.
  v->setMenuBar(menuBar);
  QMenu* file = menuBar->addMenu("&File");
  copy = file->addAction("&Copy chart to clipboard...");
  copy->setObjectName("copy");
  SaveAs1 = file->addAction("Save chart to *.SVG...");
  SaveAs1->setObjectName("SaveAs1");
  file->addSeparator();
  Print1 = file->addAction("&Print preview of chart...");
  Print1->setObjectName("Print1");
  PrintSetup1 = file->addAction("P&rint Setup...");
  PrintSetup1->setObjectName("PrintSetup1");
  file->addSeparator();
  Exit1 = file->addAction("E&xit");
  Exit1->setObjectName("Exit1");
  QMenu* options = menuBar->addMenu("&Options");
  Legendsvisible1 = options->addAction("Chart legends visible");
  Legendsvisible1->setObjectName("Legendsvisible1");
  Legendsvisible1->setCheckable(true);
  // Both checkable Options items, legends and blue panel, start checked; the other Options items
  // are plain commands.
  Legendsvisible1->setChecked(true);
  options->addSeparator();
  Editchart1 = options->addAction("Edit chart");
  Editchart1->setObjectName("Editchart1");
  Undozoom1 = options->addAction("Undo zoom");
  Undozoom1->setObjectName("Undozoom1");
  Bluepanel1 = options->addAction("Blue panel");
  Bluepanel1->setObjectName("Bluepanel1");
  Bluepanel1->setCheckable(true);
  Bluepanel1->setChecked(true);

  auto* top = new QGroupBox(w);
  auto* h = new QHBoxLayout(top);
  h->addWidget(new QLabel("Brand:", top));
  Brands = new QComboBox(top);
  Brands->setObjectName("Brands");
  Brands->setMaxVisibleItems(20);
  Brands->setMinimumContentsLength(18);
  // Only Brands widens to fit its longest entry, while Models keeps just its minimum width of 18
  // characters; the stretch factors 3 and 2 share any extra width 3:2 between them.
  Brands->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  h->addWidget(Brands, 3);
  h->addWidget(new QLabel("Model:", top));
  Models = new QComboBox(top);
  Models->setObjectName("Models");
  Models->setMaxVisibleItems(20);
  Models->setMinimumContentsLength(18);
  h->addWidget(Models, 2);
  mynum = new QLabel(top);
  mynum->setObjectName("mynum");
  h->addWidget(mynum);
  BitBtn1 = new QPushButton("Close", top);
  BitBtn1->setObjectName("BitBtn1");
  h->addWidget(BitBtn1);
  v->addWidget(top);

  auto* group = new QGroupBox("Chart: ", w);
  auto* g = new QGridLayout(group);
  const char* captions[4] = {
      "Heat of rejection/total cooling capacity", "Cooling power/total cooling capacity",
      "Heat of absorption/total heating capacity", "Heating power/total heating capacity"};
  const char* unitTexts[4] = {"kBtu", "kW", "kBtu", "kW"};
  // Each pass builds one grid row k with the check box in column 0, its value label in column 1
  // and its unit in column 2. Object names count from 1, so k = 0 gives "CheckBox1" and "c1", and
  // k = 3 gives "CheckBox4" and "c4". The units alternate "kBtu" and "kW" in step with the
  // captions.
  for (int k = 0; k < 4; ++k) {
    CheckBox[k] = new QCheckBox(captions[k], group);
    CheckBox[k]->setObjectName(QString("CheckBox%1").arg(k + 1));
    c[k] = new QLabel(group);
    c[k]->setObjectName(QString("c%1").arg(k + 1));
    // Selectable by mouse so the shown values can be marked and copied; they are not editable.
    c[k]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    units[k] = new QLabel(unitTexts[k], group);
    g->addWidget(CheckBox[k], k, 0);
    g->addWidget(c[k], k, 1);
    g->addWidget(units[k], k, 2);
  }
  // Only the value column stretches, so the check boxes and units keep their widths as the window
  // widens.
  g->setColumnStretch(1, 1);
  // The first option, heat of rejection, is the one checked when the window opens.
  CheckBox[0]->setChecked(true);
  v->addWidget(group);

  // The chart (a chart window set in below the check boxes) is the window's own.
}

void UpdateForm::setupUi(QWidget* w) {
  w->setObjectName("UpdateForm");
  w->setWindowTitle("Updates");
  w->resize(560, 420);
  auto* v = new QVBoxLayout(w);
  auto* top = new QHBoxLayout;
  BtnCheck = new QPushButton("Check for updates", w);
  BtnCheck->setObjectName("BtnCheck");
  top->addWidget(BtnCheck);
  top->addSpacing(16);
  Label1 = new QLabel("For instructions see the page", w);
  // Label1 gets no object name, so it can be reached only through this pointer.
  top->addWidget(Label1);
  LinkLabel = new QLabel(w);
  LinkLabel->setObjectName("LinkLabel");
  LinkLabel->setTextFormat(Qt::RichText);
  // With external links off, clicking a link does not open it; the label only emits linkActivated
  // for the window code to handle.
  LinkLabel->setOpenExternalLinks(false);
  top->addWidget(LinkLabel);
  top->addStretch();
  v->addLayout(top);
  AskAtStart = new QCheckBox("Sometimes ask at start-up whether to check for updates", w);
  AskAtStart->setObjectName("AskAtStart");
  v->addWidget(AskAtStart);
  Memo1 = new QPlainTextEdit(w);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  // No wrapping and always-on scroll bars keep long lines whole and scrollable in both directions.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  v->addWidget(Memo1, 1);
}

void SysInfoForm::setupUi(QWidget* w) {
  w->setObjectName("SysInfoForm");
  w->setWindowTitle("System info");
  w->resize(760, 600);
  auto* v = new QVBoxLayout(w);
  Memo1 = new QPlainTextEdit(w);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A fixed-width system font keeps columns of the system text aligned.
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  v->addWidget(Memo1, 1);
  auto* bottom = new QHBoxLayout;
  Button1 = new QPushButton("Copy to clipboard", w);
  Button1->setObjectName("Button1");
  BitBtn1 = new QPushButton("Close", w);
  BitBtn1->setObjectName("BitBtn1");
  bottom->addWidget(Button1);
  // The stretch pushes Copy to the left edge and Close to the right edge.
  bottom->addStretch();
  bottom->addWidget(BitBtn1);
  v->addLayout(bottom);
}

void AboutBoxRegForm::setupUi(QDialog* w) {
  w->setObjectName("AboutBoxRegForm");
  w->setWindowTitle("About");
  auto* v = new QVBoxLayout(w);
  Title = new QLabel("Kelmorra Planner - JYX", w);
  Title->setObjectName("Title");
  QFont f = Title->font();
  f.setBold(true);
  // The title keeps the default font but is bold and 1.6 times its point size, so 9 pt becomes
  // 14.4 pt.
  f.setPointSizeF(f.pointSizeF() * 1.6);
  Title->setFont(f);
  v->addWidget(Title);
  Version = new QLabel(w);
  Version->setObjectName("Version");
  v->addWidget(Version);
  Credits = new QLabel(w);
  Credits->setObjectName("Credits");
  Credits->setTextFormat(Qt::RichText);
  Credits->setOpenExternalLinks(false);
  Credits->setWordWrap(true);
  // A minimum width keeps the word-wrapped credits from wrapping into a tall narrow column.
  Credits->setMinimumWidth(380);
  v->addWidget(Credits);
  auto* h = new QHBoxLayout;
  CheckUpdatesBtn = new QPushButton("Check for updates", w);
  CheckUpdatesBtn->setObjectName("CheckUpdatesBtn");
  CloseBtn = new QPushButton("&Close", w);
  // The close button's object name is "BitBtn1", not "CloseBtn", so any lookup by name must use
  // "BitBtn1".
  CloseBtn->setObjectName("BitBtn1");
  // As the default button, Close is pressed when Enter is hit anywhere in the dialog.
  CloseBtn->setDefault(true);
  h->addWidget(CheckUpdatesBtn);
  h->addStretch();
  h->addWidget(CloseBtn);
  v->addLayout(h);
  // SetFixedSize locks the dialog to its layout's size hint, so the user cannot resize it and it
  // follows the length of the credits text.
  v->setSizeConstraint(QLayout::SetFixedSize);
}

void StylesForm::setupUi(QDialog* w) {
  w->setObjectName("StylesForm");
  w->setWindowTitle("Themes");
  auto* v = new QVBoxLayout(w);
  ComboBoxStyles = new QComboBox(w);
  ComboBoxStyles->setObjectName("ComboBoxStyles");
  ComboBoxStyles->setMaxVisibleItems(20);
  // The combo box stays at least 22 characters wide; with the fixed-size layout below, the dialog
  // is exactly that width plus margins.
  ComboBoxStyles->setMinimumContentsLength(22);
  v->addWidget(ComboBoxStyles);
  v->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace jyx::Ui
