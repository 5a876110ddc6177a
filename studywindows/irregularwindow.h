#pragma once
/// @file irregularwindow.h
/// @brief The "Irregular configuration" window: reads borehole coordinates, computes the
/// field's interference factor F and aspect ratio K, finds database configurations and
/// spacings of the same F and hands one to the borehole dialog ("Export to F2").

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"
#include "studies/irregularfield.h"

namespace jyx {

namespace Ui {
struct IrregularForm;
}

struct DocumentState;
struct TBoreHEFormState;
struct TGfuncDatabase;
struct TGroundPropFormState;
struct TMainFormState;
struct TTextTables;
struct TUnitLabels;

/// What the irregular configuration window reads and changes of the project.
struct IrregularContext {
  const TGfuncDatabase& gf;                 // the configurations searched
  const TTextTables& text;                  // the messages of "Export to F2"
  const TUnitLabels& units;                 // the ground's unit captions in the memo
  const TMainFormState& mainForm;           // the unit system of the dialogs' fields
  const TGroundPropFormState& groundForm;   // the ground as the dialog shows it
  std::function<IrregularGround()> ground;  // the ground as the input transfer takes it (SI)
  std::function<double()> boreholeDepth;    // the depth as the input transfer takes it, m
  TBoreHEFormState& boreholeForm;           // its configuration and spacing, set by "Export to F2"
  bool& projectSaved;                       // the project's saved mark
};

/// @brief The context of document s (refers to s).
IrregularContext IrregularContextOf(DocumentState& s);

class IrregularWindow : public QWidget {
  Q_OBJECT
 public:
  IrregularWindow(IrregularContext context, const Services& services, QWidget* parent = nullptr);
  ~IrregularWindow() override;

  Ui::IrregularForm& form() const { return *ui_; }
  /// @brief The memo's lines (for tests).
  QStringList memoLines() const;
  /// @brief A new or opened project: the fields as at start, an empty memo, no field read.
  void resetForNewProject();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  Services services_;
  std::vector<IrregularConfig> database() const;
  bool configOf(int recNum, IrregularConfig& out);
  bool readFile(bool showIterations);
  void checkFile();
  void add(const std::string& line);
  void setBusy(bool busy);
  void showIterationLines(const SpacingSearch& s);
  std::string row(const IrregularConfig& cfg, float B, double F) const;

  void calcFForFile();
  void calcFForConfig();
  void findSpacing();
  void findAll();
  void exportToF2();

  IrregularContext context_;
  std::unique_ptr<Ui::IrregularForm> ui_;
  double fileF_ = 0;
  FieldExtent fileExtent_;
  int fileCount_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  int project_ = 0;  // counts the resets: a search outlived by one shows nothing
};

}  // namespace jyx
