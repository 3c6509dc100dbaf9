// A station that can write the shared folder must not raise itself in the
// user table: a line KVTKeyward did not sign, a status it did not set, a
// password blanked to take the first-password path, or a table with no
// seal at all is refused at log-on and at a password change, and told.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>

#include "sharing/logon/LogOn.h"
#include "platform/shell/EndProgram.h"
#include "sharing/logon/PasswordChange.h"
#include "core/usertable/UserTableLock.h"
#include "tests/support/UserTableFixture.h"
#include "tests/support/PlantedFile.h"

namespace kvt::test {
namespace {

class LogOnSealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    st.s().fs.MkDir("c:\\share");
    // As KVTKeyward left it: Ann with her own password, Cy awaiting his first.
    Table({UserRow("Ann", "an12", "tulips", "editor"), UserRow("Cy", "xxxx", "", "contributor")});
    SignUserTable(st.s(), kLocalShare);
  }
  void Table(const std::vector<std::string>& rows) { WriteLines(st.s().fs, std::string(kLocalShare) + kUserTableFile, rows); }
  LogOnOutcome Log(const std::string& name, const std::string& password) {
    LogOnEntry entry;
    entry.typedName = name;
    entry.password = password;
    entry.asked = StationRole::Publisher;
    return LogOn(st.s(), entry);
  }
  TableStation st{kLocalShare};
};

TEST_F(LogOnSealTest, OnlyALineAsKeywardSignedItLogsOn) {
  const std::string seal = st.t.Read(std::string(kLocalShare) + kTableSealFile);
  std::string forged = seal;
  forged[forged.find("editor")] = 'E';
  const struct {
    const char* what;
    std::vector<std::string> table;  // empty: as signed
    std::string seal;                // "-": none
    bool key;
    const char* name;
    LogOnEnd end;
    const char* told;
  } cases[] = {
      {"a good table", {}, seal, true, "Ann", LogOnEnd::Done, ""},
      {"a good table, a first password pending", {}, seal, true, "Cy", LogOnEnd::SetPassword, "Welcome to KVT Sharing"},
      {"a line added",
       {UserRow("Ann", "an12", "tulips", "editor"), UserRow("Cy", "xxxx", "", "contributor"),
        UserRow("Mal", "m1", "mine!", "publisher")},
       seal, true, "Mal", LogOnEnd::Refused, "The user Mal was not added by KVT Network Admin"},
      {"a status raised",
       {UserRow("Ann", "an12", "tulips", "publisher"), UserRow("Cy", "xxxx", "", "contributor")},
       seal, true, "Ann", LogOnEnd::Refused, "The status \"publisher\" of Ann was not set by KVT Network Admin"},
      {"a line ahead of the signed one",
       {UserRow("ann", "an12", "mine!", "editor"), UserRow("Ann", "an12", "tulips", "editor")},
       seal, true, "ann", LogOnEnd::Refused, "The user ann was not added"},
      {"a blanked password",
       {UserRow("Ann", "an12", "", "editor"), UserRow("Cy", "xxxx", "", "contributor")},
       seal, true, "Ann", LogOnEnd::Refused, "The password of Ann was cleared outside KVT Network Admin"},
      {"a one-time password set at a station",
       {"Ann,an12," + EncryptedTemporary("once", "editor", kCheapDigest) + ",editor"},
       seal, true, "Ann", LogOnEnd::Refused, "The password of Ann was cleared"},
      {"an unsigned table", {}, "-", true, "Ann", LogOnEnd::Refused, "has not been signed by KVT Network Admin"},
      {"a seal changed by hand", {}, forged, true, "Ann", LogOnEnd::Refused, "does not match it"},
      {"no key beside the programs", {}, seal, false, "Ann", LogOnEnd::Refused, "has no key to check"},
  };
  for (const auto& c : cases) {
    Table(c.table.empty() ? std::vector<std::string>{UserRow("Ann", "an12", "tulips", "editor"),
                                                      UserRow("Cy", "xxxx", "", "contributor")}
                          : c.table);
    InstallTableKey(st.s());
    if (c.seal == "-") {
      st.s().fs.Kill(std::string(kLocalShare) + kTableSealFile);
    } else {
      st.t.Write(std::string(kLocalShare) + kTableSealFile, c.seal);
    }
    if (!c.key) st.s().fs.Kill(st.s().BasePath() + kTableKeyFile);
    st.told.clear();
    EXPECT_EQ(Log(c.name, "tulips").end, c.end) << c.what;
    if (*c.told) {
      EXPECT_TRUE(st.Told(c.told)) << c.what;
    }
    EXPECT_TRUE(st.t.Exists(std::string(kLocalShare) + kUserTableFile)) << c.what << ": the table given back";
  }
}

