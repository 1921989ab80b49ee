// Exporting a view as RTF into the documents folder, printing it, and the
// warnings with no window open.

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "UrlRecorder.h"
#include <unistd.h>

#include "RtfReader.h"
#include "SampleViews.h"
#include "output/Export.h"
#include "output/Print.h"

namespace {

using Opened = UrlRecorder;

// Notes and closes every modal box that appears while it lives.
class ModalWatch : public QObject {
public:
    // One record per box seen: its title, its text and icon (NoIcon when the widget is not a
    // QMessageBox), its object name, and onlyOk, which is true only for a message box whose
    // standard buttons are exactly Ok.
    struct Box {
        QString title, text;
        QMessageBox::Icon icon;
        QString objectName;
        bool onlyOk;
    };
    QList<Box> boxes;
    ModalWatch() {
        // Polls every 10 ms. A modal box runs its own event loop while the code under test waits
        // in it, so this timer still fires and can record and dismiss the box, which lets that
        // call return.
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            auto* box = qobject_cast<QMessageBox*>(w);
            boxes.append({w->windowTitle(), box ? box->text() : QString(), box ? box->icon() : QMessageBox::NoIcon,
                          w->objectName(), box && box->standardButtons() == QMessageBox::Ok});
            // Message boxes are answered with their Ok button when they have one; any other modal
            // widget is closed.
            if (box && box->button(QMessageBox::Ok)) box->button(QMessageBox::Ok)->click();
            else w->close();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened yields a marker instead of empty bytes, so it is not taken for
    // an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // On failure QVERIFY records it and returns from this helper only; the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList entries(const QString& dir) {
    // Hidden and system entries are listed too, so a leftover dot file or temporary file shows up;
    // name order keeps comparisons with fixed lists stable.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Merges neighbouring runs of one format, as any reader of the file sees them.
formatted::Document merged(formatted::Document d) {
    // Empty runs are dropped, and a run whose format equals the previous run's is appended to it;
    // any other piece is kept and stops the merging. For example, the runs "1" (bold), " No"
    // (plain) and " princípio" (plain) become "1" and " No princípio".
    for (auto& p : d.paragraphs) {
        std::vector<formatted::Piece> out;
        for (auto& piece : p.pieces) {
            auto* run = std::get_if<formatted::Run>(&piece);
            if (run && run->text.empty()) continue;
            if (run && !out.empty()) {
                auto* last = std::get_if<formatted::Run>(&out.back());
                if (last && last->format == run->format) {
                    last->text += run->text;
                    continue;
                }
            }
            out.push_back(piece);
        }
        p.pieces = std::move(out);
    }
    return d;
}

// The format of the run of a paragraph that holds the text.
std::optional<formatted::Format> formatOf(const formatted::Document& d, const std::string& text) {
    // Returns the first run, in paragraph order, whose text contains the whole string; text split
    // across two runs is not found.
    for (const auto& p : d.paragraphs)
        for (const auto& piece : p.pieces)
            if (const auto* run = std::get_if<formatted::Run>(&piece); run && run->text.find(text) != std::string::npos)
                return run->format;
    return std::nullopt;
}

formatted::Rgb rgbOf(uint32_t bgr) {
    // Reads the low byte as red, the next as green and the third as blue; for example, 0x0000FF
    // gives {255, 0, 0}. This lets colours built with rgbToBgr be compared with the reader's.
    return {uint8_t(bgr & 0xFF), uint8_t((bgr >> 8) & 0xFF), uint8_t((bgr >> 16) & 0xFF)};
}

using Fill = void (*)(RichTextView&);

// Makes a folder refuse new files, even to root, for as long as it lives.
class Unwritable {
public:
    // why_ is set on both paths and only matters when ok() is false. The non-root path leaves the
    // owner read and search rights, so the folder can still be listed and its files read.
    explicit Unwritable(const QString& dir) : dir_(dir) {
        if (geteuid() != 0) {
            ok_ = QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            why_ = "chmod failed";
        } else {
            // Root writes into any folder whatever its mode; an immutable one refuses even root.
            immutable_ = QProcess::execute("chattr", {"+i", dir}) == 0;
            ok_ = immutable_;
            why_ = "as root, a read-only folder needs chattr +i, which this file system or machine refused";
        }
    }
    ~Unwritable() {
        // Undoes whichever lock was applied; on the chmod path it restores read, write and search
        // for the owner, so the folder can be emptied again.
        if (immutable_) QProcess::execute("chattr", {"-i", dir_});
        else QFile::setPermissions(dir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool ok() const { return ok_; }
    const char* why() const { return why_; }

private:
    QString dir_;
    bool ok_ = false, immutable_ = false;
    const char* why_ = "";
};

}  // namespace

// Each test runs with HOME in a temporary folder, so exports land in its Documents folder. File
// URLs that the code opens are recorded by opened_ rather than handed to the desktop.
class TstExport : public QObject {
    Q_OBJECT
    QTemporaryDir home_;
    Opened opened_;

    QString docs() const { return home_.path() + "/Documents"; }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // The documents folder of a user whose home is the temporary folder.
        qputenv("HOME", home_.path().toUtf8());
        // XDG_CONFIG_HOME is moved too, so the real user's folder settings cannot send Documents
        // elsewhere; the comparison checks that Qt now resolves it under the temporary home.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), docs());
        // From here on, QDesktopServices::openUrl on any file URL calls opened_.openFile.
        QDesktopServices::setUrlHandler("file", &opened_, "openFile");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }
    void init() {
        // Before every test Documents is emptied and recreated and the recorded URLs are dropped,
        // so each test's counts start from zero.
        QDir(docs()).removeRecursively();
        QVERIFY(QDir().mkpath(docs()));
        opened_.urls.clear();
    }

    // ---- the RTF text ----------------------------------------------------

    void richTextReadsBackAsShown_data() {
        QTest::addColumn<Fill>("fill");
        QTest::newRow("chapter") << Fill(samples::genesis1);
        QTest::newRow("introduction") << Fill(samples::introduction);
        QTest::newRow("marks") << Fill(samples::marked);
        QTest::newRow("search") << Fill(samples::searchAmor);
    }
    void richTextReadsBackAsShown() {
        // Each row fills a fresh view with one sample; the RTF is produced as a string and parsed
        // back by the test's own reader.
        QFETCH(Fill, fill);
        RichTextView v;
        fill(v);
        const auto r = rtfread::read(output::richText(v));
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(r.foreignWords(), std::string());
        // The text, line by line.
        QStringList lines;
        for (const auto& p : r.doc.paragraphs) {
            std::string line;
            // Only text runs are expected; std::get throws if a paragraph holds any other kind of
            // piece.
            for (const auto& piece : p.pieces) line += std::get<formatted::Run>(piece).text;
            lines << QString::fromStdString(line);
        }
        // The paragraphs joined with CR LF must rebuild the view text exactly. Because the samples
        // end in CR LF, the reader must also give back the empty paragraphs after the final
        // breaks.
        QCOMPARE(lines.join("\r\n"), v.text());
        // The formats, run by run.
        const formatted::Document want = merged(v.formattedText());
        QCOMPARE(r.doc.paragraphs.size(), want.paragraphs.size());
        for (size_t p = 0; p < want.paragraphs.size(); ++p) {
            QCOMPARE(r.doc.paragraphs[p].pieces.size(), want.paragraphs[p].pieces.size());
            for (size_t k = 0; k < want.paragraphs[p].pieces.size(); ++k) {
                const auto& a = std::get<formatted::Run>(r.doc.paragraphs[p].pieces[k]);
                const auto& b = std::get<formatted::Run>(want.paragraphs[p].pieces[k]);
                QCOMPARE(a.text, b.text);
                // The run text is the failure message, naming which run lost its format.
                QVERIFY2(a.format == b.format, b.text.c_str());
            }
        }
    }

    // What the user sees: bold coloured verse numbers, yellow marks, blue
    // underlined references, red searched words.
    void theLookSurvives() {
        RichTextView chapter, marks, search;
        samples::genesis1(chapter);
        samples::marked(marks);
        samples::searchAmor(search);
        const auto c = rtfread::read(output::richText(chapter)).doc;
        const auto m = rtfread::read(output::richText(marks)).doc;
        const auto s = rtfread::read(output::richText(search)).doc;

        const auto heading = formatOf(c, "Gênesis  ");
        QVERIFY(heading && heading->bold && heading->color == rgbOf(samples::kVerseColour));
        // Paragraph 3 is verse 1, after the space line, the heading and the blank line; its first
        // run is the bold number alone.
        const auto number = std::get<formatted::Run>(c.paragraphs.at(3).pieces.at(0));
        QCOMPARE(number.text, std::string("1"));
        QVERIFY(number.format.bold && number.format.color == rgbOf(samples::kVerseColour));
        QCOMPARE(number.format.points, 12.0);
        // Compared with the family Qt actually resolves for Arial, which may be a substitute on
        // this machine.
        QCOMPARE(number.format.font, QFontInfo(QFont("Arial")).family().toStdString());
        const auto verse = formatOf(c, " No princípio criou Deus");
        // The verse text after the number stays plain and has no background.
        QVERIFY(verse && !verse->bold && !verse->background);

        const auto markedVerse = formatOf(m, " No princípio criou Deus");
        QVERIFY(markedVerse && markedVerse->background == rgbOf(samples::kMarkColour));
        const auto unmarked = formatOf(m, " E a terra era");
        QVERIFY(unmarked && !unmarked->background);

        const auto link = formatOf(s, "1 Coríntios 13.4");
        QVERIFY(link && link->underline && link->color == rgbOf(samples::kLinkColour));
        const auto word = formatOf(s, "amor");
        QVERIFY(word && !word->underline && word->color == rgbOf(samples::kKeyWordColour));
    }

    void hostileTextInAView() {
        // The text holds RTF braces, control words and escapes, non-ASCII letters and a character
        // beyond the Basic Multilingual Plane; all of it must come back as literal text.
        const QString hostile = QStringLiteral("Pesq: }{\\rtf1\\par {\\field{\\*\\fldinst HYPERLINK \"x\"}} \\'41\\u65? ção 😀");
        RichTextView v;
        samples::setUp(v);
        v.setText(hostile + "\r\n" + hostile);
        v.setSelStart(0);
        v.setSelLength(5);
        // Bolding the first five characters, Pesq:, splits the first paragraph into two runs at
        // index 5.
        v.setSelBold(true);
        const auto r = rtfread::read(output::richText(v));
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(r.foreignWords(), std::string());
        QCOMPARE(r.doc.paragraphs.size(), size_t(2));
        QCOMPARE(std::get<formatted::Run>(r.doc.paragraphs[0].pieces.at(0)).text, std::string("Pesq:"));
        // The second run is everything from index 5 on, starting with the space.
        QCOMPARE(std::get<formatted::Run>(r.doc.paragraphs[0].pieces.at(1)).text, hostile.mid(5).toStdString());
        QCOMPARE(std::get<formatted::Run>(r.doc.paragraphs[1].pieces.at(0)).text, hostile.toStdString());
    }

    // An independent reader of RTF, where installed.
    void unrtfReadsTheSameText_data() { richTextReadsBackAsShown_data(); }
    void unrtfReadsTheSameText() {
        QFETCH(Fill, fill);
        // Skips the test when unrtf is not on PATH.
        const QString unrtf = QStandardPaths::findExecutable("unrtf");
        if (unrtf.isEmpty()) QSKIP("unrtf is not installed (Debian package unrtf); scripts/setup.sh installs it");
        RichTextView v;
        fill(v);
        const QString path = docs() + "/x.rtf";
        writeFile(path, QByteArray::fromStdString(output::richText(v)));
        QProcess p;
        // unrtf writes HTML to its standard output, which Qt parses into a document so its text
        // and formats can be read.
        p.start(unrtf, {"--html", path});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QTextDocument html;
        html.setHtml(QString::fromUtf8(p.readAllStandardOutput()));
        // HTML runs of spaces together; the words and lines must agree.
        const auto lines = [](QString s) {
            // CR LF becomes LF and each line's whitespace is collapsed, so "Gênesis  1  " and
            // "Gênesis 1" compare equal.
            s.replace("\r\n", "\n");
            QStringList out;
            for (const QString& line : s.split(u'\n')) out << line.simplified();
            return out.join(u'\n').trimmed();
        };
        QCOMPARE(lines(html.toPlainText()), lines(v.text()));
        // Its reading of the formats: the bold coloured heading, the blue
        // underlined references.
        int checked = 0;
        // Walks every fragment of the HTML. Each sample holds exactly one matching fragment: the
        // heading in the chapter, marks and introduction rows, and the 1 Coríntios 13.4 reference
        // in the search row. So checked must end at 1.
        for (QTextBlock b = html.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.text().contains(QStringLiteral("Gênesis"))) {
                    QVERIFY(f.charFormat().fontWeight() >= QFont::Bold);
                    QCOMPARE(f.charFormat().foreground().color(), colorFromBgr(samples::kVerseColour));
                    ++checked;
                }
                if (f.text().contains(QStringLiteral("Coríntios 13.4"))) {
                    QVERIFY(f.charFormat().fontUnderline());
                    QCOMPARE(f.charFormat().foreground().color(), colorFromBgr(samples::kLinkColour));
                    ++checked;
                }
            }
        }
        QCOMPARE(checked, 1);
    }

