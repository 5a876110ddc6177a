#include "app/programwindows.h"

#include <QScreen>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "app/mainwindow.h"
#include "app/recentfilelist.h"
#include "app/toolwindowset.h"
#include "app/tracewindow.h"
#include "charts/configsketch.h"
#include "charts/fluidtempchart.h"
#include "charts/hourlychart.h"
#include "charts/loadcalccharts.h"
#include "charts/loadcharts.h"
#include "dialogs/baseloaddialog.h"
#include "dialogs/boreholedialog.h"
#include "dialogs/costdialog.h"
#include "dialogs/fluiddialog.h"
#include "dialogs/fluidlimitsdialog.h"
#include "dialogs/groundpropdialog.h"
#include "dialogs/hourlywindow.h"
#include "dialogs/memodialog.h"
#include "dialogs/peakloaddialog.h"
#include "dialogs/pickerdialog.h"
#include "dialogs/resistancedialog.h"
#include "dialogs/simperioddialog.h"
#include "dialogs/unitconverterdialog.h"
#include "document/chartinputs.h"
#include "document/defaults.h"
#include "document/documentstate.h"
#include "document/inputtransfer.h"
#include "document/runstep.h"
#include "document/unitswitch.h"
#include "engine/trace.h"
#include "infotools/infotools.h"
#include "layout/model/bhlist.h"
#include "layout/scene/drawingfilecommands.h"
#include "layout/windows/bhmapwindow.h"
#include "layout/windows/exportqyvwindow.h"
#include "layout/windows/gpswindow.h"
#include "layout/windows/pressurewindow.h"
#include "optwindow/optwindow.h"
#include "platform/windowplacement.h"
#include "runwindows/depthchartwindow.h"
#include "runwindows/makegfuncwindow.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvecommands.h"
#include "runwindows/warningwindow.h"
#include "studywindows/irregularwindow.h"
#include "studywindows/loadcalcwindow.h"

