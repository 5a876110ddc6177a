#pragma once
// The layout editor's window ("BH map"): the tool bar on top, the zoom panel on the left,
// the drawing box in the middle, the tool panel and the borehole grid on the right (hidden
// at start), the read-out panel at the bottom, and the main menu. The drawing box itself is
// put in by the window (it needs the document).

#include <QMap>
#include <QString>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableView;
class QToolBar;
class QToolButton;
class QWidget;
class QHBoxLayout;

namespace jyx {
class NumericField;
}

namespace jyx::Ui {

struct BHMapForm {
  // Tool bar
  QToolBar* SpeedBar = nullptr;
  QToolButton* SelBtn = nullptr;
  QToolButton* refbtn = nullptr;
  QToolButton* BCLineBtn = nullptr;
  QToolButton* SpeedButton10 = nullptr;  // "Show edit tools"
  QToolButton* SpeedButton17 = nullptr;  // "dim x"
  QToolButton* SpeedButton18 = nullptr;  // "dim y"
  QLabel* RefPointLabel = nullptr;       // "Ref point:"
  QToolButton* OrigoLineBtn = nullptr;
  QPushButton* BitBtn5 = nullptr;  // "Export"
  QPushButton* Button5 = nullptr;  // "Import raw qyv config"
  QCheckBox* CBTransform = nullptr;
  QPushButton* GPS = nullptr;
  QPushButton* Impxybtn = nullptr;
  QPushButton* Button6 = nullptr;  // "Get current"
  QCheckBox* CB_xy = nullptr;
  // The actions of the tool bar's controls that "Tools" shows and hides.
  QAction* SpeedButton10Action = nullptr;
  QAction* OrigoLineAction = nullptr;
  QAction* BitBtn5Action = nullptr;
  QAction* CBTransformAction = nullptr;
  QAction* GPSAction = nullptr;

  // Middle: zoom panel, drawing box (added by the window), tool panel, grid panel
  QHBoxLayout* Middle = nullptr;
  QWidget* PanelZoom = nullptr;
  QToolButton* CenterBtnNew = nullptr;
  QToolButton* zoombutton = nullptr;
  QToolButton* UndoButton1 = nullptr;
  QToolButton* SpeedButton13 = nullptr;  // "Bring to front" (hidden)
  QToolButton* SpeedButton14 = nullptr;  // "Send to back" (hidden)
  QToolButton* SpeedButton5 = nullptr;   // "Select all"
  QToolButton* Selectfew = nullptr;
  QToolButton* SpeedButton3 = nullptr;  // "Redraw"
  QLabel* ScaleLab = nullptr;
  QSlider* TrackBar1 = nullptr;

  QWidget* Toolpanel = nullptr;
  QSpinBox* OvcSpinnerDamping = nullptr;  // "circle size"
  QSpinBox* OvcSpinner1 = nullptr;        // "Line width"
  QListWidget* ListBox1 = nullptr;
  QLineEdit* EditBHStartNum = nullptr;
  QPushButton* Button1 = nullptr;  // "Copy"
  QPushButton* Button2 = nullptr;  // "Font"
  QCheckBox* use100 = nullptr;
  QPushButton* BitBtn2 = nullptr;  // "Export"
  QPushButton* Button3 = nullptr;  // "Col"

  QWidget* Panel2 = nullptr;
  QTableView* StringGrid1 = nullptr;
  NumericField* EditL = nullptr;  // whole metres above 0, as the drawing file keeps them
  QPushButton* SetLengthBtn = nullptr;
  NumericField* EditD = nullptr;  // a whole D, not below 0
  QPushButton* SetDBtn = nullptr;
  QCheckBox* CBRound = nullptr;

  // Bottom panel
  QWidget* Panel1 = nullptr;
  QLabel* xref = nullptr;
  QLabel* dx1 = nullptr;
  QLabel* dy1 = nullptr;
  QLabel* L1 = nullptr;
  QLabel* L3 = nullptr;
  QLabel* ScaleFactorLabel = nullptr;
  QLineEdit* EditScaleFactor = nullptr;
  QPushButton* BitBtn3 = nullptr;  // "Update scale"
  QLineEdit* Edit1 = nullptr;
  QLabel* SlashLabel = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Calc"
  QLabel* LabelNumBH = nullptr;

  // Menus; actions by object name
  QMenu* FileMenu1 = nullptr;
  QMenu* LayersMenu = nullptr;
  QMenu* ExportMenu = nullptr;  // "Export (F9) " (hidden)
  QMenu* AboutMenu = nullptr;   // hidden
  QMap<QString, QAction*> actions;

  void setupUi(QMainWindow* w);
};

}  // namespace jyx::Ui

class QDialog;
class QPlainTextEdit;

namespace jyx::Ui {

// The text editor of a multi-line text ("Edit Text"): memo and "Ok", "Cancel".
struct FmEdit {
  QPlainTextEdit* MoEdit = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void setupUi(QDialog* d);
};

}  // namespace jyx::Ui