    // ---- the export command ---------------------------------------------

    void exportsIntoTheDocumentsFolder() {
        ModalWatch watch;
        RichTextView v;
        samples::genesis1(v);
        const auto result = output::exportText(&v, QStringLiteral("Gênesis  1"), nullptr);
        QVERIFY2(result.written, qPrintable(result.error));
        // The file name is the caption as given, double space included, plus .rtf.
        const QString path = docs() + QStringLiteral("/Gênesis  1.rtf");
        QCOMPARE(result.path, path);
        // The file holds exactly the RTF that richText produces for the view, it is opened once,
        // and nothing else is in the folder.
        QCOMPARE(readFile(path), QByteArray::fromStdString(output::richText(v)));
        QCOMPARE(opened_.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(entries(docs()), QStringList{QStringLiteral("Gênesis  1.rtf")});
        QVERIFY(watch.boxes.isEmpty());
    }

    void exportingAgainOverwrites() {
        RichTextView v;
        samples::searchAmor(v);
        QVERIFY(output::exportText(&v, QStringLiteral("Pesq: amor"), nullptr).written);
        // A colon is kept in the file name.
        const QByteArray first = readFile(docs() + "/Pesq: amor.rtf");
        // Refilling the same view changes its RTF, so the second file differs from the first.
        samples::marked(v);
        QVERIFY(output::exportText(&v, QStringLiteral("Pesq: amor"), nullptr).written);
        const QByteArray second = readFile(docs() + "/Pesq: amor.rtf");
        QVERIFY(second != first);
        QCOMPARE(second, QByteArray::fromStdString(output::richText(v)));
        // No temporary file left behind.
        QCOMPARE(entries(docs()), QStringList{QStringLiteral("Pesq: amor.rtf")});
        // Each successful export opens its file, so two exports give two recorded URLs.
        QCOMPARE(opened_.urls.size(), 2);
    }

    void hostileCaptionsStayInTheFolder_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        // Slashes become underscores (../../fora gives _.._fora.rtf), a leading dot is dropped, a
        // caption of only dots becomes Texto, and a line break becomes an underscore.
        QTest::newRow("climbing out") << QStringLiteral("../../fora") << QStringLiteral("_.._fora.rtf");
        QTest::newRow("absolute") << QStringLiteral("/tmp/fora") << QStringLiteral("_tmp_fora.rtf");
        QTest::newRow("hidden") << QStringLiteral(".config") << QStringLiteral("config.rtf");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("Texto.rtf");
        QTest::newRow("search with slashes") << QStringLiteral("Pesq: e/ou") << QStringLiteral("Pesq: e_ou.rtf");
        QTest::newRow("line break") << QStringLiteral("Pesq: a\nb") << QStringLiteral("Pesq: a_b.rtf");
    }
    void hostileCaptionsStayInTheFolder() {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        // The home listing taken first shows that no file appeared outside Documents.
        const QStringList homeBefore = entries(home_.path());
        RichTextView v;
        samples::genesis1(v);
        const auto result = output::exportText(&v, caption, nullptr);
        QVERIFY2(result.written, qPrintable(result.error));
        QCOMPARE(result.path, docs() + "/" + name);
        QCOMPARE(entries(docs()), QStringList{name});
        QCOMPARE(entries(home_.path()), homeBefore);
    }

