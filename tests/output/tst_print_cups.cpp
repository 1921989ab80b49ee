// Printing through a real CUPS server, where installed: the test starts its
// own cupsd with a cups-pdf queue as the default printer, prints a chapter
// with the print command and reads the PDF that arrives.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

#include "SampleViews.h"
#include "output/Print.h"

namespace {

// The queue made and set as default below; the print test compares the default printer's name with
// it.
const QString kQueue = QStringLiteral("OrvalenTestePDF");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");

// Given folders, findExecutable looks only there and not in PATH, which finds cupsd and lpadmin
// under sbin; an empty string means not found.
QString findTool(const QString& name) {
    return QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin", "/bin"});
}

// True only if the file opens and every byte of the UTF-8 text is written.
bool writeText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// Where cups-pdf puts a user's files: its "Out" setting, ${HOME} being the
// home folder of the user the job belongs to.
QString cupsPdfOutput() {
    // Kept when the file is missing or has no "Out" line; when several lines start with "Out ",
    // the last one wins.
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& raw : conf.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith(QStringLiteral("Out "))) out = line.mid(4).trimmed();
        }
    }
    // The effective user owns the job, root here, so "${HOME}/PDF" becomes root's home folder plus
    // "/PDF". With no user entry the result is empty, which initTestCase rejects.
    const passwd* pw = getpwuid(geteuid());
    if (!pw) return {};
    out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(pw->pw_dir));
    out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(pw->pw_name));
    return out;
}

// Bare file names, not paths, so the lists before and after printing can be compared.
QStringList pdfsIn(const QString& dir) {
    return QDir(dir).entryList({"*.pdf"}, QDir::Files);
}

}  // namespace

class TstPrintCups : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QProcess cupsd_;
    QString socket_;
    QString outDir_;

    // Returns the exit code, or -1 when the tool is not found, runs over 30 seconds or crashes;
    // output, when asked for, holds stdout and stderr together.
    int run(const QString& tool, const QStringList& args, QString* output = nullptr) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(findTool(tool), args);
        if (!p.waitForFinished(30000)) return -1;
        if (output) *output = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Only the error entries, lines starting "E ", of this server's own log, to explain a failure.
    QString log() const {
        QFile f(dir_.path() + "/log/error_log");
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList errors;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("E ")) errors << QString::fromLocal8Bit(line);
        return errors.join('\n');
    }

