#pragma once
// The Publisher's intake of rescued records, ahead of the request files
// of each pass. While stations are being called (<station>.pgg) the
// Publisher lets one pass go by (hold.sos), then takes every <ID>.sos:
// a record whose ID it lacks is appended, with the end marker behind it,
// in one crash-safe step; the file goes after that step, so a Publisher
// stopped between the two finds the ID on file and drops the copy.
//
// A file is taken only whole (two records), from a station signed on
// now (its .act or .tkl), with an ID that can name a file and matches
// the file's name, and a name that is no end marker; every refusal is
// noted in the publisher log. A file of a station not signed on waits.

namespace kvt {

struct ProgramState;

enum class SosIntakeEnd {
  Nothing,
  Waiting,      // calls stand: hold.sos made, this pass goes no further
  Taken,        // at least one SOS file taken: publish
  WriteFailed,  // told to the user
};

SosIntakeEnd TakeSosFiles(ProgramState& s);

}  // namespace kvt