    void withoutDocumentsFolderTheHomeFolder() {
        // With Documents gone, the export folder falls back to the home folder itself.
        QVERIFY(QDir(docs()).removeRecursively());
        QCOMPARE(output::exportFolder(), home_.path());
        RichTextView v;
        samples::genesis1(v);
        const auto result = output::exportText(&v, QStringLiteral("Mapas"), nullptr);
        QVERIFY2(result.written, qPrintable(result.error));
        QCOMPARE(result.path, home_.path() + "/Mapas.rtf");
        QVERIFY(QFile::remove(result.path));
    }

    void neverTheRootFolder() {
        const QByteArray home = qgetenv("HOME");
        // With HOME set to /, no export folder is given. HOME is restored before the check,
        // because a failing QCOMPARE returns at once and would leave it set.
        qputenv("HOME", "/");
        const QString folder = output::exportFolder();
        qputenv("HOME", home);
        QCOMPARE(folder, QString());
    }

    void unwritableFolderFailsSilently() {
        ModalWatch watch;
        RichTextView v;
        samples::genesis1(v);
        // A first export leaves a file whose bytes must survive the failing one, and the URL list
        // is cleared so that only the second export's opens count.
        QVERIFY(output::exportText(&v, QStringLiteral("Gênesis  1"), nullptr).written);
        const QString path = docs() + QStringLiteral("/Gênesis  1.rtf");
        const QByteArray old = readFile(path);
        opened_.urls.clear();
        samples::marked(v);
        output::ExportResult result;
        {
            // The lock lives in this block, so the folder is writable again before the checks run.
            // QSKIP returns from inside the block and still runs the destructor.
            Unwritable lock(docs());
            if (!lock.ok()) QSKIP(lock.why());
            result = output::exportText(&v, QStringLiteral("Gênesis  1"), nullptr);
        }
        QVERIFY(!result.written);
        // The failure comes back only as an error text, with no message box and no file opened.
        QVERIFY2(result.error.startsWith(QStringLiteral("Não foi possível gravar o arquivo")), qPrintable(result.error));
        QCOMPARE(readFile(path), old);
        // Neither a replacement nor a temporary file is left beside the old one.
        QCOMPARE(entries(docs()), QStringList{QStringLiteral("Gênesis  1.rtf")});
        QVERIFY(opened_.urls.isEmpty());
        QVERIFY(watch.boxes.isEmpty());
    }

