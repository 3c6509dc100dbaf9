#pragma once
// The tabs of the analysis window: caption, tooltip and report name, and
// which of them have their report built.

#include <array>
#include <string>

namespace kvt {

struct AnalysisTab {
  const char* caption;
  const char* tooltip;
  const char* reportName;
  bool built;
};

inline constexpr int kAnalysisTabCount = 11;
inline constexpr int kRankOrderTab = 2;
inline constexpr int kEthnicTab = 4;
inline constexpr int kFlaggedGroupsTab = 9;
inline constexpr int kFrequentTab = 5;
inline constexpr int kStuConsTab = 7;
inline constexpr int kConsequenceCountTab = 10;
inline constexpr int kCustomTab = 11;

inline constexpr std::array<AnalysisTab, kAnalysisTabCount> kAnalysisTabs = {{
    {"Staff Member Rprt", "Print a report on a staff member", "Staff Member Report", true},
    {"Rank Order", "Rank Order of Students by Demerits", "Rank Order by Demerits", true},
    {"Event Rpts", "Calculate the number of eventgs by type", "Event Reports", true},
    {"Ethnic Rpts", "Ethnicity and Disproportionality", "Ethnic Reports", true},
    {"Frequent Infractions", "Find students with multiple entries for same type of infraction.",
     "Frequent Infractions Report", true},
    {"Administrator's Rpts", "Reports on Direct Assignments", "Administrator's Reports", true},
    {"Student/Cons. Rprt", "Find the number of students assigned to each consequence", "Consequence Report", true},
    {"Student Summaries", "", "Individual Student Summaries", true},
    {"Flagged Group Rprts", "", "Flagged Group Reports", true},
    {"Consequence Count", "Shows number of students assigned to each consequence", "Consequence Count", true},
    {"Custom", "", "Time and Location", true},
}};

inline constexpr const char* kAnalysisCaption = "KVT Data Analysis";
inline constexpr const char* kNotBuiltReport = "This report is not available in this version of KVT yet.";

// The caption with the word Demerit (or Bravo) written over, from where it
// starts, by the other word for as many characters as the caption still
// has; a caption without the word stays as it is.
std::string CaptionWithWord(const std::string& caption, const std::string& word, const std::string& replacement);

}  // namespace kvt
