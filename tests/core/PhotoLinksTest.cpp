// The photo link file's rules: reading a line, matching IDs, keeping photo
// names inside the photo folder, and the rewrites of the gallery, the
// biographical editor and the resolver.

#include "core/records/PhotoLinks.h"

#include <gtest/gtest.h>

#include "tests/support/TestState.h"
#include "tests/support/RecordBuilder.h"

namespace kvt::test {
namespace {

using Lines = std::vector<std::string>;

TEST(PhotoLinkLines, FieldsReadQuotedOrBare) {
  EXPECT_EQ(LinkFields("\"~058\",\"a b.jpg\",\"7\",\"Doe\",\"Jo\""), (Lines{"~058", "a b.jpg", "7", "Doe", "Jo"}));
  EXPECT_EQ(LinkFields("58,a.jpg"), (Lines{"58", "a.jpg"}));
  EXPECT_EQ(LinkFields("\"\",\"a.jpg\",\"\""), (Lines{"", "a.jpg", ""}));
}

TEST(PhotoLinkLines, IdsMatchWithoutLeadingZerosAndNeverThroughATilde) {
  struct Case {
    const char* link;
    const char* student;
    bool matches;
  };
  const Case cases[] = {
      {"058", "58        ", true}, {"58", "058       ", true},  {"~58", "58", false},
      {"", "", false},              {"  ", "0", false},          {"000", "0", false},
      {"58", "581", false},         {"KVT12", "KVT12     ", true}, {"581", "58", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkIdMatches(c.link, c.student), c.matches) << c.link << " / " << c.student;
}

TEST(PhotoLinkLines, OnlyABareNameBecomesAPathInsideThePhotoFolder) {
  TestState t;
  t.s().core.kvt.PhotoFolder = "c:\\pics\\";
  EXPECT_EQ(PhotoPathFor(t.s(), "doe jo.jpg"), "c:\\pics\\doe jo.jpg");
  for (const char* bad : {"..", ".", "..\\secret.bmp", "../secret.bmp", "c:\\kvt\\a.jpg", "/etc/passwd", "sub\\a.jpg",
                          "c:a.jpg", "*.jpg", "", " a.jpg", "a\tb.jpg"}) {
    EXPECT_FALSE(IsBarePhotoName(bad)) << bad;
    EXPECT_FALSE(PhotoPathFor(t.s(), bad)) << bad;
  }
}

TEST(PhotoLinkLines, NewLineKeepsTheFilesFieldCountAndLosesCommasAndQuotes) {
  const StudentRecord r = RecordBuilder().Name("O\"Neil, Pat Sue").StudentID("058").Grade('7').Build();
  EXPECT_EQ(NewLinkLine(r, "p.jpg", 2), "\"058\",\"p.jpg\"");
  EXPECT_EQ(NewLinkLine(r, "p.jpg", 3), "\"058\",\"p.jpg\",\"7\"");
  EXPECT_EQ(NewLinkLine(r, "p.jpg", 5), "\"058\",\"p.jpg\",\"7\",\"ONeil\",\"Pat Sue\"");
  EXPECT_EQ(LinkFields(NewLinkLine(r, "p.jpg", 5)).size(), 5u);
}

TEST(PhotoLinkLines, VoidingAndDroppingTouchOnlyTheExactId) {
  const Lines old = {"\"45\",\"a.jpg\",\"7\"", "\"451\",\"b.jpg\",\"45\"", "45,c.jpg,7", "\"~45\",\"d.jpg\",\"7\"",
                     "\"12\",\"e.jpg\",\"8\""};
  // The gallery's link: student 45's old lines voided, nothing dropped.
  EXPECT_EQ(WithNewLink(old, "NEW", "45", ""),
            (Lines{"NEW", "\"~45\",\"a.jpg\",\"7\"", "\"451\",\"b.jpg\",\"45\"", "~45,c.jpg,7", "\"~45\",\"d.jpg\",\"7\"",
                   "\"12\",\"e.jpg\",\"8\""}));
  // The editor's "Id this Photo": 45 is given the photo, 12's lines go.
  EXPECT_EQ(WithNewLink(old, "NEW", "45", "12"),
            (Lines{"NEW", "\"~45\",\"a.jpg\",\"7\"", "\"451\",\"b.jpg\",\"45\"", "~45,c.jpg,7", "\"~45\",\"d.jpg\",\"7\""}));
  // Giving the photo to the same student keeps that student's lines, voided.
  EXPECT_EQ(WithNewLink(old, "NEW", "45", "45").size(), old.size() + 1);
  // A blank ID voids and drops nothing.
  EXPECT_EQ(WithNewLink(old, "NEW", "", "  "), (Lines{"NEW", old[0], old[1], old[2], old[3], old[4]}));
  EXPECT_EQ(WithoutPhoto(old, "c.jpg"), (Lines{old[0], old[1], old[3], old[4]}));
}

TEST(PhotoLinkLines, AFileFromElsewhereIsCheckedBeforeItIsTaken) {
  struct Case {
    Lines lines;
    bool usable;
  };
  const Case cases[] = {
      {{"\"1\",\"a.jpg\",\"7\"", "\"~2\",\"b.jpg\",\"8\""}, true},
      {{}, true},
      {{"1,a.jpg", "", "2,b.jpg"}, true},
      {{"1,a.jpg,7", "2,b.jpg"}, false},          // field counts differ
      {{"1"}, false},                              // one field
      {{"1,a,b,c,d,e"}, false},                    // six fields
      {{"1,..\\..\\kvt.dat,7"}, false},            // a path out of the folder
      {{"1,c:\\windows\\x.bmp"}, false},           // an absolute path
      {{"1,,7"}, false},                           // no name
  };
  for (const Case& c : cases) EXPECT_EQ(LinkFileFault(c.lines).empty(), c.usable) << testing::PrintToString(c.lines);
}

TEST(PhotoLinkLines, TheFirstMatchingLineDecidesAndABadNameIsNoPhoto) {
  TestState t;
  KvtSettings& k = t.s().core.kvt;
  k.PhotoFolder = "c:\\pics\\";
  k.PhotoLinkFile = "IDlink.txt";
  t.s().fs.MkDir("c:\\pics");
  t.Write("c:\\pics\\a.jpg", "A");
  t.Write("c:\\pics\\b.jpg", "B");
  t.Write("IDlink.txt", "\"~58\",\"b.jpg\"\r\n\"058\",\"a.jpg\"\r\n\"58\",\"b.jpg\"\r\n\"7\",\"gone.jpg\"\r\n\"7\",\"a.jpg\"\r\n"
                        "\"9\",\"..\\pics\\a.jpg\"\r\n");
  const auto photo = FindLinkedPhoto(t.s(), "58        ");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->fileName, "a.jpg");
  EXPECT_EQ(photo->path, "c:\\pics\\a.jpg");
  EXPECT_FALSE(FindLinkedPhoto(t.s(), "7"));  // its first line's file is missing
  EXPECT_FALSE(FindLinkedPhoto(t.s(), "9"));
  EXPECT_FALSE(FindLinkedPhoto(t.s(), "          "));
}

}  // namespace
}  // namespace kvt::test
