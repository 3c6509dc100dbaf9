#pragma once
// Student records brought from another installation (MergeData, Merge
// All). Their history links point into that installation's extend.dat, so
// a link carried over would join this student to whatever a record of the
// same number holds here: only the entries of the record itself come over.

#include <cstddef>
#include <string>
#include <vector>

#include "data/StudentRecord.h"

namespace kvt {

// A named student: not blank, not an end marker, not a never-written place.
bool IsForeignStudent(const StudentRecord& r);

// The entries of the record's own history, newest first, up to the first
// free slot; links left out.
std::vector<std::string> OwnHistoryEntries(const StudentRecord& r);

// The record with its history cut to OwnHistoryEntries; true when a link
// (and with it the entries behind it) was left out.
bool DropForeignLinks(StudentRecord& r);

}  // namespace kvt
