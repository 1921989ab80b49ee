// Exported files opened by LibreOffice, where installed: converted to text
// they read as the view does, converted to its own format they keep the
// look (bold coloured verse numbers, yellow marks, blue underlined
// references, pictures), and converted to PDF they print the text.

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QXmlStreamReader>
#include <QtTest>

#include "SampleViews.h"
#include "output/Export.h"

namespace {

using Fill = void (*)(RichTextView&);

// A map window: a heading and a picture shown at half its size.
void mapView(RichTextView& v) {
    // A heading line, then a 200 by 120 image resource inserted with width 100, so it is shown at
    // half size; the ODF frame width is checked against that.
    samples::setUp(v);
    v.setText(QStringLiteral("Mapa 1 - As terras da Bíblia\r\n"));
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    v.document()->addResource(QTextDocument::ImageResource, QUrl("mapa1"), image);
    QTextImageFormat f;
    f.setName("mapa1");
    f.setWidth(100);
    QTextCursor c(v.document());
    c.movePosition(QTextCursor::End);
    c.insertImage(f);
}

// A view on a coloured page, as with the user's own background colour.
void colouredPage(RichTextView& v) {
    samples::genesis1(v);
    // The background is given in BGR order and reads back as #fffadc in the page layout.
    v.setBackColor(rgbToBgr(255, 250, 220));
}

// Text with the look of each span, read from a flat ODF text document.
struct Span {
    // The text of one character run and the properties resolved for it; spaces, tabs and breaks
    // read from text:s, text:tab and text:line-break carry no properties.
    QString text;
    QMap<QString, QString> props;  // fo:color, fo:font-weight, ...
};

struct Odf {
    // Paragraphs come from text:p and text:h in document order. pageProps gathers page layout
    // attributes, with later layouts overwriting earlier keys; frames counts draw:frame elements,
    // and frameWidth keeps the last one's svg:width.
    QList<QList<Span>> paragraphs;
    QMap<QString, QString> pageProps;
    int frames = 0;
    QString frameWidth;

    QList<Span> find(const QString& text) const {
        // Every span containing the text, in document order, so [0] is the first.
        QList<Span> out;
        for (const auto& p : paragraphs)
            for (const auto& s : p)
                if (s.text.contains(text)) out << s;
        return out;
    }
};

Odf readFlatOdf(const QByteArray& xml) {
    // Reads in one pass and resolves a span's style at the moment its characters are read, so it
    // relies on style definitions coming before the body, as they do in flat ODF.
    Odf odf;
    QMap<QString, QMap<QString, QString>> styles;  // automatic and named text styles
    QMap<QString, QString> parents;
    QString styleName;
    QStringList spanStack;  // the style of each open paragraph or span
    QString pageLayout;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        const QString name = r.qualifiedName().toString();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (name == "style:style") {
                styleName = a.value("style:name").toString();
                // Remembers each style's parent so inherited properties can be looked up.
                parents[styleName] = a.value("style:parent-style-name").toString();
            } else if (name == "style:text-properties" && !styleName.isEmpty()) {
                // Text properties are taken only inside a named style:style; a later attribute of
                // the same name overwrites an earlier one.
                for (const auto& at : a) styles[styleName][at.qualifiedName().toString()] = at.value().toString();
            } else if (name == "style:page-layout-properties") {
                for (const auto& at : a) odf.pageProps[at.qualifiedName().toString()] = at.value().toString();
            } else if (name == "text:p" || name == "text:h") {
                odf.paragraphs.append(QList<Span>());
                // A new paragraph restarts the stack with its own style, so the paragraph's end
                // element needs no pop.
                spanStack = {a.value("text:style-name").toString()};
            } else if (name == "text:span") {
                spanStack << a.value("text:style-name").toString();
            } else if (name == "text:s" || name == "text:tab" || name == "text:line-break") {
                // text:c gives the number of spaces, at least 1; for example, a text:s with
                // text:c="2" adds two spaces.
                const int n = name == "text:s" ? qMax(1, a.value("text:c").toInt()) : 1;
                const QString add = name == "text:s" ? QString(n, u' ') : name == "text:tab" ? "\t" : "\n";
                // Appended as a span of its own; before any paragraph it is dropped.
                if (!odf.paragraphs.isEmpty()) odf.paragraphs.last().append({add, {}});
            } else if (name == "draw:frame") {
                ++odf.frames;
                odf.frameWidth = a.value("svg:width").toString();
            }
        } else if (r.isEndElement()) {
            if (name == "style:style") styleName.clear();
            if (name == "text:span" && !spanStack.isEmpty()) spanStack.removeLast();
        } else if (r.isCharacters() && !odf.paragraphs.isEmpty() && !spanStack.isEmpty()) {
            // Each character run becomes a span; text before the first paragraph, or with no style
            // open, is ignored.
            Span s{r.text().toString(), {}};
            // Properties of the innermost style win; a paragraph's style lies under its spans.
            for (const QString& st : spanStack) {
                for (QString cur = st; !cur.isEmpty(); cur = parents.value(cur))
                    for (auto it = styles[cur].cbegin(); it != styles[cur].cend(); ++it)
                        if (!s.props.contains(it.key()) || cur == st) s.props[it.key()] = it.value();
            }
            odf.paragraphs.last().append(s);
        }
    }
    return odf;
}

}  // namespace

