#pragma once
// Custom groups: an ordered list of rules (add, limit, exclude) over the
// roll, advisor, grade, level, flag, ethnic, status and assigned fields,
// kept one rule a line in "<name>.cdg" in the data folder. A sample
// keeps the group marks (" " out, "Y" in, "X" taken out for good) in
// memory, one a record: no record's ChangeMark is touched, so nothing is
// left to put back when the work ends early or the member list is open.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

enum class RuleVerb { Add, Limit, Exclude };
enum class RuleField { Roll, Advisor, Grade, Level, Flag, Ethnic, Status, Assigned };

// The line of a rule: its prefix ("limit to roll: ") and the item's text.
std::string GroupRuleText(RuleVerb verb, RuleField field, const std::string& item);

struct ReadRule {
  std::optional<RuleVerb> verb;    // nothing: a verb no pass knows
  std::optional<RuleField> field;  // nothing: a field word no record matches
  std::string value;
};
ReadRule ReadGroupRule(const std::string& line);

struct SampledGroup {
  std::vector<std::uint32_t> records;  // the members' record numbers, in file order
  std::vector<std::string> names;      // their 28-character names
  long numberInGroup = 0;
};

// Every rule in order, one pass over records 1 to j each. A level rule
// recomputes the standing of each record it tests; those records are
// committed together once (FileError on a failed write, no record changed).
SampledGroup SampleCustomGroup(ProgramState& s, const std::vector<std::string>& rules);

// "<name>.cdg".
std::string DefinitionFileName(const std::string& name);
// Why a typed name cannot be saved ("... is not a permitted in the
// definition name. Please try again."); nothing when it can.
std::optional<std::string> DefinitionNameRefusal(const std::string& name);
// The rules of a saved definition; nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadDefinition(ProgramState& s, const std::string& name);
// The groups window's message for a definition it cannot read.
std::string DefinitionUnreadableText(const std::string& name);
// The whole file replaced in one step; FileError on failure.
void SaveDefinition(ProgramState& s, const std::string& name, const std::vector<std::string>& rules);
void DeleteDefinition(ProgramState& s, const std::string& name);

}  // namespace kvt
