// Building a member list on a synthetic school of 1,000, 8,000 and 30,000:
// a whole grade (a quarter of the school) and the whole school (the "?"
// flag), against the floor:
// reading both data files into memory and walking every history entry
// once. Each build is one pass over the student file, whatever its size.
// On the school of 8,000 also sampling custom groups (one pass a rule; a
// level rule recomputes the standing of each record it tests) and the
// walk of automatic flagging over 1,000 members (each found by its ID,
// its one record written).
// The whole school's list exported as a CSV file with every column, each
// field through the one CSV writer, the file written whole.
//
// Instructions of the two member lists, counted under callgrind beside the
// floor (one dump each):
//   valgrind --tool=callgrind --instr-atstart=no build/bench/bench/bench_groups --count 30000
//   grep -h -e Trigger -e totals: callgrind.out.*
// Where a list's instructions go: callgrind_annotate --inclusive=yes on its
// dump (the grade's is part 2).
// What the lists write, to diff two builds of the program:
//   build/bench/bench/bench_groups --write 8000 <folder>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/Callgrind.h"
#include "bench/MedianReporter.h"
#include "tests/support/OpenSchool.h"
#include "bench/RecordWalkFloor.h"
#include "tests/support/SyntheticSchool.h"
#include "groups/AutoFlag.h"
#include "groups/CustomGroups.h"
#include "groups/FlagChanges.h"
#include "groups/GroupLists.h"
#include "groups/MemberChanges.h"
#include "groups/MemberList.h"
#include "groups/export/ListRequest.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/support/TestState.h"

namespace kvt {
namespace {

constexpr std::size_t kEntriesPerStudent = 40;
constexpr std::size_t kFlaggedMembers = 1000;

using School = synthetic::OpenedSchool;

// Not designated initializers: GCC warns of each member they leave out.
GroupChoice ChoiceOf(GroupKind kind, const std::string& item) {
  GroupChoice choice;
  choice.kind = kind;
  choice.item = item;
  return choice;
}

void Build(benchmark::State& st, School& school, const GroupChoice& choice) {
  std::size_t members = 0;
  for (auto _ : st) members = BuildMemberList(school.s(), choice).rows.size();
  st.counters["members"] = static_cast<double>(members);
}

void Sample(benchmark::State& st, School& school, const std::vector<std::string>& rules) {
  long members = 0;
  for (auto _ : st) members = SampleCustomGroup(school.s(), rules).numberInGroup;
  st.counters["members"] = static_cast<double>(members);
}

// The walk of automatic flagging without prompts: each member found by
// its ID and flagged; the flag taken out again between runs, untimed.
void AutoFlagWalk(benchmark::State& st, School& school) {
  ProgramState& s = school.s();
  const MemberList whole = BuildMemberList(s, ChoiceOf(GroupKind::Flag, "?-whole school"));
  std::vector<std::string> ids;
  for (std::size_t k = 0; k < whole.rows.size() && ids.size() < kFlaggedMembers; ++k) ids.emplace_back(whole.rows[k][3]);
  std::size_t flagged = 0;
  for (auto _ : st) {
    flagged = 0;
    for (const std::string& id : ids) {
      if (!FindListedStudent(s, {"", id})) continue;
      if (SmartFlagQualifies(s.core.CurrentRecord.History(), s.core.dj, 400, false) &&
          AddFlagToCurrent(s, '%') == FlagAddEnd::Added)
        ++flagged;
    }
    st.PauseTiming();
    RemoveFlagMembers(s, '%');
    st.ResumeTiming();
  }
  st.counters["flagged"] = static_cast<double>(flagged);
}

// The custom groups sampled on a school: its rolls, grades and levels.
struct SampleCase {
  const char* name;
  std::vector<std::string> rules;
};
std::vector<SampleCase> SampleCases(ProgramState& s) {
  const std::string allStar = "0-" + s.core.site.LevelTitles[0];
  const std::vector<std::string> grades = GradeItems(s);
  const std::string grade = grades.empty() ? "10th" : grades[grades.size() / 2];
  const std::vector<std::string> codes = StaffCodeItems(s.core.StaffTable);
  const std::string roll = codes.empty() ? "smit" : codes.front();
  return {{"SampleRollOfAGrade", {"add all roll: " + roll, "limit to grade: " + grade}},
          {"SampleGradeLessAllStars", {"add all grade: " + grade, "exclude all QX: " + allStar}},
          {"SampleAllStarsOfSchool", {"add all QX: " + allStar}}};
}

// A built list's rows as an export takes them.
std::vector<MemberRow> RowsOf(const MemberList& built) {
  std::vector<MemberRow> rows(built.rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k)
    for (std::size_t col = 0; col < kMemberColumns; ++col) rows[k][col] = std::string(built.rows[k][col]);
  return rows;
}

void ExportCsv(benchmark::State& st, School& school, const GroupChoice& choice) {
  // The export's questions answered as a user would: headings yes, each notice OK.
  dynamic_cast<headless::HeadlessHost&>(*school.s().host)
      .SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
        return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::Yes;
      });
  ListToExport list;
  list.rows = RowsOf(BuildMemberList(school.s(), choice));
  for (std::size_t col = 2; col < kMemberColumns; ++col) list.chosen[col] = true;
  for (auto _ : st) {
    if (ExportMemberList(school.s(), list, "c:\\kvt\\members.csv") != ExportEnd::Written)
      st.SkipWithError("the CSV file was not written");
  }
  st.counters["members"] = static_cast<double>(list.rows.size());
}

