/*
 * Builds in code the base load dialog and the peak load dialog. Local helpers make numeric fields
 * whose limits come from RangeOf, and one-column tables with one row per month tall enough to show
 * all twelve. BaseLoadForm::setupUi puts the inputs on the left and, on the right, an energy
 * balance diagram of named, mostly empty labels that BalanceLabel looks up by name once setupUi
 * has created them. PeakForm::setupUi sets four month tables side by side for heating and cooling
 * power and duration.
 */
#include "forms/loadforms.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "document/inputranges.h"
#include "platform/numericfield.h"

namespace jyx::Ui {

namespace {

/// A numeric entry field with a mask of `before` digits and `decimals` decimals and a
/// range; a value outside the range is refused by the field itself.
NumericField* Field(QWidget* parent, const char* name, int before, int decimals, InputField range) {
  auto* f = new NumericField(parent);
  f->setObjectName(name);
  f->setMask(before, decimals);
  // RangeOf maps the field kind to one InputRange, and both its SI limits and its engineering
  // limits go to the field in a single call.
  const InputRange& r = RangeOf(range);
  f->setRanges(r.siMin, r.siMax, r.engMin, r.engMax);
  return f;
}

/// A table of 12 rows labelled with the month names and one column.
QTableWidget* MonthTable(QWidget* parent, const char* name, const char* heading) {
  auto* t = new QTableWidget(12, 1, parent);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels({QString::fromUtf8(heading)});
  t->setVerticalHeaderLabels({"January", "February", "March", "April", "May", "June", "July",
                              "August", "September", "October", "November", "December"});
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setWordWrap(false);  // a long value is cut at the edge, never split over two lines
  // Each cell gets an item up front, because QTableWidget::item returns null for a cell never
  // given one; callers can then read and write all twelve cells directly.
  for (int r = 0; r < 12; ++r) t->setItem(r, 0, new QTableWidgetItem);
  // The height fits the header, twelve rows of row 0's height and 10 pixels, so no month scrolls
  // away: a 25 pixel header and 30 pixel rows give 25 + 360 + 10 = 395.
  t->setFixedHeight(t->horizontalHeader()->height() + 12 * t->rowHeight(0) + 10);
  return t;
}

}  // namespace

QLabel* BaseLoadForm::BalanceLabel(QDialog* d, const char* name) const {
  // findChild searches all descendants of d by object name and returns null when none matches, so
  // the name must be one given in setupUi, such as Label31.
  return d->findChild<QLabel*>(QString::fromLatin1(name));
}

void BaseLoadForm::setupUi(QDialog* d) {
  d->setObjectName("BaseLoadForm");
  d->setWindowTitle("Base load");
  // The inputs on the left, the energy balance beside them: the dialog fits a screen
  // 768 pixels high.
  auto* top = new QVBoxLayout(d);
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  // Stretch factor 1 gives the spare width to the inputs; the balance column keeps its size hint.
  body->addLayout(left, 1);
  top->addLayout(body);

  RadioGroup1 = new QGroupBox("Base load (without DHW): ", d);
  RadioGroup1->setObjectName("RadioGroup1");
  auto* rg = new QVBoxLayout(RadioGroup1);
  RadioGroup1Item0 = new QRadioButton("Annual energy and monthly profile", RadioGroup1);
  RadioGroup1Item0->setObjectName("RadioGroup1Item0");
  RadioGroup1Item1 = new QRadioButton("Monthly energy values", RadioGroup1);
  RadioGroup1Item1->setObjectName("RadioGroup1Item1");
  RadioGroup1Item0->setChecked(true);
  rg->addWidget(RadioGroup1Item0);
  rg->addWidget(RadioGroup1Item1);
  left->addWidget(RadioGroup1);

  auto* grid = new QGridLayout;
  Label5 = new QLabel("Annual", d);
  Label5->setObjectName("Label5");
  grid->addWidget(new QLabel("Heat", d), 0, 1);
  grid->addWidget(new QLabel("Cool", d), 0, 2);
  grid->addWidget(Label5, 1, 0);
  // Energy fields take seven digits and three decimals and the SPF fields seven digits and two
  // decimals, each bounded by its InputField range.
  AnnHeat = Field(d, "AnnHeat", 7, 3, InputField::AnnualEnergy);
  AnnHeat->setFieldName(QStringLiteral("Annual heating energy"));
  AnnCool = Field(d, "AnnCool", 7, 3, InputField::AnnualEnergy);
  AnnCool->setFieldName(QStringLiteral("Annual cooling energy"));
  Label4 = new QLabel(d);  // the energy unit, written by the dialog
  Label4->setObjectName("Label4");
  grid->addWidget(AnnHeat, 1, 1);
  grid->addWidget(AnnCool, 1, 2);
  grid->addWidget(Label4, 1, 3);
  grid->addWidget(new QLabel("SPF", d), 2, 0);
  SpfHeat = Field(d, "SpfHeat", 7, 2, InputField::Spf);
  SpfHeat->setFieldName(QStringLiteral("SPF heating"));
  SPFCool = Field(d, "SPFCool", 7, 2, InputField::Spf);
  SPFCool->setFieldName(QStringLiteral("SPF cooling"));
  grid->addWidget(SpfHeat, 2, 1);
  grid->addWidget(SPFCool, 2, 2);
  CBDirectHeat = new QCheckBox("Direct", d);
  CBDirectHeat->setObjectName("CBDirectHeat");
  CBDirectCool = new QCheckBox("Direct", d);
  CBDirectCool->setObjectName("CBDirectCool");
  grid->addWidget(CBDirectHeat, 3, 1);
  grid->addWidget(CBDirectCool, 3, 2);

  Array1 = MonthTable(d, "Array1", "Heat");
  Array2 = MonthTable(d, "Array2", "Cool");
  Array3 = MonthTable(d, "Array3", "Ground");
  // The ground table starts disabled. Array1 spans columns 0 and 1 and alone keeps its month
  // names, so they appear once, left of all three columns.
  Array3->setEnabled(false);
  Array2->verticalHeader()->hide();
  Array3->verticalHeader()->hide();
  grid->addWidget(Array1, 4, 0, 1, 2);
  grid->addWidget(Array2, 4, 2);
  grid->addWidget(Array3, 4, 3);
  grid->addWidget(new QLabel("Sum:", d), 5, 0);
  Label20 = new QLabel(d);
  Label20->setObjectName("Label20");
  Label21 = new QLabel(d);
  Label21->setObjectName("Label21");
  Label22 = new QLabel(d);
  Label22->setObjectName("Label22");
  grid->addWidget(Label20, 5, 1);
  grid->addWidget(Label21, 5, 2);
  grid->addWidget(Label22, 5, 3);
  left->addLayout(grid);

  GroupBox1 = new QGroupBox("Domestic Hot Water (DHW): ", d);
  GroupBox1->setObjectName("GroupBox1");
  auto* dhw = new QHBoxLayout(GroupBox1);
  dhw->addWidget(new QLabel("Annual", GroupBox1));
  AnnDHW = Field(GroupBox1, "AnnDHW", 7, 3, InputField::AnnualEnergy);
  AnnDHW->setFieldName(QStringLiteral("Annual DHW energy"));
  dhw->addWidget(AnnDHW);
  Label63 = new QLabel(GroupBox1);
  Label63->setObjectName("Label63");
  dhw->addWidget(Label63);
  dhw->addWidget(new QLabel("SPF", GroupBox1));
  SPFDHW = Field(GroupBox1, "SPFDHW", 7, 2, InputField::Spf);
  SPFDHW->setFieldName(QStringLiteral("DHW SPF"));
  dhw->addWidget(SPFDHW);
  left->addWidget(GroupBox1);

  // Balance diagram: heat flows from the ground through the heat pump to the
  // building, cooling flows back to the ground.
  Balance = new QGroupBox(d);  // captioned with the energy unit by the dialog
  Balance->setObjectName("Balance");
  auto* b = new QGridLayout(Balance);
  // The lambdas capture the grid and the box by reference: text adds an unnamed fixed label, value
  // a named label BalanceLabel can find, arrowAndValue a named value under its arrow.
  auto text = [&](const char* t, int r, int c) { b->addWidget(new QLabel(t, Balance), r, c); };
  auto value = [&](const char* name, const char* t, int r, int c) {
    auto* l = new QLabel(t, Balance);
    l->setObjectName(name);
    b->addWidget(l, r, c);
  };
  // An arrow and the value that flows along it share a cell, the arrow above.
  auto arrowAndValue = [&](const char* arrow, const char* name, int r, int c) {
    auto* cell = new QVBoxLayout;
    cell->setSpacing(0);
    auto* a = new QLabel(arrow, Balance);
    a->setAlignment(Qt::AlignHCenter);
    auto* l = new QLabel(Balance);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignHCenter);
    cell->addWidget(a);
    cell->addWidget(l);
    b->addLayout(cell, r, c);
  };
  // The captions of the first row and the side carry the translated texts; the last
  // row repeats them (Label57, Label52, Label53 copy Label27, Label26, Label28).
  value("Label27", "Ground", 0, 0);
  value("Label26", "Heat pump", 0, 2);
  value("Label28", "Building", 0, 4);
  // Rows 1 and 2 carry heat, 3 and 4 DHW, 5 the totals and 6 to 8 cooling; columns 1 and 3 hold
  // the values on either side of the heat pump in column 2.
  value("Label23", "Heat", 1, 0);
  value("Label31", "", 1, 1);
  text("==>", 1, 2);
  value("Label25", "", 1, 3);
  value("Label29", "", 1, 4);
  value("Label30", "", 2, 1);
  value("Label24", "", 2, 3);
  arrowAndValue("^", "Label49", 2, 2);
  value("Label67", "DHW", 3, 0);
  value("Label72", "", 3, 1);
  value("Label69", "", 3, 3);
  value("Label70", "", 3, 4);
  value("Label71", "", 4, 1);
  value("Label68", "", 4, 3);
  value("Label51", "", 5, 0);
  text("=", 5, 1);
  value("Label50", "", 5, 4);
  value("Label33", "Cool", 6, 0);
  value("Label39", "", 6, 1);
  text("<==", 6, 2);
  value("Label38", "", 6, 3);
  value("Label43", "", 6, 4);
  value("Label37", "", 7, 1);
  value("Label36", "", 7, 3);
  arrowAndValue("v", "Label58", 7, 2);
  value("Label60", "", 8, 0);
  value("Label59", "", 8, 4);
  value("Label57", "Ground", 9, 0);
  value("Label52", "Heat pump", 9, 2);
  value("Label53", "Building", 9, 4);
  auto* sum = new QLabel(Balance);
  sum->setObjectName("Label32");
  sum->setWordWrap(true);  // a longer sum takes another line, not more width
  b->addWidget(sum, 10, 0, 1, 5);
  // The values keep room for numbers of seven characters: the diagram, and the fields
  // beside it, stay put while a value is typed.
  const QFontMetrics fm(Balance->font());
  // Captions and arrows have text and are skipped, like the sum; each empty value label gets a
  // minimum width measured from a sample string in the box's font. Label36, a product, reserves
  // "-8888.88x88.88/88.88", Label30, a share, "(-8888.88)", and Label29 or Label49 "-8888.88". The
  // labels inside arrowAndValue cells are reached too, because their parent widget is Balance.
  for (QLabel* l : Balance->findChildren<QLabel*>()) {
    if (l == sum || !l->text().isEmpty()) continue;
    static const char* const kProducts[] = {"Label24", "Label25", "Label36",
                                            "Label38", "Label68", "Label69"};
    static const char* const kShares[] = {"Label30", "Label31", "Label37",
                                          "Label39", "Label71", "Label72"};
    QString widest = QStringLiteral("-8888.88");
    for (const char* n : kProducts)
      if (l->objectName() == QLatin1String(n)) widest = QStringLiteral("-8888.88x88.88/88.88");
    for (const char* n : kShares)
      if (l->objectName() == QLatin1String(n)) widest = QStringLiteral("(-8888.88)");
    l->setMinimumWidth(fm.horizontalAdvance(widest));
  }
  auto* right = new QVBoxLayout;
  right->addWidget(Balance);
  right->addStretch();
  body->addLayout(right);

  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton("Update", d);
  Button1->setObjectName("Button1");
  BitBtn2 = new QPushButton("&Graph", d);
  BitBtn2->setObjectName("BitBtn2");
  LoadBtn = new QPushButton("Load", d);
  LoadBtn->setObjectName("LoadBtn");
  BitBtn1 = new QPushButton("&Close", d);
  BitBtn1->setObjectName("BitBtn1");
  buttons->addWidget(Button1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(LoadBtn);
  // The stretch pushes Close to the right edge, apart from Update, Graph and Load.
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  top->addLayout(buttons);
}

void PeakForm::setupUi(QDialog* d) {
  d->setObjectName("PeakForm");
  d->setWindowTitle("Peak load");
  auto* top = new QVBoxLayout(d);
  auto* grid = new QGridLayout;
  // Each caption spans the power and duration columns of its side, centred over both tables.
  grid->addWidget(new QLabel("Peak heat", d), 0, 0, 1, 2, Qt::AlignHCenter);
  grid->addWidget(new QLabel("Peak cool", d), 0, 2, 1, 2, Qt::AlignHCenter);
  Label19 = new QLabel(d);  // the power unit, written by the dialog
  Label19->setObjectName("Label19");
  Label20 = new QLabel(d);
  Label20->setObjectName("Label20");
  grid->addWidget(Label19, 1, 0);
  grid->addWidget(new QLabel("[h]", d), 1, 1);
  grid->addWidget(Label20, 1, 2);
  grid->addWidget(new QLabel("[h]", d), 1, 3);
  Array1 = MonthTable(d, "Array1", "Power");
  Array2 = MonthTable(d, "Array2", "Duration");
  Array3 = MonthTable(d, "Array3", "Power");
  Array4 = MonthTable(d, "Array4", "Duration");
  // Only Array1 keeps month names; the three tables to its right hide theirs, so one set of names
  // labels all four columns.
  Array2->verticalHeader()->hide();
  Array3->verticalHeader()->hide();
  Array4->verticalHeader()->hide();
  grid->addWidget(Array1, 2, 0);
  grid->addWidget(Array2, 2, 1);
  grid->addWidget(Array3, 2, 2);
  grid->addWidget(Array4, 2, 3);
  top->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  BitBtn2 = new QPushButton("&Graph", d);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn1 = new QPushButton("&Close", d);
  BitBtn1->setObjectName("BitBtn1");
  buttons->addWidget(BitBtn2);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  top->addLayout(buttons);
}

}  // namespace jyx::Ui
