/*
 * Reads a site's own wording from mdc.txt and puts it into the program's state and the main
 * window. ReadWordSet parses the lines without touching the state, CaptionsFor builds the captions
 * from the result, and ValdruneMods applies both. Words the file leaves out keep the values a new
 * WordSet starts with.
 */
#include "sharing/options/WordSet.h"

#include "core/services/PortCalls.h"
#include "core/services/StartUpTrace.h"
#include "core/windows/WindowNames.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Keys match exactly, including case; nullptr marks a line that is no key, which the caller skips.
std::string* WordFor(WordSet& words, const std::string& key) {
  if (key == "#student") return &words.student;
  if (key == "#students") return &words.students;
  if (key == "#phone") return &words.phone;
  if (key == "#longPhone") return &words.longPhone;
  if (key == "#grade") return &words.grade;
  if (key == "#grades") return &words.grades;
  return nullptr;
}

// "<n> <name>": the name from the 3rd character for one digit, the 4th
// for two.
void ReadPodLine(WordSet& words, const std::string& line) {
  // Counting stops at three digits, enough to refuse a longer number, so stoi below sees two at
  // most and cannot overflow.
  std::size_t digits = 0;
  while (digits < line.size() && digits < 3 && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits == 0 || digits > 2) return;
  const int pod = std::stoi(line.substr(0, digits));
  if (pod >= static_cast<int>(words.pods.size())) return;
  // "7 North" gives pod 7 the name "North". A bare "7" gives an empty name, which still counts as
  // given and replaces the pod's present name.
  words.pods[static_cast<std::size_t>(pod)] = line.size() > digits + 1 ? line.substr(digits + 1) : "";
}

}  // namespace

WordSet ReadWordSet(const std::vector<std::string>& lines) {
  WordSet words;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string key = RTrim(lines[i]);
    if (key == "#Set") {
      // Ends at "done" or at the end of the file, so an unclosed block takes all the remaining
      // lines. The outer loop then steps past "done".
      for (++i; i < lines.size() && RTrim(lines[i]) != "done"; ++i) ReadPodLine(words, lines[i]);
      continue;
    }
    std::string* word = WordFor(words, key);
    // A key on the last line has no value and is ignored. Otherwise the next line is consumed as
    // the value untrimmed, even if it looks like a key; a repeated key overwrites the earlier
    // word.
    if (!word || i + 1 >= lines.size()) continue;
    *word = lines[++i];
    if (key == "#phone") words.phoneGiven = true;
  }
  return words;
}

WordSetCaptions CaptionsFor(const WordSet& words) {
  return {"Add " + words.student, words.student + " Record", "Contact Requests", words.students + ":"};
}

void ValdruneMods(ProgramState& s) {
  Trace(s, "Collecting Jail Modification Set");
  const WordSet words = ReadWordSet(ReadLines(s.fs, "mdc.txt"));
  CoreState& c = s.core;
  c.sharing.ModSetActive = true;
  c.StudentWord = words.student;
  c.StudentsWord = words.students;
  c.PhoneWord = words.phone;
  c.LongPhoneWord = words.longPhone;
  c.GradeWord = words.grade;
  c.GradesWord = words.grades;
  // Only ever switched on here: a file without "#phone" leaves the birth-date setting as it was.
  if (words.phoneGiven) c.BirthDateInPhone = true;
  for (std::size_t pod = 0; pod < words.pods.size(); ++pod) {
    if (words.pods[pod]) c.PodNames[pod] = *words.pods[pod];
  }
  // The state is set even when the main window does not exist yet; only the captions are left out
  // then.
  if (ui::Form* main = ExistingWindow(s, kMainWindowName)) {
    const WordSetCaptions captions = CaptionsFor(words);
    // The table points into captions, which must therefore outlive the loop.
    const std::pair<const char*, const std::string*> buttons[] = {{"Command10", &captions.addStudent},
                                                                  {"cmdReport", &captions.studentRecord},
                                                                  {"Command9", &captions.contactHome}};
    for (const auto& [name, caption] : buttons) {
      if (auto* button = main->FindAs<ui::CommandButton>(name)) button->SetCaption(*caption);
    }
    if (auto* frame = main->FindAs<ui::Frame>("Frame1")) frame->SetCaption(captions.studentsFrame);
  }
  Trace(s, "Returning from Sub ValdruneMods");
}

}  // namespace kvt
