#pragma once
// The Publisher's pass over the request files of the shared folder. A
// station's <station>.req is claimed by renaming it <station>.rxx (a
// station that posts meanwhile starts a new .req), its lines are applied
// in order, their changes held (PendingChanges.h) and put on file with the
// progress mark in one crash-safe step (RequestProgress.h), more only where
// a line's change must be on file before the next is read, and the claimed
// file is deleted once every line is done. A claimed file left by an earlier pass (the Publisher stopped
// mid-file) is taken up again first, after its last applied line.
//
// Every line is read whole and split, so text holding commas carries no
// second request; each is checked against the user table
// (RequestSenders.h) and refused with a "REJ" answer when its poster may
// not send it. The pass always moves on: a file that cannot be claimed or
// read waits for the next pass, and so does every file while the user
// table is held by another station (the posters cannot be checked).

#include <optional>
#include <string>

namespace kvt {

struct ProgramState;

enum class RequestPassEnd {
  NothingHandled,
  Handled,     // at least one request file was handled: publish
  WriteFailed  // told to the user; the file waits, its mark where it stopped
};

RequestPassEnd ApplyRequestFiles(ProgramState& s);

// "<date> <time> - <NetUserID> - " + text, appended to the publisher log;
// a log that cannot be written stops nothing.
void LogRequestEvent(ProgramState& s, const std::string& text);

// A file another station put in the shared folder, read whole and bounded
// (platform/fs/BoundedRead.h); nothing (and a publisher-log line) when it
// cannot be: it waits for the next pass. One the reader refuses (a link, a
// FIFO, a file past the request files' limit) is no station's: it is moved
// aside as <name>.refused and the Publisher's user told once.
std::optional<std::string> ReadPostedFile(ProgramState& s, const std::string& path);

}  // namespace kvt
