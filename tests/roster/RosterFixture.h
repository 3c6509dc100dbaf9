#pragma once
// A small school for the roster tests, on the groups' fixture: staff smit
// (ab), jone (ac) and none (ad), grades K, 7, 8 and 10 ("A"), three
// students, three flag lines from the groups port, and the requests a station
// posts read back from the shared folder.

#include <filesystem>

#include "platform/text/ByteText.h"
#include "tests/groups/GroupsFixture.h"
#include "tests/support/RequestFiles.h"

namespace kvt::test {

class RosterTest : public GroupsTest {
 protected:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    GroupsTest::SetUp();
    s().core.StaffTable = {{"ab", "smit"}, {"ac", "jone"}, {"ad", "none"}, {"zz", "zzzz"}};
    s().core.School = "Lee Middle";
    s().ports.groups.flagLines = [](ProgramState&) {
      return std::vector<std::string>{"W-Withdrawn Students", "?-Whole School", "M-Math Club"};
    };
    School({{.name = "Adams Amy", .roll = "ac"}, {.name = "Baker Bob"}, {.name = "Cole Cy"}});
    s().core.studentFile.Write(4, RecordBuilder().Name(std::string(kEndMarkerName)).Build().Bytes());
  }
  // Requests go to c:\share\OFFICE2.req.
  void Share(const std::string& status) {
    std::filesystem::create_directories(t.root() / "share");
    SharingValues& sharing = s().core.sharing;
    sharing.SetSharedFolder("c:\\share\\");
    sharing.NetUserID = "OFFICE2";
    sharing.MachineID = "mary";
    sharing.NetUserStatus = status;
  }
  // Each posted request as "<kind>:<payload fields joined by |>".
  Lines Requests() {
    Lines out;
    for (const std::string& line : WithoutRequestTags(t.LinesIfAny("c:\\share\\OFFICE2.req"))) {
      if (line == "Request") continue;
      const std::size_t at = line.find(",no,");
      std::string payload = line.substr(at + 4);
      std::string fields;
      // Padded fields travel quoted; the quotes are the line's, not the value's.
      for (const char c : payload)
        if (c != '"') fields += c == ',' ? '|' : c;
      out.push_back(line.substr(0, 3) + ":" + fields);
    }
    return out;
  }
  void Students(const std::vector<StudentRecord>& records) {
    for (std::size_t k = 0; k < records.size(); ++k)
      s().core.studentFile.Write(static_cast<std::uint32_t>(k + 1), records[k].Bytes());
    s().core.StudentCount = static_cast<std::uint32_t>(records.size());
    s().core.studentFile.Write(s().core.StudentCount + 1,
                               RecordBuilder().Name(std::string(kEndMarkerName)).Build().Bytes());
  }
  static std::string Padded(const std::string& text, std::size_t width) {
    return (text + std::string(width, ' ')).substr(0, width);
  }
};

}  // namespace kvt::test
