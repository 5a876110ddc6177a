/*
 * Builds three study windows: the irregular configuration window, the load calculator main window,
 * and the extra menu items of the load calculator's chart. Button and Memo are shared factories.
 * Memo gives each text pane the system fixed font, no wrapping and a vertical scroll bar that is
 * always shown, and IrregularForm relies on that scroll bar when it sizes its memo. LoadCalcForm
 * builds its numeric rows through a local lambda that pairs a caption, a ranged field and an
 * optional unit. LoadCalcChartForm binds the shared chart menu before inserting into it.
 */
#include "forms/studyforms.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScrollBar>
#include <QVBoxLayout>

#include "forms/formhelpers.h"

namespace jyx::Ui {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
  // The text is read as UTF-8, so callers can pass literals that contain non-ASCII characters.
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QPlainTextEdit* Memo(QWidget* parent) {
  auto* m = new QPlainTextEdit(parent);
  // Both callers get a memo with the same object name, Memo1.
  m->setObjectName("Memo1");
  // The tables line up in a fixed pitch.
  m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Because the scroll bar is always shown, its width is always taken, and IrregularForm adds that
  // width to its memo's minimum width.
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return m;
}

}  // namespace

void IrregularForm::setupUi(QWidget* w) {
  w->setObjectName("OregForm");
  w->setWindowTitle("Irregular configuration");
  auto* top = new QHBoxLayout(w);
  auto* left = new QVBoxLayout;
  auto* g = new QGridLayout;
  int row = 0;
  g->addWidget(new QLabel("File:", w), row, 0);
  Edit1 = new QLineEdit(w);
  Edit1->setObjectName("Edit1");
  Edit1->setMinimumWidth(220);
  // row++ places the widget on the current row and then advances, so each caption written at row
  // shares that row with the widget after it.
  g->addWidget(Edit1, row++, 1);
  LabelFile1 = MakeLabel(w, "LabelFile1", {});
  SetFixedColours(LabelFile1, WarningTextColour(), Qt::white);
  LabelFile1->setWordWrap(true);
  // The file message spans both columns, directly under the file name.
  g->addWidget(LabelFile1, row++, 0, 1, 2);
  g->addWidget(new QLabel("Format:", w), row, 0);
  FileFormat = new QComboBox(w);
  FileFormat->setObjectName("FileFormat");
  // Index 0 is QYV and index 1 is x,y. The x,y entry starts selected, and it is the only item
  // given a tooltip.
  FileFormat->addItems({"QYV", "x,y"});
  FileFormat->setCurrentIndex(1);
  FileFormat->setItemData(1, "One borehole per line: x and y separated by a blank, as in 12.5 -3",
                          Qt::ToolTipRole);
  g->addWidget(FileFormat, row++, 1);
  g->addWidget(new QLabel("Plus/Minus num bh:", w), row, 0);
  PlusMinus = MakeField(w, "PlusMinus", 2, 0);
  PlusMinus->setRange(0, 99);
  g->addWidget(PlusMinus, row++, 1);
  g->addWidget(new QLabel("Config:", w), row, 0);
  Config = MakeField(w, "Config", 6, 0);
  Config->setRange(0, 999999);
  g->addWidget(Config, row++, 1);
  g->addWidget(new QLabel("Spacing B:", w), row, 0);
  Space = MakeField(w, "Space", 3, 3);
  g->addWidget(Space, row++, 1);
  left->addLayout(g);
  Button1 = Button(w, "Button1", "Calculate F for file");
  Btn_CalcF = Button(w, "Btn_CalcF", "Calculate F for config and B");
  BtnFindB = Button(w, "BtnFindB", "Find spacing B for config");
  BTN_Find_all = Button(w, "BTN_Find_all", "Find all regular solutions");
  BtnExport = Button(w, "BtnExport", "Export to F2");
  Button3 = Button(w, "Button3", "Clear text");
  for (QPushButton* b : {Button1, Btn_CalcF, BtnFindB, BTN_Find_all, BtnExport, Button3})
    left->addWidget(b);
  auto* stopRow = new QHBoxLayout;
  Progress = new QProgressBar(w);
  Progress->setObjectName("Progress");
  Progress->setTextVisible(true);
  Progress->setValue(0);
  BtnStop = Button(w, "BtnStop", "Stop");
  // Stop starts disabled and the progress bar starts at 0.
  BtnStop->setEnabled(false);
  stopRow->addWidget(Progress, 1);
  stopRow->addWidget(BtnStop);
  left->addLayout(stopRow);
  CB_Showiterations = new QCheckBox("Show iterations", w);
  CB_Showiterations->setObjectName("CB_Showiterations");
  CB_Showiterations->setVisible(false);
  left->addWidget(CB_Showiterations);
  // The stretch keeps the controls packed at the top when the window is taller than they need.
  left->addStretch(1);
  top->addLayout(left);
  Memo1 = Memo(w);
  // The tables' rows (72 characters) stand whole on a line; a longer line (a message
  // naming a long path) wraps at the memo's width instead of running out of sight.
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The minimum width is the advance of 72 zeros in the memo's font, plus the scroll bar's hinted
  // width, plus 12 pixels. With a 7-pixel zero and a 16-pixel bar that is 504 + 16 + 12 = 532.
  Memo1->setMinimumWidth(Memo1->fontMetrics().horizontalAdvance(QString(72, QChar('0'))) +
                         Memo1->verticalScrollBar()->sizeHint().width() + 12);
  top->addWidget(Memo1, 1);
  w->resize(900, 460);
}

