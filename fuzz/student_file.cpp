// maindata.dat (or a fixdata.dat left by a rebuild) may be damaged in any
// way: the opening never crashes, j stays inside the file, and every
// student it held is still in maindata.dat or in the rebuilt fixdata.dat.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/OpenFiles.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool asRebuilt = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  kvt::test::TestState t(kvt::fuzz::FreshFolder());
  kvt::fuzz::QuietUser(t);
  kvt::fuzz::WriteSmallFolder(t, {kvt::fuzz::FuzzStudent("Old Data", "0"), kvt::fuzz::FuzzMarker()});
  t.Write(asRebuilt ? "fixdata.dat" : "maindata.dat", bytes);
  const bool ended = kvt::fuzz::Ends([&] { kvt::OpenFiles(t.s()); });
  if (!ended && t.s().core.StudentCount >= t.s().core.studentFile.RecordCount() && t.s().core.StudentCount != 0) kvt::fuzz::Fail();
  t.s().core.studentFile.Close();
  t.s().core.extendFile.Close();

  std::vector<kvt::StudentRecord> after = kvt::fuzz::RecordsOf(t.Read("maindata.dat"));
  if (t.Exists("fixdata.dat")) {
    const std::vector<kvt::StudentRecord> rebuilt = kvt::fuzz::RecordsOf(t.Read("fixdata.dat"));
    after.insert(after.end(), rebuilt.begin(), rebuilt.end());
  }
  const auto keys = kvt::fuzz::KeysOf(after);
  for (const kvt::StudentRecord& r : kvt::fuzz::RecordsOf(bytes)) {
    if (kvt::fuzz::MustSurvive(r) && !keys.count({r.NameTrimmed(), r.StudentID()})) kvt::fuzz::Fail();
  }
  return 0;
}
