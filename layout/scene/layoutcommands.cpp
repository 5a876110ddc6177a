#include "layout/scene/layoutcommands.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QWidget>

#include "layout/model/bhlist.h"
#include "layout/scene/exportform.h"
#include "layout/scene/layoutview.h"
#include "platform/filedialogs.h"
#include "platform/messageservice.h"

namespace jyx::layout {

namespace {

void Inform(const std::string& text) {
  MessageService::instance().show(MsgKind::Information, MsgButtons::Ok, text);
}

// The hourglass for the duration of a long command.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

LayoutCommands::LayoutCommands(LayoutView& view, ExportForm* exportForm, QWidget* parent)
    : QObject(parent), view_(view), exportForm_(exportForm), parent_(parent) {
  const QString point = QLocale().decimalPoint();
  doc().ListSettings.DecimalSep = point.size() == 1 ? point.at(0).toLatin1() : '.';
}

TLayoutDocument& LayoutCommands::doc() { return view_.document(); }

bool LayoutCommands::exportList(bool showExportWindow) {
  TLayoutDocument& d = doc();
  const auto r = UpdateBHList(d.Drawing, d.Frame, d.Grid, d.List, d.ListSettings);
  d.Fields.Edit2 = r.Edit2;
  view_.layoutScene()->update();  // the numbers of the labels
  emit fieldsChanged();
  if (!r.ok) {
    Inform(r.Error);
    return false;
  }
  if (exportForm_) {
    exportForm_->setText(QString::fromStdString(r.RawList));
    if (showExportWindow) exportForm_->showCentred();
  }
  if (r.LengthRaised) Inform(MinLengthMessage);
  return true;
}

void LayoutCommands::getCurrent(const TCurrentField& field) {
  TLayoutDocument& d = doc();
  TGetCurrentResult r;
  {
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
  if (!r.Message.empty()) Inform(r.Message);
}

bool LayoutCommands::readFile(const std::string& path, std::string& text) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) {
    Inform("Could not read " + path + ": " + f.errorString().toStdString());
    return false;
  }
  const QByteArray bytes = f.readAll();
  text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

void LayoutCommands::afterImport(const TImportResult& r, bool countLabel) {
  doc().DrawingSaved = false;
  view_.layoutScene()->addNew();
  view_.fitWindow();
  if (countLabel) doc().Fields.LabelNumBH = NumberOfBHText(r.Rows);
  emit fieldsChanged();
  if (r.LimitReached) Inform(MaxBHMessage);
  if (!r.Error.empty()) Inform(r.Error);
}

void LayoutCommands::importRawList() {
  const std::string path = FileDialogService::instance().openFile(
      parent_, {"Open", "QYV raw config (*.txt)", "txt", ""});
  std::string text;
  if (path.empty() || !readFile(path, text)) return;
  TLayoutDocument& d = doc();
  d.Drawing.checkpoint();  // one undo takes the whole import back
  const auto r = ImportRawList(d.Drawing, d.Frame, d.Grid, text, d.ListSettings.DecimalSep);
  afterImport(r, true);
}

void LayoutCommands::importXYList(bool xyLines) {
  const std::string path = FileDialogService::instance().openFile(
      parent_, {"Open", "QYV raw config (*.txt)", "txt", ""});
  std::string text;
  if (path.empty() || !readFile(path, text)) return;
  TLayoutDocument& d = doc();
  d.Drawing.checkpoint();
  const auto r = ImportXYList(d.Drawing, d.Frame, d.Grid, text, xyLines, d.ListSettings.DecimalSep);
  afterImport(r, false);
}

bool LayoutCommands::calcScale() {
  TLayoutDocument& d = doc();
  const auto r = CalcScaleFactor(d.Fields.Edit1, d.Fields.Edit2, d.Frame.ScaleFactor,
                                 d.ListSettings.DecimalSep);
  if (!r.ok) {
    Inform(r.Error);
    return false;
  }
  d.Frame.ScaleFactor = r.ScaleFactor;
  d.Fields.EditScaleFactor = r.Text;
  emit view_.scaleChanged();
  return exportList(false);
}

bool LayoutCommands::updateScale() {
  TLayoutDocument& d = doc();
  const auto r = ReadScaleFactor(d.Fields.EditScaleFactor, d.ListSettings.DecimalSep);
  if (!r.ok) {
    Inform(r.Error);
    return false;
  }
  d.Frame.ScaleFactor = r.ScaleFactor;
  emit view_.scaleChanged();
  return exportList(false);
}

void LayoutCommands::setLength() {
  doc().Grid.setColumn(ColLength, doc().Fields.EditL);
  emit fieldsChanged();
}

void LayoutCommands::setD() {
  doc().Grid.setColumn(ColD, doc().Fields.EditD);
  emit fieldsChanged();
}

}  // namespace jyx::layout