    void protectedFileIsLeftAlone() {
        // Root writes over read-only files, so this check needs another user.
        if (geteuid() == 0) QSKIP("root may write over any file; run as another user to check this");
        RichTextView v;
        samples::genesis1(v);
        const QString path = docs() + "/Mapas.rtf";
        writeFile(path, "antigo");
        // Only the file is read-only; the folder stays writable.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        const auto result = output::exportText(&v, QStringLiteral("Mapas"), nullptr);
        // Write permission is given back before the checks, which return early on failure.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!result.written);
        QVERIFY2(result.error.contains(QStringLiteral("protegido")), qPrintable(result.error));
        QCOMPARE(readFile(path), QByteArray("antigo"));
        QVERIFY(opened_.urls.isEmpty());
    }

    void aFolderInTheWayFails() {
        // A folder named Mapas.rtf, with a folder inside it, stands where the file would go and
        // must be left as it was.
        QVERIFY(QDir().mkpath(docs() + "/Mapas.rtf/dentro"));
        RichTextView v;
        samples::genesis1(v);
        const auto result = output::exportText(&v, QStringLiteral("Mapas"), nullptr);
        QVERIFY(!result.written);
        QVERIFY2(result.error.contains(QStringLiteral("pasta com esse nome")), qPrintable(result.error));
        QVERIFY(QFileInfo(docs() + "/Mapas.rtf/dentro").isDir());
        QCOMPARE(entries(docs()), QStringList{QStringLiteral("Mapas.rtf")});
        QVERIFY(opened_.urls.isEmpty());
    }

