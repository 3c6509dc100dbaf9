#pragma once
// A made-up school year in a data folder: kvt.dat, site.dat, teacher.dat,
// QXalias.dat, NZ.dat, maindata.dat (in name order, end marker last),
// extend.dat and its mirror RX.dat. Histories grow the way the program
// grows them, in date order across the whole school, so extension records
// of different students interleave. The same options give the same bytes
// on every machine (no standard distributions, one fixed generator).

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ExtensionRecord.h"
#include "data/HistoryEntry.h"
#include "data/KvtSettings.h"
#include "data/SiteTables.h"
#include "data/StudentRecord.h"
#include "platform/clock/Date.h"

namespace kvt::synthetic {

struct SchoolOptions {
  std::size_t students = 8000;
  std::size_t entries = 320000;  // history entries of the whole year
  std::uint64_t seed = 20210808;
  int lastDay = 300;             // entries fall on days 1 to lastDay
  int unsortedPerMille = 50;     // students whose newest entry is back-dated
};

struct SchoolSummary {
  std::size_t students = 0;
  std::size_t entries = 0;   // entries stored
  std::size_t refused = 0;   // entries that would have needed a record past 9999
  std::uint32_t lastExtensionRecord = 1;  // the header of extend.dat
};

// The first day of the year (day code "AB") and the day the data end.
inline Date SyntheticStartDate() { return Date{2021, 8, 8}; }
inline Date SyntheticToday(const SchoolOptions& o) { return AddDays(SyntheticStartDate(), o.lastDay - 1); }

// splitmix64: small, fast and the same everywhere.
class SchoolRandom {
 public:
  explicit SchoolRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 to n - 1 (n > 0).
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::size_t>(high - low + 1))); }
  bool PerMille(int p) { return static_cast<int>(Below(1000)) < p; }

 private:
  std::uint64_t state_;
};

// What site.dat and kvt.dat below load into, for callers that set the
// tables without the loaders.
inline void ApplySyntheticSite(SiteTables& site, KvtSettings& kvt) {
  // Ordered by demerits, equal demerits in file order.
  site.InfractionCodes = "0ABFCEDG";
  site.InfractionDemerits = "01223456";
  site.InfractionNames = {"Absent/Excused-Reprint the Slip", "Talking in class", "Disrespect", "Cell phone",
                          "Dress code", "Defiance", "Fighting", "Weapon"};
  site.FadingCodes = "C";
  site.CallHomeCodes = "DG";
  site.MinorCodes = "TLU";
  site.MinorDemerits = "112";
  site.MinorNames = {"Tardy", "Late to class", "No materials"};
  site.FadingMinorCodes = "L";
  site.DirectCodes = "ab";
  site.DirectInfractionLines = {"a Administrative detention", "b Office referral"};
  site.LevelOneMax = 4;
  site.LevelTwoMax = 9;
  site.LevelThreeMax = 14;
  site.LevelFourStart = 15;
  site.CallHomeDays = 21;
  site.CallHomeEvents = 3;
  site.NonProgDays = 7;
  site.ShortWindowDays = 7;
  site.FadingDays = 30;
  site.DaysInWindow = 14;
  site.ConsequenceTable[0] = {"free", "free"};
  const char* stages[7][2] = {{"Warning", "Warning slip"},
                              {"Detention", "Report to detention"},
                              {"Saturday School", "Saturday School"},
                              {"ISS", "In-school suspension"},
                              {"Parent Conference", "Parent Conference"},
                              {"Suspension", "Suspension"},
                              {"Expulsion Review", "Expulsion Review"}};
  for (std::size_t r = 0; r < 7; ++r) site.ConsequenceTable[r + 1] = {stages[r][0], stages[r][1]};
  kvt.SpecialRequest = "o";
  kvt.DefaultConsequenceMask = 254;
  kvt.GradeCodes = "9ABC";
  kvt.ShortWindowGrades.clear();
}

