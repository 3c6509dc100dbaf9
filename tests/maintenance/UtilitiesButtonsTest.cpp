// The utilities' buttons by the station's role and the marker files.

#include "maintenance/UtilitiesButtons.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Feeds ButtonsFor a table of situations and compares each result with an expected set of buttons.
// The expected sets start from the defaults and change only the fields the case is about, so a row
// shows what its situation moves.
struct Row {
  const char* what;
  UtilitiesSituation at;
  UtilitiesButtons expected;
};

// Works on a copy, so plain and bump stay as they are and the greying can be laid over either.
UtilitiesButtons Greyed(UtilitiesButtons b) {
  b.dataToolsEnabled = false;
  b.siteEditorEnabled = false;
  return b;
}

TEST(UtilitiesButtons, ByRoleAndMarkers) {
  const UtilitiesButtons plain;
  UtilitiesButtons bump;
  bump.bumpPublisher = true;
  // Bumping already greys the site editor, so Greyed(bump) differs from bump only in the data
  // tools.
  bump.siteEditorEnabled = false;
  UtilitiesButtons markers;
  markers.refreshWorkingDirectory = markers.pseudoIds = markers.ddrsOn = markers.forceDownload = true;
  markers.screenNote = markers.clearLog = true;
  UtilitiesButtons developer;
  developer.developerTools = true;
  // Fields a row does not name keep their defaults. An Editor's caption and a taken seat count
  // only together: either alone gives the plain set.
  const Row rows[] = {
      {"a station alone", {}, plain},
      {"the Publisher", {.netUserStatus = "Publisher"}, plain},
      {"the Publisher in lower case", {.netUserStatus = "publish"}, plain},
      {"an Editor", {.netUserStatus = "Edit"}, Greyed(plain)},
      {"a Subscriber", {.netUserStatus = "Subscriber"}, Greyed(plain)},
      {"a Contributor", {.netUserStatus = "contrib"}, Greyed(plain)},
      {"an Editor by the caption, a seat taken",
       {.netUserStatus = "", .mainCaptionEditor = true, .publisherSeatTaken = true},
       bump},
      {"an Editor by the caption, no seat taken", {.netUserStatus = "", .mainCaptionEditor = true}, plain},
      {"a seat taken, not an Editor", {.netUserStatus = "", .publisherSeatTaken = true}, plain},
      {"an Editor of Full Networking, a seat taken",
       {.netUserStatus = "Editor", .mainCaptionEditor = true, .publisherSeatTaken = true},
       Greyed(bump)},
      {"every marker",
       {.netUserStatus = "", .sharingFile = true, .pseudoIdMarker = true, .ddrsOff = true, .dataRefused = true,
        .narrowScreen = true, .logFile = true},
       markers},
      {"the developer marker", {.netUserStatus = "", .developerMarker = true}, developer},
  };
  for (const Row& row : rows) EXPECT_EQ(ButtonsFor(row.at), row.expected) << row.what;
}

}  // namespace
}  // namespace kvt::test
