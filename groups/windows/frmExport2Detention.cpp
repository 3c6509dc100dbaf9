/*
 * Builds the window that hands the marked students of a member list over to one consequence.
 * OpenExport2Detention loads the form, which sets up the consequence choices, and only then passes
 * it the rows. MyList shows the names and the hidden IDlist holds the IDs; both are filled
 * together, so one index means the same student in both. The first byte of each name is its mark,
 * and clicks, the two list buttons and the filters change only that byte and the running count in
 * marked_. AssignNow gathers the rows still marked. While busy_ is set, clicks raised by the
 * window's own changes are ignored.
 */
#include "groups/windows/frmExport2Detention.h"

#include "core/services/FileErrorMessage.h"
#include "core/services/PortCalls.h"
#include "core/services/UserTalk.h"
#include "groups/export/ListPrint.h"
#include "platform/fs/FileError.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr const char* kMark = "\x95";  // "•" in the program's one-byte text
// Kept below the 4680 width of the choice buttons, so a long consequence title is cut before it
// reaches the edge.
constexpr double kTitleWidth = 4600;
constexpr Color kChosenFilter = ui::Rgb(0, 0, 255), kOtherFilter = ui::Rgb(0, 0, 0);

bool IsMarked(const std::string& line) { return line.starts_with(kMark); }
// A row carries exactly one prefix byte, the mark or a space, so dropping the first byte is right
// for both: " Lee" and a marked "Lee" each give "Lee".
std::string Unmarked(const std::string& line) { return line.substr(1); }

}  // namespace

frmExport2Detention::frmExport2Detention(ui::Host& host, ProgramState& s) : Form(host, kName), s_(s) {
  SetCaption("Export to Detention");
  SetBorderStyle(ui::kBorderFixedSingle);
  SetMaxButton(false);
  Move(0, 0, 10200, 7000);
  Label1.SetCaption("Automatic Detentions");
  Label1.Move(120, 120, 5000, 375);
  Frame1.SetCaption("Assign Group To:");
  Frame1.Move(120, 540, 4920, 4140);
  for (int n = 0; n < kDetentionChoices; ++n) {
    ui::OptionButton& choice = ThisDetention.Add(n);
    choice.Move(120, 270 + n * 255, 4680, 255);
    // The choices stay hidden until PrepareChoices knows which consequences have a title.
    choice.SetVisible(false);
    choice.OnClick = [this] { ConsequenceChosen(); };
  }
  Frame2.SetCaption("Filter Double Dips");
  Frame2.Move(120, 4740, 4920, 1740);
  Label2.SetCaption(
      "Filter your export here. You may want to skip students who are already assigned a consequence or only those "
      "who are currently assigned higher ones.");
  Label2.SetWordWrap(true);
  Label2.Move(120, 240, 4680, 615);
  optSkipAny.SetCaption("Skip export if owes any regular detention now.");
  optSkipAny.Move(120, 870, 4680, 255);
  optSkipLess.SetCaption("Skip export if owes greater detention now.");
  optSkipLess.Move(120, 1130, 4680, 255);
  optDoubleScoop.SetCaption("Export even if owes regular detent. now.");
  optDoubleScoop.Move(120, 1390, 4680, 255);
  Label3.SetCaption("Click names on right to toggle on and off. ");
  Label3.Move(5160, 120, 4900, 255);
  MyList.Move(5160, 420, 4900, 3780);
  MyList.SetFont({"Courier New", 9});
  IDlist.SetVisible(false);
  counter.Move(5160, 4260, 600, 255);
  counter.SetAlignment(ui::kAlignRight);
  Label4.SetCaption("marked.");
  Label4.Move(5820, 4260, 1200, 255);
  Frame3.SetCaption("Filter Report:");
  Frame3.Move(7080, 4200, 2980, 600);
  FilterCount.Move(120, 270, 2740, 255);
  Frame3.SetVisible(false);
  Command1.SetCaption("Mark All");
  Command1.Move(5160, 4920, 2380, 420);
  Command2.SetCaption("Clear All");
  Command2.Move(7680, 4920, 2380, 420);
  cmdAssignNow.SetCaption("Assign Marked Students Now");
  cmdAssignNow.Move(5160, 5460, 2380, 420);
  cmdCancel.SetCaption("Cancel");
  cmdCancel.Move(7680, 5460, 2380, 420);
  cmdCancel.SetCancel(true);

  OnLoad = [this] { PrepareChoices(); };
  // Runs however the window closes, by Cancel as well as after an assignment, so the choice is
  // kept in both cases. A file error is only told; the closing goes on.
  OnUnload = [this](int&) {
    try {
      RememberDetentionChoice(s_, ChosenConsequence());
    } catch (const FileError& e) {
      Tell(s_, "The consequence chosen was not kept for next time. " + FileErrorMessage(s_, e));
    }
  };
  MyList.OnClick = [this] { NameClicked(); };
  Command1.OnClick = [this] { MarkAll(); };
  Command2.OnClick = [this] { ClearAll(); };
  optSkipAny.OnClick = [this] { RunFilter(DetentionFilter::SkipAny); };
  optSkipLess.OnClick = [this] { RunFilter(DetentionFilter::SkipLess); };
  optDoubleScoop.OnClick = [this] { RunFilter(DetentionFilter::DoubleScoop); };
  cmdAssignNow.OnClick = [this] { AssignNow(); };
  cmdCancel.OnClick = [this] { Unload(); };
}

