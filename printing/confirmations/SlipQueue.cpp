/*
 * Loads the queue files as sorted slips, divides them into pages and writes changes back to the
 * files. LoadSlipQueue joins each file to a student by its name, builds slips with SlipOfLine and
 * sorts them; PageFrom and NextPage rely on that order, as they expect the slips of one
 * consequence side by side. Changes do not go back through the loaded slips: SaveSlipChoices and
 * RespellStaff read the file again and find their lines by entry code or staff spelling.
 */
#include "printing/confirmations/SlipQueue.h"

#include <algorithm>
#include <unordered_map>

#include "core/lookup/StaffLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/records/StudentFile.h"
#include "core/records/StudentPass.h"
#include "core/services/ToldOnce.h"
#include "core/settings/SharedFolder.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr std::size_t kSlipStateAt = 9;
constexpr std::size_t kSlipFieldsAt = 11;
constexpr const char* kSlipTag4Clear = "Tag4Clear";

// "2|Detention|5/1|Talking|more|Smith" from the twelfth character on gives 2, Detention, 5/1,
// Talking and Smith; what lies between the fourth field and the last "|" is dropped. A line with
// fewer bars gives fewer fields.
std::vector<std::string> SlipFieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  if (line.size() <= kSlipFieldsAt) return fields;
  std::size_t at = kSlipFieldsAt;
  for (;;) {
    const std::size_t bar = line.find('|', at);
    if (bar == std::string::npos || fields.size() == 4) {
      // The staff name is the text after the last "|".
      fields.push_back(fields.size() == 4 ? line.substr(line.rfind('|') + 1) : line.substr(at));
      break;
    }
    fields.push_back(line.substr(at, bar - at));
    at = bar + 1;
  }
  return fields;
}

// The consequence leads, so sorting groups by it, then by student, state and day. The entry code
// and file name come last and separate lines that are otherwise alike.
std::string SlipOrderKey(const QueuedSlip& q, const std::string& line) {
  const std::string rest = line.size() > kSlipFieldsAt ? line.substr(kSlipFieldsAt) : std::string();
  return std::string(1, q.consequence) + q.student + "|" + q.state + "|" + q.dayCode + "|" + rest + "|" +
         q.entryCode + "|" + q.fileName;
}

// Compares the start of the line only; an empty entry code would match every line.
bool IsLineOfEntry(const std::string& line, const std::string& entryCode) {
  return line.size() >= entryCode.size() && line.compare(0, entryCode.size(), entryCode) == 0;
}

// The code becomes a file name in RespellStaff, so only ASCII letters and digits pass, which keeps
// out path separators and dots.
bool IsPlainStaffCode(const std::string& code) {
  if (code.empty()) return false;
  return std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

}  // namespace

QueuedSlip SlipOfLine(const std::string& line, const std::string& student, const std::string& fileName) {
  QueuedSlip q;
  q.student = student;
  q.fileName = fileName;
  // "AB12CD0741" gives entry code "AB12CD07", consequence '4', state '1' and day "07". A shorter
  // line is no error: parts it does not reach keep their defaults.
  q.entryCode = line.substr(0, 8);
  if (line.size() > 8) q.consequence = line[8];
  if (line.size() > kSlipStateAt) q.state = line[kSlipStateAt];
  if (line.size() >= 8) q.dayCode = line.substr(6, 2);
  const std::vector<std::string> f = SlipFieldsOf(line);
  std::string* into[] = {&q.timesPrinted, &q.consequenceName, &q.dateText, &q.infraction, &q.staff};
  for (std::size_t n = 0; n < f.size() && n < 5; ++n) *into[n] = f[n];
  q.orderKey = SlipOrderKey(q, line);
  return q;
}

void SortSlips(std::vector<QueuedSlip>& slips) {
  // The keys stay in lower case afterwards, so sorting again gives the same order.
  for (QueuedSlip& q : slips) q.orderKey = AsciiLower(q.orderKey);
  std::stable_sort(slips.begin(), slips.end(),
                   [](const QueuedSlip& a, const QueuedSlip& b) { return a.orderKey < b.orderKey; });
}

