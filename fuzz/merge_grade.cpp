// MergeGrade.dat comes from another folder: any bytes merge without a
// crash, and every student it holds before its end marker is in
// maindata.dat afterwards (or the file is still there to merge again).

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/settings/MergeGradeLevel.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kvt::test::TestState t(kvt::fuzz::FreshFolder());
  kvt::fuzz::QuietUser(t);
  kvt::fuzz::WriteSmallFolder(t, {kvt::fuzz::FuzzStudent("Abel Ann", "1"), kvt::fuzz::FuzzStudent("Mann Mo", "5"),
                                  kvt::fuzz::FuzzMarker()});
  t.Write("MergeGrade.dat", bytes);
  const bool ended = kvt::fuzz::Ends([&] { kvt::MergeGradeLevel(t.s()); });
  t.s().core.studentFile.Close();
  if (ended && t.Exists("MergeGrade.dat")) return 0;
  if (t.Exists("MergeGrade.dat")) kvt::fuzz::Fail();

  const auto after = kvt::fuzz::KeysOf(kvt::fuzz::RecordsOf(t.Read("maindata.dat")));
  for (const kvt::StudentRecord& r : kvt::fuzz::RecordsOf(bytes)) {
    if (r.Name().find(kvt::kEndMarkerName) != std::string::npos) break;
    if (!kvt::fuzz::MustSurvive(r)) continue;
    if (!after.count({r.NameTrimmed(), r.StudentID()})) kvt::fuzz::Fail();
  }
  return 0;
}
