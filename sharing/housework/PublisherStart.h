#pragma once
// The Simple Networking Publisher's start: the seat named by myID.txt
// (asked for when it is missing or blank), the hand-over window when
// another station holds the seat, the own seat found on another computer
// (a new name, or the verified bump, then a restart), the seat marker put
// up, and a catch-up download when the shared folder holds a newer
// publication than this station last made.

namespace kvt {

struct ProgramState;

enum class PublisherStart { Seated, AsSubscriber };

PublisherStart StartAsPublisher(ProgramState& s);

}  // namespace kvt
