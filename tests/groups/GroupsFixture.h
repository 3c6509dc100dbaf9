#pragma once
// A small school for the groups tests, on the standing fixture's site:
// staff smit (ab) and jone (ac), grades K, 7, 8 and 10 ("A"), stages
// titled "Stage 1" .. "Stage 7", and students written by record number.

#include <string>
#include <vector>

#include "core/records/StudentPass.h"
#include "tests/core/StandingFixture.h"

namespace kvt::test {

inline constexpr std::uint8_t kOwesBit = 1;

struct Pupil {
  std::string name;
  std::string flags = "??????";
  std::string roll = "ab";
  char grade = '7';
  std::string ethnic = "H ";
  std::uint8_t consequence = 0;
  std::vector<std::string> history = {};
  std::string advisor = "ac";
  std::uint8_t stagesInUse = 0xFE;
};

inline StudentRecord PupilRecord(const Pupil& p, const std::string& id) {
  StudentRecord r = RecordBuilder()
                        .Name(p.name)
                        .StudentID(id)
                        .RollKey(p.roll)
                        .Grade(p.grade)
                        .Flags(p.flags)
                        .ConsequenceMask(p.stagesInUse)
                        .ConsequenceByte(p.consequence)
                        .History(p.history)
                        .Build();
  r.SetAdvisorKey(p.advisor);
  r.SetEthnicCode(p.ethnic);
  r.SetPhone("555-0100");
  return r;
}

class GroupsTest : public StandingFixture {
 protected:
  void SetUp() override {
    StandingFixture::SetUp();
    CoreState& c = s().core;
    c.kvt.GradeCodes = "K78A";
    c.StaffTable = {{"ab", "smit"}, {"ac", "jone"}, {"zz", "zzzz"}};
    for (std::size_t n = 1; n <= 7; ++n) c.site.ConsequenceTable[n][0] = "Stage " + std::to_string(n);
  }
  // The students as records 1, 2, ...; j is the last.
  void School(const std::vector<Pupil>& pupils) {
    for (std::size_t k = 0; k < pupils.size(); ++k)
      s().core.studentFile.Write(static_cast<std::uint32_t>(k + 1), PupilRecord(pupils[k], "S" + std::to_string(k + 1)).Bytes());
    s().core.StudentCount = static_cast<std::uint32_t>(pupils.size());
  }
  StudentRecord OnFile(std::uint32_t n) { return StudentRecord(s().core.studentFile.Read(n)); }
};

}  // namespace kvt::test
