#pragma once
// The lines of the export of all entries, the history walk of the record
// screen's export mode made for one pass over the school: the year's
// dates, the staff codes, the listing of the notes folder with every
// student's folder in it and of the time-and-location folder are each made
// once, and every line goes into one buffer. Per student only its
// time-and-location file is read (when that folder holds one). Most lines
// are four pieces of ready text: the student's fields, the entry, the date
// and what the entry's first six bytes decide.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/records/HistoryChain.h"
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

  // The student's lines, each ended by CR LF, put after the lines before.
  // The walk repairs DataSince as the record screen's does, and writes it.
  void AddStudent(StudentOnFile& student);
  // Every line added, handed over once at the end.
  std::string TakeBytes();

 private:
  void Put(std::string_view text);
  // The seven student fields, ending with a comma.
  void AddPrefix(std::string& out, const StudentRecord& r);
  struct Files {
    std::string id;  // as on file, blanks at the end cut
    bool folderKnown = false;  // noteFolder and noteHead made
    std::string noteFolder;  // empty: the ID is no path component
    // ",][<noteFolder>\\", and whether it needs no quotes in a field.
    std::string noteHead;
    bool noteHeadPlain = false;
    NoteListing notes;
    bool notesListed = false;  // false: each name is looked up
    std::vector<std::string> tnlLines;
    bool tnlColumns = false;
  };
  // Into f, kept from student to student with its room.
  void FilesOfStudent(const StudentRecord& r, Files& f) const;
  // The entry of the notes folder a student's folder name resolves to.
  const ListedFolderEntry* NoteFolderEntry(const std::string& component) const;
  // The note folder's path, made when a line first needs it: most students
  // have no folder, and most entries no separator.
  void KnowNoteFolder(Files& f) const;
  struct CodedText;
  // Whether the entry has a note; its grid key is then in key_.
  bool HasNote(Files& f, std::string_view text);
  void AddLine(Files& files, const HistoryEntry& e, const TimeAndLocation& tnl);
  // The line of an entry without time-and-location columns from ready
  // text: false when its text cannot be kept, and coded then holds what
  // TextOfCode made for it (when it was asked).
  bool AddPlainLine(std::string_view shown, const HistoryEntry& e, const TimeAndLocation& tnl, const Files& files,
                    bool note, const CodedText*& coded);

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
    std::string_view padded, paddedWithNote;  // the two, kept padded
    bool plainDay = false;    // the day code's bytes need no quotes
  };
  // Asked a line: one place a day code, straight from its two bytes.
  const DateFields& DateFieldsOf(std::string_view dayCode) {
    const std::size_t at =
        std::size_t{static_cast<unsigned char>(dayCode[0])} << 8 | static_cast<unsigned char>(dayCode[1]);
    if (const DateFields* known = dateOf_[at]) return *known;
    return MadeDateFields(dayCode, at);
  }
  const DateFields& MadeDateFields(std::string_view dayCode, std::size_t at);
  const std::string& StaffField(std::string_view staffKey);

  // Texts kept with kPad readable bytes after each, so that a line copies
  // them in blocks of kPad bytes, without a call a piece.
  static constexpr std::size_t kPad = 16;
  class PaddedTexts {
   public:
    std::string_view Keep(std::string_view text);

   private:
    std::deque<std::vector<char>> chunks_;  // each filled within its first size
  };
  // What an entry's first six bytes decide, from its staff field to its
  // line end, and whether those bytes as the entry shows them need quotes.
  struct Tail {
    std::string_view text;  // padded
    bool plainHead = false;
  };
  // Tails by a key of up to eight bytes (never 0), open addressing.
  class TailTable {
   public:
    // The key's place: nothing when it is asked for the first time.
    const Tail*& Of(std::uint64_t key) {
      if ((used_ + 1) * 2 > keys_.size()) Grow();
      const std::size_t mask = keys_.size() - 1;
      std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 40) & mask;
      while (keys_[at] != key) {
        if (keys_[at] == 0) {
          keys_[at] = key;
          ++used_;
          break;
        }
        at = (at + 1) & mask;
      }
      return tails_[at];
    }

   private:
    void Grow();
    std::vector<std::uint64_t> keys_;
    std::vector<const Tail*> tails_;
    std::size_t used_ = 0;
  };

  // Texts made once for each two-byte key: for each first byte in use a
  // block of 256 places (nothing: not made yet).
  template <typename Text>
  class ByTwoBytes {
   public:
    ByTwoBytes() { blockOf_.fill(kNone); }
    // The text of key, made by make(text) when it is asked for the first time.
    template <typename Make>
    const Text& Of(std::string_view key, const Make& make) {
      const std::uint16_t block = blockOf_[static_cast<unsigned char>(key[0])];
      if (block != kNone) {
        if (const Text* at = blocks_[block][static_cast<unsigned char>(key[1])]) return *at;
      }
      return Made(key, make);
    }

   private:
    template <typename Make>
    const Text& Made(std::string_view key, const Make& make) {
      std::uint16_t& block = blockOf_[static_cast<unsigned char>(key[0])];
      if (block == kNone) {
        block = static_cast<std::uint16_t>(blocks_.size());
        blocks_.emplace_back().fill(nullptr);
      }
      Text& made = texts_.emplace_back();
      make(made);
      blocks_[block][static_cast<unsigned char>(key[1])] = &made;
      return made;
    }

   private:
    static constexpr std::uint16_t kNone = 0xFFFF;
    std::array<std::uint16_t, 256> blockOf_;
    std::vector<std::array<const Text*, 256>> blocks_;
    std::deque<Text> texts_;  // stays in place as it grows
  };

  ProgramState& s_;
  const CsvFormulas formulas_;
  const DayCodeTable days_;
  const StaffTexts staff_;
  const std::string notesRoot_, tnlFolder_;
  const bool tnlColumns_;
  const bool noRestartFile_;  // restart.dat missing when the pass began
  // The notes folder and each student folder in it, listed once a pass;
  std::vector<ListedFolderEntry> noteTree_;
  // its entries by name as spelled, and by name in lower case the one that
  // sorts first byte-wise and whether others share that name.
  struct Folded {
    std::uint32_t first = 0;
    bool others = false;
  };
  std::unordered_map<std::string, std::uint32_t> noteNamed_;
  std::unordered_map<std::string, Folded> noteFolded_;
  std::vector<std::string> tnlFiles_;
  bool notesListed_ = false, tnlListed_ = false;
  std::string bytes_;  // the lines so far
  // Kept from line to line, with their buffers.
  HistoryRow row_;
  std::string prefix_, key_, notePath_, noteField_, line_, history_, since_;
  Files files_;
  ChainWalk walk_;
  std::unordered_map<std::uint32_t, CodedText> codes_;
  CodedText uncached_;
  ByTwoBytes<DateFields> dates_;
  std::vector<const DateFields*> dateOf_ = std::vector<const DateFields*>(std::size_t{1} << 16);  // by the day code's bytes
  ByTwoBytes<std::string> staffFields_;
  // The tails made, by the bytes that decide them; noTail_ for an entry
  // that is decoded for itself.
  TailTable tailOf_;
  std::deque<Tail> tails_;
  const Tail noTail_;
  PaddedTexts padded_;
  std::array<char, 512 + kPad> plainLine_{};  // prefix_, then the line being made
};

}  // namespace kvt::maintenance