namespace jyx {
namespace {

// Shows a window above the others, and makes it the active one where activate says so.
void ShowOnTop(QWidget* w, bool activate = true) {
  w->show();
  w->raise();
  if (activate) w->activateWindow();
}

}  // namespace

ProgramWindows::ProgramWindows(DocumentState& s, MainWindow& main, ChartContext& charts)
    : s_(s), main_(main), charts_(charts), placer_(std::make_unique<WindowPlacer>()) {
  createInputDialogs();
  connectInputCommands();
  createHourlyWindows();
  createRunWindows();
  connectRunHooks();
  createOptimisationWindow();
  connectSolveCommands();
  createResultCharts();
  connectResultCommands();
  createStudyWindows();
  connectLoadCalculator();
  createLayoutWindows();
  createToolWindows();
  connectProjectReset();
}

void ProgramWindows::createInputDialogs() {
  // The hourly settings window is not built yet; its state at creation is.
  SetHourlyWindowDefaults(s_);
  MessageUi& boxes = main_.services().messages;
  const DialogContext context = DialogContextOf(s_);
  TWindowState& win = s_.win;
  picker_ = std::make_unique<PickerDialog>(PickerFieldsOf(s_), boxes, &main_);
  ground_ =
      std::make_unique<GroundPropDialog>(win.GroundPropForm, context, boxes, picker_.get(), &main_);
  borehole_ =
      std::make_unique<BoreholeDialog>(win.BoreHEForm, context, s_.env.gf,
                                       win.GraphConFormLabelConfig, boxes, picker_.get(), &main_);
  // The configuration sketch beside the configuration list, kept in front of it.
  sketch_ = std::make_unique<ConfigSketchWindow>(
      [&s = std::as_const(s_)] { return SketchInputOf(s); }, picker_.get());
  borehole_->onConfigSketchRedraw = [this] {
    if (sketch_->isVisible()) sketch_->drawIt();
  };
  borehole_->onHideConfigSketch = [this] { sketch_->hide(); };
  borehole_->onShowConfigSketch = [this] { sketch_->showBeside(picker_.get()); };
  resistance_ = std::make_unique<ResistanceDialog>(win.BTRForm, context, boxes, &main_);
  fluid_ = std::make_unique<FluidDialog>(win.HCFForm, context, boxes, picker_.get(), &main_);
  simPeriod_ = std::make_unique<SimPeriodDialog>(win.SimPeriodForm, context, boxes, &main_);
  fluidLimits_ = std::make_unique<FluidLimitsDialog>(win.FluidTconsForm, context, boxes, &main_);
  memo_ = std::make_unique<MemoDialog>(s_.env.paths, context, boxes, &main_);
  const LoadChartInput loadForms{win.BaseLoadForm, win.PeakForm, s_.env.text, s_.env.units};
  loadGraph_ =
      std::make_unique<LoadChartWindow>(loadForms, true, main_.services(), charts_, &main_);
  peakGraph_ =
      std::make_unique<LoadChartWindow>(loadForms, false, main_.services(), charts_, &main_);
  baseLoad_ =
      std::make_unique<BaseLoadDialog>(win.BaseLoadForm, context, boxes, loadGraph_.get(), &main_);
  peakLoad_ = std::make_unique<PeakLoadDialog>(win.PeakForm, context, peakGraph_.get(), &main_);
  cost_ = std::make_unique<CostDialog>(s_.win.CostForm, s_.env.units, &main_);
  units_ = std::make_unique<UnitConverterDialog>(
      win.MainForm,
      [this](bool convert) {
        // The menu's check marks and the open windows follow before the message box.
        SwitchUnits(s_, convert, [this] {
          main_.syncMenuChecks();
          main_.showProjectInOpenWindows();
        });
      },
      &main_);
  main_.addProjectWindow(loadGraph_.get(), {.closes = true});
  main_.addProjectWindow(peakGraph_.get(), {.closes = true});
  // The windows that stay open beside the others show the project from their forms (the
  // input dialogs are modal and load their form when shown). None writes back while it
  // loads.
  main_.addProjectWindow(cost_.get(), {.show = [this] { cost_->reload(); }});
  main_.addProjectWindow(fluidLimits_.get(), {.show = [this] {
                           if (fluidLimits_->isVisible()) fluidLimits_->load();
                         }});
}

void ProgramWindows::connectInputCommands() {
  main_.setCommand("Groundproperties1", [this] { ground_->exec(); });
  main_.setCommand("Boreholeandheatexchanger1", [this] { borehole_->exec(); });
  main_.setCommand("Boreholethermalresistance1", [this] { resistance_->exec(); });
  main_.setCommand("Heatcarrierfluid1", [this] { fluid_->exec(); });
  main_.setCommand("Simulationperiod1", [this] { simPeriod_->exec(); });
  main_.setCommand("Memorynotes1", [this] { memo_->exec(); });
  main_.setCommand("Baseload1", [this] { baseLoad_->exec(); });
  main_.setCommand("Peakload1", [this] { peakLoad_->exec(); });
  // The unit items open the unit converter when the other system is chosen; the check
  // marks follow the window fields afterwards.
  main_.setCommand("SIunits1", [this] {
    Ds(*s_.ui, "SIunits1Click");
    if (s_.win.MainForm.Englishunits1) units_->exec();
    main_.syncMenuChecks();
  });
  main_.setCommand("Englishunits1", [this] {
    if (!s_.win.MainForm.Englishunits1) units_->exec();
    main_.syncMenuChecks();
  });
  main_.setCommand("Costdata1", [this] { ShowOnTop(cost_.get(), false); });
  // Not modal: it stays open beside the calculations (the solve keys reach them from it),
  // whose input transfer reads what it shows.
  main_.setCommand("Fluidtemperatureconstraints1", [this] {
    ShowOnTop(fluidLimits_.get());
    fluidLimits_->focusFirstField();
  });
}

void ProgramWindows::createHourlyWindows() {
  // Hourly mode: the settings window (not modal, beside the others) and its chart
  hourlyChart_ = std::make_unique<HourlyLoadChartWindow>(
      [&s = std::as_const(s_)] { return HourlyLoadChartInputOf(s); }, main_.services(), charts_,
      &main_);
  hourly_ = std::make_unique<HourlyWindow>(
      s_.win.HourlyForm, DialogContextOf(s_), s_.env.paths, [this] { return CheckHourlyInput(s_); },
      main_.services().messages, hourlyChart_.get(), main_.services(), &main_);
  main_.addProjectWindow(hourly_.get(), {.show = [this] {
                           if (hourly_->isVisible()) hourly_->load();
                         }});
  // The chart as its button draws it, in the units now.
  main_.addProjectWindow(hourlyChart_.get(), {.closes = true, .show = [this] {
                                                if (hourlyChart_->isVisible())
                                                  hourly_->BtnChartClick();
                                              }});
  main_.setCommand("Hourlycalculation1", [this] { ShowOnTop(hourly_.get()); });
  main_.appUi().onDateFormatHelp = [this] { hourly_->showDateHelp(); };
}

void ProgramWindows::createRunWindows() {
  // Solve menu, the windows of a run and the database builder
  solve_ = std::make_unique<SolveCommands>(s_, main_.appUi(), main_.services(), charts_, &main_);
  main_.addProjectWindow(&solve_->outputWindow(), {.closes = true});
  main_.addProjectWindow(&solve_->depthChart(), {.closes = true});
  main_.addProjectWindow(&solve_->warningWindow(), {.closes = true});
}

void ProgramWindows::connectRunHooks() {
  SolveCommands& solve = *solve_;
  MainWindow& main = main_;
  solve.hooks.checkHourlyFiles = [this] { return hourly_->checkHourlyFiles(); };
  solve.hooks.setTimeBar = [&main](const QString& text) { main.setTimeBar(text); };
  solve.hooks.setTopWindows = [&main, &solve] {
    main.SetTopWindows();
    if (solve.warningWindow().isVisible()) solve.warningWindow().raise();
  };
  solve.hooks.restartTraceWindow = [&main] {
    if (TraceWindow* t = main.traceWindow()) {
      t->close();
      t->show();
    }
  };
  solve.hooks.raiseFluidLimits = [this] {
    if (fluidLimits_->isVisible()) fluidLimits_->raise();
  };
}

void ProgramWindows::createOptimisationWindow() {
  // The optimisation window: the search on a copy of the design
  SolveCommands& solve = *solve_;
  opt_ = std::make_unique<OptWindow>(OptWindowContextOf(s_), main_.services(), &main_);
  opt_->setWindowFlag(Qt::Window, true);
  main_.addProjectWindow(opt_.get(), {.closes = true,
                                      .show =
                                          [this] {
                                            // A search keeps the settings it started with.
                                            if (opt_->running()) return;
                                            opt_->loadFields();
                                            opt_->doColumns();
                                          },
                                      .named = [this] { opt_->showTitle(); }});
  // The search's design, options and tables: the one preparation of every run.
  opt_->prepare = [this, &solve] {
    if (!PrepareRun(s_)) return false;
    if (solve.hooks.checkHourlyFiles && !solve.hooks.checkHourlyFiles()) return false;
    if (s_.win.BoreHEForm.RGFlow == 0 &&
        !s_.ui->messages().askYesNo(
            "Flow rate value is given for whole system (all bore holes). Continue?"))
      return false;
    return true;
  };
  opt_->solveMeanFluidTemperatures = [&solve] { solve.meanFluidTemperatures(); };
  opt_->clearTimeBar = [this] { main_.setTimeBar({}); };
  solve.hooks.showOptimisation = [this] { ShowOnTop(opt_.get()); };
}

void ProgramWindows::connectSolveCommands() {
  SolveCommands& solve = *solve_;
  main_.setCommand("Meanfluidtemperatures1", [&solve] { solve.meanFluidTemperatures(); });
  main_.setCommand("Requiredboreholelength1", [&solve] { solve.requiredBoreholeLength(); });
  main_.setCommand("SolverequiredboreholelengthOptimization1", [&solve] { solve.optimization(); });
  main_.setCommand("Viewdesigndata1", [this, &solve] {
    OutputWindow& w = solve.outputWindow();
    if (w.isVisible()) {
      w.hide();
    } else {
      w.show();
      s_.flags.OutputShown = true;
    }
  });
  main_.setCommand("PlotTD1", [&solve] { solve.toggleDepthChart(); });
  main_.setCommand("MakeGFunc1", [&solve] { solve.showMakeGfunc(); });
}

void ProgramWindows::createResultCharts() {
  // The result charts of a run
  fluidTemp_ = std::make_unique<FluidTempChartWindow>(s_.env.text, s_.env.units, main_.services(),
                                                      charts_, &main_);
  lastYear_ = std::make_unique<LastYearChartWindow>(main_.services(), charts_, &main_);
  // Redrawn in the units now once a run of this project ended.
  main_.addProjectWindow(fluidTemp_.get(), {.closes = true, .show = [this] {
                                              if (resultsShown_ && fluidTemp_->isVisible())
                                                fluidTemp_->drawIt(0);
                                            }});
  main_.addProjectWindow(lastYear_.get(), {.closes = true, .show = [this] {
                                             if (resultsShown_ && lastYear_->isVisible())
                                               lastYear_->drawIt();
                                           }});
  SolveCommands& solve = *solve_;
  // The run's calls.
  solve.hooks.resultChartVisible = [this] { return fluidTemp_->isVisible(); };
  // The chart shows this project's results once a run of it has ended whole (an empty
  // chart till then, not a line at 0 °C).
  solve.hooks.showResultChart = [this] { showResultChart(); };
  solve.hooks.raiseResultChart = [this] {
    fluidTemp_->raise();
    fluidTemp_->activateWindow();
  };
  // Each chart keeps the run it was handed: its redraws stay with that run when a later
  // run (F10) becomes the document's last. The last-year chart takes monthly runs only.
  solve.hooks.redrawResultCharts = [this](const std::shared_ptr<const KeptRun>& run) {
    resultsShown_ = true;
    fluidTemp_->setRun(run);
    if (fluidTemp_->isVisible()) fluidTemp_->drawIt(0);
    if (run && run->result.rv.SimKind != 2) {
      lastYear_->setRun(run);
      if (lastYear_->isVisible()) lastYear_->drawIt();
    }
  };
}

void ProgramWindows::showResultChart() {
  FluidTempChartWindow& w = *fluidTemp_;
  if (!resultChartPlaced_) {  // beside the output window, the first time only
    resultChartPlaced_ = true;
    const QWidget& out = solve_->outputWindow();
    // Frames clear of each other and of the screen's edges: the report's frame stands for
    // the chart's, which is not known before the chart is shown.
    const QRect outFrame = out.frameGeometry(), outClient = out.geometry();
    const QMargins frame(outClient.left() - outFrame.left(), outClient.top() - outFrame.top(),
                         outFrame.right() - outClient.right(),
                         outFrame.bottom() - outClient.bottom());
    QRect area = main_.geometry();
    if (const QScreen* sc = main_.screen()) area &= sc->availableGeometry();
    const int right = area.right() - frame.right();  // the chart's last client column
    const int width = std::max(400, right - (outFrame.right() + frame.left()));
    const int left = std::max(area.left() + frame.left(),
                              std::min(outFrame.right() + 1 + frame.left(), right + 1 - width));
    // Below the main window's menu bar, as the output window beside it.
    w.setGeometry(left, ClientTopBelowMenuBar(&main_), width,
                  std::max(300, static_cast<int>(std::lround(2.0 * out.height() / 3))));
  }
  w.show();
  // Until a run of the current project, the chart stays empty.
  if (resultsShown_) w.drawIt(0);
  w.raise();
  w.activateWindow();
}

void ProgramWindows::connectResultCommands() {
  main_.setCommand("Plotminmax1", [this] {
    if (fluidTemp_->isVisible())
      fluidTemp_->hide();
    else
      showResultChart();
  });
  main_.setCommand("Plotfluidtemperatures1", [this] {
    if (lastYear_->isVisible()) {
      lastYear_->hide();
      return;
    }
    lastYear_->show();
    if (resultsShown_) lastYear_->drawIt();
    lastYear_->raise();
  });
}

void ProgramWindows::clearResultChart() {
  // The last run and the hourly loads belong to the project that was left: none of them
  // may come back into a chart or an export (the charts' own menus redraw from the run).
  s_.lastRun.reset();
  s_.loads = THourlyLoadStore{};
  resultsShown_ = false;
  fluidTemp_->clearCurves();
  lastYear_->setRun(nullptr);
  lastYear_->drawIt();
  solve_->outputWindow().showNoRun();
  solve_->depthChart().setData({});
}

void ProgramWindows::createStudyWindows() {
  // Studies: irregular fields and the load calculator, non-modal beside the main window
  irregular_ = std::make_unique<IrregularWindow>(IrregularContextOf(s_), main_.services(), &main_);
  loadCalc_ =
      std::make_unique<LoadCalcWindow>(LoadCalcContextOf(s_), main_.services(), charts_, &main_);
  main_.addProjectWindow(irregular_.get(),
                         {.closes = true, .reset = [this] { irregular_->resetForNewProject(); }});
  const LoadCalcWindow& calc = *loadCalc_;
  for (QWidget* w : std::initializer_list<QWidget*>{loadCalc_.get(), calc.temperatureChart(),
                                                    calc.loadChart(), calc.durationChart()})
    main_.addProjectWindow(w, {.closes = true});
  main_.setCommand("Irregularconfiguration1", [this] { ShowOnTop(irregular_.get(), false); });
  main_.setCommand("Loadcalculation1", [this] { ShowOnTop(loadCalc_.get(), false); });
}

namespace {

/// Moves window w, which stays in front of dialog d, off d: beside it where the screen has
/// room (to the right, else to the left); where it has none, off the control keep (the
/// dialog's "Close", in its bottom row): against the screen's right edge above that row,
/// as short as it must be. Frames count; a window never shown yet is taken to get a frame
/// like d's.
void PlaceClearOf(QWidget& w, const QWidget& d, const QWidget& keep) {
  const QScreen* sc = d.screen();
  if (!sc) return;
  const auto marginsOf = [](const QWidget& x) {
    const QRect f = x.frameGeometry(), g = x.geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                    f.bottom() - g.bottom());
  };
  const QRect area = sc->availableGeometry();
  const QRect dFrame = d.frameGeometry();
  const QMargins margins = w.frameGeometry() != w.geometry() ? marginsOf(w) : marginsOf(d);
  const QRect frame(w.pos(), w.size().grownBy(margins));
  if (!frame.intersects(dFrame)) return;
  const int top = std::clamp(dFrame.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - frame.height()));
  if (dFrame.right() + frame.width() <= area.right()) {
    w.move(dFrame.right() + 1, top);
    return;
  }
  if (dFrame.left() - frame.width() >= area.left()) {
    w.move(dFrame.left() - frame.width(), top);
    return;
  }
  const QRect kept(keep.mapToGlobal(QPoint(0, 0)), keep.size());
  if (!frame.intersects(kept)) return;
  const int room = kept.top() - area.top() - margins.top() - margins.bottom();
  if (room < w.minimumSizeHint().height()) return;  // no place leaves it clear
  if (w.height() > room) w.resize(w.width(), room);
  w.move(std::max(area.left(), area.right() + 1 - frame.width()), area.top());
}

}  // namespace