    // ---- with no window open ---------------------------------------------

    void withoutAWindowBothCommandsWarn() {
        ModalWatch watch;
        // With no view, each command shows one warning box, which ModalWatch answers with Ok, and
        // reports failure.
        const auto result = output::exportText(nullptr, QString(), nullptr);
        QVERIFY(!result.written);
        QVERIFY(!output::printText(nullptr, QString(), nullptr));
        // The boxes come in call order: the export warning first, the print warning second.
        QCOMPARE(watch.boxes.size(), 2);
        QCOMPARE(watch.boxes[0].title, QStringLiteral("Orvalen"));
        QCOMPARE(watch.boxes[0].text, QStringLiteral("Não ha nenhum Texto para ser exportado!"));
        QCOMPARE(watch.boxes[0].icon, QMessageBox::Warning);
        QVERIFY(watch.boxes[0].onlyOk);
        QCOMPARE(watch.boxes[0].objectName, QStringLiteral("MsgNadaParaExportar"));
        QCOMPARE(watch.boxes[1].title, QStringLiteral("Orvalen"));
        QCOMPARE(watch.boxes[1].text, QStringLiteral("Não ha nenhum Texto para ser impresso."));
        QCOMPARE(watch.boxes[1].icon, QMessageBox::Warning);
        QVERIFY(watch.boxes[1].onlyOk);
        QCOMPARE(watch.boxes[1].objectName, QStringLiteral("MsgNadaParaImprimir"));
        QVERIFY(entries(docs()).isEmpty());
        QVERIFY(opened_.urls.isEmpty());
    }

