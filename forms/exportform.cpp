/*
 * Builds the export window: a top panel holding the copy button, pushed left by a stretch, and
 * below it a memo that takes all remaining height.
 */
#include "forms/exportform.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace jyx::Ui {

void ExportForm::setupUi(QWidget* w) {
  w->setObjectName("ExportForm");
  w->setWindowTitle("Export");
  w->resize(420, 480);
  auto* layout = new QVBoxLayout(w);
  auto* panel = new QWidget(w);
  panel->setObjectName("Panel1");
  auto* row = new QHBoxLayout(panel);
  // Zero margins keep the button flush with the memo below.
  row->setContentsMargins(0, 0, 0, 0);
  BitBtn3 = new QPushButton("&Copy to clipboard", panel);
  BitBtn3->setObjectName("BitBtn3");
  row->addWidget(BitBtn3);
  row->addStretch();
  layout->addWidget(panel);
  Memo1 = new QPlainTextEdit(w);
  Memo1->setObjectName("Memo1");
  // No wrapping and a fixed-width font keep text columns aligned.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(Memo1, 1);
}

}  // namespace jyx::Ui
