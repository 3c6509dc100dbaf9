#pragma once
// What applying one request line comes to, as a handler works it out:
// the records and data-folder files to write in one crash-safe step (with
// the file's progress mark and the other lines of the step), the steps that follow that step and may run
// again after a crash without harm (a re-sort, the name order), and the
// answer for the station. A handler writes no student record itself.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records/RecordsTogether.h"

namespace kvt {

struct ProgramState;

struct RequestEffect {
  std::vector<RecordChange> records;
  std::vector<FileChange> files;
  std::function<void(ProgramState&)> then;
  std::optional<std::string> rejection;  // a "REJ" line for the station
  std::string note;                      // why nothing changed, for the publisher log
  // The lines after it must find it on file, its follow-up run: they go
  // into a later crash-safe step than its own (a back-dated event's re-sort).
  bool endsStep = false;

  static RequestEffect Dropped(std::string why) {
    RequestEffect e;
    e.note = std::move(why);
    return e;
  }
  static RequestEffect Refused(std::string answer) {
    RequestEffect e;
    e.note = answer;
    e.rejection = std::move(answer);
    return e;
  }
};

}  // namespace kvt
