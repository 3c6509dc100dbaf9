#include "core/settings/KVTdata.h"

#include <memory>

#include "core/settings/EditorMarks.h"
#include "core/settings/FullNetworking.h"
#include "core/settings/KvtFile.h"
#include "core/settings/KvtFileDamage.h"
#include "core/settings/SettingsDefaults.h"
#include "core/settings/SettingsTogether.h"
#include "core/services/DatedCopy.h"
#include "core/services/MasterLog.h"
#include "core/records/OpenFiles.h"
#include "core/settings/PhotoSettings.h"
#include "core/calendar/SchoolYear.h"
#include "data/SharingValues.h"
#include "platform/fs/PrintZones.h"
#include "platform/fs/TextFile.h"
#include "platform/shell/EndProgram.h"
#include "state/ProgramState.h"
#include "core/services/UserTalk.h"
#include "core/services/StartUpTrace.h"
#include "platform/print/Printer.h"

namespace kvt {
namespace {

constexpr const char* kKvtFile = "kvt.dat";

std::string ErrorText(const FileError& e) { return Str(e.Number()) + " " + e.what(); }

// A kvt.new left by another tool replaces kvt.dat; the old one is kept.
void TakeOverNewFile(ProgramState& s) {
  if (!s.fs.FileExists("kvt.new")) return;
  if (s.fs.FileExists("kvt.old")) s.fs.Kill("kvt.old");
  if (s.fs.FileExists(kKvtFile)) s.fs.Rename(kKvtFile, "kvt.old");
  s.fs.Rename("kvt.new", kKvtFile);
}

[[noreturn]] void FailToOpen(ProgramState& s, const FileError& e) {
  Trace(s, "--- ERROR TRAP - KVTdata/KvtDataErrorOpen/" + ErrorText(e));
  const std::string here = s.fs.CurDir();
  const std::string fallback = "c:\\KVT\\" + YearFolderName(s);
  const std::string message = "Error opening KVT.DAT in " + here + ". Switch to default directory " + fallback;
  if (AskYes(s, message, "")) {
    try {
      ReplaceLines(s.fs, s.BasePath() + "KVTpath.txt", {fallback, "# After Error attempting to work in " + here});
    } catch (const FileError&) {
      // The program ends either way; the next start meets the same folder.
    }
  }
  EndProgram(message);
}

[[noreturn]] void FailToRead(ProgramState& s, const FileError& e) {
  Trace(s, "--- ERROR TRAP - KVTdata/KVTDataErrorRead/" + ErrorText(e));
  const std::string message = "Fatal error reading KVT.DAT in " + s.fs.CurDir() + " " + e.what();
  Tell(s, message);
  EndProgram(message);
}

void SetPageGeometry(ProgramState& s) {
  KvtSettings& k = s.core.kvt;
  k.PageWidth = kDefaultPageWidth;
  k.PageBottom = kDefaultPageBottom;
  if (k.SpecialRequest.find('~') == std::string::npos || !s.host) return;
  try {
    k.PageBottom = s.host->printer().ScaleHeight() - kPrinterBottomMargin;
  } catch (const FileError&) {
    // No printer installed: the default page bottom stands.
  }
}

// Puts the postal-code line back and ends the program for a relaunch. A
// file that cannot be written would be repaired again at every start, so
// then the load goes on without a postal code and says why, once a start.
void RepairPostalCode(ProgramState& s, const std::vector<std::string>& lines) {
  s.core.kvt.PostalCode = kNoZipCode;
  std::string copy;
  try {
    copy = KeepDatedCopy(s, kKvtFile);
    ReplaceLines(s.fs, kKvtFile, WithPostalCodeLine(lines), ".tmp");
  } catch (const FileError& e) {
    WriteMasterLog(s, "kvt.dat has no postal code line and could not be repaired: " + ErrorText(e));
    Tell(s, "kvt.dat has no postal code line and could not be repaired (" + std::string(e.what()) +
                    "). Please check your access rights to " + s.fs.CurDir() + ".");
    return;
  }
  WriteMasterLog(s, "kvt.dat had no postal code line; \"" + std::string(kNoZipCode) +
                        "\" was put back, the file as it was is kept as " + copy);
  Trace(s, "Kvt file repair has happened. Program is closing now");
  const std::string message = "A minor file repair has been made to kvt.dat. Please relaunch your program.";
  Tell(s, message);
  EndProgram(message);
}

// The wizard's settings, under a school name that shows on every printout
// that the real one is lost.
std::vector<std::string> DamagedFileDefaults() {
  std::vector<std::string> lines = DefaultKvtLines({});
  lines[0] = "School (kvt.dat damaged)";
  return lines;
}

// Lines 1 to 26 into the settings; the photo steps run after line 14.
void LoadSettingLines(ProgramState& s) {
  KvtSettings& k = s.core.kvt;
  k.PhotoRatio = 0;
  std::vector<std::string> lines;
  try {
    TakeOverNewFile(s);
    lines = ReadLines(s.fs, kKvtFile);
  } catch (const FileError& e) {
    FailToOpen(s, e);
  }
  const KvtDamage damage = FindKvtDamage(lines);
  if (damage.Any()) ReportKvtDamage(s, damage);
  if (damage.LoadDefaults()) lines = DamagedFileDefaults();
  try {
    auto reader = std::make_unique<KvtLineReader>(std::move(lines));
    ReadKvtHead(*reader, s.core.School, k);
    if (UsesFullNetworking(s) && s.core.sharing.NetUserStatus.empty()) s.core.sharing.NetUserStatus = "network on";
    Trace(s, "SpecialRequest$=" + k.SpecialRequest);
    SetPageGeometry(s);
    Trace(s, std::string("Photos=") + (k.Photos ? "True" : "False"));
    // The photo steps may rewrite lines 12 to 14: not of a damaged file.
    if (!damage.Any() && RunPhotoSteps(s)) {
      // Lines 12 to 14 changed: read on after line 14 of the new file.
      reader = std::make_unique<KvtLineReader>(ReadLines(s.fs, kKvtFile));
      reader->Skip(14);
    }
    if (!ReadKvtTail(*reader, k)) {
      if (!damage.Any()) RepairPostalCode(s, reader->Lines());
      k.PostalCode = kNoZipCode;
    }
  } catch (const FileError& e) {
    FailToRead(s, e);
  }
}

}  // namespace

void KVTdata(ProgramState& s) {
  FinishSettingsTogether(s);
  LoadSettingLines(s);
  Trace(s, "KVTdata is calling sub OpenFiles");
  OpenFiles(s);
  Trace(s, "Returned to KVTdata from sub OpenFiles");
  Trace(s, std::string(38, '='));
  MarkPendingRecords(s);
}

}  // namespace kvt