TEST_F(LogOnSealTest, ABlankedPasswordCannotBeSetAtThePasswordButton) {
  Table({UserRow("Ann", "an12", "", "editor"), UserRow("Cy", "xxxx", "", "contributor")});
  const std::vector<std::string> before = st.t.Lines(std::string(kLocalShare) + kUserTableFile);
  EXPECT_EQ(ChangePassword(st.s(), {"Ann", "mine!!", "mine!!", StationRole::Editor}), PasswordChangeEnd::Refused);
  EXPECT_TRUE(st.Told("The password of Ann was cleared outside KVT Network Admin"));
  EXPECT_EQ(st.t.Lines(std::string(kLocalShare) + kUserTableFile), before);
  // The first password the administrator left pending is set there, and
  // logs on: the station's digest is its own, not signed.
  EXPECT_EQ(ChangePassword(st.s(), {"Cy", "cys own", "cys own", StationRole::Editor}), PasswordChangeEnd::Changed);
  EXPECT_EQ(Log("Cy", "cys own").end, LogOnEnd::Done);
}

// Planted where the log-on reads: the log-on ends, the file is named, and
// the table is left free for the next station.
TEST_F(LogOnSealTest, AFifoOrAHugeFileAtTheTableOrItsSealEndsTheLogOnNamed) {
  for (const char* name : {kUserTableFile, kTableSealFile}) {
    for (const Plant kind : {Plant::Fifo, Plant::Sparse}) {
      SCOPED_TRACE(std::string(name) + PlantText(kind));
      TableStation station{kLocalShare};
      station.s().fs.MkDir("c:\\share");
      WriteLines(station.s().fs, std::string(kLocalShare) + kUserTableFile, {UserRow("Ann", "an12", "tulips", "editor")});
      SignUserTable(station.s(), kLocalShare);
      // The start's back-up of the table, which the lock puts back when none is found.
      station.t.Write(station.s().BasePath() + kUserTableBackUp, station.t.Read(std::string(kLocalShare) + kUserTableFile));
      station.answers["Would you like to turn off networking"] = ui::MsgResult::No;
      PlantAt(station.s().fs.Resolve(std::string(kLocalShare) + name), kind);
      std::string ended;
      RunBounded([&] {
        try {
          LogOnEntry entry;
          entry.typedName = "Ann";
          entry.password = "tulips";
          ended = LogOn(station.s(), entry).end == LogOnEnd::Done ? "logged on" : "refused";
        } catch (const FileError& e) {
          ended = std::string("FileError ") + e.what() + " " + e.Path();
        } catch (const ProgramEnded&) {
          ended = "program ended";
        } catch (...) {
          ended = "a box nobody answered";
        }
      });
      std::string told;
      for (const std::string& t : station.told) told += t + "\n";
      // The table is named as the lock names it (cntrl.hld while held).
      const std::string named = name == std::string(kTableSealFile) ? name : "cntrl.";
      EXPECT_NE((told + ended).find(named), std::string::npos) << ended << "\n" << told;
      EXPECT_NE(ended, "logged on");
      EXPECT_FALSE(station.t.Exists(std::string(kLocalShare) + kUserTableHeld)) << "the table given back";
    }
  }
}

}  // namespace
}  // namespace kvt::test
