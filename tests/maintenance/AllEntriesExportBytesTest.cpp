// The export of all entries byte for byte as the record screen's walk
// wrote it before the export made its own lines (captured from that
// build): every kind of entry, notes, time-and-location columns and
// prefixes, an extension chain, the no-entries line; then the same school
// with known staff codes, texts that need quotes or the formula guard, and
// an ID that can name no folder. And the import brings the file back so
// that a second export writes the same bytes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/maintenance/AllEntriesSchool.h"

namespace kvt::test {
namespace {

// The lines as they stand in the file, without line ends; raw strings keep the quotes and
// backslashes readable. Each line repeats the student's columns before those of one entry, with a
// student's newest entry first. A "yes" after the entry code goes with a note path at the end of
// the line. That path is not simply the code plus .txt: entry Aoba.2BK has the note file
// Aoba32BK.txt. The two columns before the points hold time and location, as in 8:05,Gym,2, and
// stay empty where there are none.
const std::vector<std::string> kSchoolExport = {
    R"(1001,Abel,Ann,9,!  !,!  !,"",DabB1XBM,yes,09-13-21,smit,Infraction," 1",B,"8:05-Gym-Late to class",8:05,Gym,2,][NotesKVT21\1001\DabB1XBM.txt)",
    R"(1001,Abel,Ann,9,!  !,!  !,"",TabT.-BL,no,09-12-21,smit,Minor," .",T,"9:10-Hall-Tardy",9:10,Hall,1)",
    R"(1001,Abel,Ann,9,!  !,!  !,"",Aoba.2BK,yes,09-11-21,!ob!,Admin. Assgn.," QX 2",a,"After School/Office referral",,,5,][NotesKVT21\1001\Aoba32BK.txt)",
    R"(1001,Abel,Ann,9,!  !,!  !,"",Cab2..BH,no,09-08-21,smit,Contact," .",2,"Phone call home",,,)",
    R"(1001,Abel,Ann,9,!  !,!  !,"",Ro1001BG,no,09-07-21,off ,Restart," .",.,"Behavior History Restart",,,)",
    R"(1001,Abel,Ann,9,!  !,!  !,"",Bo1..3BF,no,09-06-21,off ,Bravo," .",.,"3 points subracted from total demerits",,,-3)",
    R"(1001,Abel,Ann,9,!  !,!  !,"",MabB .BE,no,09-05-21,,,"",B,"Late to class",,,)",
    R"(1002,Best,Bo,9,!  !,!  !,"",Aoba.3BN,no,09-14-21,!ob!,Admin. Assgn.," QX 3",a,"After School/Office referral",,,10)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabB1XBJ,no,09-10-21,smit,Infraction," 1",B,"Late to class",,,2)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabC1XBI,no,09-09-21,smit,Infraction," 1",C,"Defiance",,,3)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabD1XBH,yes,09-08-21,smit,Infraction," 1",D,"Fighting",,,4,][NotesKVT21\1002\DabD1XBH.txt)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabA1XBG,no,09-07-21,smit,Infraction," 1",A,"Running",,,1)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabB1XBF,no,09-06-21,smit,Infraction," 1",B,"Late to class",,,2)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabC1XBE,no,09-05-21,smit,Infraction," 1",C,"Defiance",,,3)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabD1XBD,no,09-04-21,smit,Infraction," 1",D,"Fighting",,,4)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabA1XBC,no,09-03-21,smit,Infraction," 1",A,"Running",,,1)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabB1XBB,no,09-02-21,smit,Infraction," 1",B,"Late to class",,,2)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabC1XBA,no,09-01-21,smit,Infraction," 1",C,"Defiance",,,3)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabD1XAY,no,08-31-21,smit,Infraction," 1",D,"Fighting",,,4)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabA1XAX,no,08-30-21,smit,Infraction," 1",A,"Running",,,1)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabB1XAW,no,08-29-21,smit,Infraction," 1",B,"Late to class",,,2)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabC1XAV,no,08-28-21,smit,Infraction," 1",C,"Defiance",,,3)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabD1XAU,no,08-27-21,smit,Infraction," 1",D,"Fighting",,,4)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabA1XAT,no,08-26-21,smit,Infraction," 1",A,"Running",,,1)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabB1XAS,no,08-25-21,smit,Infraction," 1",B,"Late to class",,,2)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabC1XAR,no,08-24-21,smit,Infraction," 1",C,"Defiance",,,3)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabD1XAQ,no,08-23-21,smit,Infraction," 1",D,"Fighting",,,4)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabA1XAP,no,08-22-21,smit,Infraction," 1",A,"Running",,,1)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabB1XAO,no,08-21-21,smit,Infraction," 1",B,"Late to class",,,2)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabC1XAN,no,08-20-21,smit,Infraction," 1",C,"Defiance",,,3)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabD1XAM,no,08-19-21,smit,Infraction," 1",D,"Fighting",,,4)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabA1XAL,no,08-18-21,smit,Infraction," 1",A,"Running",,,1)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabB1XAK,no,08-17-21,smit,Infraction," 1",B,"Late to class",,,2)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabC1XAJ,no,08-16-21,smit,Infraction," 1",C,"Defiance",,,3)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabD1XAI,no,08-15-21,smit,Infraction," 1",D,"Fighting",,,4)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabA1XAH,no,08-14-21,smit,Infraction," 1",A,"Running",,,1)",
    R"(1002,Best,Bo,9,!  !,!  !,"",DabB1XAG,no,08-13-21,smit,Infraction," 1",B,"Late to class",,,2)",
    R"(1003,Cole,Cy,9,!  !,!  !,"",,,,,,,,No entries for this record)",
};

// The same entries after the changes made in the second test. The lines of 10/02 are two columns
// shorter than those of 1002 above: the time and location columns are left out, not left empty, so
// "Late to class",,,2 becomes "Late to class",2. Entry DabD1XBH also turns from yes to no and
// loses its note path, since no folder can carry that ID. Student 1003 still has the single line
// for a record without entries.
const std::vector<std::string> kChangedSchoolExport = {
    R"(1001,"O""Hara,",Al Bo,9,smit,jone,"'+1 555 ""0101""",DabB1XBM,yes,09-13-21,smit,Infraction," 1",B,"8:05-Gym-Late to class",8:05,Gym,2,][NotesKVT21\1001\DabB1XBM.txt)",
    R"(1001,"O""Hara,",Al Bo,9,smit,jone,"'+1 555 ""0101""",TabT.-BL,no,09-12-21,smit,Minor," .",T,"9:10-Hall-Tardy",9:10,Hall,1)",
    R"(1001,"O""Hara,",Al Bo,9,smit,jone,"'+1 555 ""0101""",Aoba.2BK,yes,09-11-21,!ob!,Admin. Assgn.," QX 2",a,"After School/Office referral",,,5,][NotesKVT21\1001\Aoba32BK.txt)",
    R"(1001,"O""Hara,",Al Bo,9,smit,jone,"'+1 555 ""0101""",Cab2..BH,no,09-08-21,smit,Contact," .",2,"Phone call home",,,)",
    R"(1001,"O""Hara,",Al Bo,9,smit,jone,"'+1 555 ""0101""",Ro1001BG,no,09-07-21,off ,Restart," .",.,"Behavior History Restart",,,)",
    R"(1001,"O""Hara,",Al Bo,9,smit,jone,"'+1 555 ""0101""",Bo1..3BF,no,09-06-21,off ,Bravo," .",.,"3 points subracted from total demerits",,,-3)",
    R"(1001,"O""Hara,",Al Bo,9,smit,jone,"'+1 555 ""0101""",MabB .BE,no,09-05-21,,,"",B,"Late to class",,,)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",Aoba.3BN,no,09-14-21,!ob!,Admin. Assgn.," QX 3",a,"After School/Office referral",10)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabB1XBJ,no,09-10-21,smit,Infraction," 1",B,"Late to class",2)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabC1XBI,no,09-09-21,smit,Infraction," 1",C,"Defiance",3)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabD1XBH,no,09-08-21,smit,Infraction," 1",D,"Fighting",4)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabA1XBG,no,09-07-21,smit,Infraction," 1",A,"Running",1)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabB1XBF,no,09-06-21,smit,Infraction," 1",B,"Late to class",2)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabC1XBE,no,09-05-21,smit,Infraction," 1",C,"Defiance",3)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabD1XBD,no,09-04-21,smit,Infraction," 1",D,"Fighting",4)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabA1XBC,no,09-03-21,smit,Infraction," 1",A,"Running",1)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabB1XBB,no,09-02-21,smit,Infraction," 1",B,"Late to class",2)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabC1XBA,no,09-01-21,smit,Infraction," 1",C,"Defiance",3)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabD1XAY,no,08-31-21,smit,Infraction," 1",D,"Fighting",4)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabA1XAX,no,08-30-21,smit,Infraction," 1",A,"Running",1)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabB1XAW,no,08-29-21,smit,Infraction," 1",B,"Late to class",2)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabC1XAV,no,08-28-21,smit,Infraction," 1",C,"Defiance",3)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabD1XAU,no,08-27-21,smit,Infraction," 1",D,"Fighting",4)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabA1XAT,no,08-26-21,smit,Infraction," 1",A,"Running",1)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabB1XAS,no,08-25-21,smit,Infraction," 1",B,"Late to class",2)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabC1XAR,no,08-24-21,smit,Infraction," 1",C,"Defiance",3)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabD1XAQ,no,08-23-21,smit,Infraction," 1",D,"Fighting",4)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabA1XAP,no,08-22-21,smit,Infraction," 1",A,"Running",1)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabB1XAO,no,08-21-21,smit,Infraction," 1",B,"Late to class",2)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabC1XAN,no,08-20-21,smit,Infraction," 1",C,"Defiance",3)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabD1XAM,no,08-19-21,smit,Infraction," 1",D,"Fighting",4)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabA1XAL,no,08-18-21,smit,Infraction," 1",A,"Running",1)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabB1XAK,no,08-17-21,smit,Infraction," 1",B,"Late to class",2)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabC1XAJ,no,08-16-21,smit,Infraction," 1",C,"Defiance",3)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabD1XAI,no,08-15-21,smit,Infraction," 1",D,"Fighting",4)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabA1XAH,no,08-14-21,smit,Infraction," 1",A,"Running",1)",
    R"(10/02,Best,Bo,9,!  !,!  !,"",DabB1XAG,no,08-13-21,smit,Infraction," 1",B,"Late to class",2)",
    R"(1003,'=cmd,Zed,9,off ,!  !,"-5550103",,,,,,,,No entries for this record)",
};

// Ends each line with CR LF, the last one included, so the expected text also fixes how the file
// must end. An empty list gives an empty text.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Reads record k whole, lets the caller alter it in memory and writes all its bytes back to the
// same place, so fields that are not set keep their values. It works on the student file directly
// and no screen is involved. Records 1, 2 and 3 are the students 1001, 1002 and 1003.
void Change(ProgramState& s, std::uint32_t k, const std::function<void(StudentRecord&)>& change) {
  StudentRecord r(s.core.studentFile.Read(k));
  change(r);
  s.core.studentFile.Write(k, r.Bytes());
}

// There is no export call here: the file is already written when the fixture has been built, and
// the test reads it as it stands.
TEST(AllEntriesExportBytes, TheSchoolAsTheRecordScreensWalkWroteIt) {
  AllEntriesSchool school;
  EXPECT_EQ(school.t.Read(school.exportFile), CrLf(kSchoolExport));
}

// The changes are made before a second export, whose lines must then differ from the first ones
// just where a changed field has an effect. Staff keys that are known now come out as names: ab as
// smit, ac as jone and o1 as "off ", where the first export had the filler !  ! in both staff
// columns.
TEST(AllEntriesExportBytes, KnownStaffQuotesTheGuardAndAnIdThatNamesNoFolder) {
  AllEntriesSchool school;
  ProgramState& s = school.s();
  Change(s, 1, [](StudentRecord& r) {
    // The name is divided at the first blank, so the last name is O"Hara, with its comma. That
    // column therefore needs quotes around it and the inner quote doubled: "O""Hara,". The rest,
    // Al Bo, holds neither and is written plain.
    r.SetName("O\"Hara, Al Bo");
    r.SetRollKey("ab");
    r.SetAdvisorKey("ac");
    // The phone column is quoted in each case. The leading plus would make a spreadsheet read the
    // text as a formula, so an apostrophe goes in front, inside the quotes: "'+1 555 ""0101""".
    r.SetPhone("+1 555 \"0101\"");
  });
  // No note folder or time-and-location file can be named by this ID.
  Change(s, 2, [](StudentRecord& r) { r.SetStudentID("10/02"); });
  Change(s, 3, [](StudentRecord& r) {
    // A leading equals sign also gets the apostrophe, but with no comma or quote in it the name
    // stays unquoted: '=cmd.
    r.SetName("=cmd Zed");
    r.SetRollKey("o1");
    // A minus sign followed by digits alone is a plain number and gets no apostrophe, unlike the
    // plus sign in record 1; the expected column is "-5550103".
    r.SetPhone("-5550103");
  });
  // Written under a name of its own, so the result cannot be confused with the export that the
  // fixture made.
  maintenance::ExportAllEntries(s, "changed.csv");
  EXPECT_EQ(school.t.Read("changed.csv"), CrLf(kChangedSchoolExport));
}

// A round trip: the fixture's export is imported and the school is exported again. Anything that
// the import lost or altered in an exported column would show as a difference in the bytes.
TEST(AllEntriesExportBytes, TheImportThenTheExportGiveTheSameBytes) {
  AllEntriesSchool school;
  // This has to stop the test on failure. An import that ended early could leave the school as it
  // was, and the second export would then match without the import having done anything.
  ASSERT_EQ(school.Import(), maintenance::ImportEnd::Imported);
  maintenance::ExportAllEntries(school.s(), "again.csv");
  // Compared with the fixed lines and not with the first file, so an error that both exports
  // shared would still be found.
  EXPECT_EQ(school.t.Read("again.csv"), CrLf(kSchoolExport));
}

}  // namespace
}  // namespace kvt::test
