/*
 * Lays out six small dialogs using three shared helpers. Setup names, titles and positions each
 * dialog. Row puts a caption, a numeric field, a unit label and an optional pick button on one
 * grid row. CloseButton appends a right-aligned default button that accepts the dialog. Each
 * setupUi builds a vertical layout and fills a grid or group boxes, then calls CloseButton last so
 * the close row sits at the bottom. The unit labels are created empty, and they must exist before
 * Row places them.
 */
#include "forms/smalldialogforms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "forms/formhelpers.h"

namespace jyx::Ui {

namespace {

void Setup(QDialog* dialog, const char* name, const QString& caption) {
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setWindowTitle(caption);
  // Hides the size grip that would otherwise appear in the dialog's lower-right corner.
  dialog->setSizeGripEnabled(false);
  // A dialog is a top-level window, so this places it 5 pixels from the left and 50 pixels from
  // the top of the screen.
  dialog->move(5, 50);
}

QPushButton* CloseButton(QDialog* dialog, QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto* b = new QPushButton(QStringLiteral("&Close"), dialog);
  // Every dialog's close button gets the same object name, BitBtn1; a lookup by name inside one
  // dialog finds that dialog's button.
  b->setObjectName(QStringLiteral("BitBtn1"));
  // As the default button it is pressed by Enter. Its clicked signal is wired to accept, which
  // closes the dialog with the Accepted result.
  b->setDefault(true);
  // The stretch before the button pushes it to the right end of its row.
  row->addStretch();
  row->addWidget(b);
  layout->addLayout(row);
  QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::accept);
  return b;
}

/// One row of caption, field, unit and (optionally) pick button.
void Row(QGridLayout* g, int r, const QString& caption, NumericField* f, QLabel* unit,
         QToolButton* pick = nullptr) {
  // The caption is parented to the field's parent, so the field must already have one. In BTRForm
  // that parent is box2, which keeps each caption inside the same group box as its field.
  g->addWidget(MakeCaption(f->parentWidget(), caption, f), r, 0);
  g->addWidget(f, r, 1);
  g->addWidget(unit, r, 2);
  // Rows without a pick button leave column 3 empty.
  if (pick) g->addWidget(pick, r, 3);
}

}  // namespace

void GroundPropForm::setupUi(QDialog* dialog) {
  Setup(dialog, "GroundPropForm", QStringLiteral("Ground properties"));
  auto* v = new QVBoxLayout(dialog);
  auto* g = new QGridLayout;
  v->addLayout(g);
  TC = MakeField(dialog, "TC", 2, 3);
  VHC = MakeField(dialog, "VHC", 2, 3);
  GST = MakeField(dialog, "GST", 2, 3);
  GHF = MakeField(dialog, "GHF", 1, 5);
  BitBtn2 = MakePickButton(dialog, "BitBtn2",
                           QStringLiteral("Opens the list of ground thermal conductivities"));
  BitBtn3 = MakePickButton(dialog, "BitBtn3",
                           QStringLiteral("Opens the list of volumetric heat capacities"));
  BitBtn4 = MakePickButton(dialog, "BitBtn4",
                           QStringLiteral("Opens the list of ground surface temperatures"));
  BitBtn5 =
      MakePickButton(dialog, "BitBtn5", QStringLiteral("Opens the list of geothermal heat fluxes"));
  // The four unit labels are created empty before the Row calls, which place Units[0] to Units[3]
  // in rows 0 to 3.
  for (QLabel*& unit : Units) unit = new QLabel(dialog);
  Row(g, 0, QStringLiteral("Thermal conductivity"), TC, Units[0], BitBtn2);
  Row(g, 1, QStringLiteral("Volumetric heat capacity"), VHC, Units[1], BitBtn3);
  Row(g, 2, QStringLiteral("Ground surface temperature"), GST, Units[2], BitBtn4);
  Row(g, 3, QStringLiteral("Geothermal heat flux"), GHF, Units[3], BitBtn5);
  BitBtn1 = CloseButton(dialog, v);
}

void HCFForm::setupUi(QDialog* dialog) {
  Setup(dialog, "HCFForm", QStringLiteral("Heat carrier fluid"));
  auto* v = new QVBoxLayout(dialog);
  auto* g = new QGridLayout;
  v->addLayout(g);
  TC = MakeField(dialog, "TC", 2, 4);
  SHC = MakeField(dialog, "SHC", 4, 4);
  Dens = MakeField(dialog, "Dens", 4, 4);
  Visc = MakeField(dialog, "Visc", 1, 6);
  FP = MakeField(dialog, "FP", 3, 2);
  // This is the dialog's only pick button; the Row calls for rows 1 to 4 pass none.
  BitBtn2 = MakePickButton(
      dialog, "BitBtn2",
      QStringLiteral("Opens the list of heat carrier fluids (fills all five values)"));
  for (QLabel*& unit : Units) unit = new QLabel(dialog);
  Row(g, 0, QStringLiteral("Thermal conductivity"), TC, Units[0], BitBtn2);
  Row(g, 1, QStringLiteral("Specific heat capacity"), SHC, Units[1]);
  Row(g, 2, QStringLiteral("Density"), Dens, Units[2]);
  Row(g, 3, QStringLiteral("Viscosity"), Visc, Units[3]);
  Row(g, 4, QStringLiteral("Freezing point"), FP, Units[4]);
  BitBtn1 = CloseButton(dialog, v);
}

