#pragma once
// Photos on for the roster tests: the photo folder c:\kvt\kvt21\pics with
// its link file IDlink.txt, and a few small real pictures in it.

#include <string>
#include <vector>

#include "tests/roster/RosterFixture.h"
#include "tests/support/SmallPicture.h"

namespace kvt::test {

class PhotoRosterTest : public RosterTest {
 protected:
  static constexpr const char* kLinkFile = "c:\\kvt\\kvt21\\pics\\IDlink.txt";

  void SetUp() override {
    RosterTest::SetUp();
    KvtSettings& k = s().core.kvt;
    k.Photos = true;
    k.PhotoFolder = "c:\\kvt\\kvt21\\pics\\";
    k.PhotoLinkFile = kLinkFile;
    k.PhotoLinkFields = 5;
    s().fs.MkDir("c:\\kvt\\kvt21\\pics");
  }
  void Links(const Lines& lines) { WriteLines(s().fs, kLinkFile, lines); }
  Lines LinkLines() { return t.Lines(kLinkFile); }
  void Picture(const std::string& name, std::uint8_t r = 200, std::uint8_t g = 150, std::uint8_t b = 110) {
    t.Write("c:\\kvt\\kvt21\\pics\\" + name, SmallBmp(48, 60, r, g, b));
  }
};

}  // namespace kvt::test