void frmExport2Detention::PrepareChoices() {
  const auto& table = s_.core.site.ConsequenceTable;
  for (int n = 0; n < kDetentionChoices; ++n) {
    // Choice n stands for table row n + 1, so choice 0 takes its title from row 1.
    const std::string title = table[static_cast<std::size_t>(n + 1)][0];
    ui::OptionButton& choice = ThisDetention(n);
    choice.SetCaption(CutToWidth(title, kTitleWidth, [&choice](const std::string& t) { return choice.TextWidth(t); }));
    // A blank title hides the button but leaves its number in use, so the other choices keep their
    // match with the table.
    choice.SetVisible(!Trim(title).empty());
  }
  // No rows are in the list yet. Without busy_ a click raised by these values would run the
  // filter, and MarkAll would beep at the empty list.
  busy_ = true;
  ThisDetention(RememberedDetentionChoice(s_).value_or(0)).SetValue(true);
  optDoubleScoop.SetValue(true);
  optDoubleScoop.SetForeColor(kChosenFilter);
  busy_ = false;
}

void frmExport2Detention::Fill(const std::string& listCaption, const std::vector<MemberRow>& rows) {
  listCaption_ = listCaption;
  SetCaption("Export to Detention List - " + listCaption);
  busy_ = true;
  MyList.Clear();
  IDlist.Clear();
  for (const MemberRow& row : rows) {
    // A row without an ID is left out of both lists; skipping it in only one would shift all later
    // names against their IDs.
    if (row[3].empty()) continue;
    IDlist.AddItem(row[3]);
    MyList.AddItem(kMark + row[1]);
  }
  busy_ = false;
  members_ = static_cast<int>(rows.size());
  ShowMarked(MyList.ListCount());
}

// Sets marked_ and the counter on screen together; changing marks without coming through here
// would leave the count wrong.
void frmExport2Detention::ShowMarked(int n) {
  marked_ = n;
  counter.SetCaption(std::to_string(n));
}

void frmExport2Detention::NameClicked() {
  const int k = MyList.ListIndex();
  if (busy_ || k < 0) return;
  // Writing the row and selecting it again must not count as another click, which would toggle the
  // name straight back.
  busy_ = true;
  const std::string line = MyList.List(k);
  const bool marked = IsMarked(line);
  MyList.SetList(k, (marked ? " " : kMark) + Unmarked(line));
  ShowMarked(marked_ + (marked ? -1 : 1));
  MyList.SetListIndex(k);
  busy_ = false;
}

void frmExport2Detention::MarkAll() {
  if (MyList.ListCount() == 0) {
    host().Beep();
    return;
  }
  busy_ = true;
  for (int k = 0; k < MyList.ListCount(); ++k)
    if (!IsMarked(MyList.List(k))) MyList.SetList(k, kMark + Unmarked(MyList.List(k)));
  // With no row selected, the next click on a name is a fresh choice.
  MyList.SetListIndex(-1);
  busy_ = false;
  ShowMarked(MyList.ListCount());
  // The filter report no longer fits once every name is marked again. RunFilter shows it anew
  // after its own call to this method.
  Frame3.SetVisible(false);
}

void frmExport2Detention::ClearAll() {
  if (MyList.ListCount() == 0) {
    host().Beep();
    return;
  }
  busy_ = true;
  for (int k = 0; k < MyList.ListCount(); ++k)
    if (IsMarked(MyList.List(k))) MyList.SetList(k, " " + Unmarked(MyList.List(k)));
  MyList.SetListIndex(-1);
  busy_ = false;
  ShowMarked(0);
}

