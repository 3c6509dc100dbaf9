/*
 * Counts one student's history entries by kind and turns the counts into sorted, worded lines for
 * display or print. TallyStudent walks the history chain and fills a SummaryTally whose vectors
 * run parallel to the code lists; SummaryListsOf reads the same lists again to word each count, so
 * they must not change between the two calls. Printing takes only the finished SummaryLists, and
 * PrintSummaryOf runs all the steps in one call.
 */
#include "analysis/summary/StudentSummary.h"

#include <algorithm>

#include "core/lookup/NameForms.h"
#include "core/lookup/StaffLookup.h"
#include "core/records/EntryDescription.h"
#include "core/records/HistoryChain.h"
#include "core/services/PageHelpers.h"
#include "core/services/PrintJob.h"
#include "core/services/Text.h"
#include "data/SiteTables.h"
#include "data/StudentRecord.h"
#include "platform/print/Printer.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

struct SortedLine {
  long count;
  std::string tie;
  std::string line;
};

// Highest count first; equal counts in descending order of their tie text.
std::vector<std::string> Ordered(std::vector<SortedLine> lines) {
  // With counts A 3, B 5 and C 3 the result is B, C, A. Lines equal in both count and tie keep the
  // order they were added in.
  std::stable_sort(lines.begin(), lines.end(), [](const SortedLine& a, const SortedLine& b) {
    if (a.count != b.count) return a.count > b.count;
    return a.tie > b.tie;
  });
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (SortedLine& l : lines) out.push_back(std::move(l.line));
  return out;
}

// Positions start at 1, so position 1 raises tally[0]. Zero or a position past the end is dropped
// uncounted, which keeps codes outside the list from writing out of bounds.
void Add(std::vector<long>& tally, std::size_t position) {
  if (position >= 1 && position <= tally.size()) tally[position - 1] += 1;
}

void AddStaff(SummaryTally& t, const std::string& key) {
  for (auto& [k, n] : t.staff)
    if (k == key) {
      ++n;
      return;
    }
  t.staff.emplace_back(key, 1);
}

// The consequence is the fifth character of the entry text; '@' counts together with '1'.
char ConsequenceOf(const HistoryEntry& e) {
  const char c = e.Text()[4];
  return c == '@' ? '1' : c;
}

// The infraction codes up to the first lower-case one (a word set's minors
// appended in lower case are not infractions).
std::size_t InfractionsShown(const std::string& codes) {
  // "ABcD" gives 2: the D after the first lower-case code is left out as well.
  std::size_t n = 0;
  while (n < codes.size() && !(codes[n] >= 'a' && codes[n] <= 'z')) ++n;
  return n;
}

}  // namespace

std::string SummaryCount(long count) {
  std::string n = std::to_string(count);
  // 7 becomes two blanks and 7, while 1234 keeps its four characters; the subtraction runs only
  // for sizes below 3, so it cannot wrap.
  return n.size() < 3 ? std::string(3 - n.size(), ' ') + n : n;
}

std::string SummaryMinorsLabel(const ProgramState& s) {
  return s.core.site.MinorWord + "s" + " [includes multiple checks for sinlgle slips]";
}

SummaryTally TallyStudent(ProgramState& s, const StudentRecord& r) {
  const SiteTables& site = s.core.site;
  SummaryTally t;
  t.infractions.assign(site.InfractionCodes.size(), 0);
  t.minors.assign(site.MinorCodes.size(), 0);
  t.directs.assign(site.DirectCodes.size(), 0);
  t.consequences.assign(kConsequenceCodes.size(), 0);
  const bool wordSet = s.core.sharing.ModSetActive;
  WalkHistoryChain(s.core.extendFile, r.HistoryView(), [&](const HistoryEntry& e, const EntryPlace&) {
    bool staff = false, consequence = false;
    switch (e.Kind()) {
      case 'D': Add(t.infractions, PositionIn(site.InfractionCodes, e.Code())); staff = consequence = true; break;
      // M adds an infraction but no staff member or consequence, which keeps those two lists from
      // counting the extra checks of a slip. The kind m stands to T in the same way.
      case 'M': Add(t.infractions, PositionIn(site.InfractionCodes, e.Code())); break;
      case 'T':
        Add(t.minors, PositionIn(site.MinorCodes, e.Code()));
        t.anyMinor = true;
        staff = true;
        // Minors add to the consequences only while the word set is active.
        consequence = wordSet;
        break;
      case 'm':
        Add(t.minors, PositionIn(site.MinorCodes, e.Code()));
        t.anyMinor = true;
        break;
      case 'A':
        Add(t.directs, PositionIn(site.DirectCodes, e.Code()));
        t.anyDirect = true;
        staff = consequence = true;
        break;
      default: break;
    }
    if (staff) AddStaff(t, e.StaffKey());
    if (consequence) Add(t.consequences, PositionIn(kConsequenceCodes, ConsequenceOf(e)));
    return true;
  });
  return t;
}

