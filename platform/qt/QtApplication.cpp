#include "platform/qt/QtApplication.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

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

std::string MakePrivateRuntimeFolder() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set && *set) return {};
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  std::string pattern = ((ec ? std::filesystem::path("/tmp") : temp) / "kvt-runtime-XXXXXX").string();
  // mkdtemp makes a new folder of a name nobody else holds, mode 0700.
  if (!mkdtemp(pattern.data())) return {};
  setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
  return pattern;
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
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace kvt::qt
