#pragma once
// The user table as the Full Networking start finds it in the shared
// folder: present (its back-up KvtNet refreshed in the program folder),
// parked as cntrl.nfn (Full Networking switched off for the next start),
// or missing: restored from KvtNet, created by the network administration
// program (started by path, then the program ends; a waiting new copy of
// it is swapped in only when signed), or the network-down window decides.
//
// Only a whole table (cntrl.csv, or cntrl.hld while another station holds
// it) is copied to KvtNet; cntrl.tmp (a rewrite under way) counts as
// present for the log-on to settle, and other cntrl.* names are work files
// of a restore, no table. Missing is concluded only after a second look,
// once a network folder's cached listing has lapsed.

namespace kvt {

struct ProgramState;

enum class TableAtStart {
  Found,        // log on against it
  Restored,     // put back from KvtNet: the Full Networking test runs again
  Parked,       // Full Networking is off from the next start
  NetworkDown,  // the user chose to work alone
  Unreachable,  // the shared folder is not there
};

TableAtStart UserTableAtStart(ProgramState& s);

}  // namespace kvt
