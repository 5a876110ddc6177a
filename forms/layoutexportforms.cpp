/*
 * Builds in code the placemark dialog and the qyv export dialog by filling the pointer fields of
 * GPSForm and ExportqyvForm. Named sets an object name and returns the same pointer with its type.
 * Radio puts a radio button into a group box, its button group and a layout under a numeric id, so
 * checkedId() on that group returns the id passed to Radio. Memo makes the output text box at the
 * bottom of each dialog.
 */
#include "forms/layoutexportforms.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace jyx::Ui {

namespace {

// Returning T* keeps the concrete type, so a new widget is named and stored in a typed field in
// one expression.
template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// The box parents the button for display and ownership, while the button group, exclusive by
// default, keeps one checked and reports it by id.
QRadioButton* Radio(QGroupBox* box, QButtonGroup* group, QVBoxLayout* v, int id,
                    const QString& text, const char* name) {
  auto* r = Named(new QRadioButton(text, box), name);
  group->addButton(r, id);
  v->addWidget(r);
  return r;
}

// Both memos are named Memo1, which stays unique because each dialog holds one; the system fixed
// font and no wrapping keep columns of text aligned.
QPlainTextEdit* Memo(QDialog* dialog) {
  auto* m = Named(new QPlainTextEdit(dialog), "Memo1");
  m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  return m;
}

}  // namespace

void GPSForm::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("GPSForm"));
  dialog->setWindowTitle(QStringLiteral("GPS coordinates"));
  auto* v = new QVBoxLayout(dialog);

  // Row 0 holds the column headers over columns 1 and 2, rows 1 to 3 the two points and the
  // project with captions in column 0, and row 4 the Calc dist button under the latitude column.
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Latitude (y)"), dialog), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Longitude (x)"), dialog), 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Origo p1"), dialog), 1, 0);
  p1Lat = Named(new QLineEdit(dialog), "p1Lat");
  P1Long = Named(new QLineEdit(dialog), "P1Long");
  g->addWidget(p1Lat, 1, 1);
  g->addWidget(P1Long, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Ref p2"), dialog), 2, 0);
  P2Lat = Named(new QLineEdit(dialog), "P2Lat");
  P2Long = Named(new QLineEdit(dialog), "P2Long");
  g->addWidget(P2Lat, 2, 1);
  g->addWidget(P2Long, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Project"), dialog), 3, 0);
  Proj_Edit = Named(new QLineEdit(dialog), "Proj_Edit");
  g->addWidget(Proj_Edit, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("(undvik åäö)"), dialog), 3, 2);
  CalcBtn = Named(new QPushButton(QStringLiteral("Calc dist"), dialog), "CalcBtn");
  g->addWidget(CalcBtn, 4, 1);
  v->addLayout(g);

  v->addWidget(new QLabel(QStringLiteral("Google Earth and Google maps:"), dialog));
  auto* row = new QHBoxLayout;
  CreatBtn = Named(new QPushButton(QStringLiteral("Create kml-files"), dialog), "CreatBtn");
  CBNoLabels = Named(new QCheckBox(QStringLiteral("No labels"), dialog), "CBNoLabels");
  row->addWidget(CreatBtn);
  row->addWidget(CBNoLabels);
  row->addStretch();
  v->addLayout(row);

  RadioGroup1 = Named(new QGroupBox(dialog), "RadioGroup1");
  // Parented to the group box, the button group is deleted with it; id 0 is RBDir, checked at
  // start, and id 1 is RBPoints.
  RadioGroup1Buttons = new QButtonGroup(RadioGroup1);
  auto* rv = new QVBoxLayout(RadioGroup1);
  Radio(RadioGroup1, RadioGroup1Buttons, rv, 0,
        QStringLiteral("Points and lines (Filename_dir.kml is created)"), "RBDir")
      ->setChecked(true);
  Radio(RadioGroup1, RadioGroup1Buttons, rv, 1, QStringLiteral("Points  (Filename.kml is created)"),
        "RBPoints");
  v->addWidget(RadioGroup1);
  CBOpen = Named(new QCheckBox(QStringLiteral("Open in Google Earth"), dialog), "CBOpen");
  CBOpen->setChecked(true);
  v->addWidget(CBOpen);

  Memo1 = Memo(dialog);
  // Stretch factor 1 gives the memo all spare height of the 660 by 640 dialog.
  v->addWidget(Memo1, 1);
  dialog->resize(660, 640);
}

