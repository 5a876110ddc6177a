#pragma once
/// @file gfuncbuilder.h
/// @brief Builds the g-function database from its ".gfc" text sources: one record per
/// configuration, family by family, into "gfunc_out.jyx" (the layout of "gfunc4.jyx")
/// and the configuration list "gfunc3_text.txt".

#include <functional>
#include <string>
#include <vector>

namespace jyx {

class MessageUi;

/// Receives the builder's log, one line per call (UTF-8).
using GfuncLog = std::function<void(const std::string&)>;

struct GfuncBuildResult {
  bool ok = false;
  int records = 0;    ///< records written (the database size) when ok
  std::string error;  ///< what stopped the build (file, line, text) when not ok
};

/// @brief Reads every source from sourceDir and writes "gfunc_out.jyx" and
/// "gfunc3_text.txt" into outDir (both folders end with a separator or are empty for
/// the current folder). The files are written under temporary names and renamed only
/// when the whole build succeeded, so a failed build leaves earlier outputs as they
/// were. A missing source of a large rectangular family is logged and skipped; any
/// other missing or unreadable source, or a record the program could not use, stops
/// the build.
GfuncBuildResult BuildGfuncDatabase(const std::string& sourceDir, const std::string& outDir,
                                    const GfuncLog& log);

/// @brief The inspection dump of record r of a database file: "Recnum=", the name, the
/// borehole count, the B/H values, the point count and the point table.
/// @return the lines, or an empty list when the record cannot be read
std::vector<std::string> DumpGfuncRecord(const std::string& file, int r);

/// @brief "Make file": asks for confirmation, builds in folder (sources and outputs),
/// logs, and ends with the information box "Size=" and the record count, or with the
/// reason the build stopped.
/// @param messages asks the question and shows the information box
/// @return the record count of the new database, or -1 when not built (madeRecordCount
/// of the window is then kept)
int MakeGfuncFile(const std::string& folder, const GfuncLog& log, MessageUi& messages);

/// @brief "Check record": logs the dump of record r of folder + "gfunc_out.jyx", or
/// shows "Value for record should be 0-" and the highest record number when r is not
/// below madeRecordCount (or when the record cannot be read, the reason) in messages.
void CheckGfuncRecordDump(const std::string& folder, int r, int madeRecordCount,
                          const GfuncLog& log, MessageUi& messages);

}  // namespace jyx
