/*
 * Finds out which student a single typed word means. AskAbout resets the choice and the layout;
 * each button then writes its outcome into choice_, which the caller reads through Result and
 * Choice. Picking a listed line only yields a name still to be searched, while the family-name
 * search and Re-Enter can deliver a student directly. Cancel and the photo display both end with
 * nothing chosen.
 */
#include "core/windows/frmShortName.h"

#include <cstdint>
#include <vector>

#include "core/lookup/NameForms.h"
#include "core/lookup/NameSearchChoices.h"
#include "core/lookup/StudentLookup.h"
#include "core/lookup/StudentNames.h"
#include "core/services/TimerControl.h"
#include "platform/ui/PropertyNames.h"
#include "state/ProgramState.h"
#include "core/services/PortCalls.h"

namespace kvt {

frmShortName::frmShortName(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Tell me more about");
  SetBorderStyle(ui::kBorderFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  Move(0, 0, 7200, kListingHeight);
  cmdFirstName.Move(120, 120, 1560, 420);
  cmdFirstName.SetCaption("&First Name");
  // OK lies exactly over First Name: once names are listed, First Name is disabled and OK appears
  // in its place.
  cmdOK.Move(120, 120, 1560, 420);
  cmdOK.SetCaption("OK");
  cmdOK.SetVisible(false);
  cmdLastName.Move(1800, 120, 1560, 420);
  cmdLastName.SetCaption("&Last name");
  cmdReEnter.Move(3480, 120, 1560, 420);
  cmdReEnter.SetCaption("&Re-Enter");
  cmdCancel.Move(5160, 120, 1560, 420);
  cmdCancel.SetCaption("&Cancel");
  cmdCancel.SetCancel(true);  // Esc: no student, as Cancel
  cmdPhotos.Move(5160, 3360, 1560, 420);
  cmdPhotos.SetCaption("Show Photos");
  cmdPhotos.SetVisible(false);
  cmdPhotos.SetEnabled(false);
  lstFirstNames.Move(120, 660, 6600, 2580);
  lstFirstNames.SetColumns(3);
  lstFirstNames.SetVisible(false);
  progressBar1.Move(120, 3360, 4920, 300);

  cmdFirstName.OnClick = [this] { ListFirstNames(); };
  cmdLastName.OnClick = [this] { SearchLastName(); };
  cmdOK.OnClick = [this] {
    // A negative index means no line is selected; the window then stays open.
    if (lstFirstNames.ListIndex() < 0) return;
    TakeLine(lstFirstNames.List(lstFirstNames.ListIndex()));
    // TakeLine sets the name and the result; OK also puts the line into the answer.
    choice_.answer = *choice_.name;
  };
  lstFirstNames.OnDblClick = [this] {
    if (lstFirstNames.ListIndex() >= 0) TakeLine(lstFirstNames.List(lstFirstNames.ListIndex()));
  };
  cmdReEnter.OnClick = [this] { ReEnter(); };
  cmdCancel.OnClick = [this] {
    Hide();
    choice_.answer = kNoStudent;
    choice_.result = ShortNameResult::NothingChosen;
    choice_.student.reset();
  };
  cmdPhotos.OnClick = [this] { ShowPhotos(); };
}

void frmShortName::AskAbout(const std::string& word) {
  word_ = word;
  choice_ = {ShortNameResult::NothingChosen, std::nullopt, word, std::nullopt, false};
  SetCaption("Tell me more about \"" + word + "\"");
  StartAsking();
}

// Undoes what an earlier listing left behind, so the same window can ask about another word: list,
// OK and photos hidden, First Name enabled and default again.
void frmShortName::StartAsking() {
  // Only the buttons until a list is asked for: no empty box under them.
  Move(Left(), Top(), Width(), kAskingHeight);
  lstFirstNames.SetVisible(false);
  progressBar1.SetVisible(false);
  cmdFirstName.SetEnabled(true);
  cmdFirstName.SetDefault(true);
  cmdOK.SetVisible(false);
  cmdPhotos.SetVisible(false);
  cmdPhotos.SetEnabled(false);
}

void frmShortName::ListFirstNames() {
  CoreState& core = s_.core;
  const std::string word = ui::LowerAscii(word_);
  choice_.answer = word;
  SetCaption("Searching for \"" + word + "\"");
  lstFirstNames.Clear();
  Move(Left(), Top(), Width(), kListingHeight);
  lstFirstNames.SetVisible(true);
  // At least 1, so that the bar keeps a valid range when there are no students.
  progressBar1.SetMax(core.StudentCount > 0 ? core.StudentCount : 1);
  progressBar1.SetMin(0);
  progressBar1.SetValue(0);
  progressBar1.SetVisible(true);
  const auto moveBar = [this](std::uint32_t k) { progressBar1.SetValue(k); };
  for (const NameMatch& match : FirstNameMatches(s_, word, moveBar)) {
    lstFirstNames.AddItem(match.line);
    // The record number travels with its line as item data; ShowPhotos reads it back from there.
    lstFirstNames.SetItemData(lstFirstNames.NewIndex(), static_cast<long>(match.recordNo));
  }
  progressBar1.SetVisible(false);
  // No match: the list stays empty, OK stays hidden, and Enter now leads to Re-Enter.
  if (lstFirstNames.ListCount() == 0) {
    cmdReEnter.SetDefault(true);
    return;
  }
  lstFirstNames.SetListIndex(0);
  cmdFirstName.SetDefault(false);
  cmdFirstName.SetEnabled(false);
  cmdLastName.SetDefault(false);
  cmdOK.SetVisible(true);
  cmdOK.SetDefault(true);
  if (core.kvt.Photos) {
    cmdPhotos.SetVisible(true);
    cmdPhotos.SetEnabled(true);
  }
}

void frmShortName::SearchLastName() {
  // "Smith *" is in no file and sorts before every "Smith ...": the
  // spelling window opens on the first student of that family name.
  const std::string asked = CapitalizedName("* " + word_);
  // Hidden before the search, which may open the spelling window.
  Hide();
  const StudentSearch found = LookUpStudent(s_, SwappedNameOrder(asked), {});
  choice_.name = found.name;
  // Three outcomes: the stored name when found, the asked name when a placeholder was made,
  // otherwise no student.
  choice_.answer = found.end == SearchEnd::Found ? found.storedName
                   : found.end == SearchEnd::PlaceholderMade ? asked : std::string(kNoStudent);
  // A student alone is not enough: the name can still be a refusal, such as the "cancel" that the
  // spelling window gives when an import is stopped.
  const bool chosen = found.student && found.name != kNoStudent && found.name != "cancel";
  choice_.result = chosen ? ShortNameResult::StudentCurrent : ShortNameResult::NothingChosen;
  choice_.student = chosen ? found.student : std::nullopt;
  choice_.searchedInVain = !found.student;
  // Overrides the answer picked above, so a name survives only together with a chosen student.
  if (!chosen) choice_.answer = kNoStudent;
  StopTimers(s_);
}

// Leaves the student unset; NameToSearch tells the caller to look the line up itself.
void frmShortName::TakeLine(const std::string& line) {
  Hide();
  choice_.name = line;
  choice_.result = ShortNameResult::NameToSearch;
}

void frmShortName::ReEnter() {
  std::string title = "Re-enter the student name ";
  const StudentAsk asked = AskStudent(s_, title);
  choice_.answer = asked.answer;
  if (asked.name) choice_.name = asked.name;
  choice_.searchedInVain = asked.searchedInVain;
  // Without a student the window stays open and the result is unchanged, so another button can
  // still be used; the answer and the failed-search flag are already recorded.
  if (asked.answer == kNoStudent || !asked.student) return;
  choice_.result = ShortNameResult::StudentCurrent;
  choice_.student = asked.student;
  Hide();
}

void frmShortName::ShowPhotos() {
  cmdPhotos.SetVisible(false);
  std::vector<std::uint32_t> recordNos;
  for (int i = 0; i < lstFirstNames.ListCount(); ++i) {
    recordNos.push_back(static_cast<std::uint32_t>(lstFirstNames.ItemData(i)));
  }
  // Builds on the caption set by ListFirstNames: twelve lines for "ann" give: 12 Found While
  // Searching for "ann".
  const std::string caption = std::to_string(recordNos.size()) + " Found While " + Caption();
  const auto rows = PhotoRows(s_, recordNos);
  Hide();
  OpenWindow(s_, s_.ports.groups.showStudentPhotos, caption, rows);
  choice_.name = std::string(kNoStudent);
  choice_.answer = kNoStudent;
  choice_.result = ShortNameResult::NothingChosen;
  choice_.student.reset();
}

}  // namespace kvt
