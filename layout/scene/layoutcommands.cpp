/*
 * Runs the borehole-list commands against the document reached through the view. Each one reads
 * fields or a file, calls a model function that returns a result struct, writes that result back
 * into the document, updates the scene and emits fieldsChanged. A failure leaves the drawing as it
 * was, and its text is shown as an information box. Both scale commands end with the list update,
 * so a new scale factor is always followed by fresh list numbers.
 */
#include "layout/scene/layoutcommands.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include "layout/model/bhlist.h"
#include "layout/model/layoutfiles.h"
#include "layout/scene/exportform.h"
#include "layout/scene/layoutview.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"

namespace jyx::layout {

namespace {

void Inform(MessageUi& messages, const std::string& text) {
  messages.messageBox(MsgKind::Information, MsgButtons::Ok, text);
}

// The hourglass for the duration of a long command.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

LayoutCommands::LayoutCommands(LayoutView& view, ExportForm* exportForm, const Services& services,
                               QWidget* parent)
    : QObject(parent), services_(services), view_(view), exportForm_(exportForm), parent_(parent) {
  // The separator is read from the current locale once, here. A separator longer than one
  // character falls back to '.'. Every later parse of a field number uses this one character.
  const QString point = QLocale().decimalPoint();
  doc().ListSettings.DecimalSep = point.size() == 1 ? point.at(0).toLatin1() : '.';
}

TLayoutDocument& LayoutCommands::doc() { return view_.document(); }

bool LayoutCommands::exportList(bool showExportWindow) {
  TLayoutDocument& d = doc();
  const auto r = UpdateBHList(d.Drawing, d.Frame, d.Grid, d.List, d.ListSettings);
  d.Fields.Edit2 = r.Edit2;
  // Edit2 and the repaint come before the ok check, so they take effect even when the update
  // reports an error.
  view_.layoutScene()->update();  // the numbers of the labels
  emit fieldsChanged();
  if (!r.ok) {
    Inform(services_.messages, r.Error);
    return false;
  }
  if (exportForm_) {
    exportForm_->setText(QString::fromStdString(r.RawList));
    if (showExportWindow) exportForm_->showCentred();
  }
  if (r.LengthRaised) Inform(services_.messages, MinLengthMessage);
  return true;
}

void LayoutCommands::getCurrent(const TCurrentField& field) {
  TLayoutDocument& d = doc();
  TGetCurrentResult r;
  {
    // The busy cursor is restored at the end of this block, before the message box below is shown.
    BusyCursor busy;
    r = GetCurrent(d.Drawing, d.Frame, d.Grid, field, d.ListSettings.DecimalSep);
    if (r.Status == GetCurrentStatus::Drawn) {
      d.DrawingSaved = false;
      view_.rebuild();
      view_.fitWindow();
      d.Fields.LabelNumBH = NumberOfBHText(r.Drawn);
    }
  }
  emit fieldsChanged();
  if (!r.Message.empty()) Inform(services_.messages, r.Message);
}

bool LayoutCommands::readFile(const std::string& path, std::string& text) {
  std::string error;
  // The read is capped at MaxListFileBytes. On failure the error is shown with a note that nothing
  // was imported, and text is left untouched.
  auto bytes = ReadFileCapped(path, MaxListFileBytes, "a borehole list", error);
  if (!bytes) {
    Inform(services_.messages, error + " Nothing was imported.");
    return false;
  }
  text = std::move(*bytes);
  return true;
}

void LayoutCommands::afterImport(const TImportResult& r, bool countLabel) {
  doc().DrawingSaved = false;
  view_.layoutScene()->addNew();
  view_.fitWindow();
  // Only the raw import passes countLabel, so only the raw import rewrites the borehole count
  // label.
  if (countLabel) doc().Fields.LabelNumBH = NumberOfBHText(r.Rows);
  emit fieldsChanged();
  if (r.LimitReached) Inform(services_.messages, MaxBHMessage);
}

void LayoutCommands::importList(bool raw, bool xyLines) {
  const std::string path =
      services_.files.openFile(parent_, {"Open", "QYV raw config (*.txt)", "txt", ""});
  std::string text;
  if (path.empty() || !readFile(path, text)) return;
  TLayoutDocument& d = doc();
  // The list is read into a copy: a refused list leaves the drawing, its undo step and
  // the grid as they were; one undo takes a whole import back.
  TDrawing work = d.Drawing;
  work.checkpoint();
  const auto r =
      raw ? ImportRawList(work, d.Frame, d.Grid, text, d.ListSettings.DecimalSep)
          : ImportXYList(work, d.Frame, d.Grid, text, xyLines, d.ListSettings.DecimalSep);
  if (!r.Error.empty()) {
    Inform(services_.messages, path + ", " + r.Error + " Nothing was imported.");
    return;
  }
  // The copy replaces the drawing only after the import reported no error. The checkpoint taken on
  // the copy becomes the undo step.
  d.Drawing = std::move(work);
  afterImport(r, raw);
}

void LayoutCommands::importRawList() { importList(true, false); }

void LayoutCommands::importXYList(bool xyLines) { importList(false, xyLines); }

bool LayoutCommands::calcScale() {
  TLayoutDocument& d = doc();
  // The factor and its field text change only when parsing Edit1 and Edit2 succeeds.
  const auto r = CalcScaleFactor(d.Fields.Edit1, d.Fields.Edit2, d.Frame.ScaleFactor,
                                 d.ListSettings.DecimalSep);
  if (!r.ok) {
    Inform(services_.messages, r.Error);
    return false;
  }
  d.Frame.ScaleFactor = r.ScaleFactor;
  d.Fields.EditScaleFactor = r.Text;
  // Emitted as the view's signal because the view's scaleLabel is built from this factor as well
  // as from the zoom.
  emit view_.scaleChanged();
  return exportList(false);
}

bool LayoutCommands::updateScale() {
  TLayoutDocument& d = doc();
  // Unlike calcScale, the field text is left as typed; only the factor is taken from it.
  const auto r = ReadScaleFactor(d.Fields.EditScaleFactor, d.ListSettings.DecimalSep);
  if (!r.ok) {
    Inform(services_.messages, r.Error);
    return false;
  }
  d.Frame.ScaleFactor = r.ScaleFactor;
  emit view_.scaleChanged();
  return exportList(false);
}

bool LayoutCommands::setColumnFromField(int column, const std::string& text,
                                        const std::string& problem, const char* values) {
  // A non-empty problem is a refusal. The message names the values, and neither the grid nor
  // fieldsChanged is touched.
  if (!problem.empty()) {
    Inform(services_.messages, problem + " The " + values + " stay as they were.");
    return false;
  }
  doc().Grid.setColumn(column, text);
  emit fieldsChanged();
  return true;
}

bool LayoutCommands::setLength() {
  const TLayoutDocument& d = doc();
  // The problem is computed from the same text and separator before the call. An empty problem
  // means EditL is written into the length column of every row.
  return setColumnFromField(ColLength, d.Fields.EditL,
                            SetLengthProblem(d.Fields.EditL, d.ListSettings.DecimalSep), "lengths");
}

bool LayoutCommands::setD() {
  const TLayoutDocument& d = doc();
  return setColumnFromField(ColD, d.Fields.EditD,
                            SetDProblem(d.Fields.EditD, d.ListSettings.DecimalSep), "D values");
}

}  // namespace jyx::layout
