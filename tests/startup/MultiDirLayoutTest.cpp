// What the folder chooser shows for the lines of MultiDir.txt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/windows/MultiDirLayout.h"

namespace kvt {
namespace {

// Checks how the lines of MultiDir.txt become the chooser's rows, Cancel position and window
// height. LayOutMultiDir works on plain strings, so no window is opened.
TEST(LayOutMultiDir, ButtonsEmptyRowsCancelAndHeight) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> captions;  // "" for an empty row
    int cancelIndex;
    int height;
  };
  const std::vector<std::string> seven = {"A#c:\\a", "B#c:\\b", "C#c:\\c", "D#c:\\d", "E#c:\\e", "F#c:\\f", "G#c:\\g"};
  // The height is 1300 twips plus 500 a row: three rows give 2800, six give 4300. Cancel takes the
  // index after the last row, and a row without # still counts.
  const Case cases[] = {
      {"empty list", {}, {}, 0, 1300},
      {"three folders", {"A#c:\\a", "B#c:\\b", "C#c:\\c"}, {"A", "B", "C"}, 3, 2800},
      {"six folders, a seventh not read", seven, {"A", "B", "C", "D", "E", "F"}, 6, 4300},
      {"a line without # keeps its row", {"A#c:\\a", "just a note", "C#c:\\c"}, {"A", "", "C"}, 3, 2800},
  };
  for (const Case& c : cases) {
    const MultiDirLayout layout = LayOutMultiDir(c.lines);
    ASSERT_EQ(layout.places.size(), c.captions.size()) << c.name;
    for (std::size_t i = 0; i < c.captions.size(); ++i) {
      EXPECT_EQ(layout.places[i].button, !c.captions[i].empty()) << c.name << " " << i;
      EXPECT_EQ(layout.places[i].caption, c.captions[i]) << c.name << " " << i;
    }
    EXPECT_EQ(layout.cancelIndex, c.cancelIndex) << c.name;
    EXPECT_EQ(layout.heightTwips, c.height) << c.name;
  }
}

TEST(LayOutMultiDir, TheFolderIsEverythingAfterTheFirstHash) {
  // Later # signs belong to the folder. An empty caption before the # still makes a button, unlike
  // a line with no # at all.
  const MultiDirLayout layout = LayOutMultiDir({"North#c:\\kvt\\a#b\\kvt21", "#c:\\bare"});
  EXPECT_EQ(layout.places[0].caption, "North");
  EXPECT_EQ(layout.places[0].folder, "c:\\kvt\\a#b\\kvt21");
  EXPECT_TRUE(layout.places[1].button);
  EXPECT_EQ(layout.places[1].folder, "c:\\bare");
}

}  // namespace
}  // namespace kvt
