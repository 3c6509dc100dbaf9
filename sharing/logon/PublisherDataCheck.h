#pragma once
// A Publisher's log-on brings its data set up to the newest publication
// (the one the shared pubseq.dat names, else the highest day code and
// number), or, when its own data are newer, has the start publish them.

#include <string>

namespace kvt {

struct ProgramState;

enum class DataCheckStep { Download, Publish, Nothing };

// By publication order (day code, then number): the local stamp of
// pubseq.dat against the published one ("" or "0" older than any).
DataCheckStep DataCheckStepFor(const std::string& localStamp, const std::string& publishedStamp);

// The whole check; skipDownload is "Launch without updating data from
// network".
void PublisherDataCheck(ProgramState& s, bool skipDownload);

}  // namespace kvt