void ProgramWindows::connectLoadCalculator() {
  // The base-load dialog is modal: the calculator it opens (or that is open when it
  // opens) becomes its child window, so that it takes input beside it, and goes back to
  // the main window when the dialog closes. In front of the dialog it covers none of the
  // dialog's buttons, so that "Close" stays within reach.
  auto adoptLoadCalc = [this](bool showIt) {
    LoadCalcWindow& c = *loadCalc_;
    const bool wasVisible = c.isVisible();
    if (c.parentWidget() != baseLoad_.get()) c.setParent(baseLoad_.get(), c.windowFlags());
    if (showIt || wasVisible) {
      if (const auto* close = baseLoad_->findChild<QWidget*>(QStringLiteral("BitBtn1")))
        PlaceClearOf(c, *baseLoad_, *close);
      c.show();
      c.raise();
      c.activateWindow();
    }
  };
  baseLoad_->showLoadCalculator = [adoptLoadCalc] { adoptLoadCalc(true); };
  baseLoad_->keepLoadCalculator = [this, adoptLoadCalc] {
    if (loadCalc_->isVisible()) adoptLoadCalc(false);
  };
  baseLoad_->dropLoadCalculator = [this](bool close) {
    LoadCalcWindow& c = *loadCalc_;
    close ? static_cast<void>(c.close()) : c.hide();
    if (c.parentWidget() != &main_) c.setParent(&main_, c.windowFlags());
  };
  // "Use values": the heating energies become the base loads.
  loadCalc_->onUseValues = [this](const UseValues& v, double cop, double copdhw) {
    for (int m = 1; m <= 12; ++m) {
      s_.win.BaseLoadForm.MonthlyHeatLoad[m] = v.MonthlyHeatLoad[static_cast<std::size_t>(m)];
      s_.win.BaseLoadForm.MonthlyHeatFactor[m] = v.MonthlyHeatFactor[static_cast<std::size_t>(m)];
    }
    s_.flags.ProjectSaved = false;
    baseLoad_->useLoads(v.annualHeat, 0, cop, v.annualDHW, copdhw);
    main_.showProjectInOpenWindows();
  };
}