    // ---- printing --------------------------------------------------------

    void printsTheFormattedText() {
        RichTextView v;
        samples::marked(v);
        const QString pdf = docs() + "/impresso.pdf";
        // Prints into a PDF file through Qt's PDF output, so no printer is needed.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(output::printView(v, printer));
        const QByteArray bytes = readFile(pdf);
        QVERIFY(bytes.startsWith("%PDF-"));
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed (Debian package poppler-utils); the text was not read back");
        QProcess p;
        p.start(pdftotext, {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(30000));
        // Whitespace is collapsed, so the heading's double spaces read as one, as in Gênesis 1.
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        QVERIFY2(text.contains(QStringLiteral("Gênesis 1")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("1 No princípio criou Deus os céus e a terra.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("3 E disse Deus: Haja luz; e houve luz.")), qPrintable(text));
    }

    void printsPictures() {
        RichTextView v;
        samples::setUp(v);
        v.setText(QStringLiteral("Mapa 1\r\n"));
        QImage image(200, 120, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        // The image is registered as a document resource under mapa1 and inserted by that name at
        // the end of the text.
        v.document()->addResource(QTextDocument::ImageResource, QUrl("mapa1"), image);
        QTextImageFormat f;
        f.setName("mapa1");
        QTextCursor c(v.document());
        c.movePosition(QTextCursor::End);
        c.insertImage(f);
        const QString pdf = docs() + "/mapa.pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(output::printView(v, printer));
        const QString pdfimages = QStandardPaths::findExecutable("pdfimages");
        if (pdfimages.isEmpty()) QSKIP("pdfimages is not installed (Debian package poppler-utils)");
        QProcess p;
        p.start(pdfimages, {"-list", pdf});
        QVERIFY(p.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);  // two heading lines, one picture
        // Fields 3 and 4 of a pdfimages list line are width and height, so the picture is printed
        // at its full 200 by 120 pixels.
        QVERIFY2(lines[2].simplified().split(' ').mid(3, 2) == (QStringList{"200", "120"}), qPrintable(lines[2]));
    }

    void printingAnEmptyViewPrintsNothing() {
        // A view with no text gives false, and the printer never creates the file.
        RichTextView v;
        const QString pdf = docs() + "/vazio.pdf";
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(!output::printView(v, printer));
        QVERIFY(!QFile::exists(pdf));
    }

    void withoutAPrinterNothingHappens() {
        // Runs only where there is no default printer.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer; tst_print_cups prints through one");
        ModalWatch watch;
        RichTextView v;
        samples::genesis1(v);
        // With a view but no printer, printing gives false and shows no box.
        QVERIFY(!output::printText(&v, QStringLiteral("Gênesis  1"), nullptr));
        QVERIFY(watch.boxes.isEmpty());
    }
};

QTEST_MAIN(TstExport)
#include "tst_export.moc"
