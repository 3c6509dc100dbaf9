// The updater's copy step on a real installation: what each set of files
// beside it makes it do, and that the installed program is the old or the
// new one whatever cuts the copy short.

#include <gtest/gtest.h>

#include "platform/fs/FaultPoints.h"
#include "tests/support/FaultRun.h"
#include "tests/updater/UpdaterRun.h"

namespace kvt::test {
namespace {

constexpr const char* kOld = "the program as installed";
constexpr const char* kNew = "the program another station left";

// One row is one installation: the first flags and the offer say which files are laid out, the
// rest what must be found afterwards. The installed program starts as kOld and an offer carries
// kNew, so the text alone shows which way a copy went.
struct MarkerRow {
  const char* what;
  bool marker;           // KvtUpdate.txt
  bool push;             // KvtPush.txt
  bool pathFile;         // KvtPath
  Offer offer;           // newkvt in the shared folder
  bool ran;              // the marker was taken
  UpdaterOutcome outcome;
  const char* installed;  // the program afterwards
  // The value "x" is a third case beside a text and "": it asks for kNew with the "!" that a
  // Tampered offer adds.
  const char* shared;     // newkvt afterwards, "" none
};

TEST(UpdaterWork, DoesWhatTheFilesBesideItAsk) {
  const MarkerRow rows[] = {
      {"no marker", false, false, true, Offer::Signed, false, UpdaterOutcome::NothingToPull, kOld, kNew},
      {"pull a signed copy", true, false, true, Offer::Signed, true, UpdaterOutcome::Pulled, kNew, kNew},
      {"pull with nothing shared", true, false, true, Offer::None, true, UpdaterOutcome::NothingToPull, kOld, ""},
      {"pull an unsigned copy", true, false, true, Offer::Unsigned, true, UpdaterOutcome::Refused, kOld, kNew},
      {"pull a changed copy", true, false, true, Offer::Tampered, true, UpdaterOutcome::Refused, kOld, "x"},
      {"pull a copy signed by another key", true, false, true, Offer::OtherKey, true, UpdaterOutcome::Refused, kOld,
       kNew},
      {"KvtPath missing", true, false, false, Offer::Signed, true, UpdaterOutcome::Refused, kOld, kNew},
      {"push", true, true, true, Offer::None, true, UpdaterOutcome::Pushed, kOld, kOld},
      {"push over an older copy", true, true, true, Offer::Signed, true, UpdaterOutcome::Pushed, kOld, kOld},
  };
  for (const MarkerRow& row : rows) {
    UpdaterRun t;
    if (row.marker) t.Mark(kUpdaterMarker);
    if (row.push) t.Mark(kUpdaterPushMarker);
    if (!row.pathFile) std::filesystem::remove(t.Program() / kUpdaterPathFile);
    t.OfferInShare(row.offer, kNew);
    const bool ran = TakeUpdaterMarker(*t.s);
    EXPECT_EQ(ran, row.ran) << row.what;
    // The copy step runs only when the marker was taken, as in the updater itself. In the row
    // without a marker the outcome is therefore not compared here; it only tells the log check
    // below to expect no log.
    if (ran) {
      EXPECT_EQ(CarryProgram(*t.s).outcome, row.outcome) << row.what;
    }
    EXPECT_EQ(t.Read(t.Installed()), row.installed) << row.what;
    EXPECT_TRUE(t.Runnable()) << row.what;
    if (std::string(row.shared) == "x") {
      EXPECT_EQ(t.Read(t.SharedCopy()), std::string(kNew) + "!") << row.what;
    } else if (*row.shared) {
      EXPECT_EQ(t.Read(t.SharedCopy()), row.shared) << row.what;
    } else {
      EXPECT_FALSE(t.Exists(t.SharedCopy())) << row.what;
    }
    // Both markers must be gone in every row, refused ones too, or the next start would do the
    // same work again.
    EXPECT_FALSE(t.Exists(t.Program() / kUpdaterMarker)) << row.what;
    EXPECT_FALSE(t.Exists(t.Program() / kUpdaterPushMarker)) << row.what;
    EXPECT_FALSE(t.Exists(t.Installed().string() + ".new")) << row.what << ": no work file left";
    // A log is expected just where something was copied or refused; the two NothingToPull rows
    // must leave none.
    EXPECT_EQ(t.Exists(t.Program() / kUpdaterLog), row.outcome == UpdaterOutcome::Refused ||
                                                       row.outcome == UpdaterOutcome::Pulled ||
                                                       row.outcome == UpdaterOutcome::Pushed)
        << row.what;
  }
}

TEST(UpdaterWork, APulledProgramKeepsItsSignatureSoItCanBePushedOnAndChecked) {
  UpdaterRun t;
  t.Mark(kUpdaterMarker);
  t.OfferInShare(Offer::Signed, kNew);
  ASSERT_TRUE(TakeUpdaterMarker(*t.s));
  ASSERT_EQ(CarryProgram(*t.s).outcome, UpdaterOutcome::Pulled);
  EXPECT_EQ(CheckProgramSignature(t.s->fs, t.Installed().string(), (t.Program() / kProgramKeyFile).string()),
            SignatureVerdict::Verified);
  // The marker was used up by the first pull, so it is set again. The shared copy still lies
  // there, signed and equal to the installed program, and that must give AlreadyCurrent, not a
  // second Pulled.
  t.Mark(kUpdaterMarker);
  ASSERT_TRUE(TakeUpdaterMarker(*t.s));
  EXPECT_EQ(CarryProgram(*t.s).outcome, UpdaterOutcome::AlreadyCurrent) << "the same copy is not installed twice";
}

TEST(UpdaterWork, AnInstalledProgramThatDoesNotVerifyIsNotPushed) {
  UpdaterRun t;
  // Only the program is overwritten; the signature Install made for the old text stays beside it
  // and no longer fits. Nothing was offered in the share, so a newkvt found there could only come
  // from the push.
  t.Write(t.Installed(), "changed after signing");
  t.Mark(kUpdaterMarker);
  t.Mark(kUpdaterPushMarker);
  ASSERT_TRUE(TakeUpdaterMarker(*t.s));
  EXPECT_EQ(CarryProgram(*t.s).outcome, UpdaterOutcome::Refused);
  EXPECT_FALSE(t.Exists(t.SharedCopy()));
}

TEST(UpdaterWork, ASharedFolderThatIsNoFullPathIsNotWrittenTo) {
  // The second name would lead to the c:\share that exists, so it has to be refused for its ".."
  // and not because the folder is missing.
  for (const char* folder : {"share", "c:\\kvt\\..\\share", ""}) {
    UpdaterRun t;
    t.Write(t.Data() / "sharing.txt", std::string("Publish,") + folder + "\r\n");
    // The copy step is called straight, without TakeUpdaterMarker, so the push marker alone makes
    // it a push.
    t.Mark(kUpdaterPushMarker);
    EXPECT_EQ(CarryProgram(*t.s).outcome, UpdaterOutcome::Refused) << folder;
    EXPECT_FALSE(t.Exists(t.SharedCopy())) << folder;
  }
}

// Cut at every fault point of the pull, then the next run (the updater
// started again at the next exit): the program is the old or the new one,
// runnable, and the next run finishes the update with the program's own
// signature, so it can be pushed on and kept for the roll-back.
TEST(UpdaterWork, APullCutShortLeavesTheOldProgramAndTheNextRunInstallsTheNew) {
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    // Each n gets a fresh installation and cuts at the n-th fault point. The loop has no fixed
    // end: once n lies past the last point the copy runs uncut, reached is false, and that round
    // is still checked before the loop stops. With 5 points, for example, n runs from 1 to 6, so a
    // new step in the copy is covered without a change here.
    for (std::uint64_t n = 1;; ++n) {
      UpdaterRun t;
      t.OfferInShare(Offer::Signed, kNew);
      const bool reached = CutAt(cut, n, [&] { CarryProgram(*t.s); });
      const std::string now = t.Read(t.Installed());
      EXPECT_TRUE(now == kOld || now == kNew) << CutText(cut, n);
      EXPECT_TRUE(t.Runnable()) << CutText(cut, n);
      // Only a failure that was reached and left the old program in place has to be explained in
      // the log; a cut of the other kind is not asked for a log line.
      if (cut == Cut::Fails && reached && now == kOld) {
        const std::string log = t.Read(t.Program() / kUpdaterLog);
        EXPECT_NE(log.find("left as it was"), std::string::npos) << CutText(cut, n);
      }
      // The outcome is not compared, as the first run may already have put kNew in place. What
      // counts is the state afterwards: kNew beside the signature of kOld would fail the check
      // below.
      CarryProgram(*t.s);
      EXPECT_EQ(t.Read(t.Installed()), kNew) << CutText(cut, n);
      EXPECT_TRUE(t.Runnable()) << CutText(cut, n);
      EXPECT_EQ(CheckProgramSignature(t.s->fs, t.Installed().string(), (t.Program() / kProgramKeyFile).string()),
                SignatureVerdict::Verified)
          << CutText(cut, n);
      if (!reached) break;
    }
  }
}

TEST(UpdaterWork, APushCutShortLeavesTheSharedCopyOldOrNew) {
  for (const Cut cut : {Cut::Fails, Cut::Ends}) {
    for (std::uint64_t n = 1;; ++n) {
      UpdaterRun t;
      // Here the names turn round: the share starts with kNew as its older copy and the push
      // brings kOld, the installed program. A text that is neither, "" for a missing file
      // included, is a torn or lost copy.
      t.OfferInShare(Offer::Signed, kNew);
      t.Mark(kUpdaterPushMarker);
      const bool reached = CutAt(cut, n, [&] { CarryProgram(*t.s); });
      const std::string shared = t.Read(t.SharedCopy());
      EXPECT_TRUE(shared == kOld || shared == kNew) << CutText(cut, n);
      if (!reached) break;
    }
  }
}

}  // namespace
}  // namespace kvt::test
