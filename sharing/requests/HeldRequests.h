#pragma once
// requests.held of the data folder: the request lines an earlier
// Publisher kept for kinds it had no handler for (a request file of its
// own, "Request" first). The request pass takes them in before the shared
// files, each line once (RequestPass.h).

namespace kvt {

inline constexpr const char* kHeldRequestsFile = "requests.held";

}  // namespace kvt
