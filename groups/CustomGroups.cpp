/*
 * Builds a custom group from text rules and keeps such rules in .cdg files. ReadGroupRule splits a
 * line into verb, field and value, and Sampler applies the rules in order to one image of the
 * student file, each starting from the marks the earlier ones left. The marked records are then
 * collected in file order. GroupRuleText writes the form that ReadGroupRule reads, and both take
 * their field words from one table.
 */
#include "groups/CustomGroups.h"

#include <array>

#include "core/lookup/StaffLookup.h"
#include "core/records/StudentPass.h"
#include "platform/text/PlainFileName.h"
#include "core/standing/Level.h"
#include "core/standing/Standing.h"
#include "groups/EveryStudent.h"
#include "groups/MemberList.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/FileError.h"
#include "platform/fs/RecordImage.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// A grade's number is its index here: 0 gives K, 9 gives 9, 10 gives A and 14, the last, gives E.
constexpr std::string_view kRuleGradeCodes = "K123456789ABCDE";

struct FieldWords {
  RuleField field;
  const char* word;  // as the .cdg format spells it ("enthnic" included)
};
// Used for writing and for reading: after a change of spelling, rules saved with the old word
// would read back without a field.
constexpr std::array<FieldWords, 8> kFieldWords = {{{RuleField::Roll, "roll"},
                                                    {RuleField::Advisor, "advisor"},
                                                    {RuleField::Grade, "grade"},
                                                    {RuleField::Level, "QX"},
                                                    {RuleField::Flag, "flagged"},
                                                    {RuleField::Ethnic, "enthnic"},
                                                    {RuleField::Status, "status"},
                                                    {RuleField::Assigned, "assigned"}}};

const char* WordOf(RuleField field) {
  for (const FieldWords& f : kFieldWords)
    if (f.field == field) return f.word;
  return "";
}

// Each text is two words with a blank after each, because ReadGroupRule looks for the field word
// after the second blank.
std::string VerbText(RuleVerb verb) {
  switch (verb) {
    case RuleVerb::Add: return "add all ";
    case RuleVerb::Limit: return "limit to ";
    case RuleVerb::Exclude: return "exclude all ";
  }
  return "";
}

// What a record is tested against in one rule's pass.
struct RuleKey {
  // Stays empty when the rule is not about staff or its code finds no key; Matches then accepts
  // nobody.
  std::string staffKey;
  char gradeCode = '\0';
};

// Good for one run: the marks and the group start fresh in the constructor, and Run moves the
// group out at its end.
class Sampler {
 public:
  explicit Sampler(ProgramState& s) : s_(s), c_(s.core), marks_(std::size_t{s.core.StudentCount} + 1, ' ') {}

  SampledGroup Run(const std::vector<std::string>& rules) {
    {
      const StudentPass pass(s_);
      RecordImage students(c_.studentFile);
      for (const std::string& line : rules) RunRule(students, ReadGroupRule(line));
      // Comes after the last rule, so the standings that several Level rules may have changed are
      // committed together.
      CommitEveryStudent(s_, students);
      for (std::uint32_t n = 1; n <= c_.StudentCount; ++n) {
        if (marks_[n] != 'Y') continue;
        group_.records.push_back(n);
        group_.names.push_back(StudentRecord(students.View(n)).Name());
      }
    }
    return std::move(group_);
  }

 private:
  RuleKey KeyOf(const ReadRule& rule) const {
    RuleKey key;
    // Only the part before "*" is the code: "12*Lee" looks up "12", and a value without "*" is
    // taken whole. Done once per rule, not once per student.
    if (rule.field == RuleField::Roll || rule.field == RuleField::Advisor)
      key.staffKey = StaffKeyOfCode(c_.StaffTable, rule.value.substr(0, rule.value.find('*'))).value_or("");
    if (rule.field == RuleField::Grade) {
      // Negative numbers are raised to 0, which is K. From 15 on there is no code, and the rule
      // matches nobody.
      const auto at = static_cast<std::size_t>(std::max(0.0, Val(rule.value)));
      // The number the text starts with is the grade's place after K.
      key.gradeCode = at < kRuleGradeCodes.size() ? kRuleGradeCodes[at] : '\0';
    }
    return key;
  }

  void RunRule(RecordImage& students, const ReadRule& rule) {
    if (!rule.verb) return;
    const RuleKey key = KeyOf(rule);
    for (std::uint32_t n = 1; n <= c_.StudentCount; ++n) {
      char& mark = marks_[n];
      // Add looks only at records not yet marked, Limit and Exclude only at members, so
      // numberInGroup stays equal to the count of "Y". If an add takes records 1, 2 and 3 and an
      // exclude then matches 2, the count goes from 3 to 2, and a later add passes over 2 because
      // its mark is "X".
      const bool tested = *rule.verb == RuleVerb::Add ? mark == ' ' : mark == 'Y';
      if (!tested) continue;
      // A copy of the record, since a Level rule lets Matches change it; the changed bytes are
      // compared with the image afterwards.
      StudentRecord r{std::string(students.View(n))};
      const bool matches = Matches(r, rule, key);
      // The standing goes into the image, committed once.
      if (rule.field == RuleField::Level && students.View(n) != r.Bytes()) students.Write(n, r.Bytes());
      switch (*rule.verb) {
        case RuleVerb::Add:
          if (matches) mark = 'Y', ++group_.numberInGroup;
          break;
        case RuleVerb::Limit:
          if (!matches) mark = 'X', --group_.numberInGroup;
          break;
        case RuleVerb::Exclude:
          if (matches) mark = 'X', --group_.numberInGroup;
          break;
      }
    }
  }