void ProgramWindows::createLayoutWindows() {
  // The export to the external borehole-field program (settings menu)
  exportQyv_ = std::make_unique<ExportQyvWindow>(ExportQyvContextOf(s_), main_.services(), &main_);
  main_.setCommand("Exporttoqyv1", [this] { ShowOnTop(exportQyv_.get()); });

  // Pressure drop and the layout editor it opens
  MainWindow& main = main_;
  pressure_ = std::make_unique<layout::PressureWindow>(main_.services(), &main_);
  bhmap_ = std::make_unique<layout::BHMapWindow>(main_.services(), &main_);
  pressure_->setMap(bhmap_.get());
  pressure_->setTrace(&main_.appUi());
  bhmap_->setPressureWindow(pressure_.get());
  bhmap_->setTrace(&main_.appUi());
  bhmap_->setMessageWindowToggle([&main] {
    if (TraceWindow* t = main.traceWindow()) t->setVisible(!t->isVisible());
  });
  // The field the dialogs hold now, as the input transfer takes it (not the last run's).
  bhmap_->setCurrentFieldSource([this](std::string& why) -> std::optional<layout::TCurrentField> {
    const TInputDesign in = InputDesignOf(s_);
    if (!in.ok()) {
      why = in.problem;
      return std::nullopt;
    }
    const TBoreholeDesign& b = in.design.bh;
    return layout::CurrentFieldOf(s_.env.gf, b.RecNum, b.B, b.BHDepth);
  });
  auto* drawings = new RecentFileList(bhmap_.get());
  drawings->setFileMenu(bhmap_->fileMenu());
  drawings->setIniFileName("RecFileULV");
  drawings->setMaxRecFiles(10);
  drawings->createFileList();
  layout::DrawingFileCommands* files = bhmap_->fileCommands();
  QObject::connect(files, &layout::DrawingFileCommands::recentFileUsed, drawings,
                   &RecentFileList::addFile);
  QObject::connect(drawings, &RecentFileList::fileClicked, files,
                   [files](const QString& path) { files->openRecent("1 " + path); });
  // The map first: the pressure window then starts from defaults without its boreholes.
  main_.addProjectWindow(exportQyv_.get(), {.reset = [this] { exportQyv_->resetForNewProject(); }});
  main_.addProjectWindow(bhmap_.get(), {.reset = [this] { bhmap_->resetForNewProject(); },
                                        .confirmLeave = [files] { return files->confirmLeave(); }});
  main_.addProjectWindow(pressure_.get(), {.reset = [this] { pressure_->resetForNewProject(); }});
  // "GPS": the placemarks of the editor's borehole list
  gps_ = std::make_unique<GpsWindow>(bhmap_->document().List, main_.services(), bhmap_.get());
  layout::TLayoutDocument& drawing = bhmap_->document();
  gps_->setGridTexts([&drawing](int row) { return drawing.Grid.at(row, layout::ColLength); },
                     [&drawing](int row) { return drawing.Grid.at(row, layout::ColLabel); });
  gps_->setDrawingName([&drawing] { return drawing.DrawingFileName; });
  gps_->setProjectFileName([this] { return s_.env.paths.ProjectFileName; });
  gps_->setSite(&drawing.Site, bhmap_->fileCommands());
  bhmap_->setGpsHandler([this] { ShowOnTop(gps_.get()); });
  main_.setCommand("Pressuredrop1", [this] { ShowOnTop(pressure_.get()); });
}

void ProgramWindows::createToolWindows() {
  tools_ = std::make_unique<ToolWindowSet>(s_, main_, *solve_, charts_);
  InfoTools::Host host;
  host.mainWindow = &main_;
  host.boxes = &main_.services().messages;
  host.setCommand = [this](const QString& item, std::function<void()> command) {
    main_.setCommand(item, std::move(command));
  };
  host.setTopWindows = [this] { main_.SetTopWindows(); };
  host.syncMenuChecks = [this] { main_.syncMenuChecks(); };
  host.showProject = [this] { main_.showProjectInOpenWindows(); };
  host.charts = &charts_;
  info_ = std::make_unique<InfoTools>(s_, main_.services(), host);
}

void ProgramWindows::connectProjectReset() {
  // The design reset (a new project, an opened one) reaches the real windows.
  AppUi& ui = main_.appUi();
  ui.optimisationWindow = opt_.get();
  ui.resultCharts = this;
}

ProgramWindows::~ProgramWindows() {
  AppUi& ui = main_.appUi();
  if (ui.optimisationWindow == opt_.get()) ui.optimisationWindow = nullptr;
  if (ui.resultCharts == this) ui.resultCharts = nullptr;
}

}  // namespace jyx