private slots:
    void initTestCase() {
        // Each missing piece skips the test instead of failing it, so machines without CUPS still
        // pass.
        for (const QString tool : {"cupsd", "lpadmin", "lpstat"})
            if (findTool(tool).isEmpty())
                QSKIP(qPrintable(tool + " is not installed (Debian packages cups, cups-bsd); scripts/setup.sh installs them"));
        if (!QFile::exists(kBackend) || !QFile::exists(kPpd))
            QSKIP("cups-pdf is not installed (Debian package printer-driver-cups-pdf); scripts/setup.sh installs it");
        if (geteuid() != 0)
            QSKIP("the cups-pdf backend runs only as root, so this test's own cupsd needs root to start it");
        outDir_ = cupsPdfOutput();
        QVERIFY(!outDir_.isEmpty());
        QVERIFY(dir_.isValid());

        // A server of its own, in the temporary folder, on a local socket.
        const QString d = dir_.path();
        // Every folder the two configuration files below name lives under the temporary folder,
        // leaving the system's own CUPS state untouched.
        for (const char* sub : {"etc/ppd", "spool", "tmp", "cache", "state", "log", "home"})
            QVERIFY(QDir().mkpath(d + "/" + sub));
        // Filters run as the lp user and need the folder and its temporary files.
        QVERIFY(QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther));
        // Sticky and writable by all, so the lp user can create files there but not remove
        // others'.
        QVERIFY(QProcess::execute("chmod", {"1777", d + "/tmp"}) == 0);
        socket_ = d + "/cups.sock";
        QVERIFY(writeText(d + "/etc/cups-files.conf",
                          QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                         "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                         "PageLog %1/log/page_log\nPrintcap %1/printcap\nSystemGroup root\n")
                              .arg(d)));
        // The server listens only on the socket and lets anyone do anything without
        // authentication, so lpadmin needs no credentials.
        QVERIFY(writeText(d + "/etc/cupsd.conf",
                          QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing Off\n"
                                         "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                         "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                         "  </Limit>\n</Policy>\n")
                              .arg(socket_)));
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground as this process's child, which cleanupTestCase stops;
        // -c and -s point it at the files just written.
        cupsd_.start(findTool("cupsd"), {"-f", "-c", d + "/etc/cupsd.conf", "-s", d + "/etc/cups-files.conf"});
        QVERIFY2(cupsd_.waitForStarted(), "cupsd did not start");

        // Everything below talks to that server only.
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        qputenv("LC_ALL", "C");  // the tools' answers in English, as read below
        qputenv("HOME", (d + "/home").toLocal8Bit());  // no lpoptions of the user's
        // Either variable would name a destination other than the default that lpadmin -d sets
        // below.
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        // lpstat -r ends with 0 either way; its words tell whether the server is up.
        auto serverUp = [this] {
            QString answer;
            return run("lpstat", {"-r"}, &answer) == 0 && answer.trimmed() == QStringLiteral("scheduler is running");
        };
        QElapsedTimer t;
        t.start();
        while (!serverUp() && t.elapsed() < 20000) QTest::qWait(50);
        QVERIFY2(serverUp(), qPrintable("cupsd did not answer: " + log()));
        QString out;
        // -E enables the queue and lets it accept jobs, -v names the cups-pdf backend as its
        // device and -P gives its PPD.
        QVERIFY2(run("lpadmin", {"-p", kQueue, "-E", "-v", "cups-pdf:/", "-P", kPpd}, &out) == 0, qPrintable(out));
        // The queue turns PDF into PostScript for cups-pdf; drawn by cairo the
        // text stays text that can be read back (through Ghostscript it
        // would become shapes).
        QVERIFY2(run("lpadmin", {"-p", kQueue, "-o", "pdftops-renderer-default=pdftocairo"}, &out) == 0, qPrintable(out));
        QVERIFY2(run("lpadmin", {"-d", kQueue}, &out) == 0, qPrintable(out));
    }

    void cleanupTestCase() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            // Ten seconds to stop after terminate, then kill.
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished();
            }
        }
    }

    void printsTheChapterOnTheDefaultPrinter() {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        QCOMPARE(printer.printerName(), kQueue);

        // The output folder may already hold PDFs, so only names missing from this list count as
        // new.
        const QStringList before = pdfsIn(outDir_);
        RichTextView v;
        samples::genesis1(v);
        QVERIFY(output::printText(&v, QStringLiteral("Gênesis  1"), nullptr));

        // The job is sent whole when the command ends; wait for the PDF.
        QStringList arrived;
        QElapsedTimer t;
        t.start();
        // Up to two minutes, polling every 250 ms; it stops only when a new PDF exists and lpstat
        // -o lists no job left on the queue, so the file is not read while still being written.
        while (t.elapsed() < 120000) {
            QString jobs;
            run("lpstat", {"-o", kQueue}, &jobs);
            arrived.clear();
            for (const QString& f : pdfsIn(outDir_))
                if (!before.contains(f)) arrived << f;
            if (!arrived.isEmpty() && jobs.trimmed().isEmpty()) break;
            QTest::qWait(250);
        }
        // One print call must give one PDF, not none or several.
        QCOMPARE(arrived.size(), 1);
        const QString pdf = outDir_ + "/" + arrived.first();
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        QVERIFY(bytes.startsWith("%PDF-"));

        const QString pdftotext = findTool("pdftotext");
        QString text;
        if (!pdftotext.isEmpty()) {
            QProcess p;
            p.start(pdftotext, {pdf, "-"});
            QVERIFY(p.waitForFinished(30000));
            // simplified() turns every run of whitespace, line breaks included, into one space,
            // which is why the heading below has one space where the caption has two.
            text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        }
        // Removed before the skip below, so neither outcome leaves the PDF behind.
        QFile::remove(pdf);
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed (Debian package poppler-utils); the text was not read");
        for (const QString& line : {QStringLiteral("Gênesis 1"), QStringLiteral("1 No princípio criou Deus os céus e a terra."),
                                    QStringLiteral("3 E disse Deus: Haja luz; e houve luz.")})
            QVERIFY2(text.contains(line), qPrintable(line + " | " + text));
    }
};

QTEST_MAIN(TstPrintCups)
#include "tst_print_cups.moc"