SummaryLists SummaryListsOf(ProgramState& s, const StudentRecord& r, const SummaryTally& t) {
  const SiteTables& site = s.core.site;
  SummaryLists l;
  l.name = SwappedNameOrder(RTrim(r.Name()));
  l.showMinors = t.anyMinor;
  l.showDirects = t.anyDirect;
  std::vector<SortedLine> staff, infractions, minors, directs, consequences;
  for (const auto& [key, n] : t.staff) {
    // A key without a staff code is shown between exclamation marks, so its slips still appear.
    const std::string code = StaffCodeOfKey(s.core.StaffTable, key).value_or("!" + key + "!");
    staff.push_back({n, code, SummaryCount(n) + " " + code});
  }
  // Codes from the first lower-case one on are tallied but not listed here; the minimum also keeps
  // p inside the tally.
  const std::size_t shownInfractions = std::min(InfractionsShown(site.InfractionCodes), t.infractions.size());
  for (std::size_t p = 0; p < shownInfractions; ++p) {
    if (t.infractions[p] <= 0) continue;
    const char code = site.InfractionCodes[p];
    // A four-character entry, kind first and code last, is made up just to get the wording from
    // EntryDescription.
    const std::string text = EntryDescription(s, HistoryEntry(std::string("D  ") + code), code);
    infractions.push_back({t.infractions[p], std::string(1, code), SummaryCount(t.infractions[p]) + " " + text});
  }
  for (std::size_t p = 0; p < t.minors.size(); ++p) {
    if (t.minors[p] <= 0) continue;
    const char code = site.MinorCodes[p];
    const std::string text = EntryDescription(s, HistoryEntry(std::string("T  ") + code), code);
    minors.push_back({t.minors[p], std::string(1, code), SummaryCount(t.minors[p]) + " " + text});
  }
  for (std::size_t p = 0; p < t.directs.size(); ++p) {
    if (t.directs[p] <= 0) continue;
    const char code = site.DirectCodes[p];
    const std::string rest = "  " + EntryDescription(s, HistoryEntry(std::string("A  ") + code), code);
    directs.push_back({t.directs[p], rest, SummaryCount(t.directs[p]) + rest});
  }
  for (std::size_t p = 0; p < t.consequences.size(); ++p) {
    if (t.consequences[p] <= 0) continue;
    // Position 0 is "[step 1]" and position 7 the first "[admin.]"; the text comes from table row
    // p + 1, as row 0 is not used here. On equal counts the tie text puts higher steps first and
    // the admin lines last.
    const std::string step = p < 7 ? "[step " + std::to_string(p + 1) + "] " : std::string("[admin.] ");
    const std::string rest = " " + step + site.ConsequenceTable[p + 1][0];
    consequences.push_back({t.consequences[p], rest, SummaryCount(t.consequences[p]) + rest});
  }
  l.staff = Ordered(std::move(staff));
  l.infractions = Ordered(std::move(infractions));
  l.minors = Ordered(std::move(minors));
  l.directs = Ordered(std::move(directs));
  l.consequences = Ordered(std::move(consequences));
  return l;
}

// Infractions, consequences and staff print their headings even when the list is empty; minors and
// directs are left out whole unless their flag is set. EndDoc comes last because it closes the
// document.
static void PrintStudentSummaryPages(ProgramState& s, const SummaryLists& l) {
  Printer& p = s.host->printer();
  const auto lines = [&p](const std::vector<std::string>& texts) {
    for (const std::string& text : texts) PrintLine(p, text);
  };
  PrintLine(p, "");
  PrintLine(p, "Individual Student Summary");
  PrintLine(p, l.name);
  PrintLine(p, "");
  PrintLine(p, kSummaryInfractionsLabel);
  lines(l.infractions);
  if (l.showMinors) {
    PrintLine(p, "");
    PrintLine(p, SummaryMinorsLabel(s));
    lines(l.minors);
  }
  if (l.showDirects) {
    PrintLine(p, "");
    PrintLine(p, "Administrative Assignments");
    lines(l.directs);
  }
  PrintLine(p, "");
  PrintLine(p, "Consequences");
  lines(l.consequences);
  PrintLine(p, "");
  PrintLine(p, kSummaryStaffLabel);
  lines(l.staff);
  p.EndDoc();
}

bool PrintStudentSummary(ProgramState& s, const SummaryLists& l) {
  return PrintJob(s, PrintTitle{"Student Summary"}, [&] { PrintStudentSummaryPages(s, l); });
}

bool PrintSummaryOf(ProgramState& s, const StudentOnFile& student) {
  const StudentRecord& r = student.record;
  return PrintStudentSummary(s, SummaryListsOf(s, r, TallyStudent(s, r)));
}

}  // namespace kvt