// The slip is not moved: it keeps its place in the list until SortSlips runs again.
void SetSlipState(QueuedSlip& slip, char state) {
  slip.state = state;
  // The state follows the first "|" of the key (after the name).
  const std::size_t bar = slip.orderKey.find('|');
  if (bar != std::string::npos && bar + 1 < slip.orderKey.size()) slip.orderKey[bar + 1] = state;
}

std::vector<std::string> QueueFileNames(const ProgramState& s) {
  const std::string folder = ConfirmationsFolder(s);
  std::vector<std::string> names;
  if (!s.fs.FolderExists(folder)) return names;
  for (const std::string& file : s.fs.List(folder + "*.txt"))
    if (AsciiLower(file) != "whoiswho.txt") names.push_back(file);
  return names;
}

std::vector<QueuedSlip> LoadSlipQueue(ProgramState& s, bool mayDelete) {
  std::vector<QueuedSlip> slips;
  const std::vector<std::string> files = QueueFileNames(s);
  if (files.empty()) return slips;
  // One pass over the students fills this map, so each file needs only a lookup. If two records
  // share an ID, the first one's name stands.
  std::unordered_map<std::string, std::string> nameById;
  {
    const StudentPass pass(s);
    for (std::uint32_t n = 1; n <= s.core.StudentCount; ++n) {
      const StudentRecord r(s.core.studentFile.Read(n));
      nameById.emplace(RTrim(r.StudentID()), CommaForm(r.Name()));
    }
  }
  const std::string folder = ConfirmationsFolder(s);
  for (const std::string& file : files) {
    // The file name up to its first dot is the ID: "12345.txt" looks up "12345". IDs are trimmed
    // on the right to match. A file name with nothing before the dot counts as naming no student,
    // even if some record has a blank ID.
    const auto found = nameById.find(file.substr(0, file.find('.')));
    if (found == nameById.end() || found->first.empty()) {
      if (mayDelete) s.fs.Kill(folder + file);
      continue;
    }
    for (const std::string& line : SharedLinesOrAside(s, folder + file, kOutsideTextLimit))
      if (!line.empty()) slips.push_back(SlipOfLine(line, found->second, file));
  }
  SortSlips(slips);
  return slips;
}

// With 23 slips of one consequence from place 0, the pages hold 10, 10 and 3 rows, and only the
// first two have more set. A start beyond the end gives an empty page marked last.
SlipPage PageFrom(const std::vector<QueuedSlip>& slips, std::size_t first, int base) {
  SlipPage page;
  page.first = first;
  page.base = base;
  if (first >= slips.size()) {
    page.last = true;
    return page;
  }
  const char consequence = slips[first].consequence;
  while (page.rows < kSlipRows && first + page.rows < slips.size() &&
         slips[first + page.rows].consequence == consequence)
    ++page.rows;
  const std::size_t after = first + page.rows;
  page.more = page.rows == kSlipRows && after < slips.size() && slips[after].consequence == consequence;
  page.last = after >= slips.size();
  return page;
}

// The numbering runs on within a consequence, 1, 11, 21, and begins again at 1 for the next one.
// After the last page the result is an empty page.
SlipPage NextPage(const std::vector<QueuedSlip>& slips, const SlipPage& page) {
  if (page.more) return PageFrom(slips, page.first + page.rows, page.base + static_cast<int>(kSlipRows));
  return PageFrom(slips, page.first + page.rows, 1);
}

std::optional<std::size_t> FirstOfConsequence(const std::vector<QueuedSlip>& slips, char consequence) {
  for (std::size_t n = 0; n < slips.size(); ++n)
    if (slips[n].consequence == consequence) return n;
  return std::nullopt;
}

// Every line with the entry code takes the state, not just the first. Lines too short to hold a
// state are left alone.
std::vector<std::string> LinesWithState(const std::vector<std::string>& lines, const std::string& entryCode,
                                        char state) {
  std::vector<std::string> out = lines;
  for (std::string& line : out)
    if (line.size() > kSlipStateAt && IsLineOfEntry(line, entryCode)) line[kSlipStateAt] = state;
  return out;
}

