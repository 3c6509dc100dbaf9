/*
 * Appends a student's day code, ID and name to the exceptions file as one comma-separated line,
 * quoting only the fields that need it.
 */
#include "core/records/ExceptionLine.h"

#include "core/calendar/DayCode.h"
#include "core/records/LostRecords.h"
#include "data/StudentRecord.h"
#include "platform/fs/FieldInput.h"
#include "platform/fs/TextFile.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// As stored, padding kept, unless field input would split or change it.
std::string ExceptionField(const std::string& value) {
  // A name stored as "Doe, Ann" would otherwise be read back as two fields; a plain one keeps its
  // padding unquoted.
  if (value.find_first_of(",\"\r\n") != std::string::npos) return QuoteField(value);
  return value;
}

}  // namespace

std::string ExceptionLineText(const std::string& dayCode, const std::string& studentId, const std::string& name) {
  return ExceptionField(dayCode) + "," + ExceptionField(studentId) + "," + ExceptionField(name);
}

void AppendExceptionLine(ProgramState& s, const StudentRecord& record) {
  // TODAY is run only while dj is empty; a day code already there is used as it stands.
  if (s.core.dj.empty()) TODAY(s);
  AppendLine(s.fs, kExceptionsFile, ExceptionLineText(s.core.dj, record.StudentID(), record.Name()));
}

}  // namespace kvt
