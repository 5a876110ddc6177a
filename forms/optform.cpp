/*
 * Builds the optimisation window in code. On top sit a grid of low/high constraint rows, a column
 * of options ending in the Optimize button, and a box of progress texts with two meters. Below
 * them is an 11-column result list, and the window has a File menu for export and print. The
 * constraint grid and the options share one part with a fixed width; the status box takes all the
 * remaining width, so changing progress texts never move the controls. Fields come from a local
 * helper that clamps their width.
 */
#include "forms/optform.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QVBoxLayout>

#include "forms/formhelpers.h"

namespace jyx::Ui {

void OptForm::setupUi(QMainWindow* w) {
  w->setObjectName("OptForm");
  w->setWindowTitle("Optimization");
  w->resize(900, 600);
  auto* central = new QWidget(w);
  auto* top = new QGridLayout;
  // Every numeric field is 70–90 px wide; the two counts go to MakeField unchanged.
  auto field = [&](const char* name, int before, int after) {
    NumericField* f = MakeField(central, name, before, after);
    f->setMinimumWidth(70);
    f->setMaximumWidth(90);
    return f;
  };
  Mywidth = field("Mywidth", 4, 1);
  Myheight = field("Myheight", 4, 1);
  MyMinDepth = field("MyMinDepth", 4, 1);
  MyMaxDepth = field("MyMaxDepth", 4, 1);
  MyMinSpacing = field("MyMinSpacing", 6, 0);
  MyMaxSpacing = field("MyMaxSpacing", 6, 0);
  MyMinBH = field("MyMinBH", 6, 0);
  MyMaxBH = field("MyMaxBH", 6, 0);
  MyMinConfig = field("MyMinConfig", 6, 0);
  MyMaxConfig = field("MyMaxConfig", 6, 0);
  OvcNumericField_dec = field("OvcNumericField_dec", 3, 0);
  // Area sides and depths accept 1–9999. The spacing and borehole-count limits go up to
  // 2147483647, the largest 32-bit int; the count may be 0, the spacing not. The config fields
  // keep the range MakeField gives them.
  for (NumericField* f : {Mywidth, Myheight, MyMinDepth, MyMaxDepth}) f->setRange(1, 9999);
  MyMinSpacing->setRange(1, 2147483647.0);
  MyMaxSpacing->setRange(1, 2147483647.0);
  MyMinBH->setRange(0, 2147483647.0);
  MyMaxBH->setRange(0, 2147483647.0);
  OvcNumericField_dec->setRange(1, 999);
  Label4 = MakeLabel(central, "Label4", "m");
  Label16 = MakeLabel(central, "Label16", "m");
  Label17 = MakeLabel(central, "Label17", "m");
  Label18 = MakeLabel(central, "Label18", "m²");
  // One grid row across up to five columns: caption, low field, a separator text, high field,
  // optional unit. Row 0, for example, reads "Max land area", width, "x", height, "m".
  auto row = [&](int r, const char* name, const char* caption, QWidget* a, const char* mid,
                 QWidget* b, QWidget* unit) {
    top->addWidget(MakeLabel(central, name, caption), r, 0);
    top->addWidget(a, r, 1);
    top->addWidget(new QLabel(mid, central), r, 2);
    top->addWidget(b, r, 3);
    if (unit) top->addWidget(unit, r, 4);
  };
  row(0, "Label1", "Max land area", Mywidth, "x", Myheight, Label4);
  row(1, "Label7", "Borehole depth", MyMinDepth, "-", MyMaxDepth, Label16);
  row(2, "Label9", "Borehole spacing", MyMinSpacing, "-", MyMaxSpacing, Label17);
  row(3, "Label10", "Max no boreholes", MyMinBH, "-", MyMaxBH, nullptr);
  row(4, "Label12", "Config", MyMinConfig, "-", MyMaxConfig, nullptr);

  auto* options = new QVBoxLayout;
  CBDetail = new QCheckBox("Automatic grid step", central);
  CBDetail->setObjectName("CBDetail");
  // Automatic grid step starts on; the grid step field sits in the row below.
  CBDetail->setChecked(true);
  auto* stepRow = new QHBoxLayout;
  stepRow->addWidget(MakeLabel(central, "Label3", "Grid step"));
  stepRow->addWidget(OvcNumericField_dec);
  stepRow->addStretch();
  RGSort = new QWidget(central);
  RGSort->setObjectName("RGSort");
  auto* sortRow = new QHBoxLayout(RGSort);
  sortRow->setContentsMargins(0, 0, 0, 0);
  sortRow->addWidget(new QLabel("Sort", RGSort));
  RGSortLength = new QRadioButton("Total length", RGSort);
  RGSortCost = new QRadioButton("Cost", RGSort);
  // Sorting by total length is the default.
  RGSortLength->setChecked(true);
  // Ids 0 (length) and 1 (cost) let the choice be read as the group's checkedId; sharing RGSort as
  // parent already makes the buttons exclusive.
  auto* group = new QButtonGroup(RGSort);
  group->addButton(RGSortLength, 0);
  group->addButton(RGSortCost, 1);
  sortRow->addWidget(RGSortLength);
  sortRow->addWidget(RGSortCost);
  RoundOff = new QCheckBox("Round off values", central);
  RoundOff->setObjectName("RoundOff");
  ListSolutionsWithWarnings = new QCheckBox("Also list cases with warnings", central);
  ListSolutionsWithWarnings->setObjectName("ListSolutionsWithWarnings");
  BitBtn1 = new QPushButton("Optimize", central);
  BitBtn1->setObjectName("BitBtn1");
  options->addWidget(CBDetail);
  options->addLayout(stepRow);
  options->addWidget(RGSort);
  options->addWidget(RoundOff);
  options->addWidget(ListSolutionsWithWarnings);
  options->addWidget(BitBtn1);
  options->addStretch();

  // The status texts change their length as a search runs: they sit in a box that takes
  // the width the window leaves it and never widens the panel, so the Optimize / Stop
  // button beside them stays put.
  auto* progressBox = new QWidget(central);
  progressBox->setObjectName("ProgressBox");
  progressBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* progress = new QGridLayout(progressBox);
  progress->setContentsMargins(0, 0, 0, 0);
  // Label14 is parented to the box directly. The others are made on central but move into
  // progressBox when the grid layout adds them, because a layout reparents its widgets to the
  // widget it is set on.
  Label14 = MakeLabel(progressBox, "Label14", "");
  LabelConfigs = MakeLabel(central, "LabelConfigs", "");
  LabelTime = MakeLabel(central, "LabelTime", "");
  Label5 = MakeLabel(central, "Label5", "");
  BLabel = MakeLabel(central, "BLabel", "");
  Label6 = MakeLabel(central, "Label6", "");
  MyCount = MakeLabel(central, "MyCount", "");
  Label11 = MakeLabel(central, "Label11", "Solutions found:");
  LabelSolFound = MakeLabel(central, "LabelSolFound", "");
  LabelHourly = MakeLabel(central, "LabelHourly", "[Hourly calculation]");
  OvcMeter1 = new QProgressBar(central);
  OvcMeter1->setObjectName("OvcMeter1");
  OvcMeter2 = new QProgressBar(central);
  OvcMeter2->setObjectName("OvcMeter2");
  // Row 0 holds the hint across two columns and the hourly tag. Rows 1–2 each hold a caption, a
  // count and a meter. Row 3 holds the solutions found. Rows 4–5 hold the config and time texts
  // across all three columns.
  progress->addWidget(Label14, 0, 0, 1, 2);
  progress->addWidget(LabelHourly, 0, 2);
  progress->addWidget(Label6, 1, 0);
  progress->addWidget(MyCount, 1, 1);
  progress->addWidget(OvcMeter1, 1, 2);
  progress->addWidget(Label5, 2, 0);
  progress->addWidget(BLabel, 2, 1);
  progress->addWidget(OvcMeter2, 2, 2);
  progress->addWidget(Label11, 3, 0);
  progress->addWidget(LabelSolFound, 3, 1);
  progress->addWidget(LabelConfigs, 4, 0, 1, 3);
  progress->addWidget(LabelTime, 5, 0, 1, 3);
  // Only column 2 stretches, so the two meters take the width the texts leave.
  progress->setColumnStretch(2, 1);
  // The texts that can be longer than the box is wide go on over more lines: the hint
  // after the times and the progress of the search show whole at every width.
  for (QLabel* l : {Label14, LabelConfigs, LabelTime, MyCount, BLabel}) l->setWordWrap(true);

  // The constraints and the options keep their width; the box of status texts takes the rest.
  auto* fixedPart = new QWidget(central);
  // A fixed horizontal policy holds this part at its size hint, so it never grows with the window.
  fixedPart->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* fixedRow = new QHBoxLayout(fixedPart);
  fixedRow->setContentsMargins(0, 0, 0, 0);
  fixedRow->addLayout(top);
  fixedRow->addLayout(options);
  auto* panel = new QHBoxLayout;
  panel->addWidget(fixedPart);
  // Stretch 1 hands all extra width to the status box.
  panel->addWidget(progressBox, 1);

  // A flat list with single whole-row selection, read-only and with clickable headers. Its 11
  // columns get no header labels here.
  ListView1 = new QTreeWidget(central);
  ListView1->setObjectName("ListView1");
  ListView1->setRootIsDecorated(false);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->setAlternatingRowColors(true);
  ListView1->header()->setSectionsClickable(true);
  ListView1->setColumnCount(11);

  auto* v = new QVBoxLayout(central);
  v->addLayout(panel);
  // Stretch 1 gives the result list all extra height.
  v->addWidget(ListView1, 1);
  w->setCentralWidget(central);

  FileMenu = w->menuBar()->addMenu("&File");
  FileMenu->setObjectName("File1");
  // The object names differ from the member names ("SaveAsxlsView" for ExportXlsOpen), so lookups
  // by name must use the object names.
  ExportXlsOpen = FileMenu->addAction("Export to xls-file and open it");
  ExportXlsOpen->setObjectName("SaveAsxlsView");
  ExportXls = FileMenu->addAction("Export to xls-file");
  ExportXls->setObjectName("SaveAsxls");
  ExportText = FileMenu->addAction("Export to text-file");
  ExportText->setObjectName("Exporttotextfile1");
  Only20 = FileMenu->addAction("Export only 20 first rows");
  Only20->setObjectName("Exportonly20firstrows1");
  Only20->setCheckable(true);
  // Exporting only the first 20 rows is on until unchecked.
  Only20->setChecked(true);
  FileMenu->addSeparator();
  Print = FileMenu->addAction("&Print");
  Print->setObjectName("Print1");
  PrintSetup = FileMenu->addAction("P&rint Setup");
  PrintSetup->setObjectName("PrintSetup1");
  FileMenu->addSeparator();
  Exit = FileMenu->addAction("E&xit");
  Exit->setObjectName("Exit1");
}

}  // namespace jyx::Ui
