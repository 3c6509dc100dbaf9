/*
 * Reloads single data files from removable media and fills gaps in the data folder from the
 * weekday back-up sets. A reload builds the whole new content in memory, by records for students
 * and extensions and by lines for the others, and asks when the media holds less than the data
 * folder. The local file is replaced only as the last step, so a No leaves it untouched. Local
 * names are relative to the current directory, and both ways in close the data files before they
 * work on them.
 */
#include "startup/testdir/DataFileCheck.h"

#include <optional>

#include "core/records/OpenFiles.h"
#include "data/ExtensionRecord.h"
#include "data/StudentRecord.h"
#include "core/services/UserTalk.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "core/records/WeekdaySets.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kReloadStudents = "maindata.dat";
constexpr const char* kReloadExtend = "extend.dat";
constexpr const char* kReloadFiller = "/---uuu-ojo-uuu---/";

// Records are numbered from 1: with a length of 100, record 3 starts at byte 200. An n of 0 would
// wrap round, so callers start at 1.
std::string ReloadRecordAt(const std::string& bytes, std::size_t n, std::size_t length) {
  return bytes.substr((n - 1) * length, length);
}

// Text that is too short is first filled with spaces up to the end of record n. The record must be
// exactly length bytes, or every record after it would shift.
void PutReloadRecord(std::string& bytes, std::size_t n, std::size_t length, const std::string& record) {
  if (bytes.size() < n * length) bytes.resize(n * length, ' ');
  bytes.replace((n - 1) * length, length, record);
}

// The media's students through its end marker over the local records;
// the local records after them, up to the old count, become end markers.
std::string ReloadedStudents(const std::string& media, const std::string& local, std::size_t& copied,
                             std::size_t& before) {
  constexpr std::size_t len = StudentRecord::kLength;
  // An incomplete record at the end is cut off: 250 bytes with a length of 100 keep 200, so before
  // counts whole records only.
  std::string out = local.substr(0, local.size() / len * len);
  before = out.size() / len;
  const std::size_t onMedia = media.size() / len;
  std::string last(len, ' ');
  copied = 0;
  while (copied < onMedia) {
    // copied is raised before the read, so it is both the number of this record and the count so
    // far. The end marker is written and counted before the loop stops at it.
    last = ReloadRecordAt(media, ++copied, len);
    PutReloadRecord(out, copied, len, last);
    if (StudentRecord(last).Name().find("zzz zzz") != std::string::npos) break;
  }
  // With 10 local records and 6 copied, records 7 to 10 become end markers, so no old student is
  // left behind the new end.
  for (std::size_t n = copied + 1; n <= before; ++n) PutReloadRecord(out, n, len, EndMarkerRecord().Bytes());
  return out;
}

// The leading number of the local file's first record is taken as the last record in use, and is
// read before the media's first record replaces it. With 4 records on the media and 7 in use,
// records 5 to 7 become filler; local records after the seventh stay as they are.
std::string ReloadedExtensions(const std::string& media, const std::string& local, std::size_t& copied,
                               std::size_t& lastInUse) {
  constexpr std::size_t len = ExtensionRecord::kLength;
  std::string out = local.substr(0, local.size() / len * len);
  lastInUse = local.empty() ? 0 : static_cast<std::size_t>(Val(local.substr(0, std::min(len, local.size()))));
  copied = media.size() / len;
  for (std::size_t n = 1; n <= copied; ++n) PutReloadRecord(out, n, len, ReloadRecordAt(media, n, len));
  const std::string filler = std::string(kReloadFiller) + std::string(len - std::string(kReloadFiller).size(), ' ');
  for (std::size_t n = copied + 1; n <= lastInUse; ++n) PutReloadRecord(out, n, len, filler);
  return out;
}

bool AskToReplaceWithLess(ProgramState& s, const std::string& name, const std::string& what, std::size_t onMedia,
                          std::size_t here) {
  return AskYes(s,
                "The copy of " + name + " on the removable media holds fewer " + what + " (" + std::to_string(onMedia) +
                    ") than the one in the data folder " + s.fs.CurDir() + " (" + std::to_string(here) +
                    "). Loading it loses what only the data folder holds. Load it all the same?",
                "Reload " + name);
}

