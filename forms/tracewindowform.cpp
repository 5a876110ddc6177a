/*
 * Builds the trace window: a read-only, unwrapped, fixed-width text box as the central widget and
 * a Clear command.
 */
#include "forms/tracewindowform.h"

#include <QFontDatabase>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace jyx::Ui {

void TraceWindowForm::setupUi(QMainWindow* w) {
  w->setObjectName("Debug");
  w->setWindowTitle("Message window");
  w->resize(480, 520);
  w->move(700, 60);
  Memo1 = new QPlainTextEdit(w);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  w->setCentralWidget(Memo1);
  // Added directly to the menu bar, Clear is a clickable item with no drop-down.
  Clear1 = w->menuBar()->addAction("&Clear");
  Clear1->setObjectName("Clear1");
}

}  // namespace jyx::Ui
