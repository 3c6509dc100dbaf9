/*
 * Packs a rescued record into the two-record byte form of an SOS file and unpacks it again.
 * SosBytes and ParseSosFile must keep the same layout, signature first and student second, or
 * stations could not read each other's files.
 */
#include "sharing/rescue/SosFile.h"

#include "core/records/PublishedNames.h"
#include "platform/fs/FileError.h"
#include "platform/fs/TextFile.h"
#include "platform/text/ByteText.h"
#include "state/ProgramState.h"

namespace kvt {

std::string SosBytes(const SosFile& sos) {
  StudentRecord head = sos.record;
  // Sequence "0" at station "FRONT DESK" signs as "0 FRONT DESK". ParseSosFile splits at the first
  // blank, so a station name may hold blanks but the sequence may not.
  head.SetName(sos.sequence + " " + sos.station);
  return head.Bytes() + sos.record.Bytes();
}

std::optional<SosFile> ParseSosFile(const std::string& bytes) {
  if (bytes.size() != 2 * StudentRecord::kLength) return std::nullopt;
  const StudentRecord head(std::string_view(bytes).substr(0, StudentRecord::kLength));
  const std::string writer = Trim(head.Name());
  const std::size_t blank = writer.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  SosFile sos;
  sos.record = StudentRecord(std::string_view(bytes).substr(StudentRecord::kLength));
  sos.sequence = writer.substr(0, blank);
  sos.station = Trim(writer.substr(blank + 1));
  // A name field still holding a name signs nothing.
  const bool sequence = sos.sequence == "0" || PublicationStampOf(sos.sequence).number >= 0;
  if (sos.station.empty() || !sequence) return std::nullopt;
  return sos;
}

std::string SosFileId(const std::string& fileName) { return fileName.substr(0, fileName.find('.')); }

std::string OwnPublishSequence(ProgramState& s) {
  try {
    if (!s.fs.FileExists("pubseq.dat")) return "0";
    const std::vector<std::string> lines = ReadLines(s.fs, "pubseq.dat");
    const std::string first = lines.empty() ? "" : Trim(lines[0]);
    return first.empty() ? "0" : first;
  } catch (const FileError&) {
    // A missing, empty or unreadable file gives "0", which ParseSosFile accepts as a sequence.
    return "0";
  }
}

}  // namespace kvt