// Under callgrind: the floor, then a grade's list and the whole school's,
// one dump each. Each list is built once first, uncounted: the first build
// after the school is written stores every standing it recomputes, as the
// timed runs' medians leave out too.
int CountLists(std::size_t students) {
  School school(students, kEntriesPerStudent);
  KVT_CALLGRIND_START();
  benchmark::DoNotOptimize(synthetic::WalkEveryEntry(school.s(), school.Students()));
  KVT_CALLGRIND_STOP();
  KVT_CALLGRIND_DUMP("floor");
  const std::pair<const char*, GroupChoice> lists[] = {{"MemberListOfAGrade", ChoiceOf(GroupKind::Grade, "10th")},
                                                       {"MemberListOfTheSchool", ChoiceOf(GroupKind::Flag, "?-whole school")}};
  for (const auto& [name, choice] : lists) benchmark::DoNotOptimize(BuildMemberList(school.s(), choice).rows.size());
  for (const auto& [name, choice] : lists) {
    KVT_CALLGRIND_START();
    benchmark::DoNotOptimize(BuildMemberList(school.s(), choice).rows.size());
    KVT_CALLGRIND_STOP();
    KVT_CALLGRIND_DUMP(name);
  }
  return 0;
}

// What the lists write, to compare two builds of the program byte for
// byte: each list's caption, rating and rows (built twice, as the counted
// runs are), the whole school's CSV export, and the data folder as the
// builds left it, all put under folder.
int WriteLists(std::size_t students, const std::filesystem::path& folder) {
  School school(students, kEntriesPerStudent);
  ProgramState& s = school.s();
  school.state().host().SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
    return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::Yes;
  });
  const std::vector<std::string> codes = StaffCodeItems(s.core.StaffTable);
  GroupChoice withdrawn = ChoiceOf(GroupKind::Flag, "?-whole school");
  withdrawn.withdrawn = true;
  GroupChoice notFemale = ChoiceOf(GroupKind::Flag, "F-Female Students");
  notFemale.complement = true;
  GroupChoice assigned = ChoiceOf(GroupKind::Assigned, "");
  assigned.items = {"+1 Stage 1", "+2 Stage 2"};
  GroupChoice levelTwo = ChoiceOf(GroupKind::Level, "2-" + s.core.site.LevelTitles[2]);
  levelTwo.itemPosition = 2;
  GroupChoice allStars = ChoiceOf(GroupKind::Level, "0-" + s.core.site.LevelTitles[0]);
  const std::vector<GroupChoice> choices = {ChoiceOf(GroupKind::Grade, "10th"),
                                            ChoiceOf(GroupKind::Flag, "?-whole school"),
                                            withdrawn,
                                            notFemale,
                                            ChoiceOf(GroupKind::Roll, codes.empty() ? "smit" : codes.front()),
                                            ChoiceOf(GroupKind::Status, "2 Stage 2"),
                                            assigned,
                                            levelTwo,
                                            allStars};
  std::filesystem::create_directories(folder);
  std::FILE* out = std::fopen((folder / "lists.txt").c_str(), "wb");
  if (out == nullptr) return 1;
  for (const GroupChoice& choice : choices) {
    for (int build = 1; build <= 2; ++build) {
      const MemberList list = BuildMemberList(s, choice);
      std::fprintf(out, "%s|%s|%zu|%ld\n", list.caption.c_str(), list.rating.c_str(), list.rows.size(), list.demeritSum);
      for (std::size_t k = 0; k < list.rows.size(); ++k) {
        for (std::size_t col = 0; col < kMemberColumns; ++col)
          std::fprintf(out, "%s|", std::string(list.rows[k][col]).c_str());
        std::fputc('\n', out);
      }
    }
  }
  std::fclose(out);
  ListToExport list;
  list.rows = RowsOf(BuildMemberList(s, ChoiceOf(GroupKind::Flag, "?-whole school")));
  for (std::size_t col = 2; col < kMemberColumns; ++col) list.chosen[col] = true;
  if (ExportMemberList(s, list, "c:\\kvt\\members.csv") != ExportEnd::Written) return 1;
  for (const auto& file : std::filesystem::recursive_directory_iterator(school.state().root()))
    if (file.is_regular_file() && file.path().filename() == "members.csv")
      std::filesystem::copy_file(file.path(), folder / "members.csv", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy(school.state().DataFolder(), folder / "data", std::filesystem::copy_options::recursive);
  return 0;
}

}  // namespace
}  // namespace kvt

