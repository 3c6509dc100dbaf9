// site.dat cut into its parts by the reader's own line rule, and each part
// replaced with every other part copied byte for byte.

#include "siteeditor/rewrite/SiteSections.h"

#include <gtest/gtest.h>

#include "core/settings/SiteFile.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

// A head with a "#" comment between lines 5 and 6, a "!" comment (which the
// reader passes over too) and an empty line after line 9.
const Lines kHead = {"Principal", "0", "10", "20", "21", "# levels above", "yes", "21", "yes", "7",
                     "", "! printing", "yes", "yes", "716", "1"};
const Lines kHeadCopied = {"Principal", "0", "10", "20", "21", "# levels above", "yes", "21", "yes", "7",
                           "! printing", "yes", "yes", "716", "1"};
const Lines kInfractions = {"done"};  // an empty section 1
const Lines kMinors = {"a 1 Gum", "b 2 Late", "done"};
const Lines kStages = {"free", "Stage 1", "# two only", "Stage 2", "done  "};  // the reader trims the blanks
const Lines kAdditionals = {"additional directs", "Suspension", "In-School Suspension", "Saturday School",
                            "School Service", "Lunch Room Duty", "Situation Report (see student folder)",
                            "Conference with administrator", "Smoking Clinic", "Intervention", "done"};
const Lines kDirects = {"a fighting", "z << see student folder >>", "done"};
const Lines kTail = {"xxx", "no", "no", "no", "0"};

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Lines kFile = Join({kHead, kInfractions, kMinors, kStages, kAdditionals, kDirects, kTail});

TEST(SiteSections, EachPartIsReplacedAndEveryOtherCopiedAsItStands) {
  const Lines kNewAdditionals = {"additional directs", "Detention", "B", "C", "D", "E", "F", "G", "H", "I"};
  const Lines head = {"Mr. Head", "1", "10", "20", "21", "no", "21", "yes", "7", "yes", "yes", "999", "1"};
  const Lines headWritten = {"Mr. Head", "1", "10", "20", "21", "# levels above", "no", "21", "yes", "7",
                             "! printing", "yes", "yes", "999", "1"};
  struct Case {
    SitePart part;
    Lines own;
    Lines expected;
  };
  const Case cases[] = {
      {SitePart::Head, head, Join({headWritten, kInfractions, kMinors, kStages, kAdditionals, kDirects, kTail})},
      {SitePart::Infractions, {"A 2 Talking", "B 5 Fighting+"},
       Join({kHeadCopied, {"A 2 Talking", "B 5 Fighting+", "done"}, kMinors, kStages, kAdditionals, kDirects, kTail})},
      {SitePart::Minors, {"c 1 Hat"},
       Join({kHeadCopied, kInfractions, {"c 1 Hat", "done"}, kStages, kAdditionals, kDirects, kTail})},
      {SitePart::Minors, {}, Join({kHeadCopied, kInfractions, {"done"}, kStages, kAdditionals, kDirects, kTail})},
      {SitePart::Consequences, {"free", "Warning:Warned"},
       Join({kHeadCopied, kInfractions, kMinors, {"free", "Warning:Warned", "done"}, kAdditionals, kDirects, kTail})},
      {SitePart::Additionals, kNewAdditionals,
       Join({kHeadCopied, kInfractions, kMinors, kStages, kNewAdditionals, {"done"}, kDirects, kTail})},
      {SitePart::Directs, {"q quarrel"},
       Join({kHeadCopied, kInfractions, kMinors, kStages, kAdditionals, {"q quarrel", "done"}, kTail})},
      {SitePart::Tail, {"Tardy", "no", "yes"},
       Join({kHeadCopied, kInfractions, kMinors, kStages, kAdditionals, kDirects, {"Tardy", "no", "yes"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.part));
    const std::optional<Lines> rewritten = WithSitePart(kFile, c.part, c.own);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(*rewritten, c.expected);
    SiteTables read;
    EXPECT_EQ(ReadSiteLines(*rewritten, false, read).outcome, SiteOutcome::Loaded);
  }
}

TEST(SiteSections, PartsStandWhereTheReaderFindsThem) {
  const SiteLayout at = FindSiteLayout(kFile);
  ASSERT_TRUE(at.Whole());
  EXPECT_EQ(at.headEnd, kHead.size());
  EXPECT_EQ(at.doneAt[0], kHead.size());
  EXPECT_EQ(at.doneAt[2], kHead.size() + 1 + kMinors.size() + kStages.size() - 1);
  EXPECT_EQ(at.doneAt[4], kFile.size() - kTail.size() - 1);
}

TEST(SiteSections, AFileThatDoesNotReadWholeIsNotRewritten) {
  Lines shortHead(kHead.begin(), kHead.begin() + 8);
  Lines noFifthDone = Join({kHead, kInfractions, kMinors, kStages, kAdditionals, {"a fighting"}});
  Lines noDoneAtAll = Join({kHead, {"A 2 Talking"}});
  // The reader takes the tenth line after the marker as the end, whatever it says.
  Lines tenAdditionals = Join({kHead, kInfractions, kMinors, kStages, kAdditionals, kDirects, kTail});
  tenAdditionals.insert(tenAdditionals.begin() + static_cast<std::ptrdiff_t>(kHead.size() + 1 + kMinors.size() +
                                                                               kStages.size() + 2),
                        "Detention");
  const std::pair<Lines, int> cases[] = {
      {shortHead, 0}, {noDoneAtAll, 1}, {tenAdditionals, 4}, {noFifthDone, 5}, {{}, 0}};
  for (const auto& [lines, unended] : cases) {
    EXPECT_EQ(FindSiteLayout(lines).unended, unended);
    EXPECT_FALSE(WithSitePart(lines, SitePart::Infractions, {"A 2 Talking"})) << unended;
    EXPECT_FALSE(WithSitePart(lines, SitePart::Tail, {"xxx"})) << unended;
  }
}

TEST(SiteSections, OwnLinesAreWrittenAsTheReaderReadsThemBack) {
  // A line break inside a text, and a leading "#" the reader would pass over.
  const std::optional<Lines> rewritten = WithSitePart(kFile, SitePart::Minors, {"c 1 Hat\r\nworn", "#d 1 Gum"});
  ASSERT_TRUE(rewritten);
  SiteTables t;
  ASSERT_EQ(ReadSiteLines(*rewritten, false, t).outcome, SiteOutcome::Loaded);
  EXPECT_EQ(t.MinorCodes, "CD");
  // A line that reads as the end of the section would cut it short.
  EXPECT_FALSE(WithSitePart(kFile, SitePart::Minors, {"c 1 Hat", "done "}));
  // The head is thirteen lines and section 4 its marker and nine names, or nothing.
  EXPECT_FALSE(WithSitePart(kFile, SitePart::Head, {"Principal"}));
  EXPECT_FALSE(WithSitePart(kFile, SitePart::Additionals, {"additional directs", "Detention"}));
}

}  // namespace
}  // namespace kvt::test