  bool Matches(StudentRecord& r, const ReadRule& rule, const RuleKey& key) {
    // A rule whose field was not recognised matches nobody: add and exclude then change nothing,
    // while limit removes every member.
    if (!rule.field) return false;
    switch (*rule.field) {
      case RuleField::Roll: return !key.staffKey.empty() && r.RollKey() == key.staffKey;
      case RuleField::Advisor: return !key.staffKey.empty() && r.AdvisorKey() == key.staffKey;
      case RuleField::Grade: return key.gradeCode != '\0' && r.GradeCode() == key.gradeCode;
      case RuleField::Level: {
        // The standing is brought up to date first, because LevelOf reads the same record next.
        UpdateStanding(s_, r);
        const std::string title = LTrim(LevelOf(s_, r).levelTitle);
        // The value may name several levels, so the title is searched for inside it. An empty
        // title must be ruled out, as it would be found in any text.
        if (!title.empty() && Contains(rule.value, title)) return true;
        return Contains(rule.value, "Star") && AllStarHistory(r.History(), c_.site.MinorCodes, c_.site.MinorDemerits);
      }
      case RuleField::Flag:
      case RuleField::Ethnic:
      case RuleField::Status:
      case RuleField::Assigned: return false;
    }
    return false;
  }

  ProgramState& s_;
  CoreState& c_;
  // One mark per record, with index 0 unused because records count from 1. Blank is never taken,
  // "Y" is a member, "X" was removed and cannot come back in this run.
  std::vector<char> marks_;
  SampledGroup group_;
};

}  // namespace

std::string GroupRuleText(RuleVerb verb, RuleField field, const std::string& item) {
  return VerbText(verb) + WordOf(field) + ": " + item;
}

// In "add all roll: 12" the blanks are at 3 and 7 and the colon at 12, so the word is "roll" and
// the value starts at 14. A line without a second blank or a colon after it returns with no field
// and no value, though its verb may be set.
ReadRule ReadGroupRule(const std::string& line) {
  ReadRule rule;
  const std::size_t first = line.find(' ');
  const std::string verb = line.substr(0, first);
  if (verb == "add") rule.verb = RuleVerb::Add;
  if (verb == "limit") rule.verb = RuleVerb::Limit;
  if (verb == "exclude") rule.verb = RuleVerb::Exclude;
  const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
  const std::size_t colon = line.find(':', second == std::string::npos ? line.size() : second);
  if (second == std::string::npos || colon == std::string::npos) return rule;
  const std::string word = line.substr(second + 1, colon - second - 1);
  for (const FieldWords& f : kFieldWords)
    if (word == f.word) rule.field = f.field;
  // With the colon as the last character, colon + 2 lies past the end and substr would throw, so
  // the value is empty.
  rule.value = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
  return rule;
}

SampledGroup SampleCustomGroup(ProgramState& s, const std::vector<std::string>& rules) { return Sampler(s).Run(rules); }

std::string DefinitionFileName(const std::string& name) { return name + ".cdg"; }

std::optional<std::string> DefinitionNameRefusal(const std::string& name) {
  const std::string tail = " is not a permitted in the definition name. Please try again.";
  if (name.find('.') != std::string::npos) return "." + tail;
  // Must stand before front() and back(), which are undefined on an empty string. An empty name
  // gets no refusal text here.
  if (name.empty()) return std::nullopt;
  if (name.front() == ' ' || name.back() == ' ') return "A blank at the start or the end" + tail;
  if (IsPlainFileName(name)) return std::nullopt;
  // Tries each character as a name of its own to tell the user which one is refused. Blanks are
  // passed over, since inside a name they are allowed.
  for (const char ch : name)
    if (ch != ' ' && !IsPlainFileName(std::string(1, ch))) {
      const auto code = static_cast<unsigned char>(ch);
      return (code < 32 || code == 127 ? std::string("A control character") : std::string(1, ch)) + tail;
    }
  // Reached when every character passes alone but the name as a whole does not; the text then
  // quotes all of it.
  return name + tail;
}

// A name that is not plain, a missing file and a failed read all give an empty result. The name is
// checked before the file system is asked.
std::optional<std::vector<std::string>> ReadDefinition(ProgramState& s, const std::string& name) {
  const std::string file = DefinitionFileName(name);
  if (!IsPlainFileName(file) || !s.fs.FileExists(file)) return std::nullopt;
  try {
    return ReadLines(s.fs, file);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::string DefinitionUnreadableText(const std::string& name) {
  const std::string file = DefinitionFileName(name);
  if (!IsPlainFileName(file)) return "[Bad file name]\rThere seems to be something wrong with the file name: " + file;
  return "[File not found]\rWe are not able to find: " + file;
}

void SaveDefinition(ProgramState& s, const std::string& name, const std::vector<std::string>& rules) {
  ReplaceLines(s.fs, DefinitionFileName(name), rules);
}

// Does nothing when the name is not plain or there is no such file.
void DeleteDefinition(ProgramState& s, const std::string& name) {
  const std::string file = DefinitionFileName(name);
  if (IsPlainFileName(file) && s.fs.FileExists(file)) s.fs.Kill(file);
}

}  // namespace kvt
