/*
 * Backs the export window. The designer form supplies a memo and a copy button wired to
 * copyToClipboard; setText and text pass straight through to the memo, and showCentred places the
 * window mid-screen before raising it.
 */
#include "layout/scene/exportform.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "forms/exportform.h"

namespace jyx::layout {

ExportForm::ExportForm(QWidget* parent)
    : QWidget(parent, parent ? Qt::Tool : Qt::Window), ui_(std::make_unique<Ui::ExportForm>()) {
  ui_->setupUi(this);
  connect(ui_->BitBtn3, &QPushButton::clicked, this, &ExportForm::copyToClipboard);
}

ExportForm::~ExportForm() = default;

void ExportForm::setText(const QString& text) { ui_->Memo1->setPlainText(text); }

QString ExportForm::text() const { return ui_->Memo1->toPlainText(); }

void ExportForm::showCentred() {
  if (QScreen* s = screen()) {
    const QRect a = s->availableGeometry();
    move(a.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
}

void ExportForm::copyToClipboard() {
  ui_->Memo1->selectAll();
  ui_->Memo1->copy();
}

}  // namespace jyx::layout
