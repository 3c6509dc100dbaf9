#pragma once
// Program-wide values of the utilities window and its tools (maintenance/).

namespace kvt {

struct MaintenanceState {
  // Wrong verification codes given to the utilities' guarded tools this
  // run; every guarded tool is refused once they reach the limit.
  int VerificationCodeFailures = 0;
};

}  // namespace kvt
