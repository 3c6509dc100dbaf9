#pragma once
// The one save of the editor's pages: site.dat or kvt.dat rewritten whole
// through temp.tmp (written, synced, renamed over the old file, so the file
// is its old or its new self at every moment), then read again into the
// program-wide tables. A file that does not read whole is never rewritten:
// the user is told which file and why, and the file stays as it is.

#include <string>
#include <vector>

#include "core/settings/SettingsFile.h"
#include "siteeditor/rewrite/SiteSections.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kRewriteWorkFile = "temp.tmp";

enum class SaveEnd { Saved, NotParsed, Damaged, Refused, WriteFailed };

// One part of site.dat replaced by `own` (SiteSections.h), then SITEdata.
SaveEnd SaveSitePart(ProgramState& s, SitePart part, const std::vector<std::string>& own);

// Setting lines of kvt.dat changed in place, then KVTdata. A kvt.dat that
// FindKvtDamage finds damaged in any way is said and left alone.
SaveEnd SaveKvtLines(ProgramState& s, const std::vector<SettingChange>& changes);

// Both at once, as one change (core/settings/SettingsTogether.h): a crash
// leaves both files old or both new. Nothing is written when either
// does not read whole.
SaveEnd SaveSitePartWithKvtLines(ProgramState& s, SitePart part, const std::vector<std::string>& own,
                                 const std::vector<SettingChange>& changes);

// Setting line n of kvt.dat as the reader gives it; "" when it has none.
// FileError when the file cannot be read.
std::string KvtSettingLine(ProgramState& s, std::size_t n);

// What the user is told when site.dat does not read whole.
std::string SiteNotParsedText(int unended, const std::string& folder);

}  // namespace kvt
