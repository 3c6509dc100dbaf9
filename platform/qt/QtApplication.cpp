#include "platform/qt/QtApplication.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/qt/QtFonts.h"

namespace kvt::qt {
namespace {

// Qt ends the process on a fatal message; at start-up that is a display
// it could not open. Say so in words a user can act on.
void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  (void)context;
  const QByteArray text = message.toLocal8Bit();
  std::fprintf(stderr, "%s\n", text.constData());
  if (type != QtFatalMsg) return;
  const std::string notice = NoDisplayNotice(QCoreApplication::applicationName().toStdString());
  std::fprintf(stderr, "%s\n", notice.c_str());
  std::fflush(stderr);
  std::_Exit(kNoDisplayExitCode);
}

}  // namespace

namespace {

constexpr const char* kRuntimePrefix = "kvt-runtime-";
constexpr const char* kRuntimeLock = "kvt.lock";

std::filesystem::path TempFolder() {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return ec ? std::filesystem::path("/tmp") : temp;
}

// The lock of this process's own folder: held until the process ends, so
// it goes with a killed KVT too.
int& HeldLock() {
  static int fd = -1;
  return fd;
}

// Whether no running KVT holds the folder: its lock file is there and free.
// A folder without one may be a KVT's that is still starting (or of a build
// before the lock): it stays. Only a real folder of this user is looked at.
bool NobodyHolds(const std::filesystem::path& folder) {
  struct stat st{};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return false;
  bool free = false;
  const int lock = openat(dir, kRuntimeLock, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (lock >= 0) {
    free = flock(lock, LOCK_EX | LOCK_NB) == 0;  // let go with the close below
    close(lock);
  }
  close(dir);
  return free;
}

// A lock file made under a work name, locked, then renamed into place: no
// sweep ever sees this folder's lock free.
int LockedFolder(const std::string& folder) {
  const std::string work = folder + "/" + kRuntimeLock + ".new";
  const int fd = open(work.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || rename(work.c_str(), (folder + "/" + kRuntimeLock).c_str()) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

int RemoveStaleRuntimeFolders(const std::filesystem::path& temp) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kRuntimePrefix, 0) != 0 || !NobodyHolds(entry.path())) continue;
    std::error_code gone;
    std::filesystem::remove_all(entry.path(), gone);
    if (!gone) ++removed;
  }
  return removed;
}

std::string MakePrivateRuntimeFolder() {
  RemoveStaleRuntimeFolders(TempFolder());
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set && *set) return {};
  std::string pattern = (TempFolder() / (std::string(kRuntimePrefix) + "XXXXXX")).string();
  // mkdtemp makes a new folder of a name nobody else holds, mode 0700.
  if (!mkdtemp(pattern.data())) return {};
  const int lock = LockedFolder(pattern);
  if (lock < 0) {
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return {};
  }
  ReleasePrivateRuntimeFolder();
  HeldLock() = lock;
  setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
  return pattern;
}

void ReleasePrivateRuntimeFolder() {
  if (HeldLock() >= 0) close(HeldLock());
  HeldLock() = -1;
}

std::string NoDisplayNotice(const std::string& program) {
  const std::string name = program.empty() ? "KVT" : program;
  return name + " cannot open a window: no display was found. Start it from a desktop session, or "
                "without one under a virtual frame buffer: xvfb-run -a " + name;
}

struct Application::Impl {
  std::vector<std::string> args;
  std::vector<char*> argv;
  int argc = 0;
  std::unique_ptr<QApplication> app;
  std::string runtimeFolder;  // ours to remove
};

Application::Application(int argc, char** argv, ApplicationOptions options) : impl_(std::make_unique<Impl>()) {
  for (int i = 0; i < argc && i < 1; ++i) impl_->args.emplace_back(argv[i]);  // the program's name only
  if (impl_->args.empty()) impl_->args.emplace_back(options.name);
  if (!options.platform.empty()) {
    impl_->args.emplace_back("-platform");
    impl_->args.push_back(options.platform);
  }
  for (auto& a : impl_->args) impl_->argv.push_back(a.data());
  impl_->argv.push_back(nullptr);
  impl_->argc = static_cast<int>(impl_->args.size());

  impl_->runtimeFolder = MakePrivateRuntimeFolder();
  QCoreApplication::setApplicationName(QString::fromStdString(options.name));
  const QtMessageHandler previous = qInstallMessageHandler(StartUpMessages);
  impl_->app = std::make_unique<QApplication>(impl_->argc, impl_->argv.data());
  qInstallMessageHandler(previous);

  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  QApplication::setFont(ToQFont(FontSpec{}));
  QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
  impl_->app.reset();
  if (impl_->runtimeFolder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(impl_->runtimeFolder, ec);
  ReleasePrivateRuntimeFolder();
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace kvt::qt
