/*
 * Builds the picker as a tool window. It holds three exclusive conversion choices in a group box,
 * a list in a fixed-pitch font taking all extra height, and a Close button at the right.
 */
#include "forms/pickerform.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace jyx::Ui {

void PickerForm::setupUi(QDialog* dialog) {
  dialog->setObjectName(QStringLiteral("Testfm"));
  // A tool window: in front of the input dialog that opened it (its parent while open),
  // without modality, so that the dialog stays editable beside it.
  dialog->setWindowFlags(Qt::Tool);
  dialog->resize(420, 480);
  auto* v = new QVBoxLayout(dialog);
  RGConvert = new QGroupBox(QStringLiteral("Convert values "), dialog);
  RGConvert->setObjectName(QStringLiteral("RGConvert"));
  auto* h = new QHBoxLayout(RGConvert);
  RGConvertGroup = new QButtonGroup(RGConvert);
  // Index i of captions is also the button's group id: 0 "No", 1 "SI => ENG", 2 "ENG => SI"; "No"
  // starts checked.
  const QString captions[3] = {QStringLiteral("No"), QStringLiteral("SI => ENG"),
                               QStringLiteral("ENG => SI")};
  for (int i = 0; i < 3; ++i) {
    ConvertButtons[i] = new QRadioButton(captions[i], RGConvert);
    ConvertButtons[i]->setObjectName(QStringLiteral("RGConvert%1").arg(i));
    RGConvertGroup->addButton(ConvertButtons[i], i);
    h->addWidget(ConvertButtons[i]);
  }
  ConvertButtons[0]->setChecked(true);
  v->addWidget(RGConvert);
  ListBox1 = new QListWidget(dialog);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::TypeWriter);
  // A fixed-pitch font gives every character the same width, so padded list lines keep their
  // columns aligned.
  mono.setFixedPitch(true);
  ListBox1->setFont(mono);
  v->addWidget(ListBox1, 1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Close"), dialog);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  // With auto-default off, pressing Enter in the dialog does not press Close.
  BitBtn1->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  v->addLayout(buttons);
}

}  // namespace jyx::Ui
