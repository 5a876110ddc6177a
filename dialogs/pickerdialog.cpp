/*
 * Shows a list of property-list rows from which a row is picked into the fields. pickdata reads
 * the kind's file from the work folder and fills the list. For a widget target, it moves the
 * dialog into that target's window and sizes and places it beside the field. It then selects the
 * remembered row. A click, or Enter, calls clickRow: the target stores its fields, ApplyPick
 * applies the row, and the target is told on success. Double-click and Enter close only after a
 * successful pick. release moves the dialog back under its first parent.
 */
#include "dialogs/pickerdialog.h"

#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "engine/filenames.h"
#include "forms/pickerform.h"

namespace jyx {

namespace {
/// The picker's width as designed: the least it is given.
constexpr int kPickerWidth = 420;
}  // namespace

PickerDialog::PickerDialog(const PickerFields& fields, MessageUi& boxes, QWidget* parent)
    : QDialog(parent),
      fields_(fields),
      boxes_(boxes),
      ui_(std::make_unique<Ui::PickerForm>()),
      home_(parent) {
  ui_->setupUi(this);
  connect(ui_->RGConvertGroup, &QButtonGroup::idClicked, this,
          [this](int id) { fields_.picker.RGConvert = id; });
  connect(ui_->ListBox1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { clickRow(ui_->ListBox1->row(item)); });
  connect(ui_->ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    if (pickOK_) close();
  });
  connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::close);
  ui_->ListBox1->installEventFilter(this);
}

PickerDialog::~PickerDialog() = default;

bool PickerDialog::pickdata(PickKind kind, PickTarget* target, QWidget* near) {
  const std::string name = PickListFile(kind);
  // A missing file or an unreadable list is reported and returns false, leaving the dialog as it
  // was. A list with partial damage is reported, but its readable rows are still shown.
  if (!FileExistsAnyCase(fields_.project.WorkDir, name)) {
    boxes_.inform(fields_.project.WorkDir + name + " not found!");
    return false;
  }
  const std::string path = FindFileAnyCase(fields_.project.WorkDir, name);
  PropertyList list = ReadPropertyList(path, name, kind);
  if (list.unreadable) {
    boxes_.inform(list.damage);
    return false;
  }
  if (!list.damage.empty()) boxes_.inform(list.damage);

  kind_ = kind;
  target_ = target;
  // clickRow calls the target only when this cast to QObject succeeded.
  targetObject_ = dynamic_cast<QObject*>(target);
  ui_->RGConvert->setVisible(kind != PickKind::Configuration);
  const int c = fields_.picker.RGConvert;
  // Only choices 0 to 2 check a button; any other value leaves the buttons as they are.
  if (c >= 0 && c <= 2) ui_->ConvertButtons[c]->setChecked(true);
  setWindowTitle(QString::fromStdString(PickCaption(fields_.text, kind)));

  ui_->ListBox1->clear();
  if (isVisible()) hide();
  rows_ = std::move(list.rows);
  for (const std::string& row : rows_)
    ui_->ListBox1->addItem(QString::fromLatin1(row.data(), static_cast<qsizetype>(row.size())));
  // Only a widget target moves, sizes and places the dialog; any other target leaves it where it
  // is.
  if (auto* owner = dynamic_cast<QWidget*>(target)) {
    adopt(owner);
    fitWidth(owner);
    place(owner, near);
  }
  show();
  raise();
  activateWindow();
  // For configurations, the row is first looked up from the borehole's configuration and
  // remembered, so the selectRow below selects that row.
  if (kind == PickKind::Configuration) setConfigRow();
  selectRow(fields_.project.PickListRow[static_cast<int>(kind)]);
  return true;
}

void PickerDialog::adopt(QWidget* owner) {
  QWidget* window = owner->window();
  // Passing the current window flags keeps the dialog a separate window while it is parented to
  // the asking window.
  if (parentWidget() != window) setParent(window, windowFlags());
}

void PickerDialog::fitWidth(const QWidget* owner) {
  // Wide enough for the longest row, so that no column is cut off (the last one, the
  // freezing point of the fluids, was); never wider than the screen.
  const QListWidget* list = ui_->ListBox1;
  const QFontMetrics fm(list->font());
  int widest = 0;
  for (int i = 0; i < list->count(); ++i)
    widest = std::max(widest, fm.horizontalAdvance(list->item(i)->text()));
  const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
  const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  // For example, a widest row of 500, a frame of 1, a scroll bar of 16, an average character of 7
  // and margins of 9 each give 500+2+16+14+18 = 550. The result is then held between 420 and the
  // screen's available width minus 40.
  const int wanted = widest + 2 * list->frameWidth() + scrollBar + 2 * fm.averageCharWidth() +
                     m.left() + m.right();
  const QScreen* screen = owner->window()->screen();
  // Without a screen there is no upper limit.
  const int most = screen ? screen->availableGeometry().width() - 40 : wanted;
  resize(std::max(kPickerWidth, std::min(wanted, most)), height());
}

