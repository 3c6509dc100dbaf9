#pragma once
// The lines of the export of all entries, the history walk of the record
// screen's export mode made for one pass over the school: the year's
// dates, the staff codes, the listing of the notes folder and of the
// time-and-location folder are each made once, and every line goes into
// one buffer. Per student only its own note folder is listed (when the
// notes folder holds one) and its time-and-location file read (when that
// folder holds one).

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/HistoryRow.h"
#include "data/StudentOnFile.h"
#include "maintenance/allentries/NoteListing.h"
#include "platform/fs/FileSystem.h"
#include "platform/text/CsvText.h"

namespace kvt {
struct ProgramState;
}  // namespace kvt

namespace kvt::maintenance {

class ExportLines {
 public:
  explicit ExportLines(ProgramState& s);

  // The student's lines, each ended by CR LF, put at the end of out. The
  // walk repairs DataSince as the record screen's does, and writes it.
  void AddStudent(std::string& out, StudentOnFile& student);

 private:
  // The seven student fields, ending with a comma.
  void AddPrefix(std::string& out, const StudentRecord& r) const;
  struct Files {
    std::string noteFolder;  // empty: the ID is no path component
    std::optional<NoteListing> notes;  // nothing: not listed
    std::vector<std::string> tnlLines;
    bool tnlColumns = false;
  };
  Files FilesOfStudent(const StudentRecord& r) const;
  // Whether the entry has a note; its grid key is then in key_.
  bool HasNote(const Files& f, std::string_view text);
  void AddLine(std::string& out, const Files& files, const HistoryEntry& e, const TimeAndLocation& tnl);

  // The CSV text of the columns an entry's kind, code and details decide
  // (kind, step, code, description; the value), made once a code.
  struct CodedText {
    std::string middle;  // ",<kind>,<step>,<code>,<description>,"
    std::string value, valueLine;  // the value field, and it with the line end
    bool staffCleared = false;  // an extra code shows no staff
  };
  const CodedText& TextOfCode(const HistoryEntry& e, const TimeAndLocation& tnl);
  // The note mark and date fields of a day code (",no,<date>," and
  // ",yes,<date>,"), and the CSV field of a staff key, made once each.
  struct DateFields {
    std::string withoutNote, withNote;
  };
  const DateFields& DateFieldsOf(std::string_view dayCode);
  const std::string& StaffField(std::string_view staffKey);

  // Texts made once for each two-byte key: for each first byte in use a
  // block of 256 places (0: not made yet, else 1 + the text's index).
  template <typename Text>
  class ByTwoBytes {
   public:
    ByTwoBytes() { blockOf_.fill(kNone); }
    // The text of key, made by make(text) when it is asked for the first time.
    template <typename Make>
    const Text& Of(std::string_view key, const Make& make) {
      std::uint16_t& block = blockOf_[static_cast<unsigned char>(key[0])];
      if (block == kNone) {
        block = static_cast<std::uint16_t>(blocks_.size());
        blocks_.emplace_back().fill(0);
      }
      std::uint32_t& at = blocks_[block][static_cast<unsigned char>(key[1])];
      if (at == 0) {
        make(texts_.emplace_back());
        at = static_cast<std::uint32_t>(texts_.size());
      }
      return texts_[at - 1];
    }

   private:
    static constexpr std::uint16_t kNone = 0xFFFF;
    std::array<std::uint16_t, 256> blockOf_;
    std::vector<std::array<std::uint32_t, 256>> blocks_;
    std::deque<Text> texts_;  // stays in place as it grows
  };

  ProgramState& s_;
  const CsvFormulas formulas_;
  const DayCodeTable days_;
  const StaffTexts staff_;
  const std::string notesRoot_, tnlFolder_;
  const bool tnlColumns_;
  const bool noRestartFile_;  // restart.dat missing when the pass began
  std::vector<std::string> noteFolders_, tnlFiles_;
  bool notesListed_ = false, tnlListed_ = false;
  // Kept from line to line, with their buffers.
  HistoryRow row_;
  std::string prefix_, key_, notePath_;
  std::unordered_map<std::uint32_t, CodedText> codes_;
  CodedText uncached_;
  ByTwoBytes<DateFields> dates_;
  ByTwoBytes<std::string> staffFields_;
};

}  // namespace kvt::maintenance
