/*
 * Plays a user at the two modal windows a student search opens when it finds no direct match, and
 * checks which student, if any, ends up current. A test registers a handler, then starts the
 * search; the handler runs while the window is open, presses its buttons and copies out what it
 * showed. Afterwards the test reads the shared program state: CurrentRecordNo is the student's
 * place in the name-sorted file, counted from 1, or 0 for none, and "xxx" in a register stands for
 * no choice. Answers to message and input boxes are queued before the click that opens the box.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/records/StudentFile.h"
#include "core/services/SchoolMode.h"
#include "core/windows/frmShortName.h"
#include "core/windows/frmSpellCheck.h"
#include "tests/core/LookupFixture.h"

namespace kvt::test {
namespace {

// The four students stand in name order, so their record numbers are 1 to 4 and the tests can name
// a student by number. A test that needs other students calls Students again, which replaces
// these.
class SpellCheckTest : public LookupTest {
 protected:
  void SetUp() override {
    Students({Student("Adams Amy", "1001"), Student("Smith John", "1002"), Student("Young Zed", "1003"),
              Student("Zyyy Test", "")});
    AttachScreen();
  }
  void OnSpellCheck(std::function<void(frmSpellCheck&)> drive) {
    // The handler keeps its own copy of drive, because it runs after this method has returned. The
    // cast to a reference throws std::bad_cast when another form arrives, so a wrong window cannot
    // pass unnoticed.
    host.OnModal("frmSpellCheck", [drive](ui::Form& w) { drive(dynamic_cast<frmSpellCheck&>(w)); });
  }
};

// The search is given "smiht john", surname first. "Smih" sorts before "Smit" and after "Adams",
// so the name would stand at record 2, and the window proposes Smith, John from there. OK is
// pressed without touching the list, which shows that the proposal alone is enough to find the
// student.
TEST_F(SpellCheckTest, ProposesTheStudentWhereTheNameWouldStand) {
  std::string label, proposed, updateCaption;
  std::vector<std::string> offered;
  bool reEnterShown = false;
  OnSpellCheck([&](frmSpellCheck& w) {
    label = w.Label1.Caption();
    proposed = w.Combo1.Text();
    updateCaption = w.update.Caption();
    reEnterShown = w.cmdReEnter.Visible();
    for (int i = 0; i < w.Combo1.ListCount(); ++i) offered.push_back(w.Combo1.List(i));
    w.cmdOK.UserClick();
  });
  Find("smiht john");
  EXPECT_EQ(label, "Check the Spelling of Smiht, John");
  EXPECT_EQ(updateCaption, "Update the spelling to: Smiht, John");
  EXPECT_EQ(proposed, "Smith, John");
  // The list shows names with a comma and in file order. Zyyy Test, the student without an ID, is
  // not among them.
  EXPECT_EQ(offered, (std::vector<std::string>{"Adams, Amy", "Smith, John", "Young, Zed"}));
  EXPECT_TRUE(reEnterShown);
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(core().registers.StudentName, "John Smith");
  EXPECT_EQ(host.Beeps(), 1);
  EXPECT_FALSE(s().forms->Get("frmSpellCheck").Loaded());
}

// The lookup's own form returns the student the window chose, the
// correction of the spelling included, and the record screen keeps its
// student where the correction moved it.
TEST_F(SpellCheckTest, TheValueFormReturnsTheChosenStudentAndLeavesTheScreensStudent) {
  ReadCurrentRecord(s(), 3);  // the screen shows Young Zed
  OnSpellCheck([&](frmSpellCheck& w) {
    w.Combo1.UserSetValue("Young, Zed");
    w.update.UserClick();
    // The question appears inside the OK click, so its answer has to be waiting before the click
    // is made.
    host.AnswerMessage(ui::MsgResult::OK, "You are about to change the spelling of: Young, Zed to Abel, Zed. "
                                          "Are you sure this is what you want to do?");
    w.cmdOK.UserClick();
  });
  const StudentSearch found = LookUpStudent(s(), "Abel Zed", {});
  EXPECT_EQ(found.end, SearchEnd::Found);
  ASSERT_TRUE(found.student);
  // "Ab" sorts before "Ad", so the rename moves the student from record 3 to record 1, ahead of
  // Adams Amy.
  EXPECT_EQ(found.student->recordNo, 1u);
  EXPECT_EQ(found.student->record.NameTrimmed(), "Abel Zed");
  EXPECT_EQ(found.name, "Zed Abel");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"Abel Zed", "Adams Amy", "Smith John", "Zyyy Test", "zzz zzz"}));
  // The renamed student is the screen's own: its number followed the move.
  EXPECT_EQ(core().CurrentRecordNo, 1u);
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Abel Zed");

  OnSpellCheck([](frmSpellCheck& w) {
    w.Combo1.UserSetValue("Smith, John");
    w.cmdOK.UserClick();
  });
  const StudentSearch other = LookUpStudent(s(), "Smiht John", {});
  ASSERT_TRUE(other.student);
  // Smith John was record 2 in SetUp and is record 3 now, because Abel Zed moved in front of him.
  EXPECT_EQ(other.student->recordNo, 3u);
  EXPECT_EQ(core().CurrentRecordNo, 1u) << "a value search leaves the screen's student";
  EXPECT_EQ(core().CurrentRecord.NameTrimmed(), "Abel Zed");
}

// What OK (the default button, so also Enter) would choose: the one student
// the typed words name in another order or by an ID, else where the name
// would stand.
TEST_F(SpellCheckTest, ProposesTheStudentTheWordsNameElseWhereTheNameWouldStand) {
  struct Case {
    const char* searched;  // stored form, as the entry window searches a typed display name
    const char* proposed;
  };
  // Where a name would stand is judged with the first word as the surname. "Blaire" comes before
  // "Corbarley", which gives the first student; "Pat" falls between "Hale" and "Smith", which
  // gives Smith, Mary Ann.
  const Case cases[] = {
      {"Blair Gargarson", "Gargarson, Blair"},      // typed surname first
      {"Mary Ann Smith", "Smith, Mary Ann"},        // three words: "Smith Mary Ann" typed
      {"blair GARGARSON", "Gargarson, Blair"},      // letter case aside
      {"Blair 2002", "Gargarson, Blair"},           // an ID among the words
      {"Blaire Gargarson", "Corbarley, Alex"},      // a misspelling: where it would stand
      {"Pat Hale", "Smith, Mary Ann"},              // two students of that name: where it would stand
      {"Hale 2004", "Hale, Pat"},                   // the ID tells the two apart
  };
  // The two Hale Pat records differ by ID alone, so the name by itself cannot settle which one is
  // meant.
  Students({Student("Corbarley Alex", "2001"), Student("Gargarson Blair", "2002"), Student("Hale Pat", "2003"),
            Student("Hale Pat", "2004"), Student("Smith Mary Ann", "2005"), Student("Young Zed", "2006")});
  for (const Case& c : cases) {
    std::string proposed;
    OnSpellCheck([&](frmSpellCheck& w) {
      proposed = w.Combo1.Text();
      // Cancel chooses nobody, so the proposal is tested by itself and the record number checked
      // below has to be 0.
      w.cmdCancel.UserClick();
    });
    Find(c.searched);
    EXPECT_EQ(proposed, c.proposed) << c.searched;
    EXPECT_EQ(core().CurrentRecordNo, 0u) << c.searched;
  }
}

// By sorting alone "Blair Gargarson" would stand before Corbarley at record 1. Ending at record 2
// proves that the proposal came from matching the words in the other order.
TEST_F(SpellCheckTest, EnterOnTheProposalFindsTheStudentTypedSurnameFirst) {
  Students({Student("Corbarley Alex", "2001"), Student("Gargarson Blair", "2002")});
  OnSpellCheck([](frmSpellCheck& w) {
    EXPECT_TRUE(w.cmdOK.Default());
    w.cmdOK.UserClick();
  });
  Find("Blair Gargarson");
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(CurrentName(), "Gargarson Blair");
}

// "zzzz" sorts even after the end marker "zzz zzz", since a space comes before a letter. The
// proposal has to step back to the last real student and must not offer the marker as a name.
TEST_F(SpellCheckTest, NameAfterEveryStudentProposesTheLastNotTheEndMarker) {
  std::string proposed;
  OnSpellCheck([&](frmSpellCheck& w) {
    proposed = w.Combo1.Text();
    w.cmdCancel.UserClick();
  });
  Find("Zzzz Last");
  EXPECT_EQ(proposed, "Zyyy, Test");
  EXPECT_EQ(core().registers.StudentName, "xxx");
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
}

// The student is picked from the list, the spelling box is ticked, and OK then renames that
// student to the name searched for. "Aa" sorts before "Ad", so Smith John moves from record 2 to
// record 1 under the new name.
TEST_F(SpellCheckTest, SpellingUpdateRenamesAfterConfirmation) {
  OnSpellCheck([&](frmSpellCheck& w) {
    w.Combo1.UserSetValue("Smith, John");
    w.update.UserClick();
    host.AnswerMessage(ui::MsgResult::OK, "You are about to change the spelling of: Smith, John to Aaron, John. "
                                          "Are you sure this is what you want to do?");
    w.cmdOK.UserClick();
  });
  Find("Aaron John");
  EXPECT_EQ(host.Messages().back().request.title, "ARE YOU SURE?");
  EXPECT_EQ(FileNames(),
            (std::vector<std::string>{"Aaron John", "Adams Amy", "Young Zed", "Zyyy Test", "zzz zzz"}));
  EXPECT_EQ(core().CurrentRecordNo, 1u);
  EXPECT_EQ(CurrentName(), "Aaron John");
  EXPECT_EQ(core().registers.StudentName, "John Aaron");
  const std::vector<std::string> exceptions = t.Lines("exceptions.tmp");
  ASSERT_EQ(exceptions.size(), 1u);
  // The line keeps the ID and the old name at fixed widths: "1002" filled to 10 characters and
  // "Smith John" to 28, which is 10 letters and blanks plus 18 more blanks.
  EXPECT_EQ(exceptions[0], "CD,1002      ," + std::string("Smith John") + std::string(18, ' '));
}

TEST_F(SpellCheckTest, WithdrawnUpdateKeepsTheWindowAndTheName) {
  bool stillOpen = false;
  // Starting at -1 means that the 0 expected below can come only from the handler having read the
  // box.
  int ticked = -1;
  OnSpellCheck([&](frmSpellCheck& w) {
    w.update.UserClick();
    host.AnswerMessage(ui::MsgResult::Cancel);
    w.cmdOK.UserClick();
    stillOpen = w.Visible();
    ticked = w.update.Value();
    // The withdrawn question leaves the window open, so the handler has to close it itself for the
    // search to end.
    w.cmdCancel.UserClick();
  });
  Find("Smiht John");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(ticked, 0);
  EXPECT_FALSE(t.Exists("exceptions.tmp"));
  EXPECT_EQ(FileNames()[1], "Smith John");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
}

// In import mode the window has two ways out: cmdCancel becomes Skip and leaves "xxx", while
// cmdImprtCancel leaves "cancel". The caller needs the difference to tell one student passed over
// from a stopped import.
TEST_F(SpellCheckTest, ImportModeOffersSkipAndCancel) {
  // Import mode is read from this setting, so the test switches it on by text and confirms with
  // InImportMode that it took effect before relying on it.
  core().kvt.HeaderFontSize = "frmImport";
  ASSERT_TRUE(InImportMode(s()));
  OnSpellCheck([&](frmSpellCheck& w) {
    EXPECT_EQ(w.Caption(), "The Wizard couldn't find this student:");
    EXPECT_EQ(w.cmdCancel.Caption(), "Skip");
    EXPECT_EQ(w.cmdCancel.Top(), 1080);
    EXPECT_FALSE(w.cmdReEnter.Visible());
    EXPECT_FALSE(w.update.Visible());
    EXPECT_EQ(w.Height(), 3190);
    // Esc goes to the form's cancel button, so in this mode it stops the import and does not skip
    // the student.
    EXPECT_EQ(w.CancelButton(), &w.cmdImprtCancel);
    w.cmdCancel.UserClick();
  });
  Find("Smiht John");
  EXPECT_EQ(core().registers.StudentName, "xxx");
  EXPECT_EQ(core().CurrentRecordNo, 0u);

  OnSpellCheck([&](frmSpellCheck& w) { w.cmdImprtCancel.UserClick(); });
  Find("Smiht John");
  EXPECT_EQ(core().registers.StudentName, "cancel");
  EXPECT_EQ(core().CurrentRecordNo, 0u);

  // The window's outcome, as the search reads it.
  for (const bool stop : {false, true}) {
    // One handler serves both windows opened in this pass, the one from ShowSpellCheck and the one
    // from SearchStudent, so the two results must agree for the same button.
    OnSpellCheck([stop](frmSpellCheck& w) { (stop ? w.cmdImprtCancel : w.cmdCancel).UserClick(); });
    // ShowSpellCheck is passed no name, so the one searched for is placed in the register first.
    core().registers.StudentName = "Smiht John";
    EXPECT_EQ(ShowSpellCheck(s()), stop ? SpellCheckResult::ImportStopped : SpellCheckResult::NothingChosen);
    EXPECT_EQ(SearchStudent(s(), "Smiht John", false).end,
              stop ? SearchEnd::ImportStopped : SearchEnd::NothingFound);
  }

  // Out of import mode the window is as designed again.
  core().kvt.HeaderFontSize = "14";
  OnSpellCheck([&](frmSpellCheck& w) {
    EXPECT_EQ(w.Caption(), "Check Spelling");
    EXPECT_EQ(w.cmdCancel.Caption(), "Cancel");
    EXPECT_TRUE(w.cmdReEnter.Visible());
    w.cmdCancel.UserClick();
  });
  Find("Smiht John");
}

// Re-enter starts over with whatever the input box returns: a display name, an ID, or nothing when
// the box is cancelled, which ends like a cancelled window with "xxx" and record 0.
TEST_F(SpellCheckTest, ReEnterSearchesTheNewAnswer) {
  OnSpellCheck([&](frmSpellCheck& w) {
    host.AnswerInput("John Smith");
    w.cmdReEnter.UserClick();
  });
  Find("Smiht John");
  EXPECT_EQ(host.Inputs().back().request.title, "Re-enter the name for  Smiht John");
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(core().registers.StudentName, "John Smith");

  // An ID answered there is the student, too.
  OnSpellCheck([&](frmSpellCheck& w) {
    host.AnswerInput("1003");
    w.cmdReEnter.UserClick();
  });
  Find("Smiht John");
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_EQ(core().registers.StudentName, "Zed Young");

  OnSpellCheck([&](frmSpellCheck& w) {
    host.CancelInput();
    w.cmdReEnter.UserClick();
  });
  Find("Smiht John");
  EXPECT_EQ(core().registers.StudentName, "xxx");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
}

// The back-up search belongs to a port, replaced here by a counter. Handing over must call it once
// and leave no student chosen, so that the first search does not go on with an old name.
TEST_F(SpellCheckTest, TryHarderHandsOverToTheBackUpSearch) {
  int searches = 0;
  s().ports.maintenance.showLostRecordSearch = [&](ProgramState&) { ++searches; };
  OnSpellCheck([&](frmSpellCheck& w) { w.cmdTryHard.UserClick(); });
  Find("Smiht John");
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(core().registers.StudentName, "xxx");
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
}

// The students are picked so that "lee" is a whole surname in Lee Ann and part of a first name in
// Park Kaylee. The two buttons for first and last name therefore lead to different results for the
// same word.
class ShortNameTest : public LookupTest {
 protected:
  void SetUp() override {
    Students({Student("Lee Ann", "1001"), Student("Park Kaylee", "1002"), Student("Smith John", "1003")});
    AttachScreen();
  }
  void OnShortName(std::function<void(frmShortName&)> drive) {
    host.OnModal("frmShortName", [drive](ui::Form& w) { drive(dynamic_cast<frmShortName&>(w)); });
  }
  static std::vector<std::string> Lines(const ui::ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
  }
};

// Both names hold "lee", so both are listed, first name first and in lower case. Rows count from
// 0, so clicking row 1 picks kaylee park, who is record 2 in the file.
TEST_F(ShortNameTest, FirstNameListsEveryNameHoldingTheWord) {
  std::vector<std::string> listed;
  std::string caption;
  OnShortName([&](frmShortName& w) {
    EXPECT_EQ(w.Caption(), "Tell me more about \"Lee\"");
    w.cmdFirstName.UserClick();
    listed = Lines(w.lstFirstNames);
    caption = w.Caption();
    EXPECT_TRUE(w.cmdOK.Visible());
    EXPECT_TRUE(w.cmdOK.Default());
    EXPECT_FALSE(w.cmdFirstName.Enabled());
    EXPECT_FALSE(w.cmdPhotos.Visible());
    w.lstFirstNames.UserClickItem(1);
    w.cmdOK.UserClick();
  });
  Ask("Lee");
  EXPECT_EQ(listed, (std::vector<std::string>{"ann lee", "kaylee park"}));
  EXPECT_EQ(caption, "Searching for \"lee\"");
  EXPECT_EQ(core().CurrentRecordNo, 2u);
  EXPECT_EQ(core().registers.StudentName, "Kaylee Park");
  EXPECT_EQ(host.Beeps(), 2);
}

// With an empty list OK would have nobody to choose, so Enter has to lead to Re-enter.
TEST_F(ShortNameTest, NothingListedMakesReEnterTheDefault) {
  OnShortName([&](frmShortName& w) {
    w.cmdFirstName.UserClick();
    EXPECT_EQ(w.lstFirstNames.ListCount(), 0);
    EXPECT_TRUE(w.cmdReEnter.Default());
    w.cmdCancel.UserClick();
  });
  Ask("qqq");
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
}

TEST_F(ShortNameTest, EscChoosesNoStudentAndTheBoxHoldsOnlyItsButtonsUntilAListIsAskedFor) {
  int askingHeight = 0, listingHeight = 0;
  OnShortName([&](frmShortName& w) {
    askingHeight = w.Height();
    w.cmdFirstName.UserClick();
    listingHeight = w.Height();
    w.UserType("{ESC}");
  });
  Ask("AB100008");
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
  EXPECT_EQ(core().CurrentRecordNo, 0u);
  EXPECT_EQ(askingHeight, frmShortName::kAskingHeight);
  EXPECT_EQ(listingHeight, frmShortName::kListingHeight);
}

// One window opens the other, so both handlers are registered before Ask starts. The word is taken
// as a surname, and the spelling window proposes Lee, Ann at record 1.
TEST_F(ShortNameTest, LastNameOpensTheSpellingWindowOnThatFamily) {
  std::string proposed;
  OnShortName([&](frmShortName& w) { w.cmdLastName.UserClick(); });
  host.OnModal("frmSpellCheck", [&](ui::Form& w) {
    auto& spell = dynamic_cast<frmSpellCheck&>(w);
    proposed = spell.Combo1.Text();
    spell.cmdOK.UserClick();
  });
  Ask("lee");
  EXPECT_EQ(proposed, "Lee, Ann");
  EXPECT_EQ(core().CurrentRecordNo, 1u);
  EXPECT_NE(core().registers.AskAnswer, "xxx");
}

TEST_F(ShortNameTest, ReEnterFindsByNameOrIdOrAsksAboutANewWord) {
  OnShortName([&](frmShortName& w) {
    host.AnswerInput("1003");
    w.cmdReEnter.UserClick();
  });
  Ask("lee");
  EXPECT_EQ(core().CurrentRecordNo, 3u);
  EXPECT_NE(core().registers.AskAnswer, "xxx");

  std::string caption;
  OnShortName([&](frmShortName& w) {
    host.AnswerInput("kaylee");
    w.cmdReEnter.UserClick();  // one word again: asked in this window
    caption = w.Caption();
    EXPECT_TRUE(w.Visible());
    w.cmdFirstName.UserClick();
    EXPECT_EQ(Lines(w.lstFirstNames), (std::vector<std::string>{"kaylee park"}));
    // No row was clicked: OK takes the single listed student, kaylee park, at record 2.
    w.cmdOK.UserClick();
  });
  Ask("lee");
  EXPECT_EQ(caption, "Tell me more about \"kaylee\"");
  EXPECT_EQ(core().CurrentRecordNo, 2u);
}

TEST_F(ShortNameTest, ShowPhotosHandsTheListedStudentsOver) {
  // This setting makes the photos button appear; the first-name test above leaves it alone and
  // finds the button hidden.
  core().kvt.Photos = true;
  std::string photoCaption;
  std::vector<std::pair<std::string, std::string>> photoRows;
  s().ports.groups.showStudentPhotos = [&](ProgramState&, const std::string& caption,
                                       const std::vector<std::pair<std::string, std::string>>& rows) {
    photoCaption = caption;
    photoRows = rows;
  };
  OnShortName([&](frmShortName& w) {
    w.cmdFirstName.UserClick();
    ASSERT_TRUE(w.cmdPhotos.Visible());
    w.cmdPhotos.UserClick();
  });
  Ask("lee");
  EXPECT_EQ(photoCaption, "2 Found While Searching for \"lee\"");
  ASSERT_EQ(photoRows.size(), 2u);
  // The rows carry the fields at file width: "Lee Ann" is 7 characters and gets 21 blanks to reach
  // 28, and the ID is filled to 10. The receiver gets them untrimmed.
  EXPECT_EQ(photoRows[0].first, "Lee Ann" + std::string(21, ' '));
  EXPECT_EQ(photoRows[1].second, "1002      ");
  // Showing photos chooses nobody, so both registers end as they do after a cancel.
  EXPECT_EQ(core().registers.AskAnswer, "xxx");
  EXPECT_EQ(core().registers.StudentName, "xxx");
}

}  // namespace
}  // namespace kvt::test