void frmExport2Detention::RunFilter(DetentionFilter filter) {
  if (busy_) return;
  optSkipAny.SetForeColor(filter == DetentionFilter::SkipAny ? kChosenFilter : kOtherFilter);
  optSkipLess.SetForeColor(filter == DetentionFilter::SkipLess ? kChosenFilter : kOtherFilter);
  optDoubleScoop.SetForeColor(filter == DetentionFilter::DoubleScoop ? kChosenFilter : kOtherFilter);
  // Each filter starts from a fully marked list, so filters do not add up, and marks toggled by
  // hand are lost. For DoubleScoop that is the whole job.
  MarkAll();
  if (filter == DetentionFilter::DoubleScoop) return;
  std::vector<std::string> ids;
  for (int k = 0; k < IDlist.ListCount(); ++k) ids.push_back(IDlist.List(k));
  // The answers are used by position: entry k belongs to row k of both lists, which is why the IDs
  // are gathered in list order.
  const std::vector<std::optional<bool>> cleared = FilterStudents(s_, filter, ChosenConsequence(), ids);
  std::size_t n = 0;
  busy_ = true;
  for (std::size_t k = 0; k < cleared.size(); ++k) {
    // A student without an answer counts as not cleared and stays marked.
    if (!cleared[k].value_or(false)) continue;
    const int row = static_cast<int>(k);
    MyList.SetList(row, " " + Unmarked(MyList.List(row)));
    ++n;
  }
  MyList.SetListIndex(-1);
  busy_ = false;
  // MarkAll has just set marked_ to the whole list, so 30 names with 4 cleared leave 26.
  ShowMarked(marked_ - static_cast<int>(n));
  FilterCount.SetCaption(NamesClearedText(n));
  Frame3.SetVisible(true);
}

void frmExport2Detention::ConsequenceChosen() {
  if (busy_) return;
  // The filters are given the chosen consequence, so their result must be worked out again for a
  // new one. DoubleScoop does not use it, and marks made by hand are left alone.
  if (!optDoubleScoop.Value()) RunFilter(ChosenFilter());
}

int frmExport2Detention::ChosenConsequence() const {
  for (int n = 0; n < kDetentionChoices; ++n)
    if (ThisDetention(n).Value()) return n;
  return 0;
}

DetentionFilter frmExport2Detention::ChosenFilter() const {
  if (optSkipAny.Value()) return DetentionFilter::SkipAny;
  if (optSkipLess.Value()) return DetentionFilter::SkipLess;
  return DetentionFilter::DoubleScoop;
}

void frmExport2Detention::AssignNow() {
  const int choice = ChosenConsequence();
  const std::string caption = ThisDetention(choice).Caption();
  if (Ask(s_, "Assign the " + std::to_string(marked_) + " marked students to " + caption, ui::MsgButtons::YesNo,
          ui::MsgIcon::None, "Is this correct?") != ui::MsgResult::Yes)
    return;
  // The mark is taken off the name, so only the name itself goes on to the assignment and into the
  // messages.
  std::vector<MarkedStudent> students;
  for (int k = 0; k < MyList.ListCount() && k < IDlist.ListCount(); ++k)
    if (IsMarked(MyList.List(k))) students.push_back({IDlist.List(k), Unmarked(MyList.List(k))});
  try {
    const DetentionAssignment done = AssignDetentions(s_, choice, caption, listCaption_, students);
    // Students who could not be assigned do not stop the others; they are gathered with their
    // reason and told in one message.
    std::string passed;
    for (const std::string& name : done.notFound) passed += "\r\n" + name + " (not in the student file)";
    for (const std::string& name : done.refused) passed += "\r\n" + name + " (an ID that cannot name a queue file)";
    if (!passed.empty()) Tell(s_, "These students were not assigned:" + passed, ui::MsgIcon::Exclamation);
  } catch (const FileError& e) {
    Tell(s_, "The assignment stopped. " + FileErrorMessage(s_, e), ui::MsgIcon::Critical);
  }
  // Closes after success and failure alike, which also keeps the chosen consequence. Only
  // answering the question with something other than Yes leaves the window open.
  Unload();
}

void OpenExport2Detention(ProgramState& s, const std::string& listCaption, const std::vector<MemberRow>& rows) {
  if (rows.empty()) {
    Tell(s, "There are no members in this group.", ui::MsgIcon::Critical, "STOP");
    return;
  }
  auto* window = WindowToOpen<frmExport2Detention>(s);
  if (!window) return;
  // Loading must come before Fill: it titles the choices and sets the starting filter while the
  // list is still empty.
  if (!window->Loaded()) window->Load();
  window->Fill(listCaption, rows);
  window->Show();
}

}  // namespace kvt
