/*
 * Hands documents and addresses to the desktop's URL handler, and forwards program starts and the
 * host name to system_.
 */
#include "platform/qt/QtShell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "platform/qt/Cp1252.h"

namespace kvt::qt {

QtShell::QtShell() = default;

bool QtShell::StartProgram(const std::vector<std::string>& argv) { return system_.StartProgram(argv); }

bool QtShell::OpenDocument(const std::string& pathOrUrl) {
  QString text = ToQt(pathOrUrl).trimmed();
  if (text.startsWith(u"www.", Qt::CaseInsensitive)) text.prepend(u"https://");
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto"))
    return QDesktopServices::openUrl(url);
  // A page the program found on disk, handed over as a file URL.
  if (url.isValid() && scheme == u"file" && url.isLocalFile()) return QDesktopServices::openUrl(url);
  if (text.isEmpty()) return false;
  // Takes the argument as it came, not the trimmed text, so blanks around a file name survive.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(pathOrUrl)));
}

void QtShell::Beep() { QApplication::beep(); }

std::string QtShell::HostName() { return system_.HostName(); }

}  // namespace kvt::qt
