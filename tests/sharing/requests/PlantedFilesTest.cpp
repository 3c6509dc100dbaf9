// Anyone who can write the shared folder can plant a FIFO or a huge sparse
// file at a name a station or the Publisher reads: each operation still
// ends, names the file, and the other stations' work goes on.

#include <gtest/gtest.h>

#include <functional>

#include "sharing/requests/OfficeRequests.h"
#include "sharing/rescue/RecordRescue.h"
#include "tests/sharing/requests/RequestFixture.h"
#include "tests/support/PlantedFile.h"

namespace kvt::test {
namespace {

class PlantedFiles : public RequestTest {};

void PlantAt(Publisher& p, const std::string& name, Plant kind) { PlantAt(p.s().fs.Resolve(p.share + name), kind); }

bool ToldOf(Publisher& p, const std::string& part) {
  for (const std::string& text : p.folder.told)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

const std::string kAmyEvent = "Bo1B12AG[1002]";
bool AmyApplied(Publisher& p) { return p.Record(2).HistorySlot(1).Text() == "Bo1B12AG"; }

struct PlantCase {
  const char* what;
  std::string name;                         // planted in the shared folder
  std::function<void(Publisher&)> run;      // the posts and passes over it
  std::string named;                        // what the user's notice names
  std::function<bool(Publisher&)> goesOn;   // the other stations' work
  // Where nothing is refused: a FIFO no step looks for past the listing
  // (which shows none), a log, whose failed line never stops the work and
  // is said on stderr once a run, and a huge log, which takes the line.
  enum { Told, UnlessFifo, Never } told = Told;
};

// The Publisher log of the year, planted by its name in the shared folder.
const std::string kPublisherLog = "PubLog";

TEST_F(PlantedFiles, EachOperationEndsNamesTheFileAndTheOtherStationsGoOn) {
  const auto postAndPass = [](Publisher& p) {
    p.Post("amy", "EVE", {kAmyEvent});
    p.Pass();
  };
  const auto withCy = [](Publisher& p) {
    p.Post("cy", "FLG", {">[1002]??C???"});
    p.Post("amy", "EVE", {kAmyEvent});
    p.Pass();
  };
  const std::vector<PlantCase> cases{
      {"a station's request file", "cy.req", withCy, "cy.re",
       [](Publisher& p) { return AmyApplied(p) && p.Record(2).FlagRegister() == "??C???"; }},
      {"a station's claimed file", "cy.rxx", withCy, "cy.rxx", AmyApplied},
      {"the user table", "cntrl.csv", postAndPass, "cntrl.csv",
       [](Publisher& p) { return !AmyApplied(p) && p.SharedFiles("amy.req").size() == 1; }},
      {"the table's seal", "cntrl.sig", postAndPass, "cntrl.sig",
       [](Publisher& p) { return !AmyApplied(p) && p.SharedFiles("amy.req").size() == 1; }},
      {"a station's answers, at the Publisher's answer", "sue.ack",
       [](Publisher& p) {
         p.Post("sue", "EVE", {kAmyEvent});
         p.Post("amy", "EVE", {kAmyEvent});
         p.Pass();
       },
       "sue.a", [](Publisher& p) { return AmyApplied(p) && p.Answers("sue").size() == 1; }},
      {"the month's log, at a LOG request", RequestLogName(9),
       [](Publisher& p) {
         p.Post("cy", "LOG", {"moved to room 4"});
         p.Post("amy", "EVE", {kAmyEvent});
         p.Pass();
       },
       RequestLogName(9), [](Publisher& p) { return AmyApplied(p) && p.t.Lines(p.share + RequestLogName(9)).size() == 1; }},
      {"a station's work file, at its post", "amy.rex", postAndPass, "amy.rex", AmyApplied},
      {"a station's answers, at its look", "amy.ack",
       [postAndPass](Publisher& p) {
         p.s().core.sharing.NetUserID = "amy";
         CheckForAck(p.s());
         p.s().core.sharing.NetUserID = "front";
         postAndPass(p);
       },
       "amy.a", AmyApplied, PlantCase::UnlessFifo},
      {"the Publisher log, at every post and pass", kPublisherLog, postAndPass, "", AmyApplied, PlantCase::Never},
  };
  for (const PlantCase& c : cases) {
    for (const Plant kind : {Plant::Fifo, Plant::Sparse}) {
      SCOPED_TRACE(std::string(c.what) + PlantText(kind));
      Publisher p(MakeTempFolder("kvt-share", shareRoot));
      PlantAt(p, c.name == kPublisherLog ? PublisherLogPath(p.s()).substr(p.share.size()) : c.name, kind);
      RunBounded([&] { c.run(p); });
      if (c.told == PlantCase::Told || (c.told == PlantCase::UnlessFifo && kind == Plant::Sparse)) {
        EXPECT_TRUE(ToldOf(p, c.named)) << (p.folder.told.empty() ? "nothing told" : p.folder.told[0]);
      }
      EXPECT_TRUE(c.goesOn(p)) << (p.folder.told.empty() ? "nothing told" : p.folder.told.back());
    }
  }
}

}  // namespace
}  // namespace kvt::test
