#pragma once
// A history entry made on a station that is not the Publisher goes to the
// Publisher as an EVE request. Served consequences and parent contacts
// share one role test: Editors and Contributors send; the Publisher, a
// Subscriber (whose changes stay local) and a station that works alone
// do not.

#include <string>

namespace kvt {

struct ProgramState;
struct SharingValues;
class HistoryEntry;
class StudentRecord;

bool SendsEventRequests(const SharingValues& sharing);

// Marks the record "X" (changed here) when the station sends; the caller
// writes it with the entry.
void MarkSentChange(ProgramState& s, StudentRecord& record);

// The EVE request of the entry for the student, when the station sends.
// File errors go to the caller.
void PostEventRequest(ProgramState& s, const StudentRecord& student, const HistoryEntry& entry);

}  // namespace kvt