void ExportqyvForm::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("Exportqyvform"));
  dialog->setWindowTitle(QStringLiteral("Export to qyv"));
  auto* v = new QVBoxLayout(dialog);
  // Column 0 of the panel holds the command buttons, column 1 the variant and decimal-character
  // choices, column 2 the borehole options, each spanning rows 0 and 1; row 2 holds the pair sets
  // across all three columns.
  auto* panel = new QGridLayout;

  // Commands
  auto* buttons = new QVBoxLayout;
  BitBtn2 = Named(new QPushButton(QStringLiteral("&Create"), dialog), "BitBtn2");
  BitBtn3 = Named(new QPushButton(QStringLiteral("&Copy to clipboard"), dialog), "BitBtn3");
  BitBtn1 = Named(new QPushButton(QStringLiteral("&Save"), dialog), "BitBtn1");
  for (QPushButton* b : {BitBtn2, BitBtn3, BitBtn1}) buttons->addWidget(b);
  buttons->addStretch();
  panel->addLayout(buttons, 0, 0, 2, 1);

  // Variant, decimal character
  auto* left = new QVBoxLayout;
  RadioGroup2 = Named(new QGroupBox(dialog), "RadioGroup2");
  RadioGroup2Buttons = new QButtonGroup(RadioGroup2);
  auto* r2 = new QVBoxLayout(RadioGroup2);
  // Id 0 is checked at start in both groups: QYV in RadioGroup2Buttons, point in RGdecButtons; DST
  // and comma have id 1.
  Radio(RadioGroup2, RadioGroup2Buttons, r2, 0, QStringLiteral("QYV"), "RBQyv")->setChecked(true);
  Radio(RadioGroup2, RadioGroup2Buttons, r2, 1, QStringLiteral("DST"), "RBDst");
  left->addWidget(RadioGroup2);
  RGdec = Named(new QGroupBox(QStringLiteral("Dec ch:"), dialog), "RGdec");
  RGdecButtons = new QButtonGroup(RGdec);
  auto* rd = new QVBoxLayout(RGdec);
  Radio(RGdec, RGdecButtons, rd, 0, QStringLiteral("\".\""), "RBPoint")->setChecked(true);
  Radio(RGdec, RGdecButtons, rd, 1, QStringLiteral("\",\""), "RBComma");
  left->addWidget(RGdec);
  left->addStretch();
  panel->addLayout(left, 0, 1, 2, 1);

  // Borehole values, tilt and quadrants
  auto* opts = new QGridLayout;
  // r is incremented only after the last widget of a row, so Di lands on row 0, TRNSYS on 1, tilt
  // on 2, the quadrants on 3, the 730 h box on 4 and the numbh override on 5.
  int r = 0;
  CB_di = Named(new QCheckBox(QStringLiteral("Di:=H/22"), dialog), "CB_di");
  CB_di->setChecked(true);
  Di = Named(new NumericField(dialog), "Di");
  // Two digits before and two after the decimal separator cover the range 0 to 99.99; tilt below
  // uses the same mask with 0 to 90.
  Di->setMask(2, 2);
  Di->setRange(0, 99.99);
  Di->setValue(5);
  opts->addWidget(CB_di, r, 0);
  opts->addWidget(Di, r++, 1);
  CB_trnsys = Named(new QCheckBox(QStringLiteral("TRNSYS"), dialog), "CB_trnsys");
  opts->addWidget(CB_trnsys, r++, 0);
  cbtilt = Named(new QCheckBox(QStringLiteral("Random tilt degrees:"), dialog), "cbtilt");
  tilt = Named(new NumericField(dialog), "tilt");
  tilt->setMask(2, 2);
  tilt->setRange(0, 90);
  tilt->setValue(5);
  opts->addWidget(cbtilt, r, 0);
  opts->addWidget(tilt, r++, 1);
  opts->addWidget(new QLabel(QStringLiteral("Quadrants:"), dialog), r, 0);
  auto* square = new QGridLayout;
  square->setHorizontalSpacing(4);
  square->setVerticalSpacing(4);
  cb2 = Named(new QCheckBox(dialog), "cb2");
  cb1 = Named(new QCheckBox(dialog), "cb1");
  cb3 = Named(new QCheckBox(dialog), "cb3");
  cb4 = Named(new QCheckBox(dialog), "cb4");
  cb1->setToolTip(QStringLiteral("0 to 89 degrees"));
  cb2->setToolTip(QStringLiteral("90 to 179 degrees"));
  cb3->setToolTip(QStringLiteral("180 to 269 degrees"));
  cb4->setToolTip(QStringLiteral("270 to 359 degrees"));
  square->addWidget(cb2, 0, 0);
  square->addWidget(cb1, 0, 1);
  square->addWidget(cb3, 1, 0);
  square->addWidget(cb4, 1, 1);
  // The stretching empty column 2 keeps the two-by-two square packed at the left of its cell.
  square->setColumnStretch(2, 1);
  opts->addLayout(square, r++, 1);
  CB_use730 = Named(new QCheckBox(QStringLiteral("Use 730h in every month"), dialog), "CB_use730");
  CB_use730->setChecked(true);
  opts->addWidget(CB_use730, r++, 0, 1, 2);
  opts->addWidget(new QLabel(QStringLiteral("Override numbh:"), dialog), r, 0);
  Edit1 = Named(new QLineEdit(QStringLiteral("Edit1"), dialog), "Edit1");
  opts->addWidget(Edit1, r++, 1);
  // The casts give the braced list a single element type, QLineEdit*, which a range-for over an
  // initializer list needs; NumericField converts because it derives from QLineEdit.
  for (QLineEdit* e : {static_cast<QLineEdit*>(Di), static_cast<QLineEdit*>(tilt), Edit1})
    e->setMaximumWidth(90);
  opts->setColumnStretch(2, 1);
  panel->addLayout(opts, 0, 2, 2, 1);

  // Pair sets
  RadioGroup1 = Named(new QGroupBox(dialog), "RadioGroup1");
  RadioGroup1Buttons = new QButtonGroup(RadioGroup1);
  auto* r1 = new QVBoxLayout(RadioGroup1);
  // Ids 0, 1 and 2 select the 10, 11 and 12 pair sets; the quick 10 pair set is checked at start.
  Radio(
      RadioGroup1, RadioGroup1Buttons, r1, 0,
      QStringLiteral(
          "10 pairs: 3 0.5 1 1.0 1 2.0 3 4.0 1 8.0 1 16.0 1 32.0 1 64.0 1 128.0 1 256.0  (Quick)"),
      "RBPairs10")
      ->setChecked(true);
  Radio(RadioGroup1, RadioGroup1Buttons, r1, 1,
        QStringLiteral(
            "11 pairs: 3 0.1 1 0.2 1 0.5 1 1.0 1 2.0 3 4.0 1 8.0 1 16.0 1 32.0 1 64.0 1 128.0"),
        "RBPairs11");
  Radio(RadioGroup1, RadioGroup1Buttons, r1, 2,
        QStringLiteral("12 pairs: 3 0.1 1 0.2 1 0.5 1 1.0 1 2.0 3 4.0 1 8.0 1 16.0 1 32.0 1 64.0 1 "
                       "128.0 1 256.0"),
        "RBPairs12");
  panel->addWidget(RadioGroup1, 2, 0, 1, 3);
  v->addLayout(panel);

  Memo1 = Memo(dialog);
  v->addWidget(Memo1, 1);
}

}  // namespace jyx::Ui
