// safeNet.bkp and exceptions.tmp may be damaged: the recovery scan never
// crashes, and every student of maindata.dat is still there afterwards.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/records/LostRecords.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first 0xFF byte splits the input: what stands before it becomes safeNet.bkp, what follows
  // becomes exceptions.tmp. Without one, find gives npos, so substr takes everything and no
  // exceptions.tmp is written here.
  const std::size_t cut = bytes.find('\xFF');
  kvt::test::TestState t(kvt::fuzz::FreshFolder());
  const std::vector<kvt::StudentRecord> students{kvt::fuzz::FuzzStudent("Abel Ann", "1"),
                                                 kvt::fuzz::FuzzStudent("Mann Mo", "5"), kvt::fuzz::FuzzMarker()};
  kvt::fuzz::WriteSmallFolder(t, students);
  t.Write("safeNet.bkp", bytes.substr(0, cut));
  if (cut != std::string::npos) t.Write("exceptions.tmp", bytes.substr(cut + 1));
  t.OpenDataFiles();
  // Two although three records were written: the marker at the end is not counted as a student.
  t.s().core.StudentCount = 2;
  t.s().core.StartUpDate = "8/8/2021";
  kvt::fuzz::QuietUser(t);
  kvt::fuzz::Ends([&] { kvt::RecoverLostRecords(t.s()); });
  t.s().core.studentFile.Close();
  t.s().core.extendFile.Close();

  const auto keys = kvt::fuzz::KeysOf(kvt::fuzz::RecordsOf(t.Read("maindata.dat")));
  // The bound k + 1 leaves out the marker, so only Abel Ann and Mann Mo are looked up.
  for (std::size_t k = 0; k + 1 < students.size(); ++k) {
    if (!keys.count({students[k].NameTrimmed(), students[k].StudentID()})) kvt::fuzz::Fail();
  }
  return 0;
}
