/*
 * Turns a rank list into a bonus award in stages that the caller runs in turn: the typed points
 * and date are checked, the rows at or below a limit are picked and sorted by name, the question
 * is worded, and the entries are written student by student. The award hands back two name lists
 * and a failure text, from which the closing message is built. Printing works from names alone and
 * does not depend on the award's state.
 */
#include "analysis/BonusAward.h"

#include <algorithm>

#include "analysis/CountLines.h"
#include "core/calendar/DayCode.h"
#include "core/records/BravoEntry.h"
#include "core/records/StudentFile.h"
#include "core/services/FileErrorMessage.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/settings/StationRole.h"
#include "core/standing/SynchDates.h"
#include "core/windows/WaitWindow.h"
#include "platform/fs/FileError.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr double kBonusLeft = 750;
constexpr double kBonusColumnGap = 2750;

std::string PluralS(const std::string& points) { return points > "1" ? "s" : ""; }

void PrintBlankLines(Printer& p, int count) {
  for (int i = 0; i < count; ++i) PrintLine(p, " ");
}

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += "\r   " + n;
  return out;
}

}  // namespace

std::optional<std::string> BonusInputFault(ProgramState& s, const std::string& points, const std::string& date) {
  // Exactly one character from 1 to 5 passes, so "15", " 3" and "" are refused. The points are
  // tested first: when both inputs are wrong, only the points message comes back.
  if (points.size() != 1 || points[0] < '1' || points[0] > '5') return kBonusPointsMessage;
  if (!ParseSchoolDate(s, date)) return kBonusDateMessage;
  return std::nullopt;
}

namespace {
template <typename Rows>
std::vector<RankRow> CandidatesOf(const Rows& shown, long limit) {
  std::vector<RankRow> out;
  for (const RankRow& r : shown)
    if (r.total <= limit) out.push_back(r);
  // A row's text begins with its total, so the names are cut out before comparing. Rows with equal
  // names keep the order they had in the list shown.
  std::stable_sort(out.begin(), out.end(),
                   [](const RankRow& a, const RankRow& b) { return AsciiFoldedLess(ItemName(a.Item()), ItemName(b.Item())); });
  return out;
}
}  // namespace

std::vector<RankRow> BonusCandidates(const RankView& shown, long limit) { return CandidatesOf(shown, limit); }
std::vector<RankRow> BonusCandidates(const std::vector<RankRow>& shown, long limit) { return CandidatesOf(shown, limit); }

std::string BonusCountText(std::size_t count) { return CountText(static_cast<long>(count)) + " Students on list"; }

std::string BonusQuestion(std::size_t count, const std::string& points, const std::string& date) {
  // No blank stands after "give" because CountText brings its own: 12 students and "1" read "give
  // 12 students 1 Bravo Point on".
  return "Are you sure you would like to give" + CountText(static_cast<long>(count)) + " students " + points +
         " Bravo Point" + PluralS(points) + " on " + date + "?";
}

std::optional<std::string> LocalOnlyWarning(const ProgramState& s, const std::string& mainCaption) {
  if (KnowsEveryStudent(s, mainCaption)) return std::nullopt;
  return "This station is not the Publisher. The bonus entries are written to this station's copy of the student "
         "file only, and the next copy of the Publisher's data replaces them. Award the bonus on the Publisher to "
         "keep it.\r\rAward it here anyway?";
}

