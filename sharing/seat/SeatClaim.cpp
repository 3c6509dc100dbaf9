#include "sharing/seat/SeatClaim.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "core/lookup/StationName.h"
#include "core/services/MasterLog.h"
#include "core/services/StartUpTrace.h"
#include "core/settings/SharingFile.h"
#include "core/usertable/UserTableLock.h"
#include "core/windows/SharedWindows.h"
#include "platform/clock/Date.h"
#include "platform/fs/BoundedRead.h"
#include "platform/fs/FileError.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/ListingLag.h"
#include "platform/fs/TextFile.h"
#include "platform/sign/PasswordHash.h"
#include "platform/text/ByteText.h"
#include "sharing/stations/SharingConfig.h"
#include "sharing/stations/StationMarkers.h"
#include "state/ProgramState.h"

namespace kvt {
namespace {

constexpr auto kClaimLookAgainAfter = std::chrono::milliseconds(500);

struct ClaimNames {
  explicit ClaimNames(const SeatClaimer& c) {
    const std::string tag = IsValidStationName(c.hostName) ? c.hostName : std::string("station");
    lock = c.sharedFolder + kSeatClaimLock;
    work = c.sharedFolder + "pubseat." + tag + ".tmp";
    broken = c.sharedFolder + "pubseat." + tag + ".brk";
    gate = c.sharedFolder + kSeatClaimGate;
    gateHolder = gate + "\\" + tag;
  }
  std::string lock, work, broken, gate, gateHolder;
};

// A gate's holder, when it is this computer: one a kill left here.
bool OwnHolder(const SeatClaimer& c, const std::string& name) {
  return !c.hostName.empty() && c.hostName != "Unknown" && IsValidStationName(c.hostName) && NamesEqual(name, c.hostName);
}

long SecondsOf(const FileTime& t) {
  return DaySerial(Date{t.year, t.month, t.day}) * 86400L + t.hour * 3600L + t.minute * 60L + t.second;
}

std::string HolderHost(const std::string& lockText) { return RTrim(lockText.substr(0, lockText.find('\r'))); }

// Another station's lock as one look found it.
struct HeldLock {
  std::string text;
  long age = 0;  // seconds between the lock's time and the share's now
};

void LeaveGate(const SeatClaimer& c, const ClaimNames& n) {
  for (const std::string& folder : {n.gateHolder, n.gate}) {
    try {
      c.fs.RmDir(folder);
    } catch (const FileError&) {
      // Left, it is broken as a stale gate.
    }
  }
}

// A gate that stood: broken where a kill left it here, or where its time
// is kSeatGateStaleSeconds away from the share's now (the work file just
// written). Another station's gate made meanwhile is not empty of its
// holder, so it is never removed by this. True when it is gone.
bool BreakGateIfLeft(const SeatClaimer& c, const ClaimNames& n) {
  std::vector<FolderEntry> inside;
  long age = 0;
  try {
    inside = c.fs.ListEntries(n.gate);
    age = SecondsOf(c.fs.FileDateTime(n.work)) - SecondsOf(c.fs.FileDateTime(n.gate));
  } catch (const FileError&) {
    return true;  // gone meanwhile
  }
  const bool own = std::any_of(inside.begin(), inside.end(), [&](const FolderEntry& e) { return OwnHolder(c, e.name); });
  if (!own && age <= kSeatGateStaleSeconds && age >= -kSeatGateStaleSeconds) return false;
  for (const FolderEntry& e : inside) {
    try {
      c.fs.RmDir(n.gate + "\\" + e.name);
    } catch (const FileError&) {
      // One left inside keeps the gate from going below: not broken this time.
    }
  }
  try {
    c.fs.RmDir(n.gate);
    c.log("A Publisher seat claim gate left " + std::to_string(age) + " seconds before was broken");
    return true;
  } catch (const FileError&) {
    return false;
  }
}

// The look at the lock and the rename that puts it in place are one step
// for all stations only inside the gate, a folder made where none stands
// (the one create a share makes whole or refuses): on a share without
// links a rename that refuses a name already there looks and then
// renames, and two stations' renames could both pass the look.
// False when another station holds it (waited for) or a left one was
// broken (to be tried again at once).
bool EnterGate(const SeatClaimer& c, const ClaimNames& n) {
  try {
    c.fs.MkDir(n.gate);
  } catch (const FileError& e) {
    if (e.Number() != ErrPathFileAccess) throw;
    const bool broken = BreakGateIfLeft(c, n);
    RemoveUnlessGone(c.fs, n.work);
    // Another station is between its look and its rename.
    if (!broken) c.waitForHolder();
    return false;
  }
  try {
    c.fs.MkDir(n.gateHolder);
  } catch (const FileError&) {
    LeaveGate(c, n);
    throw;
  }
  return true;
}

// One try at the lock: true when taken; else the lock that stood, if it
// was still there to be looked at.
bool TryLock(const SeatClaimer& c, const ClaimNames& n, const std::string& mine, std::optional<HeldLock>& held) {
  held.reset();
  ReplaceFile(c.fs, n.work, mine);
  if (!EnterGate(c, n)) return false;
  try {
    c.fs.Rename(n.work, n.lock);
    LeaveGate(c, n);
    return true;
  } catch (const FileError& e) {
    LeaveGate(c, n);
    // 53: this computer's other run took the work file; look again.
    if (e.Number() == ErrFileNotFound) return false;
    if (e.Number() != ErrFileAlreadyExists) {
      RemoveUnlessGone(c.fs, n.work);
      throw;
    }
  }
  try {
    HeldLock lock;
    lock.text = ReadBounded(c.fs, n.lock, kSmallMarkerLimit);
    lock.age = SecondsOf(c.fs.FileDateTime(n.work)) - SecondsOf(c.fs.FileDateTime(n.lock));
    held = lock;
  } catch (const FileError& e) {
    if (e.Number() != ErrFileNotFound) throw;
  }
  RemoveUnlessGone(c.fs, n.work);
  return false;
}

bool IsStale(const SeatClaimer& c, const HeldLock& held) {
  const std::string holder = HolderHost(held.text);
  // A lock of this computer's own is left from a run stopped here.
  if (!c.hostName.empty() && c.hostName != "Unknown" && NamesEqual(holder, c.hostName)) return true;
  return held.age > kSeatClaimStaleSeconds || held.age < -kSeatClaimStaleSeconds;
}

// Moved aside first, so of two stations breaking it at once one does; a
// lock that proves another than the one judged stale goes back.
void BreakLock(const SeatClaimer& c, const ClaimNames& n, const HeldLock& held) {
  RemoveUnlessGone(c.fs, n.broken);
  try {
    c.fs.Rename(n.lock, n.broken);
  } catch (const FileError& e) {
    if (e.Number() == ErrFileNotFound || e.Number() == ErrFileAlreadyExists) return;
    throw;
  }
  if (ReadBounded(c.fs, n.broken, kSmallMarkerLimit) != held.text) {
    try {
      c.fs.Rename(n.broken, n.lock);
      return;
    } catch (const FileError& e) {
      if (e.Number() != ErrFileAlreadyExists) throw;
      c.log("A Publisher seat claim begun while a stale one was broken lost its lock (" + HolderHost(held.text) + ")");
    }
  } else {
    c.log("A Publisher seat claim lock left by " + HolderHost(held.text) + " " + std::to_string(held.age) +
          " seconds before was broken");
  }
  RemoveUnlessGone(c.fs, n.broken);
}

void TakeLock(const SeatClaimer& c, const ClaimNames& n, const std::string& mine) {
  std::optional<HeldLock> held;
  while (!TryLock(c, n, mine, held)) {
    if (!held) continue;
    if (IsStale(c, *held)) {
      BreakLock(c, n, *held);
      continue;
    }
    c.waitForHolder();
  }
}

void GiveBackLock(const SeatClaimer& c, const ClaimNames& n, const std::string& mine) {
  try {
    if (ReadBounded(c.fs, n.lock, kSmallMarkerLimit) == mine) {
      c.fs.Kill(n.lock);
    } else {
      c.log("The Publisher seat claim lock was broken while this station held it");
    }
  } catch (const FileError& e) {
    c.log("The Publisher seat claim lock could not be given back: " + std::string(e.what()));
  }
}

}  // namespace

void WithSeatClaim(const SeatClaimer& c, const std::function<void()>& step) {
  const ClaimNames n(c);
  const std::string mine = c.hostName + "\r\n" + NewToken() + "\r\n";
  TakeLock(c, n, mine);
  try {
    step();
  } catch (...) {
    GiveBackLock(c, n, mine);
    throw;
  }
  GiveBackLock(c, n, mine);
}

void WithSeatClaim(ProgramState& s, const std::function<void()>& step) {
  SeatClaimer c{s.fs, s.core.sharing.SharedFolder(), GetHostName(s)};
  c.log = [&s](const std::string& line) {
    Trace(s, line);
    WriteMasterLog(s, line);
  };
  bool told = false;
  c.waitForHolder = [&s, &told] {
    Trace(s, "Another station is claiming the Publisher seat: waiting");
    if (!told) ShowNoticeModal(s, "A network file is being held by another user, please wait one moment");
    told = true;
    std::this_thread::sleep_for(kClaimLookAgainAfter);
  };
  WithSeatClaim(c, step);
}

std::string SeatOfAnotherStation(ProgramState& s, const std::vector<std::string>& passOver) {
  const auto passed = [&](const std::string& seat) {
    return std::any_of(passOver.begin(), passOver.end(),
                       [&](const std::string& name) { return NamesEqual(MarkerStation(seat), name); });
  };
  const int looks = ListingMayLag(s.fs, s.core.sharing.SharedFolder()) ? 2 : 1;
  for (int look = 0; look < looks; ++look) {
    if (look == 1) std::this_thread::sleep_for(s.core.sharing.lookAgainAfter);
    for (const std::string& seat : ListedMarkers(s, MarkerKind::Seat)) {
      if (!passed(seat)) return seat;
    }
  }
  return "";
}

}  // namespace kvt
