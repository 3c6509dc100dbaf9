#pragma once
// Whether this start takes a fresh copy of the published data set, and
// the copy itself: another computer published last (the first *.was), or
// requests wait in the shared folder, plants DownLoadAnyWay; the marker,
// from here or left by an earlier start, makes the copy engine take the
// published set even where local entries are newer.

namespace kvt {

struct ProgramState;

inline constexpr const char* kDownLoadAnyWay = "DownLoadAnyWay";

void MarkFreshDownloadWhenNeeded(ProgramState& s);
void FreshDownloadWhenMarked(ProgramState& s);

}  // namespace kvt