void BTRForm::setupUi(QDialog* dialog) {
  Setup(dialog, "BTRForm", QStringLiteral("Borehole thermal resistance"));
  auto* v = new QVBoxLayout(dialog);
  RG = new QGroupBox(dialog);
  RG->setObjectName(QStringLiteral("RG"));
  auto* rl = new QVBoxLayout(RG);
  RGCalculate = new QRadioButton(QStringLiteral("Calculate values"), RG);
  RGCalculate->setObjectName(QStringLiteral("RGCalculate"));
  RGConstant = new QRadioButton(QStringLiteral("Use constant values"), RG);
  RGConstant->setObjectName(QStringLiteral("RGConstant"));
  RGGroup = new QButtonGroup(RG);
  // With ids 0 and 1, checkedId tells the modes apart: it returns 0 for Calculate, 1 for Constant
  // and -1 when neither is checked.
  RGGroup->addButton(RGCalculate, 0);
  RGGroup->addButton(RGConstant, 1);
  // Calculate starts checked. The group is exclusive by default, so checking Constant unchecks it.
  RGCalculate->setChecked(true);
  rl->addWidget(RGCalculate);
  rl->addWidget(RGConstant);
  v->addWidget(RG);
  // This box has no title; it only frames the checkbox.
  auto* box1 = new QGroupBox(dialog);
  box1->setObjectName(QStringLiteral("GroupBox1"));
  auto* b1 = new QVBoxLayout(box1);
  account = new QCheckBox(QStringLiteral("Account for internal heat transfer"), box1);
  account->setObjectName(QStringLiteral("account"));
  b1->addWidget(account);
  v->addWidget(box1);
  auto* box2 = new QGroupBox(QStringLiteral("Constant values"), dialog);
  box2->setObjectName(QStringLiteral("GroupBox2"));
  auto* b2 = new QVBoxLayout(box2);
  b2->addWidget(new QLabel(QStringLiteral("Borehole thermal resistance:"), box2));
  auto* g = new QGridLayout;
  b2->addLayout(g);
  // Both fields are parented to box2, so Row also puts their captions inside the "Constant values"
  // box.
  FG = MakeField(box2, "FG", 1, 3);
  Inter = MakeField(box2, "Inter", 1, 3);
  for (QLabel*& unit : Units) unit = new QLabel(box2);
  Row(g, 0, QStringLiteral("Fluid/ground"), FG, Units[0]);
  Row(g, 1, QStringLiteral("Internal"), Inter, Units[1]);
  v->addWidget(box2);
  BitBtn1 = CloseButton(dialog, v);
}

void SimPeriodForm::setupUi(QDialog* dialog) {
  Setup(dialog, "SimPeriodForm", QStringLiteral("Simulation period"));
  auto* v = new QVBoxLayout(dialog);
  auto* g = new QGridLayout;
  v->addLayout(g);
  Cycles = MakeField(dialog, "Cycles", 6, 0);
  start = MakeField(dialog, "start", 6, 0);
  // Only the first-month field gets a range here, 1 to 12; Cycles and Startyear keep whatever
  // range MakeField leaves them.
  start->setRange(1, 12);
  Startyear = MakeField(dialog, "Startyear", 6, 0);
  Label7 = MakeLabel(dialog, "Label7", QString());
  g->addWidget(MakeCaption(dialog, QStringLiteral("Simulation period"), Cycles), 0, 0);
  g->addWidget(Cycles, 0, 1);
  g->addWidget(MakeLabel(dialog, "Label3", QStringLiteral("Years")), 0, 2);
  g->addWidget(MakeCaption(dialog, QStringLiteral("First month of operation"), start), 1, 0);
  g->addWidget(start, 1, 1);
  g->addWidget(Label7, 1, 2);
  // Spans columns 0 to 2 of row 2, as a heading for the Startyear row below it.
  g->addWidget(new QLabel(QStringLiteral("For hourly simulations:"), dialog), 2, 0, 1, 3);
  g->addWidget(MakeCaption(dialog, QStringLiteral("Show results after "), Startyear), 3, 0);
  g->addWidget(Startyear, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("years"), dialog), 3, 2);
  BitBtn1 = CloseButton(dialog, v);
}

void FluidTconsForm::setupUi(QDialog* dialog) {
  Setup(dialog, "FluidTconsForm", QStringLiteral("Fluid temperature constraints"));
  auto* v = new QVBoxLayout(dialog);
  auto* g = new QGridLayout;
  v->addLayout(g);
  Tfluidmin = MakeField(dialog, "Tfluidmin", 4, 2);
  Tfluidmax = MakeField(dialog, "Tfluidmax", 4, 2);
  // Unlike the unit labels of the other dialogs, these two carry object names, Label3 and Label4.
  Units[0] = MakeLabel(dialog, "Label3", QString());
  Units[1] = MakeLabel(dialog, "Label4", QString());
  Row(g, 0, QStringLiteral("Minimum mean fluid temperature:"), Tfluidmin, Units[0]);
  Row(g, 1, QStringLiteral("Maximum mean fluid temperature:"), Tfluidmax, Units[1]);
  Includepeakloads = new QCheckBox(QStringLiteral("Include peak loads"), dialog);
  Includepeakloads->setObjectName(QStringLiteral("Includepeakloads"));
  v->addWidget(Includepeakloads);
  BitBtn1 = CloseButton(dialog, v);
}

void MemoForm::setupUi(QDialog* dialog) {
  Setup(dialog, "Memoform", QStringLiteral("Memory notes (Max 5 rows)"));
  auto* v = new QVBoxLayout(dialog);
  Memo1 = new QPlainTextEdit(dialog);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  // With stretch 1, the memo takes all the spare height above the close row.
  v->addWidget(Memo1, 1);
  BitBtn1 = CloseButton(dialog, v);
  // Runs after the close row has been added, when the dialog's layout is complete.
  FitCaption(dialog);
}

}  // namespace jyx::Ui
