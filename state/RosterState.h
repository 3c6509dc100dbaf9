#pragma once
// Program-wide values of the student roster (roster/).

namespace kvt {

struct RosterState {
  // Wrong verification codes given to delete a student this run; the
  // delete is refused once they reach the limit.
  int DeleteCodeFailures = 0;
};

}  // namespace kvt
