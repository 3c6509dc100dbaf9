// The network quick update of a Full Networking start: which program
// copies in the shared folder count and which one is offered, what the
// answers do, and a replace cut short at every file operation, which
// leaves a program that runs (the old one or the new one).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/DayCode.h"
#include "core/services/MasterLog.h"
#include "platform/sign/ProgramSignature.h"
#include "sharing/housework/QuickUpdate.h"
#include "sharing/housework/SharingHouseWork.h"
#include "tests/support/SharingStations.h"
#include "tests/support/FaultRun.h"
#include "tests/support/SweepPart.h"

namespace kvt::test {
namespace {

// Follows a program copy from its file name to its installation: the name must give a real date,
// the date must be later than the running program's, and the signature must fit before the copy is
// offered. UpdateStation supplies a signed program, the public key and a responder that records
// the prompts and answers yes/no questions from one field. A test therefore posts its copies and
// sets that answer before it calls Start. The last part repeats the accepted update with a cut at
// one file operation after another, then starts again on what was left.
TEST(ProgramCopyDate, OnlyTheExactFormWithARealDateCounts) {
  const struct {
    const char* name;
    std::optional<Date> date;
  } rows[] = {
      {"kvt21.09-01-21.exe", Date{2021, 9, 1}},
      {"KVT21.01-05-22.EXE", Date{2022, 1, 5}},
      {"kvt21.9-01-21.exe", std::nullopt},
      {"kvt21.09-01-21.exe.bak", std::nullopt},
      {"kvt21.09-01-21.exe;rm", std::nullopt},
      {"kvt211.09-01-21.exe", std::nullopt},
      {"kvt20.09-01-21.exe", std::nullopt},
      {"kvt21.13-01-21.exe", std::nullopt},
      {"kvt21.02-30-21.exe", std::nullopt},
      {"kvt21.09/01/21.exe", std::nullopt},
      {"kvt21.0a-01-21.exe", std::nullopt},
      {"kvt21. 9-01-21.exe", std::nullopt},
      {"kvt21.09-01-21.com", std::nullopt},
  };
  // Case does not count ("KVT21.01-05-22.EXE" gives 5 January 2022), but the whole name must fit:
  // a missing zero, a trailing ".bak" or the stem kvt211 gives no date. 02-30 has the right form
  // and still fails, since there is no such day.
  for (const auto& row : rows) EXPECT_EQ(ProgramCopyDate(row.name, "kvt21"), row.date) << row.name;
}

// A Full Networking station whose program folder holds a signed program
// and the key, over a local shared folder.
struct UpdateStation {
  UpdateStation() {
    st.t.Write("kvt.dat", st.s().install.fullNetworkingMark + "Synthetic High\r\n");
    st.t.Write("sharing.txt", "edit," + share.front + "\r\n");
    // A start reads sharing.txt, but a test that calls NewerProgramCopy directly has no start
    // before it, so the folder is set in memory too.
    st.s().core.sharing.SetSharedFolder(share.front);
    st.t.Write(Base() + kProgramKeyFile, keys.publicKey);
    Signed(Base() + "KVT", "old program");
    // The responder keeps this, so an UpdateStation must stay where it was built. A yes/no prompt
    // goes into both lists and gets the chosen answer; other prompts go into told alone and get
    // OK.
    st.t.host().SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      if (q.buttons == ui::MsgButtons::YesNo) {
        asked.push_back(q.prompt);
        return answer;
      }
      return ui::MsgResult::OK;
    });
  }
  std::string Base() { return st.s().BasePath(); }
  void Signed(const std::string& path, const std::string& bytes) {
    st.t.Write(path, bytes);
    st.t.Write(SignatureFileOf(path), SignBytes(bytes, keys.secretKey));
  }
  // A copy in the shared folder: signed, unsigned, or changed after signing.
  enum class Sig { Good, None, Tampered };
  // Signs first and spoils afterwards: None deletes the signature, while Tampered changes the
  // bytes and leaves the old signature beside them. The bytes contain the copy's name, so a test
  // can tell from the installed program which copy was taken.
  void Posted(const std::string& name, Sig sig = Sig::Good) {
    const std::string path = share.front + name;
    Signed(path, "program " + name);
    if (sig == Sig::None) st.s().fs.Kill(SignatureFileOf(path));
    if (sig == Sig::Tampered) st.t.Write(path, "program " + name + " changed");
  }
  std::string Program() { return st.t.Read(Base() + "KVT"); }
  // Gives the reason when the start ends the program, and no value when the step returns normally.
  std::optional<std::string> Start() {
    return EndReason([&] { SharingHouseWork(st.s()); });
  }
  RecordingShell& Shell() { return dynamic_cast<RecordingShell&>(*st.s().shell); }

