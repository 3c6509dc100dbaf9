/*
 * Decides which lines of the user table the seal signs. SealForSave sorts the merged lines into
 * those to sign and those to leave unsigned, judging by the edited rows and the current seal, and
 * SealDuringSave widens that plan for the time the table is being written. SealNotice applies the
 * same CoverOf test before any editing, to name the users the seal does not cover.
 */
#include "keyward/TableSigning.h"

namespace kvt {
namespace {

// The password is compared along with the ID and status, so an edit that the merge could not apply
// does not make the line found in the table count as set here.
bool SetHere(const UserRows& rows, const UserLine& line) {
  for (const TableRow& row : rows.rows) {
    if (row.newPassword && row.line.userId == line.userId && row.line.status == line.status &&
        row.line.password == line.password) {
      return true;
    }
  }
  return false;
}

}  // namespace

SealPlan SealForSave(const std::vector<UserLine>& users, const UserRows& rows, const TableSeal& current) {
  SealPlan plan;
  const bool sealed = current.state == SealState::Good;
  for (const UserLine& line : users) {
    if (SetHere(rows, line) || !sealed) {
      plan.lines.push_back({line.userId, line.status, PendingMark(line)});
      continue;
    }
    const LineCover cover = CoverOf(current.lines, line);
    if (cover == LineCover::UserNotSealed || cover == LineCover::StatusNotSealed) {
      // What was signed of the user stays signed: the status set here
      // still logs on once it is put back.
      for (const SealedLine& sealedLine : current.lines) {
        // If the seal has a user as editor and the table now says publisher, the editor line stays
        // in the plan and the ID goes to `unsigned_`.
        if (sealedLine.userId == line.userId) plan.lines.push_back(sealedLine);
      }
      plan.unsigned_.push_back(line.userId);
      continue;
    }
    // A first password stays pending only where the seal marked this very
    // one; a password cleared elsewhere does not become one.
    const bool pending = AwaitsFirstPassword(line) && cover == LineCover::Covered;
    plan.lines.push_back({line.userId, line.status, pending ? PendingMark(line) : ""});
  }
  return plan;
}

std::vector<SealedLine> SealDuringSave(const SealPlan& plan, const TableSeal& current) {
  std::vector<SealedLine> lines = plan.lines;
  // A user may stand here twice, say as editor from the plan and as subscriber from the current
  // seal; both are needed until the table is rewritten.
  if (current.state == SealState::Good) lines.insert(lines.end(), current.lines.begin(), current.lines.end());
  return lines;
}

std::string SealNotice(const std::vector<UserLine>& users, const TableSeal& seal) {
  if (users.empty()) return "";
  if (seal.state != SealState::Good) {
    return "The user table is not signed yet (or its signature does not match), so no station logs anyone on. "
           "Done signs every user as shown here: check each user's status before you click Done.";
  }
  std::string names;
  for (const UserLine& line : users) {
    const LineCover cover = CoverOf(seal.lines, line);
    if (cover == LineCover::UserNotSealed || cover == LineCover::StatusNotSealed) {
      names += "\r\n" + line.userId + " (" + line.status + ")";
    }
  }
  if (names.empty()) return "";
  return "These users were added, or their status changed, outside this program, so no station logs them on:" +
         names + "\r\n\r\nChoose a status for each here to sign it, or remove the user.";
}

}  // namespace kvt