class TstExportLibreOffice : public QObject {
    Q_OBJECT
    QTemporaryDir home_;
    QTemporaryDir profile_;
    QString soffice_;

    QString docs() const { return home_.path() + "/Documents"; }

    // Converts the file into `format` beside it; the converted file's path.
    QString convert(const QString& file, const QString& format) {
        // Converted files go to one folder under the temporary home, named after the source file
        // with the new extension.
        const QString out = home_.path() + "/convertido";
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // LibreOffice runs headless with its own profile folder and without restoring documents;
        // output and errors are merged for the warning below.
        p.start(soffice_, {"-env:UserInstallation=" + QUrl::fromLocalFile(profile_.path()).toString(), "--headless",
                           "--norestore", "--convert-to", format, "--outdir", out, file});
        // Waits up to three minutes; on timeout the process is killed and an empty path is
        // returned.
        if (!p.waitForFinished(180000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        const QString base = QFileInfo(file).completeBaseName();
        // The part before the first colon is the extension: "txt:Text (encoded):UTF8" gives .txt,
        // so Gênesis  1.rtf becomes convertido/Gênesis  1.txt.
        const QString ext = format.section(':', 0, 0);
        const QString path = out + "/" + base + "." + ext;
        // A missing result is only logged with LibreOffice's output; the caller checks the file.
        if (!QFile::exists(path)) qWarning() << "soffice said:" << p.readAll();
        return path;
    }

    QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() {
        soffice_ = QStandardPaths::findExecutable("soffice");
        // QSKIP here skips every test in the class when soffice is not on PATH.
        if (soffice_.isEmpty())
            QSKIP("LibreOffice is not installed (Debian package libreoffice-writer-nogui); scripts/setup.sh installs it");
        QVERIFY(home_.isValid() && profile_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        QVERIFY(QDir().mkpath(docs()));
        // Exported files are not opened on this machine.
        QDesktopServices::setUrlHandler("file", this, "ignore");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("file"); }

    void readsAsTheView_data() {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QString>("caption");
        QTest::newRow("chapter") << Fill(samples::genesis1) << QStringLiteral("Gênesis  1");
        QTest::newRow("search") << Fill(samples::searchAmor) << QStringLiteral("Pesq: amor");
        QTest::newRow("marks") << Fill(samples::marked) << QStringLiteral("Êxodo  3");
        QTest::newRow("introduction") << Fill(samples::introduction) << QStringLiteral("Gênesis  Comentários");
    }
    void readsAsTheView() {
        QFETCH(Fill, fill);
        QFETCH(QString, caption);
        RichTextView v;
        fill(v);
        // Each row exports with its own caption, so the file is Documents/caption.rtf.
        const auto result = output::exportText(&v, caption, nullptr);
        QVERIFY2(result.written, qPrintable(result.error));
        QCOMPARE(result.path, docs() + "/" + caption + ".rtf");

        const QString txt = convert(result.path, "txt:Text (encoded):UTF8");
        QVERIFY2(QFile::exists(txt), "LibreOffice did not convert the file to text");
        QString text = QString::fromUtf8(read(txt));
        // A leading byte order mark is dropped before comparing.
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        // LibreOffice ends every paragraph with LF; a view's text that ends
        // in CR LF has ended its last paragraph.
        QString want = v.text();
        want.replace("\r\n", "\n");
        // For example, the chapter text ends in CR LF and becomes text ending in one LF; a text
        // without a final break gets one added.
        if (!want.endsWith(u'\n')) want += u'\n';
        QCOMPARE(text, want);

        // The same file is then converted to PDF and the printed text checked line by line.
        const QString pdf = convert(result.path, "pdf");
        QVERIFY2(read(pdf).startsWith("%PDF-"), "LibreOffice did not convert the file to PDF");
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed (Debian package poppler-utils)");
        QProcess p;
        p.start(pdftotext, {pdf, "-"});
        QVERIFY(p.waitForFinished(30000));
        const QString printed = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        // Each line, with whitespace collapsed and cut to its first 60 characters, must appear in
        // the printed text; empty lines match trivially.
        for (QString line : v.text().split("\r\n")) {
            line = line.simplified();
            if (line.size() > 60) line.truncate(60);  // long lines wrap on the page
            QVERIFY2(printed.contains(line), qPrintable(line + " | " + printed));
        }
    }

    void keepsTheLook() {
        RichTextView chapter, marks, search;
        samples::genesis1(chapter);
        samples::marked(marks);
        samples::searchAmor(search);
        QList<Odf> docs;
        // The three views are exported under their captions and converted to flat ODF; docs keeps
        // their order: chapter, marks, search.
        for (auto [view, caption] : {std::pair{&chapter, "Gênesis  1"}, std::pair{&marks, "Êxodo  3"},
                                     std::pair{&search, "Pesq: amor"}}) {
            const auto result = output::exportText(view, QString::fromUtf8(caption), nullptr);
            QVERIFY2(result.written, qPrintable(result.error));
            const QString fodt = convert(result.path, "fodt");
            QVERIFY2(QFile::exists(fodt), "LibreOffice did not convert the file");
            docs << readFlatOdf(read(fodt));
        }
        const QString verseColour = colorFromBgr(samples::kVerseColour).name();
        // Chapter: the heading and verse numbers bold in their colour, the verses plain.
        const auto heading = docs[0].find(QStringLiteral("Gênesis"));
        QVERIFY(!heading.isEmpty());
        QCOMPARE(heading[0].props.value("fo:font-weight"), QStringLiteral("bold"));
        QCOMPARE(heading[0].props.value("fo:color"), verseColour);
        QCOMPARE(heading[0].props.value("fo:font-size"), QStringLiteral("12pt"));
        const auto verse = docs[0].find(QStringLiteral("No princípio criou Deus"));
        QVERIFY(!verse.isEmpty());
        QVERIFY(verse[0].props.value("fo:font-weight", "normal") == "normal");
        // Paragraph 5 comes after the space line, the heading, the blank line and verses 1 and 2.
        const auto& third = docs[0].paragraphs.at(5);  // "3 E disse Deus"
        QVERIFY(!third.isEmpty());
        QCOMPARE(third[0].text, QStringLiteral("3"));
        QCOMPARE(third[0].props.value("fo:font-weight"), QStringLiteral("bold"));
        QCOMPARE(third[0].props.value("fo:color"), verseColour);
        // Marks: yellow behind the marked verses only.
        const auto marked = docs[1].find(QStringLiteral("No princípio criou Deus"));
        QVERIFY(!marked.isEmpty());
        // The mark colour, 255 255 0, is written as #ffff00.
        QCOMPARE(marked[0].props.value("fo:background-color"), QStringLiteral("#ffff00"));
        const auto unmarked = docs[1].find(QStringLiteral("E a terra era sem forma"));
        QVERIFY(!unmarked.isEmpty());
        // An absent property counts as transparent.
        QVERIFY(unmarked[0].props.value("fo:background-color", "transparent") == "transparent");
        // Search: blue underlined references, red searched words.
        const auto link = docs[2].find(QStringLiteral("1 Coríntios 13.4"));
        QVERIFY(!link.isEmpty());
        QCOMPARE(link[0].props.value("fo:color"), colorFromBgr(samples::kLinkColour).name());
        QCOMPARE(link[0].props.value("style:text-underline-style"), QStringLiteral("solid"));
        const auto word = docs[2].find(QStringLiteral("amor"));
        QVERIFY(!word.isEmpty());
        // The first span containing amor is the word alone, so the red format covers exactly it.
        QCOMPARE(word[0].text, QStringLiteral("amor"));
        QCOMPARE(word[0].props.value("fo:color"), colorFromBgr(samples::kKeyWordColour).name());
    }

    void keepsPicturesAndThePageColour() {
        RichTextView map, page;
        mapView(map);
        colouredPage(page);
        const auto m = output::exportText(&map, QStringLiteral("Mapas"), nullptr);
        const auto p = output::exportText(&page, QStringLiteral("Gênesis  1"), nullptr);
        QVERIFY(m.written && p.written);
        const Odf mapOdf = readFlatOdf(read(convert(m.path, "fodt")));
        QCOMPARE(mapOdf.frames, 1);
        // Shown 100 pixels wide: 100/96 inch.
        const double inches = mapOdf.frameWidth.endsWith("in") ? mapOdf.frameWidth.chopped(2).toDouble()
                              : mapOdf.frameWidth.endsWith("cm") ? mapOdf.frameWidth.chopped(2).toDouble() / 2.54
                                                                 : -1;
        // The width is read in inches or centimetres; any other unit gives -1, which fails. 100/96
        // in is about 1.042 in, or 2.646 cm.
        QVERIFY2(qAbs(inches - 100.0 / 96) < 0.01, qPrintable(mapOdf.frameWidth));
        const Odf pageOdf = readFlatOdf(read(convert(p.path, "fodt")));
        // The page colour set by colouredPage, 255 250 220, in hex.
        QCOMPARE(pageOdf.pageProps.value("fo:background-color"), QStringLiteral("#fffadc"));
        // A4 paper.
        const auto cm = [](QString v) {
            // Inches become centimetres; A4 is 21.0 by 29.7 cm, so 8.2681in gives 21.0, and each
            // side must lie within 0.05 cm.
            return v.endsWith("in") ? v.chopped(2).toDouble() * 2.54 : v.endsWith("cm") ? v.chopped(2).toDouble() : -1;
        };
        const QString width = pageOdf.pageProps.value("fo:page-width"), height = pageOdf.pageProps.value("fo:page-height");
        QVERIFY2(qAbs(cm(width) - 21.0) < 0.05, qPrintable(width));
        QVERIFY2(qAbs(cm(height) - 29.7) < 0.05, qPrintable(height));
    }

public slots:
    // Slot for the file URL handler; it does nothing, so exported files are never opened.
    void ignore(const QUrl&) {}
};

QTEST_MAIN(TstExportLibreOffice)
#include "tst_export_libreoffice.moc"
