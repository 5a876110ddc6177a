#pragma once
/// @file gpswindow.h
/// @brief The placemark window "GPS coordinates": places the borehole field on the earth
/// from two reference points and writes it as two KML placemark files.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "layout/model/bhgeometry.h"
#include "layout/model/layoutdocument.h"
#include "layout/model/placemarks.h"
#include "platform/services.h"

namespace jyx {

namespace layout {
class DrawingFileCommands;
}

namespace Ui {
struct GPSForm;
}

class GpsWindow : public QDialog {
  Q_OBJECT
 public:
  /// @param list the layout editor's borehole list (as of its last update); read at
  ///   every "Create kml-files", so it must outlive the window
  GpsWindow(const layout::TBHList& list, const Services& services, QWidget* parent = nullptr);
  ~GpsWindow() override;

  /// @brief Where the window finds the texts of the borehole list's grid: the active
  /// depth (length column) and the name (label column) of row 1 .. BHCount.
  void setGridTexts(std::function<std::string(int row)> activeDepth,
                    std::function<std::string(int row)> label);
  /// @brief Where the window finds the drawing's file name (empty for a new drawing);
  /// the files are named after it.
  void setDrawingName(std::function<std::string()> name);
  /// @brief Where the window finds the project's file name: the files of a drawing without
  /// a name are named after it.
  void setProjectFileName(std::function<std::string()> name);

  /// @brief Links the fields to the site kept with the BH map's drawing (the drawing file
  /// reads and writes it): the fields show it when the window is shown and when files
  /// replaces the drawing (New, Open), and every edit of them goes into it. Both must
  /// outlive the window.
  void setSite(layout::TPlacemarkSite* site, layout::DrawingFileCommands* files);

  /// @brief The reference points as last read from the fields (the drawing file keeps them).
  const layout::TGpsReference& reference() const { return ref_; }
  /// @brief Sets the fields and the reference points (a drawing file was read).
  void setReference(const layout::TGpsReference& ref);
  /// @brief The project name of the files (the drawing file keeps it).
  std::string projectName() const;
  void setProjectName(const std::string& name);
  /// @brief The scales of the last "Calc dist".
  const layout::TGpsScales& scales() const { return scales_; }

  /// @brief "Calc dist": reads the four coordinates, shows the distances and the scales.
  /// @return false when a coordinate is not a number in range (a message says which)
  bool CalcBtnClick();
  /// @brief "Create kml-files": "Calc dist", the table of the boreholes and both files
  /// in the current directory; opens one of them when "Open in Google Earth" is checked.
  /// Without borehole coordinates (the BH map's list not updated) it says so and writes
  /// nothing.
  void CreatBtnClick();

  Ui::GPSForm& form() { return *ui_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Services services_;
  void showSite();
  bool readCoordinates();
  void appendLines(const std::vector<std::string>& lines);

  const layout::TBHList& list_;
  std::unique_ptr<Ui::GPSForm> ui_;
  layout::TGpsReference ref_;
  layout::TGpsScales scales_;
  std::function<std::string(int)> activeDepth_, label_;
  std::function<std::string()> drawingName_;
  std::function<std::string()> projectFileName_;
  layout::TPlacemarkSite* site_ = nullptr;
};

}  // namespace jyx