// False while the user asks to look again; nothing once Cancel was pressed.
bool OnMediaOrGiveUp(ProgramState& s, const std::string& media, const CheckedDataFile& file, bool& gaveUp) {
  if (s.fs.FileExists(media + file.name)) return true;
  // An optional file is not worth another disk: the user is told once, and gaveUp ends the
  // caller's loop without a question.
  if (!file.required) {
    Tell(s, std::string("File ") + file.name +
                " is not found, but your software will create it automatically the first time it is needed.");
    gaveUp = true;
    return false;
  }
  const ui::MsgResult answer = Ask(s, std::string("File ") + file.name + " is not found. Insert another disk or click CANCEL",
                                   ui::MsgButtons::OKCancel, ui::MsgIcon::None, "Error loading file");
  gaveUp = answer != ui::MsgResult::OK;
  return false;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid for callers. The last value of an
// entry decides whether a missing file makes the reload ask for another disk.
const std::vector<CheckedDataFile>& CheckedDataFiles() {
  static const std::vector<CheckedDataFile> files = {
      {"kvt.dat", "chkKVT", true},           {"site.dat", "chkSite", true},     {"maindata.dat", "chkMaindata", true},
      {"extend.dat", "chkExtend", true},     {"teacher.dat", "chkTeacher", true}, {"list.dat", "chkList", false},
      {"flag.dat", "chkFlag", false},        {"maker.dat", "chkMaker", false},  {"date.dat", "chkDate", false},
      {"callhome.dat", "chkCallhome", false}};
  return files;
}

std::string WithOkMark(const std::string& caption) {
  if (caption.find("[ok]") != std::string::npos) return caption;
  return caption + " [ok]";
}

ReloadOutcome ReloadDataFile(ProgramState& s, const std::string& mediaFolder, const CheckedDataFile& file) {
  // Each turn looks for the file again after an OK, so the loop ends only with the file found or
  // with gaveUp set.
  for (bool gaveUp = false; !OnMediaOrGiveUp(s, mediaFolder, file, gaveUp);) {
    if (gaveUp) return ReloadOutcome::NotOnMedia;
  }
  // Comes after the search, so giving up leaves open files open, and before the local file is read
  // and replaced.
  CloseDataFiles(s);
  const std::string name = file.name;
  const std::string source = mediaFolder + name;
  // A missing local file counts as empty, so the question about losing data cannot come up for it.
  const std::string local = s.fs.FileExists(name) ? ReadAll(s.fs, name) : "";
  std::string bytes;
  if (name == kReloadStudents || name == kReloadExtend) {
    const bool students = name == kReloadStudents;
    const std::string media = ReadAll(s.fs, source);
    const std::size_t len = students ? StudentRecord::kLength : ExtensionRecord::kLength;
    WaitWindow wait(s, students ? "Loading Maindata.Dat" : "Loading Extend.Dat", media.size() / len + 1);
    std::size_t copied = 0, before = 0;
    bytes = students ? ReloadedStudents(media, local, copied, before) : ReloadedExtensions(media, local, copied, before);
    wait.Progress(media.size() / len + 1);
    // For students before is the number of whole local records, for extensions the last one in
    // use. An equal count is loaded without a question.
    if (copied < before && !AskToReplaceWithLess(s, name, students ? "student records" : "extension records", copied, before)) {
      return ReloadOutcome::KeptLonger;
    }
  } else {
    WaitWindow wait(s, "Loading: " + name, 1);
    // Each line gets its own line end, the last one too: the lines "a" and "b" make 6 bytes. The
    // comparison below uses this length, not the media file's.
    for (const std::string& line : ReadLines(s.fs, source)) bytes += line + "\r\n";
    if (bytes.size() < local.size() && !AskToReplaceWithLess(s, name, "bytes", bytes.size(), local.size())) {
      return ReloadOutcome::KeptLonger;
    }
  }
  ReplaceFile(s.fs, name, bytes);
  return ReloadOutcome::Reloaded;
}

void RestoreMissingFromBackUpSets(ProgramState& s) {
  CloseDataFiles(s);
  for (const SetMember& member : WeekdaySetMembers()) {
    const std::string name = member.dataFile;
    // Only these two files are restored, and only when absent; one that exists is not replaced,
    // however old it is.
    if ((name != "extend.dat" && name != "teacher.dat") || s.fs.FileExists(name)) continue;
    std::optional<std::string> newest;
    std::string newestCode;
    for (const std::string& set : WeekdaySetNames()) {
      const std::optional<std::string> marker = FindSetMarker(s.fs, set);
      const std::string copy = SetFileName(set, member);
      // A set without its marker has no day code to be ranked by, so its copy is passed over even
      // when it is there.
      if (!marker || !s.fs.FileExists(copy)) continue;
      // The day codes are compared as text. With equal codes the set that came first in the list
      // stays chosen.
      if (!newest || MarkerDayCode(marker) > newestCode) {
        newest = copy;
        newestCode = MarkerDayCode(marker);
      }
    }
    if (!newest) {
      Tell(s, "No back-up set in " + s.fs.CurDir() + " holds a copy of " + name + ", so it stays missing.",
           ui::MsgIcon::Exclamation, "KVT");
      continue;
    }
    CopyWhole(s.fs, *newest, name);
  }
  for (const char* settings : {"kvt.dat", "site.dat"}) {
    // One empty bump.tmp serves for both settings files: when both are missing, the second turn
    // finds it there and leaves it.
    if (!s.fs.FileExists(settings) && !s.fs.FileExists("bump.tmp")) ReplaceFile(s.fs, "bump.tmp", "");
  }
}

}  // namespace kvt
