#pragma once
// Stands in for the desktop's "open" of files and pages, through Qt's own
// hook (QDesktopServices::setUrlHandler): it notes every address asked for.

#include <QList>
#include <QObject>
#include <QUrl>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openFile(const QUrl& url) { urls.append(url); }
};
