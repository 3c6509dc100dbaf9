/*
 * Checks how a list of text lines becomes the words and pod names the program shows. ReadWordSet
 * starts from default words and replaces those whose keys it meets, and CaptionsFor builds window
 * captions from the result. ValdruneMods does the whole job from mdc.txt and leaves the words in
 * the core state, where GradeTextOf then looks up pod names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lookup/GradeText.h"
#include "sharing/options/WordSet.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

TEST(WordSet, KeysTakeTheNextLineAndThePodBlockRunsToDone) {
  // The line after a key is taken as it stands: "#student", "#grade", "Level" makes the student
  // word "#grade" and leaves the grade word at its default. phoneGiven follows "#phone" alone,
  // since the row with "#longPhone" expects false.
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::string student, students, phone, longPhone, grade;
    bool phoneGiven;
  } cases[] = {
      {"empty", {}, "Student", "Students", "Phone", "Home Phone Number", "Grade", false},
      {"words",
       {"#student", "Inmate", "#students", "Inmates", "#grade", "Pod", "#longPhone", "Booking Number"},
       "Inmate", "Inmates", "Phone", "Booking Number", "Pod", false},
      {"phone", {"#phone", "Cell"}, "Student", "Students", "Cell", "Home Phone Number", "Grade", true},
      {"a key on the last line", {"#student"}, "Student", "Students", "Phone", "Home Phone Number", "Grade", false},
      {"other lines and keys", {"student", "Inmate", "#school", "#student", "Ward"}, "Ward", "Students", "Phone",
       "Home Phone Number", "Grade", false},
      {"a value that looks like a key", {"#student", "#grade", "Level"}, "#grade", "Students", "Phone",
       "Home Phone Number", "Grade", false},
      {"words after the block", {"#Set", "1 East", "done", "#student", "Inmate"}, "Inmate", "Students", "Phone",
       "Home Phone Number", "Grade", false},
  };
  for (const auto& c : cases) {
    const WordSet w = ReadWordSet(c.lines);
    EXPECT_EQ(w.student, c.student) << c.what;
    EXPECT_EQ(w.students, c.students) << c.what;
    EXPECT_EQ(w.phone, c.phone) << c.what;
    EXPECT_EQ(w.longPhone, c.longPhone) << c.what;
    EXPECT_EQ(w.grade, c.grade) << c.what;
    EXPECT_EQ(w.phoneGiven, c.phoneGiven) << c.what;
  }
}

TEST(WordSet, PodNamesByNumberAndNoPlaceOutsideTheTable) {
  // "x West" comes after "0 Intake", so reading x as zero would overwrite pod 0. Likewise "123
  // Roof" would spoil pod 1 or 12 if its number were cut short.
  const WordSet w = ReadWordSet({"#Set", "1 East Wing", "12 North", "0 Intake", "15 Yard", "123 Roof", "x West",
                                 "done", "2 After"});
  EXPECT_EQ(w.pods[1], "East Wing");
  EXPECT_EQ(w.pods[12], "North");
  EXPECT_EQ(w.pods[0], "Intake");
  EXPECT_FALSE(w.pods[2].has_value()) << "a line after done";
  for (std::size_t pod : {3u, 11u, 13u, 14u}) EXPECT_FALSE(w.pods[pod].has_value()) << pod;
  // Without "done" the block ends with the file.
  EXPECT_EQ(ReadWordSet({"#Set", "5 South"}).pods[5], "South");
}

TEST(WordSet, TheWordsRetitleTheMainWindow) {
  WordSet w;
  w.student = "Inmate";
  w.students = "Inmates";
  const WordSetCaptions c = CaptionsFor(w);
  EXPECT_EQ(c.addStudent, "Add Inmate");
  EXPECT_EQ(c.studentRecord, "Inmate Record");
  EXPECT_EQ(c.contactHome, "Contact Requests");
  EXPECT_EQ(c.studentsFrame, "Inmates:");
}

TEST(WordSet, ValdruneModsPutsTheSetInForceAndTheGradeTextShowsPods) {
  test::TestState t;
  // The file names pods 1 and 11 only, so this entry shows that a pod without a line keeps its
  // earlier name.
  t.s().core.PodNames[2] = "kept";
  t.Write("mdc.txt", "#grade\r\nPod\r\n#phone\r\nCell\r\n#Set\r\n1 East\r\n11 Block A\r\ndone\r\n");
  ValdruneMods(t.s());
  const CoreState& c = t.s().core;
  EXPECT_TRUE(c.sharing.ModSetActive);
  EXPECT_EQ(c.GradeWord, "Pod");
  EXPECT_EQ(c.PhoneWord, "Cell");
  // mdc.txt has no line for this flag; it comes with the "#phone" word.
  EXPECT_TRUE(c.BirthDateInPhone);
  EXPECT_EQ(c.PodNames[2], "kept");
  EXPECT_EQ(GradeTextOf(t.s(), "1"), "East");
  // A grade is one character, so pods above 9 go by letter: B finds pod 11.
  EXPECT_EQ(GradeTextOf(t.s(), "B"), "Block A");
}

}  // namespace
}  // namespace kvt
