#include "app/programwindows.h"

#include <QScreen>
#include <algorithm>
#include <cmath>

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
#include "engine/defaults.h"
#include "engine/inputtransfer.h"
#include "engine/trace.h"
#include "layout/model/bhlist.h"
#include "layout/scene/drawingfilecommands.h"
#include "layout/windows/bhmapwindow.h"
#include "layout/windows/exportqyvwindow.h"
#include "layout/windows/gpswindow.h"
#include "layout/windows/pressurewindow.h"
#include "optwindow/optwindow.h"
#include "runwindows/depthchartwindow.h"
#include "runwindows/makegfuncwindow.h"
#include "runwindows/outputwindow.h"
#include "runwindows/solvecommands.h"
#include "runwindows/warningwindow.h"
#include "studywindows/irregularwindow.h"
#include "studywindows/loadcalcwindow.h"

namespace jyx {

ProgramWindows::ProgramWindows(EngineState& s, MainWindow& main) {
  // The hourly settings window is not built yet; its state at creation is.
  SetHourlyWindowDefaults(s);
  MessageUi& boxes = main.appUi();
  picker_ = std::make_unique<PickerDialog>(s, boxes, &main);
  ground_ = std::make_unique<GroundPropDialog>(s, boxes, picker_.get(), &main);
  borehole_ = std::make_unique<BoreholeDialog>(s, boxes, picker_.get(), &main);
  // The configuration sketch beside the configuration list, kept in front of it.
  sketch_ = std::make_unique<ConfigSketchWindow>(s, picker_.get());
  borehole_->onConfigSketchRedraw = [this] {
    if (sketch_->isVisible()) sketch_->drawIt();
  };
  borehole_->onHideConfigSketch = [this] { sketch_->hide(); };
  borehole_->onShowConfigSketch = [this] { sketch_->showBeside(picker_.get()); };
  resistance_ = std::make_unique<ResistanceDialog>(s, boxes, &main);
  fluid_ = std::make_unique<FluidDialog>(s, boxes, picker_.get(), &main);
  simPeriod_ = std::make_unique<SimPeriodDialog>(s, boxes, &main);
  fluidLimits_ = std::make_unique<FluidLimitsDialog>(s, boxes, &main);
  memo_ = std::make_unique<MemoDialog>(s, boxes, &main);
  loadGraph_ = std::make_unique<LoadChartWindow>(s, true, &main);
  peakGraph_ = std::make_unique<LoadChartWindow>(s, false, &main);
  baseLoad_ = std::make_unique<BaseLoadDialog>(s, loadGraph_.get(), &main);
  peakLoad_ = std::make_unique<PeakLoadDialog>(s, peakGraph_.get(), &main);
  cost_ = std::make_unique<CostDialog>(s, &main);
  units_ = std::make_unique<UnitConverterDialog>(s, &main);
  main.addClosableWindow(loadGraph_.get());
  main.addClosableWindow(peakGraph_.get());

  main.setCommand("Groundproperties1", [this] { ground_->exec(); });
  main.setCommand("Boreholeandheatexchanger1", [this] { borehole_->exec(); });
  main.setCommand("Boreholethermalresistance1", [this] { resistance_->exec(); });
  main.setCommand("Heatcarrierfluid1", [this] { fluid_->exec(); });
  main.setCommand("Simulationperiod1", [this] { simPeriod_->exec(); });
  main.setCommand("Memorynotes1", [this] { memo_->exec(); });
  main.setCommand("Baseload1", [this] { baseLoad_->exec(); });
  main.setCommand("Peakload1", [this] { peakLoad_->exec(); });
  // The unit items open the unit converter when the other system is chosen; the check
  // marks follow the window fields afterwards.
  main.setCommand("SIunits1", [this, &s, &main] {
    Ds(*s.ui, "SIunits1Click");
    if (s.win.MainForm.Englishunits1) units_->exec();
    main.syncMenuChecks();
    redrawHourlyChart();
  });
  main.setCommand("Englishunits1", [this, &s, &main] {
    if (!s.win.MainForm.Englishunits1) units_->exec();
    main.syncMenuChecks();
    redrawHourlyChart();
  });
  main.setCommand("Costdata1", [this] {
    cost_->show();
    cost_->raise();
  });
  // Not modal: it stays open beside the calculations.
  main.setCommand("Fluidtemperatureconstraints1", [this] {
    fluidLimits_->show();
    fluidLimits_->raise();
  });

  // Hourly mode: the settings window (not modal, beside the others) and its chart
  hourlyChart_ = std::make_unique<HourlyLoadChartWindow>(s, &main);
  hourly_ = std::make_unique<HourlyWindow>(s, main.appUi(), hourlyChart_.get(), &main);
  main.addClosableWindow(hourlyChart_.get());
  main.setCommand("Hourlycalculation1", [this] {
    hourly_->show();
    hourly_->raise();
    hourly_->activateWindow();
  });
  main.appUi().onDateFormatHelp = [this] { hourly_->showDateHelp(); };

  // Solve menu, the windows of a run and the database builder
  solve_ = std::make_unique<SolveCommands>(s, main.appUi(), &main);
  SolveCommands& solve = *solve_;
  solve.hooks.checkHourlyFiles = [this, &s] {
    s.run.HourlyFileError = false;
    return hourly_->checkHourlyFiles();
  };
  main.addClosableWindow(&solve.outputWindow());
  main.addClosableWindow(&solve.depthChart());
  main.addClosableWindow(&solve.warningWindow());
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
  // The optimisation window: the search on a copy of the design
  opt_ = std::make_unique<OptWindow>(s, &main);
  opt_->setWindowFlag(Qt::Window, true);
  main.addClosableWindow(opt_.get());
  opt_->prepare = [&s, &solve] {
    if (!GetInput(s)) return false;
    if (solve.hooks.checkHourlyFiles && !solve.hooks.checkHourlyFiles()) return false;
    if (s.win.BoreHEForm.RGFlow == 0 &&
        !s.ui->messages().askYesNo(
            "Flow rate value is given for whole system (all bore holes). Continue?"))
      return false;
    return true;
  };
  opt_->solveMeanFluidTemperatures = [&solve] { solve.meanFluidTemperatures(); };
  solve.hooks.showOptimisation = [this] {
    opt_->show();
    opt_->raise();
    opt_->activateWindow();
  };
  // The unit switch converts the window's settings: show them and relabel the columns.
  for (const char* name : {"Englishunits1", "SIunits1"})
    if (QAction* a = main.action(name))
      QObject::connect(
          a, &QAction::triggered, opt_.get(),
          [this] {
            if (!opt_->running()) {
              opt_->loadFields();
              opt_->doColumns();
            }
          },
          Qt::QueuedConnection);
  main.setCommand("Meanfluidtemperatures1", [&solve] { solve.meanFluidTemperatures(); });
  main.setCommand("Requiredboreholelength1", [&solve] { solve.requiredBoreholeLength(); });
  main.setCommand("SolverequiredboreholelengthOptimization1", [&solve] { solve.optimization(); });
  main.setCommand("Viewdesigndata1", [&solve, &s] {
    OutputWindow& w = solve.outputWindow();
    if (w.isVisible()) {
      w.hide();
    } else {
      w.show();
      s.run.OutputShown = true;
    }
  });
  main.setCommand("PlotTD1", [&solve] { solve.toggleDepthChart(); });

  // The result charts of a run
  fluidTemp_ = std::make_unique<FluidTempChartWindow>(s, &main);
  lastYear_ = std::make_unique<LastYearChartWindow>(s, &main);
  main.addClosableWindow(fluidTemp_.get());
  main.addClosableWindow(lastYear_.get());
  fluidTemp_->addOutputLine = [&solve](const QString& line) {
    solve.outputWindow().insertAtCaret(line + "\n");
  };
  auto showFluidChart = [this, &main, &solve] {
    FluidTempChartWindow& w = *fluidTemp_;
    if (!resultChartPlaced_) {  // beside the output window, the first time only
      resultChartPlaced_ = true;
      const QWidget& out = solve.outputWindow();
      const int left = out.width() + 1;
      w.setGeometry(main.x() + left, main.y() + main.frameGeometry().height() - main.height() + 2,
                    std::max(400, main.width() - out.width() - 1),
                    std::max(300, static_cast<int>(std::lround(2.0 * out.height() / 3))));
    }
    w.show();
    w.drawIt(0);
    w.raise();
    w.activateWindow();
  };
  solve.hooks.resultChartVisible = [this] { return fluidTemp_->isVisible(); };
  solve.hooks.showResultChart = showFluidChart;
  solve.hooks.raiseResultChart = [this] {
    fluidTemp_->raise();
    fluidTemp_->activateWindow();
  };
  solve.hooks.redrawResultCharts = [this, &s] {
    if (fluidTemp_->isVisible()) fluidTemp_->drawIt(0);
    if (lastYear_->isVisible() && s.rv.SimKind != 2) lastYear_->drawIt();
  };
  main.setCommand("Plotminmax1", [this, showFluidChart] {
    if (fluidTemp_->isVisible())
      fluidTemp_->hide();
    else
      showFluidChart();
  });
  main.setCommand("Plotfluidtemperatures1", [this] {
    if (lastYear_->isVisible()) {
      lastYear_->hide();
      return;
    }
    lastYear_->show();
    lastYear_->drawIt();
    lastYear_->raise();
  });
  main.setCommand("MakeGFunc1", [&solve] { solve.showMakeGfunc(); });

  // Studies: irregular fields and the load calculator, non-modal beside the main window
  irregular_ = std::make_unique<IrregularWindow>(s, &main);
  loadCalc_ = std::make_unique<LoadCalcWindow>(s, &main);
  main.addClosableWindow(irregular_.get());
  main.addClosableWindow(loadCalc_.get());
  main.addClosableWindow(loadCalc_->temperatureChart());
  main.addClosableWindow(loadCalc_->loadChart());
  main.addClosableWindow(loadCalc_->durationChart());
  main.setCommand("Irregularconfiguration1", [this] {
    irregular_->show();
    irregular_->raise();
  });
  main.setCommand("Loadcalculation1", [this] {
    loadCalc_->show();
    loadCalc_->raise();
  });
  // The base-load dialog is modal: the calculator it opens (or that is open when it
  // opens) becomes its child window, so that it takes input beside it, and goes back to
  // the main window when the dialog closes.
  auto adoptLoadCalc = [this](bool showIt) {
    LoadCalcWindow& c = *loadCalc_;
    const bool wasVisible = c.isVisible();
    if (c.parentWidget() != baseLoad_.get()) c.setParent(baseLoad_.get(), c.windowFlags());
    if (showIt || wasVisible) {
      c.show();
      c.raise();
      c.activateWindow();
    }
  };
  baseLoad_->showLoadCalculator = [adoptLoadCalc] { adoptLoadCalc(true); };
  baseLoad_->keepLoadCalculator = [this, adoptLoadCalc] {
    if (loadCalc_->isVisible()) adoptLoadCalc(false);
  };
  baseLoad_->dropLoadCalculator = [this, &main](bool close) {
    LoadCalcWindow& c = *loadCalc_;
    close ? static_cast<void>(c.close()) : c.hide();
    if (c.parentWidget() != &main) c.setParent(&main, c.windowFlags());
  };
  // "Use values": the heating energies become the base loads.
  loadCalc_->onUseValues = [this, &s](const UseValues& v, double cop, double copdhw) {
    for (int m = 1; m <= 12; ++m) {
      s.load.MonthlyHeatLoad[m] = v.MonthlyHeatLoad[static_cast<std::size_t>(m)];
      s.load.MonthlyHeatFactor[m] = v.MonthlyHeatFactor[static_cast<std::size_t>(m)];
    }
    s.run.ProjectSaved = false;
    baseLoad_->useLoads(v.annualHeat, 0, cop, v.annualDHW, copdhw);
  };
  // The export to the external borehole-field program (settings menu)
  exportQyv_ = std::make_unique<ExportQyvWindow>(s, &main);
  main.setCommand("Exporttoqyv1", [this] {
    exportQyv_->show();
    exportQyv_->raise();
    exportQyv_->activateWindow();
  });

  // Pressure drop and the layout editor it opens
  pressure_ = std::make_unique<layout::PressureWindow>(&main);
  bhmap_ = std::make_unique<layout::BHMapWindow>(&main);
  pressure_->setMap(bhmap_.get());
  pressure_->setTrace(&main.appUi());
  bhmap_->setPressureWindow(pressure_.get());
  bhmap_->setTrace(&main.appUi());
  bhmap_->setMessageWindowToggle([&main] {
    if (TraceWindow* t = main.traceWindow()) t->setVisible(!t->isVisible());
  });
  bhmap_->setCurrentFieldSource([&s]() -> std::optional<layout::TCurrentField> {
    return layout::CurrentFieldOf(s.gf, s.bh.RecNum, s.bh.B, s.bh.BHDepth);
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
  main.addLeaveCheck([files] { return files->confirmLeave(); });
  main.addProjectReset([this] { bhmap_->resetForNewProject(); });
  // "GPS": the placemarks of the editor's borehole list
  gps_ = std::make_unique<GpsWindow>(bhmap_->document().List, bhmap_.get());
  layout::TLayoutDocument& drawing = bhmap_->document();
  gps_->setGridTexts([&drawing](int row) { return drawing.Grid.at(row, layout::ColLength); },
                     [&drawing](int row) { return drawing.Grid.at(row, layout::ColLabel); });
  gps_->setDrawingName([&drawing] { return drawing.DrawingFileName; });
  gps_->setSite(&drawing.Site, bhmap_->fileCommands());
  bhmap_->setGpsHandler([this] {
    gps_->show();
    gps_->raise();
    gps_->activateWindow();
  });
  main.setCommand("Pressuredrop1", [this] {
    pressure_->show();
    pressure_->raise();
    pressure_->activateWindow();
  });

  tools_ = std::make_unique<ToolWindowSet>(s, main, solve);
}

ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::redrawHourlyChart() {
  // The chart names the unit of power: after a unit switch it is drawn anew, as its
  // button draws it.
  if (hourlyChart_ && hourlyChart_->isVisible()) hourly_->BtnChartClick();
}

}  // namespace jyx
