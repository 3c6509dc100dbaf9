/*
 * Decides whether a withdrawn record falls under a removal rule, and words that rule for the
 * window and the report. The decision looks at history slots 1 and 6 at most and changes nothing
 * in the record. The report heading is cut out of the same caption the window shows, so a change
 * to a caption's wording changes the report too.
 */
#include "maintenance/withdrawn/WithdrawnRules.h"

#include "core/calendar/DayCode.h"
#include "core/lookup/StudentNames.h"
#include "data/StudentRecord.h"
#include "platform/text/ByteText.h"

namespace kvt {
namespace {

// RemovedUnder has answered for the rules without an age before it asks here, so the 0 is not used
// as a limit.
int AgeLimit(WithdrawnRule rule) {
  switch (rule) {
    case WithdrawnRule::Older30: return 30;
    case WithdrawnRule::Older60: return 60;
    case WithdrawnRule::Older90: return 90;
    default: return 0;
  }
}

const char* FixedCaption(WithdrawnRule rule) {
  switch (rule) {
    case WithdrawnRule::NoEntries: return "Only remove records with NO discipline entries.";
    case WithdrawnRule::FiveOrLess: return "Only remove records with 5 or less entries.";
    case WithdrawnRule::Older30: return "Only remove records with last entry older than 30 days.";
    case WithdrawnRule::Older60: return "Only remove records with last entry older than 60 days.";
    case WithdrawnRule::Older90: return "Only remove records with last entry older than 90 days.";
    case WithdrawnRule::All: break;
  }
  // All has no fixed text because its caption carries a count; RuleCaption builds that one itself.
  return "";
}

std::string OfWithdrawn(const std::string& studentsWord) { return "of withdrawn " + AsciiLower(studentsWord) + "."; }

}  // namespace

bool IsWithdrawn(const StudentRecord& r) { return r.FlagRegister().find('W') != std::string::npos; }

bool RemovedUnder(const StudentRecord& r, WithdrawnRule rule, int todayDay) {
  if (rule == WithdrawnRule::All) return true;
  // Slot 1 holds the newest entry. When it is free there is no history, and the record goes under
  // every rule, the age rules included.
  const HistoryEntry newest = r.HistorySlot(1);
  if (newest.IsFree()) return true;
  if (rule == WithdrawnRule::NoEntries) return false;
  // A free sixth slot means at most five entries, which holds as long as the history fills from
  // slot 1 without gaps.
  if (rule == WithdrawnRule::FiveOrLess) return r.HistorySlot(6).IsFree();
  // A link in the first place is no entry with a date: keep the record.
  if (newest.IsExtensionLink()) return false;
  // Strictly older: with a limit of 30 and today as day 130, an entry of day 100 stays and one of
  // day 99 is removed.
  return todayDay - DayNumber(newest.DayCode()) > AgeLimit(rule);
}

std::string RuleCaption(WithdrawnRule rule, std::uint32_t listed, const std::string& studentsWord) {
  if (rule != WithdrawnRule::All) return FixedCaption(rule);
  return "Remove all " + std::to_string(listed) + " records " + OfWithdrawn(studentsWord);
}

std::vector<std::string> WithdrawnReport(const std::string& when, WithdrawnRule rule,
                                         const std::string& studentsWord, const std::vector<std::string>& names,
                                         std::uint32_t listed) {
  std::string ruleText = OfWithdrawn(studentsWord);
  if (rule != WithdrawnRule::All) {
    const std::string caption = FixedCaption(rule);
    // "Only remove records with 5 or less entries." leaves "with 5 or less entries." for the
    // heading. Every fixed caption must contain "with ", since substr throws when find comes back
    // empty-handed.
    ruleText = caption.substr(caption.find("with "));
  }
  const std::string heading = "Removing the following records " + ruleText;
  std::vector<std::string> lines{when, heading, std::string(heading.size(), '='), ""};
  for (const std::string& name : names) lines.push_back(CommaForm(name));
  lines.push_back("");
  lines.push_back("Deleted " + std::to_string(names.size()) + " out of " + std::to_string(listed) +
                  " records marked 'Withdrawn'.");
  return lines;
}

}  // namespace kvt
