#pragma once
// The start-of-day clearing: the owed mark comes off every student of the
// grades being cleared, so the next print run queues only new slips.
// Credit stages go on without a new slip, Do-Once stages leave the ladder
// once served, and a student at the top of the ladder may get a fresh
// start. The queue of confirmation slips loses its cleared lines and
// list.dat reads "done".

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kvt {

struct ProgramState;
class StudentRecord;

inline constexpr const char* kClearQuestion = "Are you sure you want to clear detention slips at this time?";
inline constexpr const char* kEditorGradeQuestion = "Please enter the grade level you work with";
inline constexpr const char* kClearingCaption = "Clearing Yesterday's Detention Slips";
inline constexpr const char* kSlipsNotClearedTitle = "Slips Not Cleared";

// What the clearing of one student goes by.
struct ClearingRules {
  std::string doOnceDigits;   // stages "1".."7" given only once
  std::uint8_t creditMask = 0;  // stage bits whose consequences go on
  bool freshStart = false;      // FreshStartOn "yes" or "on"
  bool keepCreditOwed = false;  // "h": OwedStages keeps only credit bits
  bool tardyMethod = false;     // TardyMethod.txt: the third-tardy mark goes
  std::string dayCode;          // today's, for a fresh start
};

ClearingRules ReadClearingRules(ProgramState& s);

// Clears the given student by the rules; true when the record is to be
// written. A fresh start that needs room writes its extension record at
// once; the student record is the caller's to write.
bool ClearStudent(ProgramState& s, StudentRecord& record, const ClearingRules& rules);

// The clearing of the students of these grades without writing them: the
// changed records (number, bytes), for the Publisher to write with its
// request's mark in one step. The record buffer is left alone.
std::vector<std::pair<std::uint32_t, std::string>> ClearedStudents(
    ProgramState& s, const std::string& grades, const std::function<void(std::uint32_t)>& progress = {});

// The lines a queue file keeps at the clearing: all but state "0".
std::vector<std::string> PurgedConfirmationLines(const std::vector<std::string>& lines);
// Every queue file of the confirmations folder purged; one left without
// lines is removed. WhoIsWho.txt is left alone.
void PurgeConfirmations(ProgramState& s);

// "Clear list and print later. ": callhome.dat holds its end line alone,
// crash-safe.
void ClearContactHome(ProgramState& s);

// ClearDetentionSlips: asks first (No changes nothing). The grades are
// all grades, or on an Editor station with PelkX.txt that file's grades,
// which a CLR request then asks the Publisher to clear as well. The
// students are written together in one crash-safe rewrite of the student
// file, and only then are the queue files purged and list.dat set to
// "done": a failure part-way leaves every student cleared or not, and the
// queue as it was until the students are written. A failed write is told
// (the file, its folder, what to do) and the program runs on.
void ClearDetentionSlips(ProgramState& s);

}  // namespace kvt
