#pragma once
/// @file projectfile.h
/// @brief The project file (".DAT"): a line-oriented text with one value per line,
/// most followed by a key text, in the Windows-1252 code page with CR LF line ends and
/// a period as decimal separator. The writer writes the current version (4.3); the
/// reader reads this and every older version, deciding from the version on the first
/// line which lines the file holds.
///
/// Reading is all or nothing: the whole file is read and checked into a copy first;
/// only when every value is a number its field can hold is the input reset to the
/// defaults and the file's values applied. A damaged file gives one message that
/// names the file, the line and the text, and the input stays as it was. Values outside
/// the range of a real installation (document/inputranges.h) are taken, named in one
/// warning after the read and marked by their dialogs.

#include <span>
#include <string>

#include "document/inputtable.h"

namespace jyx {

struct DocumentState;

/// The version the writer puts on the first line; no row of the table of inputs comes with
/// a later one.
inline constexpr const char* kProjectFileVersion = "4.3";

/// @brief The project text of the current input: the Windows-1252 bytes of the file,
/// every line ended by CR LF. Values come from the dialogs' fields and the design data,
/// in the unit system of the main window's unit menu.
/// @param s the current design; not changed
std::string ProjectFileText(const DocumentState& s);

/// @brief Saves the project: the text goes to a temporary file in the target's folder,
/// which then replaces the target. ProjectSaved is set only when that succeeded; a
/// failure is shown in a message box that names the path, and an existing file at the
/// path stays as it was. A text that the reader would refuse (a value no field can
/// hold, such as an infinite one) is not written: the box names its line and why.
/// @param s the current design (trace line "Writedata", ProjectSaved)
/// @param path the project file, with its folder
/// @return true when the file was written
bool SaveProjectFile(DocumentState& s, const std::string& path);

/// @brief Reads a project file into the input. First asks, when a line within the first
/// 300 holds a comma directly followed by a digit, whether the commas shall be made
/// periods (Yes rewrites the file so). Then reads and checks the whole file; when that
/// succeeded, resets the input to the defaults, applies the file's values and runs the
/// follow-up of a read (monthly ground loads, configuration, unit labels).
/// Callers do not reset the input themselves, and they update the project name and the
/// recent-file list when this returns true.
/// @param s the current design; unchanged when the read fails
/// @param path the project file, with its folder
/// @return true when the file was read and applied; false after the message box
bool ReadProjectFile(DocumentState& s, const std::string& path);

/// @brief ProjectFileText and ReadProjectFile with the rows of the table of inputs given in
/// place of InputRows() (a test adds a row of a newer file version, to see what an older
/// file gives it).
std::string ProjectFileText(const DocumentState& s, std::span<const InputRow> rows);
bool ReadProjectFile(DocumentState& s, const std::string& path, std::span<const InputRow> rows);

}  // namespace jyx