void SaveSlipChoices(ProgramState& s, const std::vector<SlipChoice>& choices) {
  const std::string folder = ConfirmationsFolder(s);
  // The marker goes even when no row has a choice.
  if (s.fs.FileExists(folder + kSlipTag4Clear)) s.fs.Kill(folder + kSlipTag4Clear);
  for (const SlipChoice& choice : choices) {
    if (!choice.state) continue;
    const std::string path = folder + choice.fileName;
    // Cleared by another station since the queue was read: nothing to keep.
    if (!s.fs.FileExists(path)) continue;
    // Read anew for each choice, so a second choice in the same file builds on the first one's
    // rewrite.
    const std::vector<std::string> lines = SharedLinesOrAside(s, path, kOutsideTextLimit);
    const std::vector<std::string> changed = LinesWithState(lines, choice.entryCode, *choice.state);
    if (changed != lines) ReplaceLines(s.fs, path, changed);
  }
}

std::vector<std::string> RespelledLines(const std::vector<std::string>& lines, const std::string& current,
                                        const std::string& replacement,
                                        const std::optional<std::string>& entryCode) {
  const std::string wanted = AsciiLower(Trim(current));
  std::vector<std::string> out = lines;
  for (std::string& line : out) {
    const std::size_t bar = line.rfind('|');
    // The last "|" must come after the state character, at index 10 or later; otherwise the text
    // behind it is no staff field.
    if (bar == std::string::npos || bar < kSlipStateAt + 1) continue;
    if (entryCode && !IsLineOfEntry(line, *entryCode)) continue;
    if (AsciiLower(Trim(std::string_view(line).substr(bar + 1))) != wanted) continue;
    line = line.substr(0, bar + 1) + replacement;
  }
  return out;
}

void RespellStaff(ProgramState& s, const QueuedSlip& slip, const std::string& replacement, bool allSlips) {
  // A "|" in the new name would be taken for a field separator the next time the line is read, and
  // a line break would split the line in two. Both become blanks, as do tabs.
  std::string spelling = replacement;
  for (char& c : spelling)
    if (c == '|' || c == '\t' || c == '\r' || c == '\n') c = ' ';
  const std::string folder = ConfirmationsFolder(s);
  const std::vector<std::string> files = allSlips ? QueueFileNames(s) : std::vector<std::string>{slip.fileName};
  // For a single slip the entry code limits the change to its own line; with nullopt every line
  // with the old spelling changes.
  const std::optional<std::string> only = allSlips ? std::nullopt : std::optional<std::string>(slip.entryCode);
  for (const std::string& file : files) {
    const std::string path = folder + file;
    if (!s.fs.FileExists(path)) continue;
    const std::vector<std::string> lines = SharedLinesOrAside(s, path, kOutsideTextLimit);
    const std::vector<std::string> changed = RespelledLines(lines, slip.staff, spelling, only);
    if (changed != lines) ReplaceLines(s.fs, path, changed);
  }
  // The staff key is the second and third characters of the entry code, "B1" in "AB12CD07", so at
  // least three are needed.
  if (!allSlips || slip.entryCode.size() < 3) return;
  const std::optional<std::string> code = StaffCodeOfKey(s.core.StaffTable, slip.entryCode.substr(1, 2));
  if (!code) return;  // an automatic line names no staff member
  // Anything from a "*" on is cut: "JS*2" becomes "JS", and a code without one is taken whole.
  const std::string plain = Trim(code->substr(0, code->find('*')));
  // A code refused here only leaves out the VerboseStaff file; the queue files already have the
  // new spelling.
  if (!IsPlainStaffCode(plain)) return;
  const std::string staffFolder = folder + "VerboseStaff";
  if (!s.fs.FolderExists(staffFolder)) s.fs.MkDir(staffFolder);
  ReplaceLines(s.fs, staffFolder + "\\" + plain + ".txt", {spelling});
}

}  // namespace kvt
