// "Done" applies the administrator's rows onto the table as it stands at
// that moment: only what was changed here, by the user ID read at the
// start; what another computer did meanwhile stays, and every change that
// could not be applied is told.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyward/TableMerge.h"

namespace kvt::test {
namespace {

// A row as it was read and not touched since. readAs repeats the user ID, and the two flags left
// out keep their defaults. In the cases that spell them out, the first flag goes with a status
// chosen here and the second with a one-time password made here.
TableRow Kept(UserLine line) { return {line, line.userId}; }

// Turns the merged users back into table lines, so the cases can state the result as text and a
// mismatch prints readably.
std::vector<std::string> Lines(const std::vector<UserLine>& users) { return UserTableLines(users); }

// Each case gives MergeOnto the table as it stands and the administrator's rows with the list of
// removed IDs. For example, bob was read with code B2, but the table now says B9: the merged line
// keeps B9 and takes the new password and status from the row.
TEST(TableMerge, ChangesGoOntoTheTableAsItStandsAtDone) {
  // The three starting users differ on purpose: ann and carl have a password digest, bob's third
  // field repeats his code B2, which means no password, and carl's status is a word the program
  // does not know.
  const UserLine ann{"ann", "A1", "$a2id$ann", "publisher"}, bob{"bob", "B2", "B2", "editor"},
      carl{"carl", "C3", "$a2id$carl", "staff"};
  const struct {
    const char* what;
    std::vector<UserLine> now;  // the table at Done
    UserRows rows;              // the administrator's copy
    std::vector<std::string> expected;
    std::size_t notes;
  } cases[] = {
      {"untouched rows keep a password set meanwhile",
       {ann, {"bob", "B2", "$a2id$bobs-own", "editor"}},
       {{Kept(ann), Kept(bob)}, {}},
       {"ann,A1,$a2id$ann,publisher", "bob,B2,$a2id$bobs-own,editor"},
       0},
      {"a status and a one-time password chosen here win; the code stays the table's",
       {ann, {"bob", "B9", "$a2id$bobs-own", "editor"}},
       {{Kept(ann), {{"bob", "B2", "$a2idt$otp", "publisher"}, "bob", true, true}}, {}},
       {"ann,A1,$a2id$ann,publisher", "bob,B9,$a2idt$otp,publisher"},
       0},
      {"a user removed meanwhile is not brought back",
       {ann},
       {{Kept(ann), {{"bobby", "B2", "$a2idt$otp", "editor"}, "bob", false, true}}, {}},
       {"ann,A1,$a2id$ann,publisher"},
       1},
      {"a user removed here goes, found in any case",
       {{"ANN", "A1", "$a2id$ann", "publisher"}, bob, carl},
       {{Kept(bob), Kept(carl)}, {"ann"}},
       {"bob,B2,B2,editor", "carl,C3,$a2id$carl,staff"},
       0},
      {"a user added meanwhile stays and a new one goes last",
       {ann, carl},
       {{Kept(ann), {{"dora", "xxxx", "$a2idt$d", "contributor"}, "", true, true}}, {}},
       {"ann,A1,$a2id$ann,publisher", "carl,C3,$a2id$carl,staff", "dora,xxxx,$a2idt$d,contributor"},
       0},
      {"a user added here and meanwhile elsewhere is not added twice",
       {ann, {"Dora", "D4", "$a2id$dora", "editor"}},
       {{Kept(ann), {{"dora", "xxxx", "$a2idt$d", "contributor"}, "", true, true}}, {}},
       {"ann,A1,$a2id$ann,publisher", "Dora,D4,$a2id$dora,editor"},
       1},
      {"a rename onto an ID added meanwhile is not applied",
       {ann, bob, {"robert", "R5", "R5", "editor"}},
       {{Kept(ann), {{"robert", "B2", "$a2idt$otp", "editor"}, "bob", false, true}}, {}},
       {"ann,A1,$a2id$ann,publisher", "bob,B2,B2,editor", "robert,R5,R5,editor"},
       1},
      {"removed here and added again under the same ID",
       {ann, bob},
       {{Kept(ann), {{"bob", "xxxx", "$a2idt$new", "subscriber"}, "", true, true}}, {"bob"}},
       {"ann,A1,$a2id$ann,publisher", "bob,xxxx,$a2idt$new,subscriber"},
       0},
      {"two rows swap names", {ann, bob},
       {{{{"bob", "A1", "$a2idt$1", "publisher"}, "ann", false, true},
         {{"ann", "B2", "$a2idt$2", "editor"}, "bob", false, true}},
        {}},
       {"ann,A1,$a2id$ann,publisher", "bob,B2,B2,editor"},
       2},
  };
  for (const auto& c : cases) {
    const MergedTable merged = MergeOnto(c.now, c.rows);
    // Order counts as well as content: users already in the table keep their places and new ones
    // follow at the end.
    EXPECT_EQ(Lines(merged.users), c.expected) << c.what;
    // The number of notes is compared, not their wording. In the swap case each new ID is still
    // held by the other user, so both renames are dropped, the table stays as it was and two notes
    // result.
    EXPECT_EQ(merged.notes.size(), c.notes) << c.what;
  }
}

}  // namespace
}  // namespace kvt::test
