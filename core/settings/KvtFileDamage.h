#pragma once
// A kvt.dat that does not read as the 26 setting lines its writers put
// there: empty, holding binary garbage, or with its lines one line off
// (a line lost or one too many). The loader does not repair such a file,
// since a repair would only move the damage; it says what it found.

#include <cstddef>
#include <string>
#include <vector>

namespace kvt {

struct ProgramState;

// Short: fewer setting lines than reach the first yes-or-no line (16);
// Unreadable: not one of the yes-or-no lines stands in or next to its place.
enum class KvtDamageKind { None, Empty, Garbage, Shifted, Short, Unreadable };

struct KvtDamage {
  KvtDamageKind kind = KvtDamageKind::None;
  std::size_t line = 0;  // Garbage: the first setting line holding it; Short: the lines there are
  int shift = 0;         // Shifted: -1 a line missing, +1 one too many
  bool Any() const { return kind != KvtDamageKind::None; }
  // Empty, garbage, short and unreadable files hold nothing worth loading.
  bool LoadDefaults() const { return kind != KvtDamageKind::None && kind != KvtDamageKind::Shifted; }
};

// Lines 16, 18, 22 (before its ":"), 23 and 24 are "yes" or "no" in every
// file the system writes; a file is shifted when they are not in place but
// all stand one line up or down.
KvtDamage FindKvtDamage(const std::vector<std::string>& lines);

// What the user and the master log are told; `folder` is where the file is.
std::string KvtDamageText(const KvtDamage& damage, const std::string& folder);

// One master-log line and a message; the file stays as it is.
void ReportKvtDamage(ProgramState& s, const KvtDamage& damage);

}  // namespace kvt
