#include "dialogs/pickerdialog.h"

#include <QKeyEvent>

#include "engine/filenames.h"
#include "forms/pickerform.h"

namespace jyx {

PickerDialog::PickerDialog(EngineState& s, MessageUi& boxes, QWidget* parent)
    : QDialog(parent),
      s_(s),
      boxes_(boxes),
      ui_(std::make_unique<Ui::PickerForm>()),
      home_(parent) {
  ui_->setupUi(this);
  connect(ui_->RGConvertGroup, &QButtonGroup::idClicked, this,
          [this](int id) { s_.win.Testfm.RGConvert = id; });
  connect(ui_->ListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { clickRow(ui_->ListBox1->row(item)); });
  connect(ui_->ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    if (pickOK_) close();
  });
  ui_->ListBox1->installEventFilter(this);
}

PickerDialog::~PickerDialog() = default;

bool PickerDialog::pickdata(PickKind kind, PickTarget* target) {
  const std::string name = PickListFile(kind);
  if (!FileExistsAnyCase(s_.paths.WorkDir, name)) {
    boxes_.inform(s_.paths.WorkDir + name + " not found!");
    return false;
  }
  const std::string path = FindFileAnyCase(s_.paths.WorkDir, name);
  PropertyList list = ReadPropertyList(path, name, kind);
  if (list.unreadable) {
    boxes_.inform(list.damage);
    return false;
  }
  if (!list.damage.empty()) boxes_.inform(list.damage);

  kind_ = kind;
  target_ = target;
  targetObject_ = dynamic_cast<QObject*>(target);
  ui_->RGConvert->setVisible(kind != PickKind::Configuration);
  const int c = s_.win.Testfm.RGConvert;
  if (c >= 0 && c <= 2) ui_->ConvertButtons[c]->setChecked(true);
  setWindowTitle(QString::fromStdString(PickCaption(s_.text, kind)));

  ui_->ListBox1->clear();
  if (isVisible()) hide();
  if (auto* owner = dynamic_cast<QWidget*>(target)) adopt(owner);
  show();
  raise();
  activateWindow();
  rows_ = std::move(list.rows);
  for (const std::string& row : rows_)
    ui_->ListBox1->addItem(QString::fromLatin1(row.data(), static_cast<qsizetype>(row.size())));
  if (kind == PickKind::Configuration) setConfigRow();
  selectRow(s_.paths.PickListRow[static_cast<int>(kind)]);
  return true;
}

void PickerDialog::adopt(QWidget* owner) {
  QWidget* window = owner->window();
  if (parentWidget() != window) setParent(window, windowFlags());
  setWindowModality(Qt::WindowModal);
}

void PickerDialog::release(QWidget* owner) {
  if (!owner || parentWidget() != owner->window()) return;
  hide();
  setParent(home_, windowFlags());
  setWindowModality(Qt::NonModal);
}

void PickerDialog::setConfigRow() {
  if (kind_ != PickKind::Configuration) return;
  const int row = FindConfigRow(rows_, s_.win.BoreHEForm.Config);
  s_.paths.PickListRow[static_cast<int>(PickKind::Configuration)] = row;
  selectRow(row);
}

void PickerDialog::selectRow(int index) {
  if (index >= 0 && index < ui_->ListBox1->count()) {
    ui_->ListBox1->setCurrentRow(index);
    ui_->ListBox1->scrollToItem(ui_->ListBox1->item(index));
  } else {
    ui_->ListBox1->setCurrentRow(-1);
    ui_->ListBox1->clearSelection();
  }
}

bool PickerDialog::clickRow(int index) {
  selectRow(index);
  PickTarget* target = targetObject_ ? target_ : nullptr;
  if (target) target->storeFields();
  pickOK_ = ApplyPick(s_, kind_, rows_, index);
  if (pickOK_ && target) target->picked(kind_);
  return pickOK_;
}

void PickerDialog::showEvent(QShowEvent* e) {
  // The unit switch and the project reader set the conversion choice while hidden.
  const int c = s_.win.Testfm.RGConvert;
  if (c >= 0 && c <= 2) ui_->ConvertButtons[c]->setChecked(true);
  if (anchor_) {
    const QRect f = anchor_->frameGeometry();
    move(f.left() + f.width(), f.top());
  }
  QDialog::showEvent(e);
}

void PickerDialog::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (onClosed) onClosed();
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->ListBox1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      close();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      const int row = ui_->ListBox1->currentRow();
      if (row >= 0 && clickRow(row)) close();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

}  // namespace jyx
