#pragma once
// Which withdrawn students a removal takes, and the texts of the rule
// window and its report. Plain values: no file, no window.

#include <cstdint>
#include <string>
#include <vector>

namespace kvt {

class StudentRecord;

// The rule window's options, in their order on the window.
enum class WithdrawnRule { NoEntries, FiveOrLess, Older30, Older60, Older90, All };
inline constexpr int kWithdrawnRules = 6;

// "W" anywhere in FlagRegister.
bool IsWithdrawn(const StudentRecord& r);

// Whether a withdrawn record is removed under rule. todayDay and the
// newest entry's day are day numbers of one school year, so their
// difference is the entry's age in days. Entries kept in extension
// records are not looked at: a record that has some has a full history.
bool RemovedUnder(const StudentRecord& r, WithdrawnRule rule, int todayDay);

// The option's caption; listed is the member list's count.
std::string RuleCaption(WithdrawnRule rule, std::uint32_t listed, const std::string& studentsWord);

// The report WithdrawnDeleted.txt: when (date and time), then the rule,
// its rule of "=", the names in comma form and the count.
std::vector<std::string> WithdrawnReport(const std::string& when, WithdrawnRule rule,
                                         const std::string& studentsWord, const std::vector<std::string>& names,
                                         std::uint32_t listed);

}  // namespace kvt
