#pragma once
// Batches that Editors left in the mode's shared folder, as the entry
// window loads, returns and takes them over.
//
// A load claims <user>.put with one rename to a name of this station's
// own, <user>.<tag>.<k>.del (tag: the station's name), so "Done" deletes
// and "Cancel" returns only what this window loaded, never another
// station's batch. A batch too long for the grid is split in front of a
// full line: the remainder is written first under a name no window lists
// (<stem>.<head lines>.spt), then the claimed file is cut to its head and
// the remainder is offered as <user>+.put (or ++, +++ ...). The head-line
// count in the name tells, after a crash, whether the cut was made, so
// the station's next opening finishes or drops the remainder and every
// line ends in exactly one file. Nothing leaves the shared folder by a
// rename, so no move crosses file systems.
//
// Loaded lines get the checks a typed line gets; the lines refused are
// kept in "Refused Entries.txt" of the data folder and listed.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "entry/lines/EntryRow.h"
#include "entry/posting/PostingBatch.h"

namespace kvt {

struct ProgramState;
struct EntryCodes;

// A grid of counter + lines above this is split first.
inline constexpr int kSharedBatchGridLimit = 70;
inline constexpr const char* kRefusedEntriesFile = "Refused Entries.txt";

// How many lines of a batch load into a grid whose counter is counter:
// all when counter + lines fits, else at most 61 - counter, cut back to
// the start of the slip the cut would fall into.
std::size_t SharedBatchHeadLines(const std::vector<std::string>& lines, int counter);

// One EntryBatch line as a grid row, when it passes the checks of a typed
// line: 5 or 7 TAB fields; a full line (student given) with a valid date
// and a staff code of letters and digits; a continuation line with no
// date, student or staff; the code one of the mode's. The description is
// the mode's text for the code. Nothing when refused.
std::optional<EntryRow> CheckedBatchLine(const ProgramState& s, const EntryCodes& mode, const std::string& line);

struct LoadedBatch {
  bool claimed = false;              // false: the batch was gone (loaded elsewhere)
  std::string claimedName;           // the .del name in the shared folder
  EntryRows rows;                    // the lines that passed, in file order
  std::vector<std::string> refused;  // the lines refused, as in the file
  std::string remainderName;         // the split's remainder, "" when whole
};

// The station's tag in claimed names: MachineID when it keeps the
// station-name rule, else the host name's letters, digits and dashes (one
// user ID may work on two machines), else NetUserID, else "station".
std::string LoaderTag(const ProgramState& s);

// The slips of the grid loaded from the claimed files, by the ordinal the
// posting gives them, each with its lines of its claimed file: a grid slip
// matches a claimed slip of the same date, student, staff, codes, times and
// locations, each claimed slip once.
std::map<int, ClaimedSlip> ClaimedSlipsOf(ProgramState& s, const EntryRows& rows,
                                          const std::vector<std::string>& claimedNames);

// Whether the batch under name in folder (a work file, a claim, a split's
// remainder) is also under another name of the same user's offered or
// claimed batches. Where a share cannot rename without replacing, a
// hand-over links the file to its new name and then removes the old one;
// cut between the two it leaves one file under both, and offering the
// old name again would post its lines twice. The same bytes with the
// same modification time are taken as the same file.
bool HeldUnderAnotherName(ProgramState& s, const std::string& folder, const std::string& name);
// A batch just claimed under name (an Editor's work file) whose hand-back
// to the shared name was cut after the link also stands under a claim's
// name (.del, or a claim's remainder .spt): that name is removed, so the
// lines go on under name alone and the claim's station, settling its
// claims, does not offer them again once name's file has been rewritten.
void DropClaimsOfTheSameFile(ProgramState& s, const std::string& folder, const std::string& name);

// from renamed to user's .put in folder, or the next free "+" name when
// that is taken (also when another station takes it at the same moment).
// False when from is gone (another station took it).
bool OfferUnderFreeName(ProgramState& s, const std::string& folder, const std::string& from, const std::string& user);

// Loads user's offered batch into a grid whose counter is counter.
LoadedBatch LoadSharedBatch(ProgramState& s, const std::string& user, int counter);

// Each claimed name offered again: <user>.put, or the first free "+" name
// when the user has offered a new batch meanwhile; the slips of it marked
// posted are left out.
void ReturnClaimedBatches(ProgramState& s, const std::vector<std::string>& claimedNames);
// Each claimed name deleted (its lines are posted), and its marks.
void RemoveClaimedBatches(ProgramState& s, const std::vector<std::string>& claimedNames);

// At the window's opening: a split this station left cut short is
// finished or dropped, and batches it claimed and never posted or
// returned (a crash, "Over Ride") are offered again.
void SettleOwnClaims(ProgramState& s);

// "Over Ride": the first <name>.wrk of the folder offered as <name>.put
// (a "+" name when that is taken). False when there is none.
bool OverRideWorkingBatch(ProgramState& s);

}  // namespace kvt
