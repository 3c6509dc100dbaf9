/*
 * Builds a small maindata.dat and extend.dat and checks which students FindBrokenChains names, and
 * what ReportBrokenChains tells the user and the master log. A history goes on in extend.dat
 * through an entry made of EXTE and a record number; the links set up here are sound, malformed,
 * out of range or circular. SetUp writes the students, then the extension records, and opens the
 * files last, before a check walks them.
 */
#include <gtest/gtest.h>

#include "core/records/ChainCheck.h"
#include "data/ExtensionRecord.h"
#include "core/services/MasterLog.h"
#include "tests/support/DataFolderFixture.h"

namespace kvt {
namespace {

using test::RecordBuilder;

class ChainCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write(students);
    // The header takes the place of record 1, so the four extensions after it are records 2 to 5;
    // links to 9 and 99 fall past the end.
    std::string extend = ExtensionHeaderBytes(5);
    // Record 2 ends a sound chain; 3 links to itself; 4 and 5 to each other.
    extend += Extension({"Do1A1XAB", "Do1A1XAA"});
    extend += Extension({"Do1A1XAC", "EXTE0003"});
    extend += Extension({"Do1A1XAD", "EXTE0005"});
    extend += Extension({"Do1A1XAE", "EXTE0004"});
    t.Write("extend.dat", extend);
    t.OpenDataFiles();
  }
  static std::string Extension(const std::vector<std::string>& entries) {
    std::string slots;
    for (const std::string& e : entries) slots += HistoryEntry(e).Text();
    return ExtensionRecord::Make(slots, "Someone").Bytes();
  }
  static StudentRecord With(const std::string& name, const std::vector<std::string>& history) {
    return RecordBuilder().Name(name).StudentID(name.substr(0, 3)).History(history).Build();
  }

  test::TestState t;
  // Built on t, so t has to be declared before it.
  test::DataFolder folder{t};
  std::vector<StudentRecord> students{
      With("Abel Ann", {"Do1A1XAF", "EXTE0002"}),  // sound
      With("Best Bo", {"Do1A1XAF", "EXTE0000"}),
      With("Cole Cy", {"Do1A1XAF", "EXTE0001"}),
      With("Dunn Di", {"Do1A1XAF", "EXTE0009"}),
      With("Eddy Ed", {"Do1A1XAF", "EXTExx12"}),
      With("Fry Flo", {"Do1A1XAF", "EXTE0003"}),  // a self link further on
      With("Gray Gus", {"Do1A1XAF", "EXTE0004"}),
      With("Hale Hal", {"Do1A1XAF"}),
      With("Ivy Ike", {"Do1A1XAF", "EXTE0099"}),
      test::Marker(),
      With("Past Marker", {"Do1A1XAF", "EXTE0000"}),
  };
};

// Gray Gus goes from record 4 to 5 and back to 4, which is reported. Fry Flo ends at record 3,
// whose link names itself, and is not listed. Past Marker has the same link as Best Bo, but stands
// behind the end marker, where the reading stops.
TEST_F(ChainCheck, NamesEachStudentWhoseHistoryBreaksOffAndWhy) {
  const std::vector<BrokenChain> broken = FindBrokenChains(t.s());
  std::vector<std::string> found;
  for (const BrokenChain& b : broken) found.push_back(b.student + ": " + b.link + " " + b.why);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "Best Bo: EXTE0000 links to record 0",
                       "Cole Cy: EXTE0001 is not a link to a history record",
                       "Dunn Di: EXTE0009 points past the end of extend.dat",
                       "Eddy Ed: EXTExx12 is not a link to a history record",
                       "Gray Gus: EXTE0004 leads back to a record already read",
                       "Ivy Ike: EXTE0099 points past the end of extend.dat",
                   }));
}

TEST_F(ChainCheck, OneMasterLogLineAndAMessageThatSaysWhatToDo) {
  ReportBrokenChains(t.s());
  ASSERT_EQ(folder.told.size(), 1u);
  const std::string& told = folder.told[0];
  EXPECT_EQ(told.rfind("The history of 6 students breaks off in extend.dat in c:\\kvt\\kvt21: Best Bo (EXTE0000", 0),
            0u)
      << told;
  // Six histories break off: the message names five and counts the last, while the log line has
  // room for all six.
  EXPECT_NE(told.find("Gray Gus (EXTE0004 leads back to a record already read); and 1 more."), std::string::npos)
      << "five are named: " << told;
  EXPECT_NE(told.find("Roll Back Data"), std::string::npos);
  const std::vector<std::string> log = t.LinesIfAny(MasterLogPath(t.s()));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("the history of 6 students breaks off: Best Bo"), std::string::npos);
  EXPECT_NE(log[0].find("Ivy Ike (EXTE0099 points past the end of extend.dat)"), std::string::npos) << "all named";
  EXPECT_EQ(t.Read("maindata.dat"), test::RecordBytes(students)) << "nothing written";
}

TEST_F(ChainCheck, SoundChainsSayNothing) {
  // Keeps Abel Ann alone, whose link leads to the sound record 2. The marker is cut off with the
  // rest and has to be added again.
  students.resize(1);
  students.push_back(test::Marker());
  folder.Write(students);
  t.OpenDataFiles();
  ReportBrokenChains(t.s());
  EXPECT_TRUE(folder.told.empty());
  EXPECT_FALSE(t.Exists(MasterLogPath(t.s())));
}

}  // namespace
}  // namespace kvt