  SharedFolder share = SharedFolder::Local();
  Station st{"OFFICEPC"};
  // Members are initialised before the constructor body runs, so the public key written there and
  // the secret key used by Signed come from one pair.
  SigningKeys keys = MakeSigningKeys();
  // No by default, so a test that sets nothing declines the update.
  ui::MsgResult answer = ui::MsgResult::No;
  std::vector<std::string> told, asked;
};

TEST(NewerProgramCopy, TheNewestSignedCopyLaterThanTheRunningOneIsOffered) {
  using Sig = UpdateStation::Sig;
  const struct {
    const char* what;
    std::vector<std::pair<const char*, Sig>> copies;
    std::optional<std::string> offered;
  } rows[] = {
      {"across a year end", {{"kvt21.12-20-21.exe", Sig::Good}, {"kvt21.01-05-22.exe", Sig::Good}},
       "kvt21.01-05-22.exe"},
      {"the newest unsigned", {{"kvt21.12-20-21.exe", Sig::Good}, {"kvt21.01-05-22.exe", Sig::None}},
       "kvt21.12-20-21.exe"},
      {"the newest tampered", {{"kvt21.12-20-21.exe", Sig::Good}, {"kvt21.01-05-22.exe", Sig::Tampered}},
       "kvt21.12-20-21.exe"},
      {"none signed", {{"kvt21.12-20-21.exe", Sig::None}, {"kvt21.01-05-22.exe", Sig::Tampered}}, std::nullopt},
      {"only older ones", {{"kvt21.07-01-21.exe", Sig::Good}, {"kvt21.08-09-21.exe", Sig::Good}}, std::nullopt},
      {"a near miss", {{"kvt21.01-05-22.exe.bak", Sig::Good}, {"kvt21.1-05-22.exe", Sig::Good}}, std::nullopt},
  };
  for (const auto& row : rows) {
    // A fresh station for each row, so copies posted for one row cannot be offered in the next.
    UpdateStation u;
    for (const auto& [name, sig] : row.copies) u.Posted(name, sig);
    // The second argument is the running program's date, and a copy must be strictly later: the
    // one dated 08-09-21 itself is not offered. Dates are compared as dates, not as text, so
    // 01-05-22 beats 12-20-21 although it sorts before it.
    EXPECT_EQ(NewerProgramCopy(u.st.s(), "08-09-21"), row.offered) << row.what;
  }
}

