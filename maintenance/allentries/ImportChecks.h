#pragma once
// What the import of all entries decides before it touches a record: the
// earliest date it takes, and which note file an imported line may rename.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

// The answer to "Enter the earliest dates to import", against the start
// date: days the answer lies before the start (negative: after), nothing
// when the answer is no date.
enum class ClipAnswer { Quit, NotADate, TooEarly, AskToMoveStart, Clip };
inline constexpr int kMostDaysBeforeStart = 20;
ClipAnswer DecideClipDate(std::string_view answer, std::optional<long> daysBeforeStart);

// The note file an imported entry keeps. A path taken from the file is
// used only when it names the entry's own note (its key + ".txt") in this
// or last year's notes folder of that student; any other path (another
// student's folder, "..", another drive) is replaced by the path the ID
// and the key make in this year's folder. Nothing for an ID that cannot
// stand in a path.
struct ImportedNote {
  std::string path;
  bool lastYear = false;   // to be copied into this year's folder
  bool fromFile = false;   // the file's path was accepted
};
std::optional<ImportedNote> NoteOfImportedEntry(ProgramState& s, std::string_view studentId, std::string_view entry,
                                                std::string_view pathInFile);

// The consequences' names, each with its "/", made once a pass.
struct ConsequenceNames {
  explicit ConsequenceNames(const ProgramState& s);
  std::vector<std::string> withSlash;  // by the place of the code in kConsequenceCodes
};

// entry (the line's entry as read) made the entry as the history stored
// it. The record screen's export writes a direct assignment with "." for
// its consequence (character 5); that comes back from the note's file name
// when the line names the entry's note, else from the description, which
// begins with the consequence's name and "/". Left as read when neither
// tells.
struct ImportLine;
void StoredEntryInPlace(const ConsequenceNames& names, const ImportLine& line, std::string& entry);

// The entry's note path with the day code of its key changed.
std::string NotePathWithDayCode(std::string_view path, std::string_view dayCode);

}  // namespace kvt::maintenance
