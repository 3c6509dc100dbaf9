/*
 * Walks the history links of the student records up to the end marker and collects the chains that
 * break off. ReportBrokenChains runs that search, writes the full list to the master log and then
 * shows the user a shortened one. The student file is read from the pass's copy where possible,
 * while the links are followed through extend.dat.
 */
#include "core/records/ChainCheck.h"

#include <algorithm>

#include "core/records/HistoryChain.h"

#include "core/lookup/NameOrder.h"
#include "core/records/StudentFileRebuild.h"
#include "core/records/StudentPass.h"
#include "data/StudentRecord.h"
#include "core/services/MasterLog.h"
#include "core/services/UserTalk.h"
#include "platform/fs/FileError.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

// Names shown in the message; the master log names them all.
constexpr std::size_t kNamesShown = 5;

}  // namespace

// Each text continues a sentence that starts with the link, as in "EXTE0099 points past the end of
// extend.dat". The two ends that are no damage give an empty text.
std::string WhyChainEnded(ChainEnd end) {
  switch (end) {
    case ChainEnd::ZeroLink: return "links to record 0";
    case ChainEnd::BadLink: return "is not a link to a history record";
    case ChainEnd::PastEnd: return "points past the end of extend.dat";
    case ChainEnd::SelfLink: return "links a record to itself";
    case ChainEnd::Cycle: return "leads back to a record already read";
    case ChainEnd::Complete:
    case ChainEnd::StoppedByVisitor: break;
  }
  return "";
}

namespace {

// With seven broken chains and most at 5, five are written out and "; and 2 more" follows.
std::string Listed(const std::vector<BrokenChain>& broken, std::size_t most) {
  std::string text;
  for (std::size_t k = 0; k < broken.size() && k < most; ++k) {
    text += (k ? "; " : "") + broken[k].student + " (" + broken[k].link + " " + broken[k].why + ")";
  }
  if (broken.size() > most) text += "; and " + std::to_string(broken.size() - most) + " more";
  return text;
}

}  // namespace

std::vector<BrokenChain> FindBrokenChains(ProgramState& s) {
  std::vector<BrokenChain> broken;
  // Must live as long as the loop, which reads the copy belonging to this pass.
  const StudentPass pass(s);
  RecordFile& students = s.core.studentFile;
  const std::uint32_t records = students.RecordCount();
  // The pass's copy read in place; a file too large for one, record by record.
  const std::string* swept = students.SweptBytes();
  std::string read;
  ChainWalk walk;
  for (std::uint32_t k = 1; k <= records; ++k) {
    // Record numbers start at 1, so record 1 lies at offset 0. The widening comes before the
    // multiplication, which keeps the product out of 32-bit arithmetic where size_t is wider.
    const std::size_t at = std::size_t{k - 1} * StudentRecord::kLength;
    // A record that does not lie wholly inside the copy is read through View instead, so the view
    // never runs past the swept bytes.
    const std::string_view record = swept && at + StudentRecord::kLength <= swept->size()
                                        ? std::string_view(swept->data() + at, StudentRecord::kLength)
                                        : students.View(k, read);
    const std::string_view name = FieldView(record, StudentField::Name);
    // Only a name beginning with "z" can be the end marker's.
    if (name.front() == 'z' && IsEndMarkerName(name)) break;
    // A blank name is skipped rather than ending the search, because students may follow it.
    if (IsBlankRecordName(name)) continue;
    WalkHistoryLinks(s.core.extendFile, FieldView(record, StudentField::History), walk);
    // A self link hides nothing, and the first reader of the history cuts it.
    if (walk.Damaged() && walk.end != ChainEnd::SelfLink) {
      // The link is copied into a string because walk is used again for the next record.
      broken.push_back({StudentRecord(record).NameTrimmed(), std::string(walk.endingLink.Text()), WhyChainEnded(walk.end)});
    }
  }
  return broken;
}

void ReportBrokenChains(ProgramState& s) {
  const std::vector<BrokenChain> broken = FindBrokenChains(s);
  if (broken.empty()) return;
  const std::string count = std::to_string(broken.size()) + (broken.size() == 1 ? " student" : " students");
  // Passing the full size as the limit keeps the "more" ending out of the log, so each student can
  // be found there even when the message stops at kNamesShown.
  WriteMasterLog(s, "extend.dat in " + s.fs.CurDir() + ": the history of " + count + " breaks off: " +
                        Listed(broken, broken.size()));
  Tell(s,
       "The history of " + count + " breaks off in extend.dat in " + s.fs.CurDir() + ": " +
           Listed(broken, kNamesShown) +
           ". Their older entries cannot be shown, counted or printed. Please restore extend.dat from a back-up set "
           "(Roll Back Data in the Utilities) or call " + s.install.supportPhone + " for assistance.",
       ui::MsgIcon::Exclamation, "File needs to be repaired");
}

}  // namespace kvt