TEST(QuickUpdate, YesReplacesTheProgramInPlaceAndStartsItByPath) {
  UpdateStation u;
  u.Posted("kvt21.12-20-21.exe");
  // The latest copy has no signature, so the question must name 12-20-21 instead, and the log must
  // say why the other was passed over.
  u.Posted("kvt21.01-05-22.exe", UpdateStation::Sig::None);
  // The update is expected to leave this file's program under the name without the extension,
  // which is checked below.
  u.st.t.Write(u.Base() + "kvtReport.exe", "mailer");
  u.answer = ui::MsgResult::Yes;
  EXPECT_EQ(u.Start(), "quick update");
  ASSERT_EQ(u.asked.size(), 1u);
  EXPECT_EQ(u.asked[0],
            "A newer version of KVT, dated 12-20-21, has been found in your shared folder.\rWould you like to update "
            "your version at this time?");
  EXPECT_EQ(u.Program(), "program kvt21.12-20-21.exe");
  // The signature has to change together with the program, since the old one would not fit the new
  // bytes.
  EXPECT_EQ(CheckProgramSignature(u.st.s().fs, u.Base() + "KVT", u.Base() + kProgramKeyFile),
            SignatureVerdict::Verified);
  ASSERT_EQ(u.Shell().started.size(), 1u);
  // The list holds the full path and nothing else: the new program is started without arguments.
  EXPECT_EQ(u.Shell().started[0], std::vector<std::string>{(u.st.s().programFolder / "KVT").string()});
  EXPECT_TRUE(u.st.t.Exists("AttemptToUpdate.txt"));
  const std::vector<std::string> header = u.st.t.Lines(u.Base() + "Report.hdr");
  ASSERT_EQ(header.size(), 2u);
  EXPECT_NE(header[0].find(" - Network Quick Update Attempted"), std::string::npos);
  EXPECT_EQ(header[1], "Newer version found dated: 12-20-21");
  EXPECT_TRUE(u.st.t.Exists(u.Base() + "kvtReport"));
  EXPECT_FALSE(u.st.t.Exists(u.Base() + "KVT.new"));
  // This station's own version was posted with its signature.
  EXPECT_EQ(u.st.t.Read(u.share.front + "kvt21.08-09-21.exe"), "old program");
  EXPECT_EQ(CheckProgramSignature(u.st.s().fs, u.share.front + "kvt21.08-09-21.exe", u.Base() + kProgramKeyFile),
            SignatureVerdict::Verified);
  const std::string log = u.st.t.Read(MasterLogPath(u.st.s()));
  EXPECT_NE(log.find("New program copy left unused, it has no signature"), std::string::npos) << log;
}

// The start goes on past the update (to the missing user table, which
// without a screen ends it) with the program as it was.
TEST(QuickUpdate, NoAnOverRideOrNothingNewerLeaveTheProgram) {
  const struct {
    const char* what;
    bool newer, overRide;
    ui::MsgResult answer;
    std::size_t questions;
  } rows[] = {
      {"declined", true, false, ui::MsgResult::No, 1},
      {"overridden", true, true, ui::MsgResult::Yes, 0},
      {"nothing newer", false, false, ui::MsgResult::Yes, 0},
  };
  for (const auto& row : rows) {
    UpdateStation u;
    if (row.newer) u.Posted("kvt21.12-20-21.exe");
    // The override is recognised by its name alone, which ends in the day code of the copy's date,
    // here 12/20/2021 for the copy dated 12-20-21. The file is empty.
    if (row.overRide) u.st.t.Write(u.share.front + "VersionOverRide.kvt21." + DateCode(u.st.s(), "12/20/2021"), "");
    // The rows that expect no question answer Yes, so a prompt that came up after all would also
    // replace the program and fail the later checks.
    u.answer = row.answer;
    EXPECT_EQ(u.Start(), "network down: no screen") << row.what;
    EXPECT_EQ(u.asked.size(), row.questions) << row.what;
    EXPECT_EQ(u.Program(), "old program") << row.what;
    EXPECT_TRUE(u.Shell().started.empty()) << row.what;
  }
}

