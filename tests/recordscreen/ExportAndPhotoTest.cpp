// The photo found through the link file inside the photo folder only.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text/ByteText.h"
#include "recordscreen/Video.h"
#include "recordscreen/history/HistoryListing.h"
#include "core/records/PhotoLinks.h"
#include "tests/recordscreen/RecordScreenFixture.h"
#include "tests/support/FormulaCells.h"

namespace kvt::test {
namespace {

// Checks the lookup of a student's photo through a link file, where the first line with the
// student's number decides and its name counts only inside the photo folder.
class PhotoTest : public RecordScreenFixture {
 protected:
  void SetUp() override {
    RecordScreenFixture::SetUp();
    s().core.kvt.Photos = true;
    s().core.kvt.PhotoFolder = "c:\\pics\\";
    s().core.kvt.PhotoLinkFile = "IDlink.txt";
    s().core.kvt.PhotoLinkFields = 3;
    s().fs.MkDir("c:\\pics");
  }
};

TEST_F(PhotoTest, TheFirstLineOfTheNumberDecidesAndNamesStayInsideThePhotoFolder) {
  t.Write("c:\\pics\\doe.bmp", "x");
  // This file exists outside the photo folder, so the refusals below come from the path and not
  // from a missing file.
  t.Write("secret.bmp", "x");
  // "001001" matches "1001" with its trailing blanks, and doe.bmp wins over the later line.
  t.Write("IDlink.txt", "0999,other.bmp,x\r\n001001,doe.bmp,x\r\n1001,later.bmp,x\r\n");
  const auto photo = FindLinkedPhoto(s(), "1001      ");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->fileName, "doe.bmp");
  for (const char* name : {"..\\kvt\\kvt21\\secret.bmp", "c:\\kvt\\kvt21\\secret.bmp", "../secret.bmp", ".."}) {
    t.Write("IDlink.txt", std::string("1001,") + name + ",x\r\n");
    EXPECT_FALSE(FindLinkedPhoto(s(), "1001")) << name;
  }
  // A missing file on the first line ends the search, though the second names one that exists.
  t.Write("IDlink.txt", "1001,missing.bmp,x\r\n1001,doe.bmp,x\r\n");
  EXPECT_FALSE(FindLinkedPhoto(s(), "1001"));
}

}  // namespace
}  // namespace kvt::test
