#pragma once
/// @file layoutcommands.h
/// @brief The editor's commands on the borehole list, for the window to bind to its
/// buttons and menus: the list update ("Export", F9) with the export window, "Get current",
/// the raw-list and coordinate-list imports, "Calc" and "Update scale", "Set length:" and
/// "Set D:". Numbers in the fields use the user's decimal separator; messages go through
/// the platform message service.

#include <QObject>
#include <QString>

#include "layout/model/layoutdocument.h"
#include "platform/services.h"

class QWidget;

namespace jyx::layout {

class LayoutView;
class ExportForm;

class LayoutCommands : public QObject {
  Q_OBJECT
 public:
  /// @param exportForm the export window filled by the list update; may be null
  LayoutCommands(LayoutView& view, ExportForm* exportForm, const Services& services,
                 QWidget* parent);

  /// @brief The list update; shows the export window when asked ("Export", F9).
  /// @return false when a cell of the list is not a number (message shown)
  bool exportList(bool showExportWindow);
  /// @brief "Get current": draws the field of the design configuration and fits it.
  void getCurrent(const TCurrentField& field);
  /// @brief "Import raw qyv config": a raw borehole list chosen in the open dialog.
  void importRawList();
  /// @brief "imp raw x,y": a coordinate list, one "x y" per line when xyLines.
  void importXYList(bool xyLines);
  /// @brief "Calc": the scale factor from Edit1 / Edit2, then the list update.
  bool calcScale();
  /// @brief "Update scale": the scale factor from its field, then the list update.
  bool updateScale();
  /// @brief "Set length:" and "Set D:": column 1 or 2 of every row from EditL or EditD,
  /// by the rules of the raw-list import (a length above 0 m, a D not negative); a value
  /// they refuse is named in a message and the column stays.
  /// @return false when the value was refused
  bool setLength();
  bool setD();

 signals:
  /// @brief Texts of the fields or the grid changed: the window shows them again.
  void fieldsChanged();

 private:
  Services services_;
  TLayoutDocument& doc();
  bool readFile(const std::string& path, std::string& text);
  void importList(bool raw, bool xyLines);
  void afterImport(const TImportResult& r, bool countLabel);
  // The text into every row's column, or the problem (not empty) in a message naming the
  // values that stay.
  bool setColumnFromField(int column, const std::string& text, const std::string& problem,
                          const char* values);

  LayoutView& view_;
  ExportForm* exportForm_;
  QWidget* parent_;
};

}  // namespace jyx::layout
