#pragma once
// The member list's detention export: one consequence queued as a
// confirmation slip for each marked student, with the filters that skip
// students who already owe one, and the choice remembered in
// Export2Detention.<n>. The records themselves are not changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr int kDetentionChoices = 15;  // stages 1-7, further consequences A-H

enum class DetentionFilter { SkipAny, SkipLess, DoubleScoop };

// The consequence code of choice 0 to 14.
char DetentionCode(int choice);

// Whether the filter clears this student for the chosen consequence.
bool FilterClears(DetentionFilter filter, const StudentRecord& r, int choice);

// For each ID: whether the filter clears it. An ID no record holds is not
// judged (nullopt); the assignment passes over it with a message.
std::vector<std::optional<bool>> FilterStudents(ProgramState& s, DetentionFilter filter, int choice,
                                                const std::vector<std::string>& ids);

// "3 names cleared", "1 name cleared".
std::string NamesClearedText(std::size_t n);

struct MarkedStudent {
  std::string id;    // as the member list shows it
  std::string name;  // without its mark
};

struct DetentionAssignment {
  std::size_t queued = 0;
  std::vector<std::string> notFound, refused;  // names
};

// One queue line a marked student ("Auto" + code + "x" + today's day code,
// the consequence's caption, today's date, the member list's caption,
// "Automatic Assignment"), each field kept to its place; the student is
// then listed in WhoIsWho.txt. A student without an ID, one whose ID
// cannot name a file and one the student file does not hold are passed
// over and said.
DetentionAssignment AssignDetentions(ProgramState& s, int choice, const std::string& caption,
                                     const std::string& listCaption, const std::vector<MarkedStudent>& students);

// The choice kept by the last closing; nothing when no marker is there.
std::optional<int> RememberedDetentionChoice(ProgramState& s);
// Export2Detention.<choice> made the only marker.
void RememberDetentionChoice(ProgramState& s, int choice);

}  // namespace kvt
