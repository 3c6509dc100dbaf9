#include "startup/VersionStamp.h"

#include <vector>

#include "core/calendar/SchoolYear.h"
#include "core/records/DataLog.h"
#include "core/services/MasterLog.h"
#include "core/services/ProgramFiles.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/ProgramSignature.h"
#include "state/ProgramState.h"
#include "startup/StartUpSequence.h"

namespace kvt {

bool IsNewVersionCaption(const std::string& caption, const std::string& recorded) {
  const std::size_t colon = recorded.find(':');
  const std::size_t k = colon == std::string::npos ? 9 : colon + 1 + 9;
  return caption.substr(0, k) != recorded.substr(0, k);
}

void VersionStamp(ProgramState& s, const std::string& caption) {
  std::string recorded;
  try {
    if (s.fs.FileExists("date.dat")) {
      FieldReader fields(ReadLines(s.fs, "date.dat"));
      fields.NextText();
      fields.NextText();
      recorded = fields.NextText();
    }
    if (!IsNewVersionCaption(caption, recorded)) return;
    const std::string rule(25, '=');
    AppendDataLogLine(s, rule);
    WriteDataLog(s, "Software Updated:");
    WriteDataLogContinuation(s, caption);
    AppendDataLogLine(s, rule);
  } catch (const FileError&) {
    // An unreadable date.dat or Log.dat still gets the rewrite below.
  }
  const std::string today = s.dates.ShortDate(s.clock->Today());
  ReplaceLines(s.fs, "date.dat", {today, today, caption});
}

void KeepProgramCopy(ProgramState& s) {
  const std::string program = s.BasePath() + std::string(kMainProgramFile);
  // An install cut between the program and its signature is finished
  // first: the copy kept must verify for the roll-back to take it.
  for (const std::string_view name : {kMainProgramFile, kKeywardProgramFile}) {
    try {
      FinishSignedInstall(s.fs, s.BasePath() + std::string(name), s.BasePath() + kProgramKeyFile);
    } catch (const FileError& e) {
      // The start goes on; the journal stays for the next one.
      WriteMasterLog(s, "An install of " + std::string(name) + " could not be finished: " + e.what());
    }
  }
  const std::string copy = s.BasePath() + YearFolderName(s) + "." + kVersionDate + kProgramCopyEnding;
  if (s.fs.FileExists(program) && !s.fs.FileExists(copy)) {
    // The signature goes first, so the program roll-back, which installs
    // only a copy that verifies, finds it beside every whole copy.
    if (s.fs.FileExists(SignatureFileOf(program))) CopyWhole(s.fs, SignatureFileOf(program), SignatureFileOf(copy));
    // Copied under a work name first: a copy cut short never passes for this version's.
    s.fs.Copy(program, copy + ".tmp");
    s.fs.Rename(copy + ".tmp", copy);
  }
  const std::string lastYear = LastYearFolderName(s) + ".";
  for (const std::string& old : s.fs.List(s.BasePath() + lastYear + "*")) {
    if (NamesEqual(old.substr(0, lastYear.size()), lastYear)) s.fs.Kill(s.BasePath() + old);
  }
}

}  // namespace kvt