// The day code of day n (the same rule as the program's, kept here so the
// generator stands on the record headers alone).
inline std::string DayCodeText(int n) {
  n = std::clamp(n, 0, 365);
  return std::string{static_cast<char>('A' + n / 25), static_cast<char>('A' + n % 25)};
}

namespace detail {

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

inline std::string KvtDat() {
  std::vector<std::string> l = {"Synthetic High School", "special options:o", "xxx"};
  for (int k = 4; k <= 11; ++k) l.push_back("contact kind " + std::to_string(k));
  l.insert(l.end(), {"no photos 1", "c:\\kvt\\photos\\IDLink.txt", "c:\\kvt\\photos", "27", "yes", "101", "yes",
                     "1234567", "9ABC", "no mask", "no:no", "yes", "no", "no mask", "all"});
  return Lines(l);
}

inline std::string SiteDat() {
  return Lines({"Principal", "0", "4009", "14", "15", "yes", "21:3", "yes", "7:7", "yes", "yes", "716", "1",
                "A1 Talking in class", "B2 Disrespect", "C3+Dress code", "D5^Fighting", "E4 Defiance",
                "F2 Cell phone", "G6^Weapon", "done",
                "T1 Tardy", "L1+Late to class", "U2 No materials", "done",
                "free", "Warning:Warning slip", "Detention:Report to detention", "Saturday School",
                "ISS:In-school suspension", "Parent Conference", "Suspension", "Expulsion Review", "done",
                "additional directs", "Suspension", "In-School Suspension", "Saturday School", "School Service",
                "Lunch Room Duty", "Situation Report (see student folder)", "Conference with administrator",
                "Smoking Clinic", "Intervention", "done",
                "a Administrative detention", "b Office referral", "done",
                "xxx", "no", "no", "no", "30"});
}

// Staff keys "o1" (the office) and "a0" to "d9", in ascending order.
inline std::vector<std::string> StaffKeys() {
  std::vector<std::string> keys;
  for (char c = 'a'; c <= 'd'; ++c) {
    for (char d = '0'; d <= '9'; ++d) keys.push_back(std::string{c, d});
  }
  keys.push_back("o1");
  return keys;
}

inline std::string TeacherDat() {
  std::vector<std::string> lines;
  int n = 0;
  for (const std::string& key : StaffKeys()) {
    std::string line = key + (key == "o1" ? std::string("offc") : "t" + std::to_string(100 + n).substr(0, 3));
    if (n % 13 == 5) line += "*";
    lines.push_back(line);
    ++n;
  }
  lines.push_back("zzzzzz");
  return Lines(lines);
}

inline std::string FamilyName(std::size_t i) {
  static constexpr const char* kSyllables[] = {"Bar", "Cor", "Dal", "Fen", "Gar", "Hol", "Jen", "Kel",
                                               "Lor", "Mar", "Nor", "Pel", "Ros", "Sal", "Tor", "Val",
                                               "Wen", "Yar", "Zel", "Ash"};
  static constexpr const char* kEndings[] = {"son", "ley", "man", "ton", "ford", "well", "wood", "berg"};
  std::string n = kSyllables[i % 20];
  std::string second = kSyllables[(i / 20) % 20];
  second[0] = static_cast<char>(second[0] - 'A' + 'a');
  return n + second + kEndings[(i / 400) % 8];
}

inline std::string FirstName(std::size_t i) {
  static constexpr const char* kFirst[] = {"Alex", "Blair", "Casey", "Dana", "Eli", "Frankie", "Gale", "Harper",
                                           "Indy", "Jordan", "Kai", "Logan", "Morgan", "Noel", "Oakley", "Parker",
                                           "Quinn", "Riley", "Sage", "Taylor"};
  return kFirst[i % 20];
}

struct Pending {
  int day;
  std::size_t student;
  std::string entry;
};

// One event, oldest entry first (extra codes are posted before their
// infraction, so they lie behind it in the history).
inline std::vector<std::string> MakeEvent(SchoolRandom& rnd, const std::vector<std::string>& staff, int day) {
  const std::string dc = DayCodeText(day);
  const std::string key = staff[rnd.Below(staff.size() - 1)];
  const int roll = static_cast<int>(rnd.Below(1000));
  auto pick = [&](const char* set) { return set[rnd.Below(std::char_traits<char>::length(set))]; };
  if (roll < 690) {  // tardies and other minors dominate
    const char code = roll < 560 ? 'T' : pick("LU");
    std::vector<std::string> e;
    if (rnd.PerMille(30)) e.push_back(std::string("m") + key + pick("TLU") + " ." + dc);
    e.push_back(std::string("T") + key + code + "." + (rnd.PerMille(100) ? '@' : '-') + dc);
    return e;
  }
  if (roll < 850) {
    std::vector<std::string> e;
    const int extras = rnd.PerMille(250) ? rnd.Between(1, 2) : 0;
    for (int k = 0; k < extras; ++k) e.push_back(std::string("M") + key + pick("ABCEF") + " ." + dc);
    const char step = rnd.PerMille(120) ? '@' : static_cast<char>('1' + rnd.Below(3));
    e.push_back(std::string("D") + key + pick("ABCDEFG") + step + (rnd.PerMille(50) ? 'x' : 'X') + dc);
    return e;
  }
  if (roll < 870) return {std::string("A") + key + pick("ab") + pick("1234567ABCDEFGHI") + pick("1234") + dc};
  if (roll < 910) return {std::string("C") + key + pick("123456789") + ".." + dc};
  if (roll < 950) return {std::string("Bo1..") + pick("123456789") + dc};
  if (roll < 985) return {std::string("So1") + pick("1234567") + ".-" + dc};
  if (roll < 990) return {"Ro1" + std::to_string(100 + rnd.Below(900)) + dc};
  if (roll < 996) return {"FRESH-" + dc};
  return {std::string("FORCE") + pick("1234") + dc};
}

}  // namespace detail

