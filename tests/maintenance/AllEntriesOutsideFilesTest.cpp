// The import of all entries reads a file a spreadsheet saved again the way
// the demographic import reads one (through the wizard's own entry point):
// every csv-spectrum case, its values put in the time and location (and,
// for the wider cases, the code and description) of one student's lines,
// reads as its JSON says into the time-and-location file; a line that
// cannot be stored whole refuses the file, named, the data folder byte for
// byte as it was; a heading row and a byte order mark are left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/maintenance/AllEntriesSchool.h"
#include "tests/support/CsvSpectrum.h"
#include "tests/support/FolderTree.h"

namespace kvt::test {
namespace {

using namespace kvt::maintenance;

constexpr const char* kAllEntriesHeadings =
    "Student ID,Last Name,First Name,Grade,Roll,Advisor,Phone,Entry,Note,Date,Staff,Kind,Step,Code,Description,Time,"
    "Location,Value";

bool StorableAsIs(const std::string& value) {
  for (const char c : value)
    if (c < ' ' || c > '~') return false;
  return true;
}

// The first 15 fields of the export's line for Abel's infraction (no note).
std::vector<std::string> AbelEntryFields(AllEntriesSchool& school) {
  std::vector<std::string> fields = RawFields(school.t.Lines(school.exportFile).front());
  fields.resize(15);
  fields[8] = "no";
  return fields;
}

std::string JoinedFields(const std::vector<std::string>& fields, std::size_t count) {
  std::string out;
  for (std::size_t k = 0; k < count; ++k) out += fields[k] + ",";
  return out;
}

bool ToldOfOutside(const AllEntriesSchool& school, const std::string& text) {
  return std::any_of(school.told.begin(), school.told.end(),
                     [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

// A case of c columns fills the last max(c, 3) of the 18 fields an entry
// line has with time and location: the case's columns c - 3 and c - 2 (0
// and 1 for two columns, the value then empty).
TEST(AllEntriesOutsideFiles, EveryCsvSpectrumCaseReadsAsItsJsonSays) {
  const std::optional<std::filesystem::path> folder = CsvSpectrumFolder();
  if (!folder) GTEST_SKIP() << "no shared/testdata/csv-spectrum in a folder above the project";
  for (const SpectrumCase& c : CsvSpectrumCases(*folder)) {
    SCOPED_TRACE(c.name);
    AllEntriesSchool school;
    const std::size_t width = std::max<std::size_t>(c.columns.size(), 3);
    const std::size_t time = width - 3;
    const std::vector<std::string> prefix = AbelEntryFields(school);
    std::string bytes = std::string(kAllEntriesHeadings) + "\r\n";
    const std::vector<std::string> raw = RawRecords(c.csv);
    ASSERT_EQ(raw.size(), c.records.size() + 1);
    for (std::size_t k = 1; k < raw.size(); ++k)
      bytes += JoinedFields(prefix, 18 - width) + raw[k] + (c.columns.size() < 3 ? "," : "") + "\r\n";
    school.t.Write(school.exportFile, bytes);

    // The values the import takes: the description (from four columns), time and location.
    bool refused = false;
    std::vector<std::string> tnl;
    for (const std::vector<std::string>& r : c.records) {
      for (std::size_t col = width == 3 ? 0 : width - 4; col <= time + 1 && col < r.size(); ++col)
        refused = refused || !StorableAsIs(r[col]);
      const std::string t = r[time], l = time + 1 < r.size() ? r[time + 1] : "";
      if (!t.empty() || !l.empty()) tnl.insert(tnl.begin(), Inf('B', 2) + "\t" + t + "\t" + l);
    }
    const auto before = TreeOf(school.t.DataFolder());
    const ImportEnd end = school.Import();
    if (refused) {
      EXPECT_EQ(end, ImportEnd::Abandoned);
      EXPECT_TRUE(ToldOfOutside(school, "cannot be read ("));
      EXPECT_TRUE(TreeOf(school.t.DataFolder()) == before);
      continue;
    }
    ASSERT_EQ(end, ImportEnd::Imported);
    EXPECT_EQ(school.Entries(1), std::vector<std::string>(c.records.size(), Inf('B', 2)));
    EXPECT_EQ(school.t.LinesIfAny(kTnLFile), tnl);
  }
}

// One line of the export changed as a spreadsheet or a hand might: read
// right into the time-and-location file, or the file refused and named
// with nothing changed.
TEST(AllEntriesOutsideFiles, ALineThatCannotBeStoredWholeRefusesTheFileNamedAndChangesNothing) {
  struct Case {
    const char* what;
    std::string time, location;  // as written into the line's fields 16 and 17
    std::string after = "";      // the line's fields from 18 on
    std::string why = "";        // "": read, and the line is "<entry>\t<time>\t<location>"
    std::string storedTime = "", storedLocation = "";
    std::string before = "";     // bytes before the file
  };
  const Case cases[] = {
      {"a quoted line break", "\"8:05\r\nam\"", "Gym", "2", "field 16 holds a line break"},
      {"a quoted Tab in the location", "8:05", "\"Gym\tEast\"", "2", "field 17 holds a Tab"},
      {"a NUL", "8:05", std::string("Gy\0m", 4), "2", "field 17 holds a NUL byte"},
      {"a control character", "8:05\x1B", "Gym", "2", "field 16 holds a control character"},
      {"a character Windows-1252 lacks", "8:05", "\xE4\xB8\xAD", "2", "field 17 holds a character the data files cannot hold"},
      {"a missing field", "8:05", "Gym", "", "the line has 17 fields where 16 or 18 are expected"},
      {"an extra field", "8:05", "Gym", "2,x", "the line has 19 fields where 16 or 18 are expected"},
      {"a UTF-8 location", "8:05", "Caf\xC3\xA9", "2", "", "8:05", "Caf\xE9"},
      {"a Windows-1252 location", "8:05", "Caf\xE9", "2", "", "8:05", "Caf\xE9"},
      {"a heading row", "8:05", "Gym", "2", "", "8:05", "Gym", std::string(kAllEntriesHeadings) + "\r\n"},
      {"a byte order mark", "8:05", "Gym", "2", "", "8:05", "Gym", "\xEF\xBB\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AllEntriesSchool school;
    std::string line = JoinedFields(AbelEntryFields(school), 15) + c.time + "," + c.location;
    if (!c.after.empty()) line += "," + c.after;
    school.t.Write(school.exportFile, c.before + line + "\r\n");
    const auto before = TreeOf(school.t.DataFolder());
    const ImportEnd end = school.Import();
    if (!c.why.empty()) {
      EXPECT_EQ(end, ImportEnd::Abandoned);
      EXPECT_TRUE(ToldOfOutside(school, ": line 1 cannot be read (" + c.why + "). Nothing was imported.")) << school.told.size();
      EXPECT_TRUE(TreeOf(school.t.DataFolder()) == before);
      continue;
    }
    ASSERT_EQ(end, ImportEnd::Imported);
    EXPECT_EQ(school.Entries(1), std::vector<std::string>{Inf('B', 2)});
    EXPECT_EQ(school.t.Lines(kTnLFile), std::vector<std::string>{Inf('B', 2) + "\t" + c.storedTime + "\t" + c.storedLocation});
  }
}

}  // namespace
}  // namespace kvt::test
