/*
 * Turns the BH map's borehole list into two KML placemark files, using two reference points with
 * known latitude and longitude. Calc reads and range-checks the four coordinate fields into ref_,
 * computes scales_ from them and lists the scales in the memo. Create runs Calc first, then places
 * each borehole, writes the points file and the direction file into the current directory, and can
 * open one of them. The same fields are tied to an optional TPlacemarkSite: user edits are stored
 * in the site, and showSite copies the site back into the fields on show and when the drawing is
 * replaced. Grid texts, the drawing name and the project file name come through callbacks that may
 * be unset.
 */
#include "layout/windows/gpswindow.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "engine/atomicfile.h"
#include "forms/layoutexportforms.h"
#include "layout/scene/drawingfilecommands.h"
#include "platform/messageservice.h"
#include "platform/shellopen.h"

namespace jyx {

namespace {

// Up to 15 significant digits in the shortest form, so 60.1 shows as "60.1" and not with padded
// zeros.
QString Shortest(double v) { return QString::number(v, 'g', 15); }

// A coordinate as the user typed it: the user's decimal separator, or a point.
bool ReadNumber(const QString& text, double& out) {
  bool ok = false;
  const QString t = text.trimmed();
  // The user's locale is tried first and the C locale second, so in a comma locale both "60,5" and
  // "60.5" are read; NaN and infinities are refused.
  double v = QLocale().toDouble(t, &ok);
  if (!ok) v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Restores the cursor on every return from CreatBtnClick after it is made, including a failed
// write.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void Warn(MessageUi& messages, const std::string& text) {
  messages.messageBox(MsgKind::Warning, MsgButtons::Ok, text);
}

}  // namespace

GpsWindow::GpsWindow(const layout::TBHList& list, const Services& services, QWidget* parent)
    : QDialog(parent), services_(services), list_(list), ui_(std::make_unique<Ui::GPSForm>()) {
  ProvideMessages(this, services.messages);  // its number fields say why they refuse a value
  ui_->setupUi(this);
  setModal(false);
  // Fills the coordinate fields with the default reference before any site is set.
  setReference(layout::TGpsReference{});
  ui_->Proj_Edit->setText(QStringLiteral("Project"));
  connect(ui_->CalcBtn, &QPushButton::clicked, this, [this] { CalcBtnClick(); });
  connect(ui_->CreatBtn, &QPushButton::clicked, this, [this] { CreatBtnClick(); });
}

GpsWindow::~GpsWindow() = default;

void GpsWindow::setGridTexts(std::function<std::string(int)> activeDepth,
                             std::function<std::string(int)> label) {
  activeDepth_ = std::move(activeDepth);
  label_ = std::move(label);
}

void GpsWindow::setDrawingName(std::function<std::string()> name) {
  drawingName_ = std::move(name);
}

void GpsWindow::setProjectFileName(std::function<std::string()> name) {
  projectFileName_ = std::move(name);
}

void GpsWindow::setSite(layout::TPlacemarkSite* site, layout::DrawingFileCommands* files) {
  site_ = site;
  // With no files given, nothing clears the memo or reloads the site when the drawing is replaced.
  if (files)
    connect(files, &layout::DrawingFileCommands::drawingReplaced, this, [this] {
      ui_->Memo1->clear();  // the table of the boreholes of the drawing replaced
      showSite();
    });
  const std::pair<QLineEdit*, std::string layout::TPlacemarkSite::*> fields[] = {
      {ui_->p1Lat, &layout::TPlacemarkSite::P1Lat},
      {ui_->P1Long, &layout::TPlacemarkSite::P1Long},
      {ui_->P2Lat, &layout::TPlacemarkSite::P2Lat},
      {ui_->P2Long, &layout::TPlacemarkSite::P2Long},
      {ui_->Proj_Edit, &layout::TPlacemarkSite::ProjName}};
  // textEdited fires only on the user's typing, not on setText, so showSite and setReference never
  // write back into the site.
  for (const auto& [edit, member] : fields)
    connect(edit, &QLineEdit::textEdited, this, [this, m = member](const QString& text) {
      if (site_) site_->*m = text.toStdString();
    });
  showSite();
}

void GpsWindow::showSite() {
  if (!site_) return;
  const std::pair<QLineEdit*, const std::string*> fields[] = {{ui_->p1Lat, &site_->P1Lat},
                                                              {ui_->P1Long, &site_->P1Long},
                                                              {ui_->P2Lat, &site_->P2Lat},
                                                              {ui_->P2Long, &site_->P2Long},
                                                              {ui_->Proj_Edit, &site_->ProjName}};
  for (const auto& [edit, text] : fields)
    if (edit->text().toStdString() != *text) edit->setText(QString::fromStdString(*text));
}

void GpsWindow::showEvent(QShowEvent* e) {
  showSite();
  QDialog::showEvent(e);
}

void GpsWindow::setReference(const layout::TGpsReference& ref) {
  ref_ = ref;
  ui_->p1Lat->setText(Shortest(ref.p1Lat));
  ui_->P1Long->setText(Shortest(ref.p1Long));
  ui_->P2Lat->setText(Shortest(ref.p2Lat));
  ui_->P2Long->setText(Shortest(ref.p2Long));
}

std::string GpsWindow::projectName() const { return ui_->Proj_Edit->text().toStdString(); }

void GpsWindow::setProjectName(const std::string& name) {
  ui_->Proj_Edit->setText(QString::fromStdString(name));
}

bool GpsWindow::readCoordinates() {
  struct Field {
    QLineEdit* edit;
    const char* what;
    double limit;
    double* target;
  };
  // Works on a copy, so ref_ changes only when all four fields pass; a bad field leaves the
  // previous reference whole.
  layout::TGpsReference r = ref_;
  const Field fields[] = {{ui_->p1Lat, "Latitude of p1", 90, &r.p1Lat},
                          {ui_->P1Long, "Longitude of p1", 180, &r.p1Long},
                          {ui_->P2Lat, "Latitude of p2", 90, &r.p2Lat},
                          {ui_->P2Long, "Longitude of p2", 180, &r.p2Long}};
  for (const Field& f : fields) {
    double v = 0;
    if (!ReadNumber(f.edit->text(), v)) {
      Warn(services_.messages,
           std::string(f.what) + ": \"" + f.edit->text().toStdString() + "\" is not a number.");
      f.edit->setFocus();
      return false;
    }
    // Latitudes allow 90 degrees and longitudes 180; for example 95 typed as the latitude of p1
    // gives "is outside -90 to 90 degrees".
    if (std::fabs(v) > f.limit) {
      Warn(services_.messages, std::string(f.what) + ": " + f.edit->text().trimmed().toStdString() +
                                   " is outside -" + std::to_string(static_cast<int>(f.limit)) +
                                   " to " + std::to_string(static_cast<int>(f.limit)) +
                                   " degrees.");
      f.edit->setFocus();
      return false;
    }
    *f.target = v;
  }
  ref_ = r;
  return true;
}

void GpsWindow::appendLines(const std::vector<std::string>& lines) {
  for (const std::string& l : lines) ui_->Memo1->appendPlainText(QString::fromStdString(l));
}

bool GpsWindow::CalcBtnClick() {
  // The memo is cleared first, so a failed read leaves it empty.
  ui_->Memo1->clear();
  if (!readCoordinates()) return false;
  scales_ = layout::CalcGpsScales(ref_);
  appendLines(layout::ScaleMemoLines(scales_));
  return true;
}

void GpsWindow::CreatBtnClick() {
  // Create reuses Calc, so the scale lines stay above the placemark table in the memo.
  if (!CalcBtnClick()) return;
  if (list_.BHCount <= 0) {
    Warn(services_.messages,
         "There are no borehole coordinates to place: the borehole list of the BH map is "
         "empty. Update it in the BH map with \"Export\" (F9), then create the kml-files "
         "again. No kml-files were written.");
    return;
  }
  // A non-empty problem from the reference and its scales stops the run before any file is
  // written.
  if (const std::string problem = layout::ScaleProblem(ref_, scales_); !problem.empty()) {
    Warn(services_.messages, problem + " No kml-files were written.");
    return;
  }
  WaitCursor wait;
  layout::TPlacemarkTexts texts;
  // Boreholes are numbered from 1 and clamped to MaxBoreholes; without callbacks a borehole's name
  // is its number and its active depth is empty.
  const int count = std::clamp<int>(list_.BHCount, 0, layout::MaxBoreholes);
  for (int k = 1; k <= count; ++k) {
    texts.ActiveDepth.push_back(activeDepth_ ? activeDepth_(k) : std::string());
    texts.Name.push_back(label_ ? label_(k) : std::to_string(k));
  }
  const auto boreholes = layout::PlaceBoreholes(list_, ref_, scales_, texts);
  appendLines(layout::PlacemarkTableLines(boreholes));

  const layout::TKmlFileNames names =
      layout::KmlFileNames(drawingName_ ? drawingName_() : std::string(),
                           projectFileName_ ? projectFileName_() : std::string());
  // Both files are placed in the process's current directory, not beside the project file.
  const QDir here = QDir::current();
  const std::string pointsPath =
      here.absoluteFilePath(QString::fromStdString(names.PointsFile)).toStdString();
  const std::string dirPath =
      here.absoluteFilePath(QString::fromStdString(names.DirFile)).toStdString();
  const std::string project = projectName();
  const bool noLabels = ui_->CBNoLabels->isChecked();
  // The points file is written first; if it fails, the direction file is not tried, and a file
  // already written stays.
  for (const auto& [path, bytes] :
       {std::pair{pointsPath, layout::KmlPointsText(boreholes, project, noLabels)},
        std::pair{dirPath, layout::KmlDirText(boreholes, project, noLabels)}}) {
    if (const std::string error = WriteFileAtomic(path, bytes); !error.empty()) {
      appendLines({"Not written: " + path});
      Warn(services_.messages, "The file " + path + " could not be written: " + error);
      return;
    }
    appendLines({"Written: " + path});
  }
  if (ui_->CBOpen->isChecked()) {
    // Button id 1 opens the points file and any other choice opens the direction file; both paths
    // are passed along.
    const std::string& target = ui_->RadioGroup1Buttons->checkedId() == 1 ? pointsPath : dirPath;
    services_.opener.open(target, {pointsPath, dirPath});
  }
}

}  // namespace jyx