// Writes the data folder (created when missing; the files are replaced).
inline SchoolSummary WriteSyntheticSchool(const std::filesystem::path& folder, const SchoolOptions& o) {
  std::filesystem::create_directories(folder);
  SchoolRandom rnd(o.seed);
  const std::vector<std::string> staff = detail::StaffKeys();
  const std::size_t n = o.students;

  // Names in an order unrelated to the students' activity.
  std::vector<std::string> names;
  names.reserve(n);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(rnd.Next() % (n * 4 + 400));
    std::string name = detail::FamilyName(k) + " " + detail::FirstName(k / 7 + i);
    while (!seen.insert(name).second) name += static_cast<char>('a' + rnd.Below(26));
    names.push_back(name.substr(0, 28));
  }

  // Who gets the entries: a twentieth of the students none, a tenth many.
  std::vector<std::size_t> active, busy;
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 20 == 7) continue;
    active.push_back(i);
    if (i % 10 == 3) busy.push_back(i);
  }
  std::vector<detail::Pending> pending;
  pending.reserve(o.entries + 8);
  std::size_t made = 0;
  while (made < o.entries && !active.empty()) {
    const std::size_t who = rnd.PerMille(600) || busy.empty() ? active[rnd.Below(active.size())]
                                                                : busy[rnd.Below(busy.size())];
    const int day = rnd.Between(1, o.lastDay);
    for (std::string& e : detail::MakeEvent(rnd, staff, day)) {
      if (made == o.entries) break;
      pending.push_back({day, who, std::move(e)});
      ++made;
    }
  }
  std::stable_sort(pending.begin(), pending.end(),
                   [](const detail::Pending& a, const detail::Pending& b) { return a.day < b.day; });

  // Grow every history as the program does: when slot 22 is taken, the 14
  // oldest slots go to a new extension record and a link takes slot 9.
  std::vector<std::string> histories(n, std::string(176, '/'));
  std::vector<std::string> extension(2);  // records 0 and 1 are not used here
  std::size_t refused = 0;
  for (const detail::Pending& p : pending) {
    std::string& h = histories[p.student];
    if (h[21 * 8] != '/') {
      // A link holds four digits: past record 9999 the program refuses the
      // entry, and so does the generator.
      if (extension.size() > kMaxExtensionRecord) {
        ++refused;
        continue;
      }
      extension.push_back(ExtensionRecord::Make(h.substr(64, 112), names[p.student]).Bytes());
      const auto recordNo = static_cast<std::uint32_t>(extension.size() - 1);
      h = h.substr(0, 64).append(HistoryEntry::Link(recordNo).Text());
      h.resize(176, '/');
    }
    h = p.entry + h.substr(0, 168);
  }

  std::vector<StudentRecord> records;
  records.reserve(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    StudentRecord r = NewStudentRecord();
    r.SetName(names[i]);
    r.SetDataSince("AB");
    r.SetStudentID(std::to_string(100000 + i));
    r.SetRollKey(staff[i % (staff.size() - 1)]);
    r.SetAdvisorKey(staff[(i / 3) % (staff.size() - 1)]);
    r.SetPhone("555-01" + std::to_string(10 + i % 90));
    r.SetGradeCode("9ABC"[i % 4]);
    r.SetConsequenceMask(254);
    r.SetDemeritCount("0");
    std::string flags = (i % 2 == 0 ? "M" : "F") + std::string("?????");
    if (i % 97 == 11) flags[1] = '!';
    if (i % 211 == 17) flags[2] = '+';
    r.SetFlagRegister(flags);
    r.SetChangeMark('C');
    std::string h = histories[i];
    // A back-dated entry posted last: slots 1 and 2 out of date order.
    if (rnd.PerMille(o.unsortedPerMille) && h[8] != '/' && h[8] != 'E' && h.compare(6, 2, h, 14, 2) != 0) {
      std::swap_ranges(h.begin(), h.begin() + 8, h.begin() + 8);
    }
    r.SetHistory(h);
    records.push_back(r);
  }
  std::sort(records.begin(), records.end(), [](const StudentRecord& a, const StudentRecord& b) {
    std::string x = a.Name(), y = b.Name();
    for (char& c : x) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : y) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return x < y;
  });
  StudentRecord end = NewStudentRecord();
  end.SetName(std::string(kEndMarkerName));
  records.push_back(end);

  std::string main;
  main.reserve(records.size() * StudentRecord::kLength);
  for (const StudentRecord& r : records) main += r.Bytes();
  const auto last = static_cast<std::uint32_t>(std::max<std::size_t>(extension.size() - 1, 1));
  std::string ext = ExtensionHeaderBytes(last);
  for (std::size_t k = 2; k < extension.size(); ++k) ext += extension[k];

  detail::WriteBytes(folder / "maindata.dat", main);
  detail::WriteBytes(folder / "extend.dat", ext);
  detail::WriteBytes(folder / "RX.dat", ext);
  detail::WriteBytes(folder / "kvt.dat", detail::KvtDat());
  detail::WriteBytes(folder / "site.dat", detail::SiteDat());
  detail::WriteBytes(folder / "teacher.dat", detail::TeacherDat());
  detail::WriteBytes(folder / "QXalias.dat",
                     detail::Lines({"All Star", "Quorin Level One", "Quorin Level Two", "Quorin Level Three",
                                    "Quorin Level Four"}));
  detail::WriteBytes(folder / "NZ.dat", detail::Lines({"AUG 8, 2021"}));

  SchoolSummary summary;
  summary.students = n;
  summary.entries = made - refused;
  summary.refused = refused;
  summary.lastExtensionRecord = last;
  return summary;
}

}  // namespace kvt::synthetic
