/*
 * Asks xdg-mime for the desktop's PDF application and hands a file to the desktop's opener only
 * when one is named.
 */
#include "platform/qt/DesktopPdfViewer.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace kvt::qt {

std::string RegisteredPdfApplication() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
  constexpr int kAnswerWaitMs = 5000;
  // False also when xdg-mime could not be started, so a missing program ends here as well as a
  // slow one.
  if (!query.waitForFinished(kAnswerWaitMs)) {
    query.kill();
    query.waitForFinished();
    return "";
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return "";
  return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().toStdString();
}

bool OpenInDesktopPdfViewer(const std::filesystem::path& file) {
  if (RegisteredPdfApplication().empty()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace kvt::qt
