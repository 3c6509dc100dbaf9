#pragma once
// KVTKeyward run headless as the scenario tool runs it (its entry in
// programs/scenario/ProgramTable.cpp) over a temporary installation: the
// program folder with KVTpath.txt and KVTinstall.ini, the data folder
// with sharing.txt and kvt.dat, and a shared folder given by the test.
// Every box is recorded; questions are answered from `answers` by a part
// of their prompt, boxes with OK alone by OK; any other box fails the test.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/usertable/Encrypted.h"
#include "keyward/KeywardSession.h"
#include "keyward/windows/frmKVTkeyward.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/ProgramContext.h"
#include "platform/shell/EndProgram.h"
#include "programs/scenario/ProgramTable.h"
#include "tests/support/TempFolder.h"

namespace kvt::test {

inline constexpr const char* kTestAccessKey = "Gr33n-Gate";
// The signing key sealed cheaply: the tests check the files, not the cost.
inline constexpr PasswordHashCost kCheapKeySeal{1, 8};
inline constexpr DateTime kRunStart{Date{2021, 9, 15}, 10, 0, 0};

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct KeywardRun {
  // shared: the shared folder as sharing.txt names it ("" writes none).
  explicit KeywardRun(const std::string& shared, const std::string& accessKeySetting = kTestAccessKey)
      : root(MakeTempFolder("kvt-keyward")),
        host(clock, shell),
        forms(host) {
    WriteText(ProgramFolder() / "KVTpath.txt", "c:\\data\r\n");
    WriteText(ProgramFolder() / "KVTinstall.ini", "SupportPhone=(555) 010-0199\r\nAdminAccessKey=" + accessKeySetting + "\r\n");
    WriteText(DataFolder() / "kvt.dat", "FullNetworking:Synthetic High School\r\nline 2\r\n");
    if (!shared.empty()) WriteText(DataFolder() / "sharing.txt", "Publish," + shared + "\r\n");
    host.SetMessageResponder([this](const ui::MessageRequest& q) -> std::optional<ui::MsgResult> {
      told.push_back(q.prompt);
      for (const auto& [part, answer] : answers) {
        if (q.prompt.find(part) != std::string::npos) return answer;
      }
      if (q.buttons != ui::MsgButtons::OK) return std::nullopt;
      return ui::MsgResult::OK;
    });
    // The key kept as typed stays so unless a test says otherwise.
    answers["Keep only its digest"] = ui::MsgResult::No;
  }
  ~KeywardRun() {
    if (context) context->forms().DestroyAll();
    context.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  std::filesystem::path ProgramFolder() const { return root / "program"; }
  std::filesystem::path DataFolder() const { return root / "data"; }

  // The access key window answers with `key` each time it shows.
  void TypeKey(const std::string& key) {
    host.OnModal("frmKeywardAccessKey", [key](ui::Form& f) {
      f.FindAs<ui::TextBox>("AccessKey")->UserSetValue(key);
      f.FindAs<ui::CommandButton>("Command1")->UserClick();
    });
  }

  // The program prepared (c: is the root) and frmKVTkeyward shown, its
  // load being the start. False when the program ended.
  bool Start() {
    context = std::make_unique<headless::ProgramContext>(host, forms, clock, shell, ProgramFolder(), root,
                                                         kRunStart);
    session = &headless::PrepareKeywardHeadless(*context);
    session->keySealCost = kCheapKeySeal;
    // Another station's hold is waited out at once: the test moves on.
    session->waitForHolder = [this] {
      ++waits;
      if (onWait) onWait();
    };
    return Run([&] { context->forms().Get<frmKVTkeyward>().Show(); });
  }

  // A user's action; false when it ended the program (its reason kept).
  bool Run(const std::function<void()>& action) {
    try {
      action();
      return true;
    } catch (const ProgramEnded& e) {
      ended = e.Reason();
      return false;
    }
  }

  frmKVTkeyward& Window() { return context->forms().Get<frmKVTkeyward>(); }
  ui::Form& KeyWindow() { return context->forms().Get("frmKeywardAccessKey"); }

  bool Told(const std::string& part) const {
    for (const std::string& text : told) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // The one-time password last shown for a user.
  std::string OneTimePasswordShown(const std::string& userId) const {
    const std::string head = "The one-time password of " + userId + " is:\r\n\r\n";
    for (auto it = told.rbegin(); it != told.rend(); ++it) {
      if (it->rfind(head, 0) == 0) return it->substr(head.size(), it->find('\r', head.size()) - head.size());
    }
    return "";
  }

  std::filesystem::path root;
  FakeClock clock{kRunStart};
  RecordingShell shell;
  headless::HeadlessHost host;
  ui::Forms forms;
  std::unique_ptr<headless::ProgramContext> context;
  KeywardSession* session = nullptr;
  std::vector<std::string> told;
  std::map<std::string, ui::MsgResult> answers;
  std::optional<std::string> ended;
  int waits = 0;
  std::function<void()> onWait;
};

}  // namespace kvt::test
