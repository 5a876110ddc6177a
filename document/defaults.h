#pragma once
/// @file defaults.h
/// @brief The defaults of a new project: design data, dialog fields and the windows
/// that show results of the previous project.

#include "document/windowstate.h"

namespace jyx {

struct DocumentState;
struct TGfuncDatabase;

/// @brief The forms of a new project, in SI display units: each form field's initial value,
/// the optimisation window's configurations spanning the database gf. Each row of the table
/// of inputs (document/inputtable.h) has its default here.
TWindowState NewProjectForms(const TGfuncDatabase& gf);

/// @brief Resets the design data and the input dialogs' fields to the defaults of a
/// new project, empties the result chart, resets the optimisation window (default
/// constraints, step 2, configurations 0 .. the database's last record), closes the
/// warning window and relabels the dialogs for the unit system in force.
///
/// Each row of the table of inputs (document/inputtable.h) takes its default
/// (NewProjectForms). The dialog fields are set in SI display units whatever the unit system;
/// a caller working in English units converts the fields afterwards. Leaves the borehole
/// dialog's configuration number, "Write debug info", the hourly file
/// names, the text tables and the unit system as they are.
void SetDefaultInput(DocumentState& s);

/// @brief The hourly settings window as it is created at start-up, before any project:
/// the load file names "qtest.txt" (options A and B) and "qxls.txt" (option C) in the
/// window's edits, option A chosen, hourly loads made from the monthly base and peak
/// loads, heating and cooling used. The folder edit stays empty (the work folder).
/// SetDefaultInput leaves these as they are; the project file carries them.
void SetHourlyWindowDefaults(DocumentState& s);

/// @brief Sets the unit labels for the unit system in force, the borehole dialog's
/// flow unit caption, and has the windows relabel their unit captions.
void ApplyUnitLabels(DocumentState& s);

}  // namespace jyx