void LoadCalcForm::setupUi(QMainWindow* w) {
  w->setObjectName("LoadForm");
  w->setWindowTitle("Load Calculator");
  File = w->menuBar()->addMenu("&File");
  // The menus' object names, File1 and Graphs1, differ from the member names File and Graphs.
  File->setObjectName("File1");
  SaveAs1 = File->addAction("Save load data");
  SaveAs1->setObjectName("SaveAs1");
  SaveloaddataQyv1 = File->addAction("Save load data (QYV)");
  SaveloaddataQyv1->setObjectName("SaveloaddataQyv1");
  File->addSeparator();
  Exit1 = File->addAction("E&xit");
  Exit1->setObjectName("Exit1");
  Graphs = w->menuBar()->addMenu("&Graphs");
  Graphs->setObjectName("Graphs1");
  out1 = Graphs->addAction("T_out");
  out1->setObjectName("out1");
  Load1 = Graphs->addAction("Load");
  Load1->setObjectName("Load1");
  outtime1 = Graphs->addAction("T_out - time");
  outtime1->setObjectName("outtime1");

  auto* central = new QWidget(w);
  auto* v = new QVBoxLayout(central);
  auto* fields = new QHBoxLayout;
  // Each call puts the caption, the field and an optional unit in columns 0 to 2 of the given row,
  // sets the field's range, caps its width at 100 pixels and returns the field. A null unit leaves
  // column 2 empty, as in the SPF and COP rows.
  auto field = [&](QGridLayout* g, int row, const char* caption, const char* name, int before,
                   int after, double lo, double hi, const char* unit) {
    g->addWidget(new QLabel(QString::fromUtf8(caption), central), row, 0);
    NumericField* f = MakeField(central, name, before, after);
    f->setRange(lo, hi);
    f->setMaximumWidth(100);
    g->addWidget(f, row, 1);
    if (unit) g->addWidget(new QLabel(QString::fromUtf8(unit), central), row, 2);
    return f;
  };
  auto* heat = new QGroupBox("Heating", central);
  auto* hg = new QGridLayout(heat);
  EnergyReq = field(hg, 0, "Heating demand (no DHW)", "EnergyReq", 5, 1, 0, 1e6, "MWh");
  E_added = field(hg, 1, "Free added heat effect", "E_added", 5, 1, 0, 1e6, "kW");
  HP = field(hg, 2, "Heat pump", "HP", 5, 1, 0, 1e6, "kW");
  COP = field(hg, 3, "SPF", "COP", 1, 2, 0.01, 1e6, nullptr);
  DHW = field(hg, 4, "DHW covered by HP", "DHW", 5, 1, 0, 1e6, "MWh");
  COPDHW = field(hg, 5, "DHW SPF", "COPDHW", 1, 2, 0.01, 1e6, nullptr);
  TestK = field(hg, 6, "K:", "TestK", 6, 3, 0.001, 3.4e38, "kW/K");
  Label9 = MakeLabel(central, "Label9", {});
  // Label9 sits in column 3, beside the unit of the K row.
  hg->addWidget(Label9, 6, 3);
  fields->addWidget(heat);

  auto* cool = new QGroupBox("Cooling", central);
  auto* cg = new QGridLayout(cool);
  EnergyCoolReq = field(cg, 0, "Cooling demand (no DHW)", "EnergyCoolReq", 5, 1, 0, 1e6, "MWh");
  HPCool = field(cg, 1, "Heat pump cool", "HPCool", 5, 1, 0, 1e6, "kW");
  COPCool = field(cg, 2, "COP cool", "COPCool", 1, 2, 0.01, 1e6, nullptr);
  TestKCool = field(cg, 3, "K:", "TestKCool", 6, 3, 0.001, 3.4e38, "kW/K");
  Label25 = MakeLabel(central, "Label25", {});
  cg->addWidget(Label25, 3, 3);
  Ti = field(cg, 4, "Ti", "Ti", 3, 1, -273.16, 100, "°C");
  DUT = field(cg, 5, "DUT", "DUT", 3, 1, -273.16, 100, "°C");
  BalCoolTemp = field(cg, 6, "Cool Bal T", "BalCoolTemp", 2, 1, 0, 1e6, "°C");
  fields->addWidget(cool);

  auto* bal = new QGroupBox("Heat Bal T [°C]", central);
  auto* bg = new QGridLayout(bal);
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Two columns of six months: caption and field.
  for (int m = 1; m <= 12; ++m) {
    // Months 1 to 6 fill columns 0 and 1, and months 7 to 12 fill columns 2 and 3. March gives r =
    // 2, c = 0; August gives r = 1, c = 2.
    const int r = (m - 1) % 6, c = (m - 1) / 6 * 2;
    bg->addWidget(new QLabel(kMonths[m - 1], central), r, c);
    // The names run from BalHeatTemp_1 to BalHeatTemp_12. The name object lives until the end of
    // the iteration, so its constData pointer stays valid during the MakeField call.
    const QByteArray name = "BalHeatTemp_" + QByteArray::number(m);
    NumericField* f = MakeField(central, name.constData(), 2, 1);
    f->setRange(m == 1 ? 0 : -273.16, m == 1 ? 1e6 : 100);
    f->setMaximumWidth(60);
    bg->addWidget(f, r, c + 1);
    // Slots are indexed by month number, 1 to 12; slot 0 is not set here.
    BalHeatTemp[m] = f;
  }
  fields->addWidget(bal);

  auto* right = new QVBoxLayout;
  CBBalTemp = new QCheckBox("Use balance temp", central);
  CBBalTemp->setObjectName("CBBalTemp");
  CBBalTemp->setChecked(true);
  CBDailyAver = new QCheckBox("Daily average of Tu", central);
  CBDailyAver->setObjectName("CBDailyAver");
  CBSolveIter = new QCheckBox("Solve iteratively", central);
  CBSolveIter->setObjectName("CBSolveIter");
  CBSolveIter->setChecked(true);
  Button4 = Button(central, "Button4", "Read climate file");
  CalcBtn = Button(central, "CalcBtn", "&Calc load");
  UseBtn = Button(central, "UseBtn", "Use values");
  Button2 = Button(central, "Button2", "Show/hide graphs");
  // "Calc load" and "Use values" start disabled; nothing in this setup enables them.
  CalcBtn->setEnabled(false);
  UseBtn->setEnabled(false);
  // An explicit initializer_list of QWidget* is needed here. A plain braced list that mixes
  // QCheckBox* and QPushButton* cannot be deduced in a range-for.
  for (QWidget* x : std::initializer_list<QWidget*>{CBBalTemp, CBDailyAver, CBSolveIter, Button4,
                                                    CalcBtn, UseBtn, Button2})
    right->addWidget(x);
  right->addStretch(1);
  fields->addLayout(right);
  v->addLayout(fields);
  Memo1 = Memo(central);
  // With stretch 1, the memo takes the spare height below the field groups.
  v->addWidget(Memo1, 1);
  w->setCentralWidget(central);
  w->resize(980, 700);
}

void LoadCalcChartForm::setupUi(QMainWindow* w) {
  // This call sets Options1, Legendsvisible1, Showgrid1 and Blue1, which the lines below use, so
  // it comes first.
  bindSharedMenu(w);
  ShowPercent = new QAction("Show %", Options1);
  ShowPercent->setObjectName("ShowPercent");
  ShowPercent->setCheckable(true);
  // "Show %" is placed above "Legends visible", and the new separator above "Show grid".
  Options1->insertAction(Legendsvisible1, ShowPercent);
  Options1->insertSeparator(Showgrid1);
  // "Legends visible" starts ticked while the legend starts hidden; the gradient starts off.
  Blue1->setChecked(false);
}

}  // namespace jyx::Ui