// On return each student's name stands in exactly one of the two lists, whichever way the loop
// ended.
BonusOutcome AwardBonus(ProgramState& s, const std::vector<RankRow>& students, char points, const std::string& dayCode) {
  BonusOutcome out;
  const auto name = [](const RankRow& r) { return ItemName(r.Item()); };
  if (s.core.RecordBufferReadOnly) {
    for (const RankRow& r : students) out.notAwarded.push_back(name(r));
    out.failure = "This data is open for reading only: no entry was written.";
    return out;
  }
  WaitWindow wait(s, "Awarding Bonus Bravo Points", students.size());
  for (std::size_t i = 0; i < students.size(); ++i) {
    wait.Progress(i + 1);
    const RankRow& row = students[i];
    const std::uint32_t n = RecordOfRow(s, row);
    // Record number 0 means the row's student was not found; this student is skipped and the award
    // goes on.
    if (n == 0) {
      out.notAwarded.push_back(name(row));
      continue;
    }
    // Declared outside the try so that the handler can tell a failure before the entry was written
    // from one in SynchDates after it. In the second case the name is already in awarded and must
    // not be listed again.
    bool written = false;
    try {
      StudentOnFile student = ReadStudent(s, n);
      written = WriteBravoEntry(s, student, kOfficeStaffKey, points, dayCode);
      if (!written) {
        out.notAwarded.push_back(name(row));
        continue;
      }
      out.awarded.push_back(name(row));
      SynchDates(s, student);
    } catch (const FileError& e) {
      out.failure = FileErrorMessage(s, e);
      if (!written) out.notAwarded.push_back(name(row));
      // A file error ends the award, so the students not yet reached are reported too. With five
      // students and a failed read of the third, two names are in awarded and three in notAwarded.
      for (std::size_t k = i + 1; k < students.size(); ++k) out.notAwarded.push_back(name(students[k]));
      return out;
    }
  }
  return out;
}

std::string BonusOutcomeMessage(const BonusOutcome& outcome) {
  if (outcome.failure.empty() && outcome.notAwarded.empty()) return "Your Bonus Bravo Points have been awarded.";
  std::string text = outcome.failure.empty() ? "" : outcome.failure + "\r\r";
  text += "These students got the bonus:" + (outcome.awarded.empty() ? "\r   none" : JoinedNames(outcome.awarded));
  text += "\r\rThese students did not:" + JoinedNames(outcome.notAwarded);
  return text;
}

static void PrintBonusListPages(ProgramState& s, const std::vector<std::string>& names, const std::string& points,
                    const std::string& date) {
  Printer& p = s.host->printer();
  SetSimplex(s, p);
  PrintBlankLines(p, 2);
  p.CurrentX = kBonusLeft;
  PrintLine(p, "======= Awarding Bonus Bravo Points =======");
  p.CurrentX = kBonusLeft;
  PrintLine(p, CountText(static_cast<long>(names.size())) + " Students awarded " + points + " point" + PluralS(points) +
                   " on " + date);
  PrintBlankLines(p, 2);
  const double top = p.CurrentY;
  // Index of the last name in the first column when the list is spread over four: 10 names give 9
  // / 4 = 2, so the columns hold 3, 3, 3 and 1. An empty list is caught first, as size() - 1 would
  // wrap round.
  const std::size_t lastInColumn = names.empty() ? 0 : (names.size() - 1) / 4;
  const double pageBottom = s.core.kvt.PageBottom;
  double bottom = -1;  // known once the first column ends
  double x = kBonusLeft;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // The first column sets the height of the others: it ends at its last name's line, or at the
    // page bottom if that is passed sooner. Once set, bottom stays for the rest of the list.
    if (bottom < 0) {
      if (p.CurrentY > pageBottom) {
        bottom = pageBottom;
      } else if (k == lastInColumn) {
        bottom = p.CurrentY;
      }
    }
    if (bottom >= 0 && p.CurrentY > bottom) {
      x += kBonusColumnGap;
      // A column needs its full gap to the right. At a width of 12000 the limit is 9250, so
      // columns start at 750, 3500, 6250 and 9000, and the next one opens a new page.
      if (x > p.ScaleWidth() - kBonusColumnGap) {
        p.NewPage();
        PrintBlankLines(p, 2);
        x = kBonusLeft;
        SetSimplex(s, p);
      }
      p.CurrentY = top;
    }
    p.CurrentX = x;
    PrintLine(p, names[k]);
  }
  p.EndDoc();
}

bool PrintBonusList(ProgramState& s, const std::vector<std::string>& names, const std::string& points,
                    const std::string& date) {
  return PrintJob(s, PrintTitle{"Bonus Award List"}, [&] { PrintBonusListPages(s, names, points, date); });
}

}  // namespace kvt
