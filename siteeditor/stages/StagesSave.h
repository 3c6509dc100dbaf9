#pragma once
// The Consequences page saved: the records question asked before any file
// is written, every student's mask written in one crash-safe commit,
// section 3, the kvt.dat mask lines and DoOnce.dat.

#include <cstdint>
#include <string>

#include "siteeditor/stages/StageRows.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kMaskQuestion =
    "You have changed the pattern of active consequences.  Shall we update all student records, now?";

enum class StagesSaveEnd { Saved, Cancelled, NotSaved };

// Cancel on the records question writes nothing. A mask pass that fails
// leaves every student's mask as it was and writes no settings, so the
// next save asks again.
StagesSaveEnd SaveStages(ProgramState& s, const StageTable& t);

// ConsequenceMask = mask in every student record, committed once: the
// file holds every old mask or every new one. FileError on failure.
void WriteMaskIntoEveryStudent(ProgramState& s, std::uint8_t mask);

// DoOnce.dat in SharingPath: the once-only digits, or no file.
std::string ReadOnceDigits(ProgramState& s);
// FileError on failure.
void WriteOnceDigits(ProgramState& s, const std::string& digits);

}  // namespace kvt
