// Key names, access keys and typed key sequences.

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Keys.h"
#include "platform/ui/Picture.h"
#include "platform/ui/UiError.h"
#include "tests/support/TempFolder.h"

namespace kvt::ui {
namespace {

// Checks how text turns into keys: chords are parsed and written back, access keys are found in
// captions, and typed sequences are split into characters and braced keys. The last test writes
// very small image files to a temporary folder and checks the size LoadPicture reads from them,
// which is the stored size times 15. None of it needs a host or a form.
TEST(Keys, ChordsReadAndWriteBack) {
  struct Case {
    const char* text;
    std::optional<KeyChord> chord;
    const char* written;
  };
  const std::vector<Case> cases{
      {"Ctrl+I", KeyChord{'I', kCtrlMask}, "Ctrl+I"},
      {"ctrl+e", KeyChord{'E', kCtrlMask}, "Ctrl+E"},
      {"Del", KeyChord{key::Delete, 0}, "Del"},
      {"Shift+F3", KeyChord{key::F3, kShiftMask}, "Shift+F3"},
      {"F12", KeyChord{key::F12, 0}, "F12"},
      {"Alt+Bksp", KeyChord{key::Back, kAltMask}, "Alt+Bksp"},
      {"Enter", KeyChord{key::Return, 0}, "Enter"},
      {"7", KeyChord{'7', 0}, "7"},
      {"F13", std::nullopt, ""},
      {"Hyper+A", std::nullopt, ""},
      {"Ctrl+", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const auto chord = ParseKeyChord(c.text);
    EXPECT_EQ(chord, c.chord) << c.text;
    // A text that does not parse has nothing to write back, so the empty third column of those
    // rows is not compared.
    if (chord) {
      EXPECT_EQ(KeyChordText(*chord), c.written);
    }
  }
}

TEST(Keys, AccessKeysAndShownCaptions) {
  EXPECT_EQ(AccessKeyOf("&Save"), 'S');
  EXPECT_EQ(AccessKeyOf("Save &as"), 'A');
  EXPECT_EQ(AccessKeyOf("Fish && Chips"), 0);
  // The doubled ampersand is taken as a pair first, so it marks no key and the search goes on to
  // the B.
  EXPECT_EQ(AccessKeyOf("A && &B"), 'B');
  EXPECT_EQ(AccessKeyOf("End&"), 0);
  EXPECT_EQ(CaptionShown("Fish && &Chips"), "Fish & Chips");
}

TEST(Keys, TypedSequences) {
  // "{{}" is the way to type an opening brace, so this text gives four keystrokes: a, Enter, the
  // brace and Ctrl+I.
  const auto keys = ParseKeystrokes("a{Enter}{{}{Ctrl+I}");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].ch, 'a');
  EXPECT_EQ(keys[1].chord, (KeyChord{key::Return, 0}));
  EXPECT_EQ(keys[2].ch, '{');
  EXPECT_EQ(keys[3].chord, (KeyChord{'I', kCtrlMask}));
  // An unknown name in closed braces is dropped whole, not typed as text.
  EXPECT_TRUE(ParseKeystrokes("{Nope}").empty());
  EXPECT_EQ(ParseKeystrokes("{unclosed").size(), 9u);  // no closing brace: plain text
}

TEST(Pictures, SizesFromTheHeaders) {
  const auto dir = kvt::test::MakeTempFolder("kvt-ui-pictures");
  auto write = [&](const char* name, std::vector<unsigned char> bytes) {
    const auto path = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned. Binary mode keeps the 10 and 13 bytes as they are.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  std::vector<unsigned char> gif{'G', 'I', 'F', '8', '9', 'a', 48, 0, 32, 0};
  std::vector<unsigned char> png{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0, 20, 0, 0, 0, 10};
  std::vector<unsigned char> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 6, 0, 9, 1, 0, 0};
  std::vector<unsigned char> bmp(26, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[18] = 7;
  bmp[22] = 0xFB;  // -5: stored top-down
  // The sign has to fill the upper three bytes; 0xFB alone would read as 251.
  bmp[23] = bmp[24] = bmp[25] = 0xFF;
  EXPECT_EQ(LoadPicture(write("a.gif", gif)).width, 48 * 15);
  EXPECT_EQ(LoadPicture(write("a.png", png)).height, 10 * 15);
  const auto j = LoadPicture(write("a.jpg", jpeg));
  EXPECT_EQ(j.width, 9 * 15);
  EXPECT_EQ(j.height, 6 * 15);
  const auto b = LoadPicture(write("a.bmp", bmp));
  EXPECT_EQ(b.width, 7 * 15);
  // The sign tells only the row order, so the height comes out as 5, not -5.
  EXPECT_EQ(b.height, 5 * 15);
  try {
    LoadPicture(write("a.txt", {'h', 'i'}));
    FAIL();
  } catch (const UiError& e) {
    EXPECT_EQ(e.Number(), kInvalidPicture);
  }
  EXPECT_THROW(LoadPicture(dir / "missing.bmp"), std::runtime_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kvt::ui
