/*
 * Lends two text fields of ProgramState as mode flags and gives their own text back. Each guard
 * moves the field's text into kept_ before writing the word, and its destructor moves it back.
 * Nested guards must therefore end in reverse order, as scopes do: the inner one restores the
 * outer one's word.
 */
#include "core/services/SchoolMode.h"

#include <utility>

#include "state/ProgramState.h"

namespace kvt {

std::string_view SchoolModeWord(SchoolMode mode) {
  switch (mode) {
    case SchoolMode::SkipCheck: return "skip check";
    case SchoolMode::ShutDown: return "shut down";
    case SchoolMode::DataRecovery: return "dataRecovery";
    case SchoolMode::PublishAtStartUp: return "Don't wanta go there";
    case SchoolMode::LastYearFetch: return "LastYear";
    case SchoolMode::RecoverArchive: return "Recover Archive";
    case SchoolMode::NotYetKnown: return "Not Yet Known";
  }
  return "";
}

bool InMode(const ProgramState& s, SchoolMode mode) {
  // A match anywhere in School counts, and case matters.
  return s.core.School.find(SchoolModeWord(mode)) != std::string::npos;
}

LentSchoolMode::LentSchoolMode(ProgramState& s, SchoolMode mode) : s_(s), kept_(std::move(s.core.School)) {
  s_.core.School = std::string(SchoolModeWord(mode));
}

LentSchoolMode::~LentSchoolMode() { s_.core.School = std::move(kept_); }

bool InImportMode(const ProgramState& s) { return s.core.kvt.HeaderFontSize.find("frmImport") != std::string::npos; }

LentImportMode::LentImportMode(ProgramState& s) : s_(s), kept_(std::move(s.core.kvt.HeaderFontSize)) {
  s_.core.kvt.HeaderFontSize = "frmImport";
}

LentImportMode::~LentImportMode() { s_.core.kvt.HeaderFontSize = std::move(kept_); }

}  // namespace kvt