TEST(QuickUpdate, NextYearsDataAfterAnUnfinishedUpdateAsksForTheManualUpdateAndEnds) {
  for (const ui::MsgResult answer : {ui::MsgResult::Yes, ui::MsgResult::No}) {
    UpdateStation u;
    int manual = 0;
    // Counts the calls in place of a real manual update, so the test can see that Yes asks for it
    // once and No not at all.
    u.st.s().ports.maintenance.updateSoftware = [&](ProgramState&) { ++manual; };
    u.Posted("kvt21.12-20-21.exe");
    u.st.t.Write(u.share.front + "maindata.kvt22", "next year");
    // This marker of an earlier attempt is what turns the offer into the message about the failed
    // update. The start removes it whatever the answer, so the next start does not ask the same
    // again.
    u.st.t.Write("AttemptToUpdate.txt", "");
    u.answer = answer;
    EXPECT_EQ(u.Start(), "new year's update asked for");
    ASSERT_EQ(u.asked.size(), 1u);
    EXPECT_NE(u.asked[0].find("The attempt to update your program for the new year was not successfull."),
              std::string::npos);
    EXPECT_EQ(manual, answer == ui::MsgResult::Yes ? 1 : 0);
    EXPECT_FALSE(u.st.t.Exists("AttemptToUpdate.txt"));
    EXPECT_EQ(u.Program(), "old program");
  }
  // The same data file without the marker: the question is now an ordinary offer, and after the
  // default No the start goes on.
  UpdateStation u;
  u.Posted("kvt21.12-20-21.exe");
  u.st.t.Write(u.share.front + "maindata.kvt22", "next year");
  EXPECT_EQ(u.Start(), "network down: no screen");
  ASSERT_EQ(u.asked.size(), 1u);
  EXPECT_EQ(u.asked[0],
            "Data and software for the new school year has been found on your network.\rWould you like to install "
            "them at this time?");
}

// Taking the update cut short at every file operation: the program is the
// old one or the new one, whole, with its own signature once the start has
// finished the install, and the next start takes the update.
void CutUpdates(Cut cut, const SweepPart& part) {
  bool reached = true;
  // The parts share the cut numbers between them by start and stride. reached is tested only after
  // a whole pass, so the last pass, in which the cut was never met, still checks an update that
  // ran through.
  for (std::uint64_t n = part.First(); reached; n += part.Step()) {
    UpdateStation u;
    u.Posted("kvt21.12-20-21.exe");
    u.answer = ui::MsgResult::Yes;
    reached = CutAt(cut, n, [&] { SharingHouseWork(u.st.s()); });
    const std::string what = CutText(cut, n);
    const std::string program = u.Program();
    EXPECT_TRUE(program == "old program" || program == "program kvt21.12-20-21.exe") << what << ": " << program;
    // As the next start finishes an install first: the program keeps its own signature.
    FinishSignedInstall(u.st.s().fs, u.Base() + "KVT", u.Base() + kProgramKeyFile);
    EXPECT_EQ(CheckProgramSignature(u.st.s().fs, u.Base() + "KVT", u.Base() + kProgramKeyFile),
              SignatureVerdict::Verified)
        << what;
    // Drops what the cut start recorded, so the count below covers the second start alone.
    u.Shell().started.clear();
    u.asked.clear();
    // The update is taken again even if the first start had already replaced the program, so the
    // expectation is the same for a cut at any point.
    EXPECT_EQ(u.Start(), "quick update") << what;
    EXPECT_EQ(u.Program(), "program kvt21.12-20-21.exe") << what;
    EXPECT_EQ(u.Shell().started.size(), 1u) << what;
    if (::testing::Test::HasFailure()) return;
  }
}

// Each sweep in parts, so gtest's shards spread them.
class QuickUpdateCuts : public ::testing::TestWithParam<SweepPart> {};

TEST_P(QuickUpdateCuts, AnUpdateFailingAnywhereLeavesAProgramThatRuns) { CutUpdates(Cut::Fails, GetParam()); }
TEST_P(QuickUpdateCuts, AnUpdateEndingAnywhereLeavesAProgramThatRuns) { CutUpdates(Cut::Ends, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sweep, QuickUpdateCuts, SweepParts(5), SweepPartName);

}  // namespace
}  // namespace kvt::test
