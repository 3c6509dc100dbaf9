#pragma once
// An SOS file <ID>.sos of the shared folder: two records of 256
// characters, record 2 the student to rescue, record 1 the same record
// whose name field names who wrote it: the writer's publish sequence, a
// blank, its station. The Publisher takes a file only from a station
// signed on now (RecordRescue.h).

#include <optional>
#include <string>

#include "data/StudentRecord.h"

namespace kvt {

struct ProgramState;

inline constexpr const char* kSosExtension = ".sos";
inline constexpr const char* kSosWorkExtension = ".tmp";

struct SosFile {
  StudentRecord record;
  std::string sequence;  // the writer's pubseq.dat line
  std::string station;   // the writer's NetUserID
};

std::string SosBytes(const SosFile& sos);

// Nothing when the bytes are not two whole records or record 1 is not
// signed with a publish sequence and a station.
std::optional<SosFile> ParseSosFile(const std::string& bytes);

// The student ID of a file named "<ID>.<ext>": the name up to its first dot.
std::string SosFileId(const std::string& fileName);

// The first line of the data folder's pubseq.dat, trimmed; "0" when there is none.
std::string OwnPublishSequence(ProgramState& s);

}  // namespace kvt
