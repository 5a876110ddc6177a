/*
 * Lets the user edit the project's memo notes as one plain-text box. load() joins the lines from
 * MemoLinesToShow with line ends, and apply() splits the text back into lines for StoreMemoLines.
 * apply() never keeps the dialog open.
 */
#include "dialogs/memodialog.h"

#include "document/dialogchecks.h"
#include "forms/smalldialogforms.h"

namespace jyx {

MemoDialog::MemoDialog(TProjectPaths& project, const DialogContext& context, MessageUi& boxes,
                       QWidget* parent)
    : InputDialog(context, false, parent),
      project_(project),
      boxes_(boxes),
      ui_(std::make_unique<Ui::MemoForm>()) {
  ui_->setupUi(this);
}

MemoDialog::~MemoDialog() = default;

void MemoDialog::load() {
  QStringList lines;
  for (const std::string& l : MemoLinesToShow(project_)) lines << QString::fromStdString(l);
  ui_->Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

bool MemoDialog::apply() {
  QString text = ui_->Memo1->toPlainText();
  std::vector<std::string> lines;
  // An empty box stores an empty list rather than one empty line, because splitting an empty
  // string still yields one empty part.
  if (!text.isEmpty()) {
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);  // a final line end opens no line
    for (const QString& l : text.split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
  }
  StoreMemoLines(project_, lines);
  return true;
}

}  // namespace jyx