void PickerDialog::place(QWidget* owner, QWidget* near) {
  const QWidget* window = owner->window();
  const QRect dialog = window->frameGeometry();
  // The row of the field: from the dialog's left edge to the button beside the field.
  QRect row = dialog;
  if (near) {
    const QRect b(near->mapToGlobal(QPoint(0, 0)), near->size());
    // The field's row runs from the dialog's left edge to the right edge of near, with near's top
    // and bottom. Without near, it is the whole dialog.
    row = QRect(QPoint(dialog.left(), b.top()), QPoint(b.right(), b.bottom()));
  }
  const QScreen* screen = window->screen();
  const QRect avail = screen ? screen->availableGeometry() : dialog.united(row);
  // The frame around the picker: known once it was shown, else room for a title bar.
  QSize frame = frameGeometry().size();
  // Before the first show the frame equals the size, so 30 pixels are added for a title bar.
  if (frame == size()) frame += QSize(0, 30);
  const int w = frame.width(), h = frame.height();
  auto clampY = [&](int y) { return std::max(avail.top(), std::min(y, avail.bottom() + 1 - h)); };
  auto clampX = [&](int x) { return std::max(avail.left(), std::min(x, avail.right() + 1 - w)); };
  // The positions are tried in order. The first one that lies wholly in the available area and
  // does not cover the field's row is used. The first three are aligned with the field's top,
  // clamped to the screen.
  const QPoint tries[] = {
      {dialog.right() + 1, clampY(row.top())},  // right of the dialog
      {dialog.left() - w, clampY(row.top())},   // left of it
      {row.right() + 1, clampY(row.top())},     // right of the field, over the dialog
      {clampX(row.left()), row.bottom() + 1},   // below the field
      {clampX(row.left()), row.top() - h},      // above it
  };
  for (const QPoint& p : tries) {
    const QRect r(p, frame);
    if (avail.contains(r) && !r.intersects(row)) {
      move(p);
      return;
    }
  }
  // Not room enough anywhere: as high as fits below or above the field.
  const int below = avail.bottom() - row.bottom(), above = row.top() - avail.top();
  // The height becomes the larger room minus the frame's extra height, and at least 100 pixels.
  const int room = std::max(below, above) - (frame.height() - height());
  resize(width(), std::max(100, room));
  // Below the field the top is just under the row; above it, the top is the screen area's top, so
  // the list fills that room.
  move(clampX(row.left()), below >= above ? row.bottom() + 1 : avail.top());
}

void PickerDialog::release(QWidget* owner) {
  // Only a dialog that was moved into this owner's window is hidden and returned.
  if (!owner || parentWidget() != owner->window()) return;
  hide();
  setParent(home_, windowFlags());
}

void PickerDialog::setConfigRow() {
  if (kind_ != PickKind::Configuration) return;
  const int row = FindConfigRow(rows_, fields_.borehole.Config);
  fields_.project.PickListRow[static_cast<int>(PickKind::Configuration)] = row;
  selectRow(row);
}

void PickerDialog::selectRow(int index) {
  // An out-of-range index, such as an unset remembered row, leaves nothing selected.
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
  // pickOK_ decides whether a double-click or Enter may close the dialog.
  pickOK_ = ApplyPick(fields_, kind_, rows_, index);
  if (pickOK_ && target) target->picked(kind_);
  return pickOK_;
}

void PickerDialog::showEvent(QShowEvent* e) {
  // The unit switch and the project reader set the conversion choice while hidden.
  const int c = fields_.picker.RGConvert;
  if (c >= 0 && c <= 2) ui_->ConvertButtons[c]->setChecked(true);
  QDialog::showEvent(e);
}

void PickerDialog::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  // onClosed runs on every hide, including the hide in pickdata before the list is refilled and
  // the one in release.
  if (onClosed) onClosed();
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* e) {
  // Escape and Enter are taken on the list itself. Enter picks the current row and closes only
  // when the pick succeeds. The key is consumed either way.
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
