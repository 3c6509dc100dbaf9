/*
 * Queues one confirmation slip by appending a line to a text file named by the student's ID. The
 * staff code is cleaned and checked first, since it names the file that remembers how the staff
 * member's name is spelled. A student without an ID is given one and the record is written before
 * the slip is queued, so the file name and the record agree.
 */
#include "entry/confirmations/ConfirmationQueue.h"

#include <cctype>
#include <optional>

#include "core/records/StudentFile.h"
#include "core/services/Text.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "core/settings/SharedFolder.h"
#include "entry/posting/PostingFiles.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/text/PlainFileName.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kStaffFolder = "VerboseStaff";

// A name that stays one file inside its folder.
void MakeFolder(ProgramState& s, const std::string& folder) {
  if (!s.fs.FolderExists(folder)) s.fs.MkDir(folder);
}

// The code is what stands before the first "*", without the spaces around it: " AB *x" gives "AB".
// Without a "*" the whole text is taken.
std::string StaffCodeOf(const std::string& listed) {
  std::string code = RTrim(listed.substr(0, listed.find('*')));
  std::size_t b = 0;
  while (b < code.size() && code[b] == ' ') ++b;
  return code.substr(b);
}

std::string StaffName(ProgramState& s, const std::string& folder, const std::string& code) {
  const std::string file = folder + kStaffFolder + "\\" + code + ".txt";
  if (s.fs.FileExists(file)) {
    const std::vector<std::string> lines = ReadBoundedLines(s.fs, file, kSmallMarkerLimit);
    if (!lines.empty() && !lines[0].empty()) return lines[0];
    // A file with no usable first line is removed, and the name is asked for as if it had never
    // been given.
    s.fs.Kill(file);
  }
  std::string name;
  while (RTrim(name).empty()) {
    // Cancel asks again: the slip cannot go without a name.
    const std::optional<std::string> typed = AskText(
        s, "Please enter the spelling for this staff member as you would like it to appear on the confirmation slip",
        code);
    name = LineField(typed.value_or(""));
  }
  ReplaceLines(s.fs, file, {name});
  return name;
}

}  // namespace

// Plain joining with no separator: record 12 and day code "345" give "KVT12345".
std::string GeneratedStudentId(std::uint32_t recordNo, const std::string& dayCode) {
  return "KVT" + std::to_string(recordNo) + dayCode;
}

bool QueuePrintConfirmation(ProgramState& s, const ConfirmationRequest& request) {
  CoreState& c = s.core;
  const std::string folder = ConfirmationsFolder(s);
  const std::string code = StaffCodeOf(request.staffCode);
  if (!IsPlainFileName(code)) return false;
  // MkDir gets the path without its last character, so ConfirmationsFolder must end in a
  // separator. The parent is made before the staff folder inside it.
  MakeFolder(s, folder.substr(0, folder.size() - 1));
  MakeFolder(s, folder + kStaffFolder);
  const std::string staff = StaffName(s, folder, code);

  std::string id = TrimmedStudentId(c.CurrentRecord);
  if (id.empty()) {
    id = GeneratedStudentId(c.CurrentRecordNo, c.dj);
    c.CurrentRecord.SetStudentID(id);
    WriteCurrentRecord(s);  // the queue file is named by it from now on
  }
  // By now the staff name may already be stored; returning false means only that no slip line was
  // added.
  if (!IsPlainFileName(id)) {
    Tell(s, "The student ID " + id + " cannot name a confirmation file; no confirmation slip was queued.");
    return false;
  }
  AppendLine(s.fs, folder + id + ".txt",
             ConfirmationLine(request.entry, request.consequenceTitle, request.dateText, request.itemText, staff));
  RunStep(s, s.ports.printing.whoIsWho);
  return true;
}

}  // namespace kvt
