#pragma once
/// @file configsketch.h
/// @brief The plan sketch of a borehole configuration ("Config"): the boreholes as
/// circles on their grid, numbered along the first row, with the field's length and
/// width as dimension lines for the chosen spacing.

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QLabel;

namespace jyx {

struct DocumentState;

/// What the sketch is drawn from.
struct SketchInput {
  int recNum = 0;
  std::string configName;  // "count:N1xN2, description"
  float spacing = 0;       // display units, for the dimension texts
  int numbh = 0;           // boreholes of a line configuration (its record's count)
};

/// The sketch in pixels of a W x H picture.
struct ConfigSketch {
  struct Circle {
    QPointF centre;
    bool green = false;  // the second row of the double-L family
    int number = 0;      // 0: not numbered
  };
  struct Text {
    QPointF at;
    QString text;
    bool vertical = false;
  };
  int radius = 0;
  std::vector<Circle> circles;
  std::vector<QLineF> guides;      // dotted, black
  std::vector<QLineF> dimensions;  // red
  std::vector<Text> texts;         // red
};

/// @brief The sketch of the input on a W x H picture; nullopt when the spacing is not
/// above 0 or the configuration's name does not read (the picture stays as it was).
std::optional<ConfigSketch> ComputeConfigSketch(const SketchInput& in, int W, int H);
/// @brief Paints the sketch on a white picture.
void PaintConfigSketch(QImage& image, const ConfigSketch& sketch);

/// The "Config" window: the sketch above a panel with the configuration's label and
/// "Copy to clipboard".
class ConfigSketchWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ConfigSketchWindow(DocumentState& s, QWidget* parent = nullptr);
  /// @brief Redraws the sketch of the borehole dialog's configuration and spacing.
  void drawIt();
  const QImage& image() const { return image_; }
  const ConfigSketch& sketch() const { return sketch_; }
  /// @brief Shows the sketch beside the configuration list `list` (to its right, or to
  /// its left when the screen has no room), as high as the list, in front of it and of
  /// the dialog under it, and active.
  void showBeside(QWidget* list);
  /// @brief The height of the panel under the picture.
  int panelHeight() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QRect pictureRect() const;
  void keepTitleOnScreen();

  DocumentState& s_;
  QImage image_;
  ConfigSketch sketch_;
  QLabel* label_ = nullptr;
  QWidget* panel_ = nullptr;
};

}  // namespace jyx
