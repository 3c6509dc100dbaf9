#pragma once
// One print job: whatever stops it on the way (no printer, a setting or a
// document the printer refuses, a file the printout reads) discards the
// document, is told to the user, and the program goes on. The caller
// learns the job did not print and marks nothing printed.
//
// A job started inside another (the task manager's slips) lets the failure
// through to the outer one, so a run stops at its first failure and tells
// it once.
//
// Documents opened during a job take its title in the printer's queue; an
// inner job's title holds for its own documents only.

#include <functional>
#include <string>

#include "platform/print/PrinterDevice.h"

namespace kvt {

struct ProgramState;
class FileError;

inline constexpr const char* kNotPrintedTitle = "Not printed";
inline constexpr const char* kPrintingStopped = "Printing stopped.";

// True when the job ran to its end. The message opens with `lead`.
bool PrintJob(ProgramState& s, const PrintTitle& title, const std::function<void()>& job,
              const std::string& lead = kPrintingStopped);

// "Error 482: Printer error on Laser 1. Please check ..." for a printer's
// refusal; for any other file error the file message that says nothing was
// printed and to print again.
std::string PrintFailureMessage(ProgramState& s, const FileError& e);

}  // namespace kvt
