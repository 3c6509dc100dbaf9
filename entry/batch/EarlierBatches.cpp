/*
 * Reads batch file names back into day code, time and sequence to build the list of earlier
 * batches; the files themselves are not opened. ListEarlierBatches parses each listed name, drops
 * those that do not fit, sorts by the parsed fields and then hands out only label and path.
 */
#include "entry/batch/EarlierBatches.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "core/calendar/DayCode.h"
#include "entry/batch/CompleteBatch.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

struct EarlierBatchName {
  std::string dayCode;
  // A name without "-n" counts as 1, so the same minute's "-2" sorts as newer.
  int hour = 0, minute = 0, sequence = 1;
};

bool EarlierDigits(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<EarlierBatchName> ParseEarlierBatchName(const std::string& name) {
  // Two letters, four digits and ".txt" make ten, so the cuts below stay in range.
  if (name.size() < 10) return std::nullopt;
  if (AsciiLower(name.substr(name.size() - 4)) != ".txt") return std::nullopt;
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (!capital(name[0]) || !capital(name[1]) || !EarlierDigits(name.substr(2, 4))) return std::nullopt;
  EarlierBatchName n;
  n.dayCode = name.substr(0, 2);
  n.hour = std::stoi(name.substr(2, 2));
  n.minute = std::stoi(name.substr(4, 2));
  const std::string rest = name.substr(6, name.size() - 10);
  if (!rest.empty()) {
    // "AB1405-2.txt" leaves "-2", sequence 2. A bare "-" fails, as EarlierDigits refuses empty
    // text, and at most four digits pass, which keeps stoi from overflowing.
    if (rest[0] != '-' || !EarlierDigits(rest.substr(1)) || rest.size() > 5) return std::nullopt;
    n.sequence = std::stoi(rest.substr(1));
  }
  if (n.hour > 23 || n.minute > 59) return std::nullopt;
  return n;
}

}  // namespace

std::optional<std::string> EarlierBatchLabel(ProgramState& s, const std::string& fileName) {
  const std::optional<EarlierBatchName> n = ParseEarlierBatchName(fileName);
  if (!n) return std::nullopt;
  const std::string date = DateCode(s, n->dayCode).substr(0, 5);
  char time[32];  // room for any int: the compiler cannot see the hour and minute are two digits
  // 14:05 becomes "02:05 PM"; 12:30 stays "12:30 PM".
  std::snprintf(time, sizeof time, "%02d:%02d %s", n->hour > 12 ? n->hour - 12 : n->hour, n->minute,
                n->hour >= 12 ? "PM" : "AM");
  return date + " " + time;
}

std::vector<EarlierBatch> ListEarlierBatches(ProgramState& s) {
  struct Found {
    EarlierBatchName name;
    EarlierBatch batch;
  };
  std::vector<Found> found;
  const std::string folder = std::string(kEnteredFolder) + "\\";
  for (const std::string& file : s.fs.List(folder + "*.txt")) {
    const std::optional<EarlierBatchName> n = ParseEarlierBatchName(file);
    const std::optional<std::string> label = EarlierBatchLabel(s, file);
    if (n && label) found.push_back({*n, {*label, folder + file}});
  }
  // Compared as numbers with >, so the newest comes first and "-10" stands above "-2" of the same
  // minute.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::tuple(DayNumber(a.name.dayCode), a.name.hour, a.name.minute, a.name.sequence) >
           std::tuple(DayNumber(b.name.dayCode), b.name.hour, b.name.minute, b.name.sequence);
  });
  std::vector<EarlierBatch> out;
  for (const Found& f : found) out.push_back(f.batch);
  return out;
}

}  // namespace kvt
