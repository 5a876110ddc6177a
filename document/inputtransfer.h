#pragma once
/// @file inputtransfer.h
/// @brief Copying the input dialogs' fields into the design data before a calculation
/// (English units converted to SI), and the small derived inputs kept in step with
/// the dialogs: flow per borehole, configuration label and monthly ground loads.

#include <string>

#include "document/forms/baseloadformstate.h"
#include "document/forms/boreheformstate.h"
#include "document/forms/hourlyformstate.h"
#include "document/forms/mainformstate.h"
#include "engine/designdata.h"
#include "engine/gfuncdb.h"
#include "engine/runoptions.h"
#include "engine/units.h"  // StoredFloat

namespace jyx {

struct DocumentState;
struct OptConstraints;
struct TWindowState;

/// What the input transfer makes of the forms.
struct TInputDesign {
  /// The document's design with every value the forms hold taken in (English display
  /// units converted to SI), also when a value is refused.
  TDesign design;
  /// The first value the transfer refuses (it names the value and its text); empty when
  /// the forms give a design a run may go on with.
  std::string problem;
  /// The borehole dialog's flow label for the design's flow per borehole.
  std::string LabelQbh;
  bool ok() const { return problem.empty(); }
};

/// @brief The design the input transfer makes of the forms right now, without a run and
/// without writing the document: what every window that reads the dialogs' values before a
/// run (the layout's field, the configuration sketch, the export to the borehole-field
/// program) reads, so that it describes what the dialogs show and the next run will use.
///
/// Every value is checked: a value that would stop a later step (fluid temperature limits
/// not in order, a zero or negative spacing, diameter, flow, conductivity, heat capacity,
/// density or viscosity, a configuration outside the database, an unknown pipe type, a
/// simulation period outside 1..100 years, a start month outside 1..12, multipoles outside
/// 0..10, a value that is not a finite number) is named in `problem`. A depth of exactly 0
/// is taken as 0.001.
TInputDesign InputDesignOf(const DocumentState& s);

/// @brief Refreshes the design data from the dialogs' fields: the design InputDesignOf
/// makes, stored when no value is refused. Otherwise an information box names the value
/// and its text, nothing is changed and the result is false.
/// @return true when the design data were refreshed and the run may go on
bool GetInput(DocumentState& s);

/// @brief The ground dialog's fields as the design stores them (SI, 32-bit float), in the
/// dialogs' unit system; the other values of base are kept. Nothing is checked (GetInput
/// checks them).
TGroundProps GroundInputOf(const TWindowState& w, const TGroundProps& base);

/// @brief The borehole dialog's depth as the design stores it (m, 32-bit float), in the
/// dialogs' unit system; a depth that is stored as 0 is taken as 0.001 in the display unit.
/// Nothing is checked (GetInput checks it).
float BoreholeDepthInputOf(const TWindowState& w);

/// The hourly window's five file-name edits and the design's load-file names they give,
/// in the same order (option A; options B heating, cooling, hot water; option C).
extern std::string THourlyFormState::*const kHourlyFileEdits[5];
extern std::string TSimSettings::*const kHourlyFileNames[5];

/// @brief The load-file name an hourly file-name edit gives: the text with ".txt" added
/// when it has no extension; an empty edit names no file and stays empty.
std::string HourlyFileName(const std::string& edit);

/// @brief The hourly-file folder the folder edit gives: the work folder when the edit is
/// empty, a subfolder of the work folder by its name, any other folder by its path; with
/// one trailing separator ('\\' when the path holds one, '/' otherwise).
std::string HourlyFolder(const std::string& edit, const std::string& workDir);

/// @brief The design's hourly load settings the hourly window's boxes and option give.
THourlyLoadSettings HourlyLoadSettingsOf(const THourlyFormState& h);

/// @brief The hourly window's part of the input transfer: its file names, folder and load
/// settings into the design (sim.HourlyFile..., sim.HourlyDir, sim.hourly). GetInput does
/// it with the rest; the check of the load files before a run (CheckHourlyInput), which
/// comes first, does it on its own.
void TransferHourlyInput(DocumentState& s);

/// @brief The check before a run or the hourly load chart: the hourly window's settings
/// transferred, then, when the windows solve for hours, the load files of the option
/// checked and read and the hourly series built (CheckHourlyFiles) from the base loads in
/// the base-load dialog's mode, over the simulation period dialog's years.
/// @return false when a file is missing or a reader failed (the user has been told)
bool CheckHourlyInput(DocumentState& s);

/// @brief Rewrites the borehole dialog's LabelQbh, the flow per borehole its
/// configuration and flow fields give. The design's borehole count and flow per borehole
/// are the input transfer's (GetInput) to set.
///
/// A configuration outside 0..GfuncLastRec leaves the label; a series factor of 0
/// empties it.
void UpdateFlowPerBoreholeLabel(DocumentState& s);
/// @brief The same for the borehole dialog's fields f, in the unit system of m, with the
/// configurations of gf.
void UpdateFlowPerBoreholeLabel(TBoreHEFormState& f, const TMainFormState& m,
                                const TGfuncDatabase& gf);

/// @brief Rewrites the borehole dialog's configuration label (number and name, or
/// "-" outside the database) and copies it to the configuration sketch.
void UpdateConfigLabel(DocumentState& s);
/// @brief The same for the borehole dialog's fields f with the configurations of gf;
/// sketchLabel is the configuration sketch's label.
void UpdateConfigLabel(TBoreHEFormState& f, std::string& sketchLabel, const TGfuncDatabase& gf);

/// @brief Recomputes the base-load dialog's MonthlyGroundLoad (display units) from its
/// monthly energies (the mode "Monthly energy values") or from its annual energies with
/// the monthly factors, its hot-water energy and its performance factors. The input
/// transfer takes them into the design.
void ComputeMonthlyNetLoads(TBaseLoadFormState& f);
/// @brief The same for the base-load fields of s.
void ComputeMonthlyNetLoads(DocumentState& s);

/// @brief MonthlyGroundLoad from annual energies (display units) with the monthly
/// factors and the performance factors of l: heating extracts, cooling injects, hot
/// water spread evenly over the twelve months.
void NetGroundLoadsFromAnnual(TLoadDesign& l, long double annualHeat, long double annualCool,
                              long double annualDHW);

/// @brief The run options as the windows hold them now: the main menu's units, digits and
/// hidden switches, the hourly, base-load, cost and optimisation windows' settings; the
/// deepest borehole a run takes from the table of ranges (inputranges.h).
TRunOptions RunOptionsOf(const TWindowState& w);

/// @brief The optimisation's constraints the windows hold: the optimisation window's
/// settings and the borehole dialog's spacing, depth and flow.
OptConstraints OptConstraintsOf(const TWindowState& w);

}  // namespace jyx