int main(int argc, char** argv) {
  using namespace kvt;
  if (argc == 3 && std::strcmp(argv[1], "--count") == 0) return CountLists(std::strtoul(argv[2], nullptr, 10));
  if (argc == 4 && std::strcmp(argv[1], "--write") == 0) return WriteLists(std::strtoul(argv[2], nullptr, 10), argv[3]);
  benchmark::Initialize(&argc, argv);
  const std::vector<std::size_t> sizes = {1000, 8000, 30000};
  constexpr std::size_t kSampledSize = 8000;  // the school the samples and the flagging walk run on
  const GroupChoice grade = ChoiceOf(GroupKind::Grade, "10th");
  const GroupChoice wholeSchool = ChoiceOf(GroupKind::Flag, "?-whole school");
  const SchoolCases<School> cases = {
      {"Floor", synthetic::WalkFloor<School>},
      {"MemberListOfAGrade", [grade](benchmark::State& st, School& school) { Build(st, school, grade); }},
      {"MemberListOfTheSchool", [wholeSchool](benchmark::State& st, School& school) { Build(st, school, wholeSchool); }},
      {"CsvExportOfTheSchool", [wholeSchool](benchmark::State& st, School& school) { ExportCsv(st, school, wholeSchool); }}};
  const auto schools = AddCasesForEachSize(
      sizes,
      [](std::size_t size) {
        auto school = std::make_unique<School>(size, kEntriesPerStudent);
        // The export's questions answered as a user would: headings yes, each notice OK.
        school->state().host().SetMessageResponder([](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
          return q.buttons == ui::MsgButtons::OK ? ui::MsgResult::OK : ui::MsgResult::Yes;
        });
        return school;
      },
      cases);
  School* larger = schools[static_cast<std::size_t>(std::find(sizes.begin(), sizes.end(), kSampledSize) - sizes.begin())].get();
  for (const SampleCase& c : SampleCases(larger->s()))
    AddCase(c.name, [larger, rules = c.rules](benchmark::State& st) { Sample(st, *larger, rules); });
  AddCase("AutoFlag1000Members", [larger](benchmark::State& st) { AutoFlagWalk(st, *larger); });
  return RunAndPrint([&](const MedianReporter& r) {
    constexpr int kWidth = 24;
    PrintFloorTable(r, sizes, {"MemberListOfAGrade", "MemberListOfTheSchool", "CsvExportOfTheSchool"}, kWidth);
    // The samples and the flagging walk run on the school of 8,000 only.
    const auto floor = r.Seconds("Floor/" + std::to_string(kSampledSize));
    for (const char* c : {"SampleRollOfAGrade", "SampleGradeLessAllStars", "SampleAllStarsOfSchool", "AutoFlag1000Members"})
      if (const auto seconds = r.Seconds(c); floor && seconds) PrintFloorRow(kWidth, c, kSampledSize, *seconds, *floor);
  });
}
