// QXalias.dat and the older alias.dat come from the site editor and from
// old folders: any bytes give five titles without a crash, and the titles
// of an alias.dat taken over are the ones in use.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/LevelTitleFile.h"
#include "fuzz/FuzzFolder.h"
#include "platform/headless/HeadlessFailure.h"
#include "platform/fs/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // First byte: which files exist; the rest, split at the first 0xFF:
  // QXalias.dat, then alias.dat.
  const unsigned mode = data[0];
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t cut = rest.find('\xFF');
  const std::string qx = rest.substr(0, cut);
  const std::string old = cut == std::string::npos ? std::string() : rest.substr(cut + 1);

  kvt::test::TestState t(kvt::fuzz::FreshFolder());
  kvt::fuzz::QuietUser(t);
  t.s().core.USA = (mode & 4) == 0;
  if (mode & 1) t.Write("QXalias.dat", qx);
  if (mode & 2) t.Write("alias.dat", old);
  try {
    kvt::LoadLevelTitles(t.s());
  } catch (const kvt::headless::UnexpectedDialog&) {
    // Damaged titles are reported to the user; the box is the answer here.
    return 0;
  }
  const auto& titles = t.s().core.site.LevelTitles;
  if (t.Exists("alias.dat")) kvt::fuzz::Fail();
  if ((mode & 2) && !(mode & 1)) {
    const std::vector<std::string> lines = kvt::SplitLines(old);
    for (std::size_t k = 0; k < 4 && k < lines.size(); ++k) {
      // A title holding a line break is read back as two lines; only
      // whole lines are compared.
      if (lines[k].find_first_of("\r\n") == std::string::npos && titles[k + 1] != lines[k]) kvt::fuzz::Fail();
    }
  }
  if (t.Exists("QXalias.dat") && t.Lines("QXalias.dat").size() < 5) kvt::fuzz::Fail();
  return 0;
}
