/*
 * Builds the borehole and heat-exchanger dialog. The left column holds group boxes for the
 * borehole, the heat-carrier flow, the filling and the pipes, and the right column holds the
 * picture area and the buttons. Most numeric rows are a caption, a field and an empty unit label,
 * sometimes with a pick button in column 3. A local lambda builds the three-row pipe boxes and
 * hands their fields back through reference parameters, so the inner, outer and U-pipe boxes share
 * one layout.
 */
#include "forms/boreholedialogform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "forms/formhelpers.h"

namespace jyx::Ui {

void BoreholeDialogForm::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("BoreHEForm"));
  dialog->setWindowTitle(QStringLiteral("Borehole and heat exchanger"));
  auto* top = new QHBoxLayout(dialog);
  auto* left = new QVBoxLayout;
  top->addLayout(left);

  // Field and borehole
  auto* field = new QGroupBox(QStringLiteral("Borehole "), dialog);
  field->setObjectName(QStringLiteral("GroupBox3"));
  auto* g = new QGridLayout(field);
  // r is the current grid row, and each later row starts with ++r.
  int r = 0;
  Config = MakeField(field, "Config", 6, 0);
  BitBtn4 = MakePickButton(
      field, "BitBtn4",
      QStringLiteral("Opens the list of configurations and the configuration sketch"));
  LabelConfig = MakeLabel(field, "LabelConfig", QString());
  g->addWidget(MakeCaption(field, QStringLiteral("Config"), Config), r, 0);
  g->addWidget(Config, r, 1);
  // The config row has no unit, so column 2 stays empty and the pick button keeps column 3 like
  // the other rows.
  g->addWidget(BitBtn4, r, 3);
  // The description label spans all four columns under the config field.
  g->addWidget(LabelConfig, ++r, 0, 1, 4);
  Depth = MakeField(field, "Depth", 4, 2);
  UnitDepth = MakeLabel(field, "UnitDepth", QString());
  g->addWidget(MakeCaption(field, QStringLiteral("Depth"), Depth), ++r, 0);
  g->addWidget(Depth, r, 1);
  g->addWidget(UnitDepth, r, 2);
  Space = MakeField(field, "Space", 3, 2);
  UnitSpace = MakeLabel(field, "UnitSpace", QString());
  g->addWidget(MakeCaption(field, QStringLiteral("Spacing"), Space), ++r, 0);
  g->addWidget(Space, r, 1);
  g->addWidget(UnitSpace, r, 2);
  Diam = MakeField(field, "Diam", 4, 3);
  UnitDiam = MakeLabel(field, "UnitDiam", QString());
  BitBtn6 =
      MakePickButton(field, "BitBtn6", QStringLiteral("Opens the list of borehole diameters"));
  g->addWidget(MakeCaption(field, QStringLiteral("Diameter"), Diam), ++r, 0);
  g->addWidget(Diam, r, 1);
  g->addWidget(UnitDiam, r, 2);
  g->addWidget(BitBtn6, r, 3);
  left->addWidget(field);

  // Flow
  auto* flow = new QGroupBox(QStringLiteral("Heat carrier flow"), dialog);
  auto* fg = new QGridLayout(flow);
  VolFlow = MakeField(flow, "VolFlow", 5, 3);
  // The flow unit label keeps the object name Label22.
  UnitFlow = MakeLabel(flow, "Label22", QString());
  fg->addWidget(MakeCaption(flow, QStringLiteral("Flow"), VolFlow), 0, 0);
  fg->addWidget(VolFlow, 0, 1);
  fg->addWidget(UnitFlow, 0, 2);
  RGFlow = new QGroupBox(QStringLiteral("Vol. flow rate Q: "), flow);
  RGFlow->setObjectName(QStringLiteral("RGFlow"));
  auto* rg = new QHBoxLayout(RGFlow);
  RGFlowAll = new QRadioButton(QStringLiteral("for all boreholes"), RGFlow);
  RGFlowAll->setObjectName(QStringLiteral("RGFlowAll"));
  RGFlowPer = new QRadioButton(QStringLiteral("per borehole"), RGFlow);
  RGFlowPer->setObjectName(QStringLiteral("RGFlowPer"));
  rg->addWidget(RGFlowAll);
  rg->addWidget(RGFlowPer);
  RGFlowGroup = new QButtonGroup(RGFlow);
  // Ids 0 and 1 let checkedId report 0 for a flow for all boreholes and 1 for a flow per borehole.
  RGFlowGroup->addButton(RGFlowAll, 0);
  RGFlowGroup->addButton(RGFlowPer, 1);
  // "for all boreholes" is checked at start, so the group begins with a choice made.
  RGFlowAll->setChecked(true);
  fg->addWidget(RGFlow, 1, 0, 1, 3);
  VolFlowFac = MakeField(flow, "VolFlowFac", 2, 0);
  Label12 = MakeLabel(flow, "Label12", QStringLiteral("Series factor (1=parallell):"));
  // The buddy link lets the label pass focus to the factor field.
  Label12->setBuddy(VolFlowFac);
  fg->addWidget(Label12, 2, 0);
  fg->addWidget(VolFlowFac, 2, 1);
  LabelQbh = MakeLabel(flow, "LabelQbh", QString());
  // This line spans three columns under the factor and starts empty.
  fg->addWidget(LabelQbh, 3, 0, 1, 3);
  left->addWidget(flow);

  // Filling
  auto* fill = new QGroupBox(QStringLiteral("Filling"), dialog);
  auto* lg = new QGridLayout(fill);
  Res = MakeField(fill, "Res", 2, 4);
  reslabel = MakeLabel(fill, "reslabel", QStringLiteral("Contact resistance pipe/filling"));
  UnitRes = MakeLabel(fill, "UnitRes", QString());
  reslabel->setBuddy(Res);
  lg->addWidget(reslabel, 0, 0);
  lg->addWidget(Res, 0, 1);
  lg->addWidget(UnitRes, 0, 2);
  FILLTC = MakeField(fill, "FILLTC", 2, 3);
  Label17 = MakeLabel(fill, "Label17", QStringLiteral("Filling thermal conductivity"));
  UnitFill = MakeLabel(fill, "UnitFill", QString());
  BitBtn7 = MakePickButton(fill, "BitBtn7",
                           QStringLiteral("Opens the list of filling thermal conductivities"));
  Label17->setBuddy(FILLTC);
  lg->addWidget(Label17, 1, 0);
  lg->addWidget(FILLTC, 1, 1);
  lg->addWidget(UnitFill, 1, 2);
  lg->addWidget(BitBtn7, 1, 3);
  left->addWidget(fill);

  // Pipes
  ComboBox1 = new QComboBox(dialog);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItems({QStringLiteral("Coaxial"), QStringLiteral("Single-U"),
                       QStringLiteral("Double-U"), QStringLiteral("Triple-U")});
  Label18 = MakeLabel(dialog, "Label18", QStringLiteral("Type"));
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(Label18);
  typeRow->addWidget(ComboBox1, 1);
  left->addLayout(typeRow);

  // d, w and tc are references to the caller's members, so assigning them sets the form's fields.
  // units must have room for at least three labels, which the loop writes at indices 0 to 2.
  auto pipeBox = [](QWidget* parent, const char* name, const QString& title, NumericField*& d,
                    const char* dn, NumericField*& w, const char* wn, NumericField*& tc,
                    const char* tn, QLabel** units) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* bg = new QGridLayout(box);
    d = MakeField(box, dn, 4, 3);
    w = MakeField(box, wn, 4, 3);
    // The conductivity field is narrower than the two size fields.
    tc = MakeField(box, tn, 3, 3);
    const QString captions[3] = {QStringLiteral("Outer diameter"), QStringLiteral("Wall thickness"),
                                 QStringLiteral("Thermal conductivity")};
    NumericField* fields[3] = {d, w, tc};
    for (int i = 0; i < 3; ++i) {
      units[i] = new QLabel(box);
      bg->addWidget(MakeCaption(box, captions[i], fields[i]), i, 0);
      bg->addWidget(fields[i], i, 1);
      bg->addWidget(units[i], i, 2);
    }
    return box;
  };

  // Panel1 holds both the inner and the outer pipe box, so they can be shown or hidden as one
  // widget.
  Panel1 = new QWidget(dialog);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* pl = new QVBoxLayout(Panel1);
  pl->setContentsMargins(0, 0, 0, 0);
  IPBox = pipeBox(Panel1, "IPBox", QStringLiteral("Inner pipe "), IPD, "IPD", IPW, "IPW", IPTC,
                  "IPTC", UnitIP);
  BitBtn2 = MakePickButton(IPBox, "BitBtn2",
                           QStringLiteral("Opens the list of pipes for the inner pipe"));
  // The cast holds because pipeBox gave the box a QGridLayout. The pick button goes in row 0,
  // column 3, beside the outer diameter.
  static_cast<QGridLayout*>(IPBox->layout())->addWidget(BitBtn2, 0, 3);
  OPBox = pipeBox(Panel1, "OPBox", QStringLiteral("Outer pipe "), OPD, "OPD", OPW, "OPW", OPTC,
                  "OPTC", UnitOP);
  BitBtn3 = MakePickButton(OPBox, "BitBtn3",
                           QStringLiteral("Opens the list of pipes for the outer pipe"));
  static_cast<QGridLayout*>(OPBox->layout())->addWidget(BitBtn3, 0, 3);
  pl->addWidget(IPBox);
  pl->addWidget(OPBox);
  left->addWidget(Panel1);

  Upipebox = pipeBox(dialog, "Upipebox", QStringLiteral("U-pipe "), UPD, "UPD", UPW, "UPW", UPTC,
                     "UPTC", UnitUP);
  BitBtn1 =
      MakePickButton(Upipebox, "BitBtn1", QStringLiteral("Opens the list of pipes for the U-pipe"));
  auto* ug = static_cast<QGridLayout*>(Upipebox->layout());
  ug->addWidget(BitBtn1, 0, 3);
  // Shank spacing adds a fourth row, so UnitUP needs a fourth label at index 3, after the three
  // that pipeBox writes.
  UPShankSpac = MakeField(Upipebox, "UPShankSpac", 4, 3);
  UnitUP[3] = new QLabel(Upipebox);
  ug->addWidget(MakeCaption(Upipebox, QStringLiteral("Shank spacing"), UPShankSpac), 3, 0);
  ug->addWidget(UPShankSpac, 3, 1);
  ug->addWidget(UnitUP[3], 3, 2);
  // The U-pipe box starts hidden while Panel1 stays visible, which matches Coaxial as the combo
  // box's first item.
  Upipebox->setVisible(false);
  left->addWidget(Upipebox);
  left->addStretch();

  // Picture area
  auto* right = new QVBoxLayout;
  top->addLayout(right);
  PanG = new QWidget(dialog);
  PanG->setObjectName(QStringLiteral("PanG"));
  auto* pg = new QGridLayout(PanG);
  pg->setSpacing(0);
  Imagedraw = MakeLabel(PanG, "Imagedraw", QString());
  // Fixed sizes keep the main drawing a 220-pixel square and the three strips 40 pixels wide at
  // the same height.
  Imagedraw->setFixedSize(220, 220);
  ImageA = MakeLabel(PanG, "ImageA", QString());
  ImageA->setFixedSize(40, 220);
  ImageB = MakeLabel(PanG, "ImageB", QString());
  ImageB->setFixedSize(40, 220);
  ImageC = MakeLabel(PanG, "ImageC", QString());
  ImageC->setFixedSize(40, 220);
  pg->addWidget(Imagedraw, 0, 0);
  pg->addWidget(ImageB, 0, 1);
  pg->addWidget(ImageC, 0, 2);
  // The strips are placed in the order B, C, A from left to right.
  pg->addWidget(ImageA, 0, 3);
  Label34 = MakeLabel(PanG, "Label34", QStringLiteral("Shank spacing"));
  sstrack = new QSlider(Qt::Horizontal, PanG);
  sstrack->setObjectName(QStringLiteral("sstrack"));
  sstrack->setRange(0, 100);
  sstrack->setTickInterval(10);
  sstrack->setTickPosition(QSlider::TicksBelow);
  // The range is 0 to 100 with a tick every 10, and the slider starts mid-way at 50.
  sstrack->setValue(50);
  Labelmax = MakeLabel(PanG, "Labelmax", QString());
  Labelmin = MakeLabel(PanG, "Labelmin", QString());
  pg->addWidget(Label34, 1, 0, 1, 4);
  auto* sl = new QHBoxLayout;
  // Labelmax sits to the left of the slider and Labelmin to the right.
  sl->addWidget(Labelmax);
  sl->addWidget(sstrack, 1);
  sl->addWidget(Labelmin);
  pg->addLayout(sl, 2, 0, 1, 4);
  right->addWidget(PanG);
  right->addStretch();

  auto* buttons = new QHBoxLayout;
  Copybtn = new QPushButton(QStringLiteral("Copy to clipboard"), dialog);
  Copybtn->setObjectName(QStringLiteral("Copybtn"));
  BitBtn5 = new QPushButton(QStringLiteral("&Close"), dialog);
  BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
  // Close is the dialog's default button.
  BitBtn5->setDefault(true);
  buttons->addWidget(Copybtn);
  buttons->addStretch();
  buttons->addWidget(BitBtn5);
  right->addLayout(buttons);
}

}  // namespace jyx::Ui
