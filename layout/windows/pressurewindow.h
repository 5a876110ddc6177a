#pragma once
/// @file pressurewindow.h
/// @brief The pressure-drop window ("Pressure"): the fields of the heat exchanger and of
/// the manifolds S1 and S2, "Calc", the link with the layout editor ("BH map") that takes
/// the borehole count, lengths and positions from the drawing, drawing the manifold points
/// into it and minimising their pipe lengths. The calculations are the layout model's.

#include <QWidget>
#include <memory>

#include "engine/engineui.h"
#include "layout/model/pressuredrop.h"
#include "platform/services.h"

namespace jyx {
namespace Ui {
struct PressureForm;
}

namespace layout {

class BHMapWindow;

class PressureWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PressureWindow(const Services& services, QWidget* parent = nullptr);
  ~PressureWindow() override;

  Ui::PressureForm& form() { return *ui_; }
  /// @brief The layout editor this window reads and draws into.
  void setMap(BHMapWindow* map) { map_ = map; }
  /// @brief Where the search's trace lines go; default: nowhere.
  void setTrace(EngineUi* ui) { trace_ = ui; }

  /// @brief The fields as they stand.
  TPressureFields fields() const;
  /// @brief Writes every field (values held at the precision of their masks).
  void setFields(const TPressureFields& f);
  const TManifoldState& manifolds() const { return state_; }

  // Handlers --------------------------------------------------------------------------
  void ApplyLinkState();
  void BtnCalcClick();
  void BtnGetDataClick();
  /// @brief "Open BH map": shows the layout editor beside this window.
  void openMap();
  /// @brief "Draw S1 and S2".
  void ShowSS();
  /// @brief "Minimize" of manifold k (0 for S1, 1 for S2).
  void MinSS(int k);
  /// @brief "Minimize S1 and S2": both, without putting either back.
  void BtnMinimizeClick();

  // The map's side of the link ------------------------------------------------------------
  /// @brief Position of manifold k (0, 1) in metres, from the map.
  void setSSPosition(int k, float x, float y);
  /// @brief The map's borehole count into "Number BH".
  void setNumBH(std::int32_t n);
  /// @brief Boreholes and lengths of the manifolds from the map's list and grid.
  /// @param interactive a failure is also shown in a message box (else only in the window)
  /// @return false when a borehole length does not read
  bool CalcBHLengths(bool interactive);
  /// @brief The pressure-drop calculation into the result labels; a field that cannot be
  /// used leaves every result at " -" and says why.
  void mycalc(bool interactive);

  /// @brief A new or opened project: the fields as at start, no result, no manifold.
  void resetForNewProject();

 private:
  Services services_;
  void clearResults();
  void report(const std::string& error, bool interactive);
  std::int32_t mapCount();
  void putManifold(int k);  // manifold k's length and position into its panel

  std::unique_ptr<Ui::PressureForm> ui_;
  BHMapWindow* map_ = nullptr;
  EngineUi* trace_ = nullptr;
  TManifoldState state_;
};

}  // namespace layout
}  // namespace jyx
