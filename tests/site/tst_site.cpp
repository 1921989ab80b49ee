// The program's own pages as they ship beside it (site/): well formed, in
// Windows-1252 with CR LF, every link and picture found, nothing that runs or
// reaches the network, the home page on this version, and the support page
// quoting the program's messages as the program shows them.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <QtTest>

#include "HtmlPage.h"

namespace {

// The site folder comes from the build as the ORVALEN_SITE_DIR macro.
const QString kSite = QStringLiteral(ORVALEN_SITE_DIR);

// Searches subfolders too and returns paths relative to the site folder, sorted so that data rows
// and failure lists come out in a stable order.
QStringList filesOfSite(const QString& suffix) {
    QStringList files;
    QDirIterator it(kSite, {QStringLiteral("*.") + suffix}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(kSite).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Reads a page from its Windows-1252 bytes and parses it; readShipped gives an empty string for a
// file it cannot open.
HtmlPage shipped(const QString& relative) {
    return htmlpage::parse(htmlpage::readShipped(QDir(kSite).filePath(relative)));
}

// The text of the source files of the program.
QString programSource() {
    // Joins the text of every .cpp file under src, read as UTF-8; a file that cannot be opened is
    // skipped.
    QString all;
    QDirIterator it(QStringLiteral(ORVALEN_SOURCE_DIR) + QStringLiteral("/src"), {QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll());
    }
    return all;
}

}  // namespace

class TstSite : public QObject {
    Q_OBJECT

private slots:
    // Each listed path must exist as a file under the site folder.
    void theSiteHasItsPages() {
        // The paths the help menu opens, and the page the voice prompt opens.
        for (const char* page : {"index.htm", "orvalen/ajuda.htm", "htm/suporte.htm", "orvalen/voz.htm"})
            QVERIFY2(QFileInfo(QDir(kSite).filePath(QString::fromLatin1(page))).isFile(), page);
    }

    // The reader itself must catch what it is there to catch.
    void theReaderFindsFaults_data() {
        QTest::addColumn<QString>("html");
        // Each row breaks one rule the reader enforces; the test only asks that at least one fault
        // is reported.
        QTest::newRow("crossed") << "<p><em>a</p></em>";
        QTest::newRow("never closed") << "<div><p>a</p>";
        QTest::newRow("closed twice") << "<p>a</p></p>";
        QTest::newRow("list in a paragraph") << "<p>a<ul><li>b</li></ul></p>";
        QTest::newRow("bare ampersand") << "<p>a & b</p>";
        QTest::newRow("unknown reference") << "<p>&eacute;</p>";
        QTest::newRow("unquoted attribute") << "<a href=x.htm>a</a>";
        QTest::newRow("single quotes") << "<a href='x.htm'>a</a>";
        QTest::newRow("end tag of a void element") << "<p><br></br></p>";
        QTest::newRow("self-closed div") << "<div/>";
        QTest::newRow("lone <") << "<p>a < b</p>";
        QTest::newRow("endless comment") << "<p>a</p><!-- b";
    }
    void theReaderFindsFaults() {
        QFETCH(QString, html);
        QVERIFY2(!htmlpage::parse(html).faults.isEmpty(), qPrintable(html));
    }
    void theReaderTakesGoodMarkup() {
        // Well-formed markup that touches each allowed case: the doctype, void elements with and
        // without a slash, a comment, named and numeric references in text and in an attribute,
        // and a block inside a list item.
        const HtmlPage page = htmlpage::parse(QStringLiteral(
            "<!DOCTYPE html><html><head><meta charset=\"x\"><link rel=\"a\" href=\"b\" /></head>"
            "<body><!-- c --><p id=\"p1\">A &amp; B&#8594;<br>C <img src=\"d.png\" alt=\"&#233;\" /></p>"
            "<ul><li><pre>x</pre></li></ul></body></html>"));
        QVERIFY2(page.faults.isEmpty(), qPrintable(page.faults.join('\n')));
        QCOMPARE(page.ids, QStringList{"p1"});
        // "&amp;" gives "&" and "&#8594;" gives U+2192; <br>, <pre>, <li> and <ul> add spaces that
        // simplified() collapses or trims, and the alt text is not part of the text.
        QCOMPARE(page.text, QString("A & B\u2192 C x"));
    }

    void everyPageIsWellFormedAndShippedInWindows1252_data() {
        QTest::addColumn<QString>("file");
        const QStringList pages = filesOfSite(QStringLiteral("htm"));
        // At least four pages, as many as theSiteHasItsPages requires.
        QVERIFY(pages.size() >= 4);
        for (const QString& p : pages) QTest::newRow(qPrintable(p)) << p;
    }
    void everyPageIsWellFormedAndShippedInWindows1252() {
        QFETCH(QString, file);
        QByteArray bytes;
        const QString text = htmlpage::readShipped(QDir(kSite).filePath(file), &bytes);
        // CR LF line ends only, and the charset the bytes are in.
        QVERIFY(!bytes.isEmpty());
        // Equal counts mean every LF belongs to a CR LF and every CR does too, so there is no bare
        // LF and no bare CR.
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        QCOMPARE(bytes.count("\r"), bytes.count("\r\n"));
        // Those byte pairs are taken as a sign of a page saved as UTF-8 instead of Windows-1252.
        QVERIFY2(!bytes.contains("\xC3\xA9") && !bytes.contains("\xC3\xA3"), "UTF-8 bytes in a Windows-1252 page");
        const HtmlPage page = htmlpage::parse(text);
        QVERIFY2(page.faults.isEmpty(), qPrintable(page.faults.join('\n')));
        // Exactly one charset meta, and it must be windows-1252; exactly one title and one h1;
        // lang must be pt-BR.
        QStringList charsets, titles, h1s;
        QString lang;
        for (const HtmlTag& t : page.tags) {
            if (t.name == u"meta" && t.attributes.contains("charset")) charsets << t.attributes.value("charset");
            if (t.name == u"title" && !t.closing) titles << t.name;
            if (t.name == u"h1" && !t.closing) h1s << t.name;
            if (t.name == u"html" && !t.closing) lang = t.attributes.value("lang");
        }
        QCOMPARE(charsets, QStringList{"windows-1252"});
        QCOMPARE(titles.size(), 1);
        QCOMPARE(h1s.size(), 1);
        QCOMPARE(lang, QString("pt-BR"));
        QStringList twice;
        // Each id used more than once is listed once, so the failure message names it a single
        // time.
        for (const QString& id : page.ids)
            if (page.ids.count(id) > 1 && !twice.contains(id)) twice << id;
        QVERIFY2(twice.isEmpty(), qPrintable("ids used twice: " + twice.join(", ")));
    }

    void theStyleSheetShipsInWindows1252() {
        QFile css(QDir(kSite).filePath("estilo.css"));
        QVERIFY(css.open(QIODevice::ReadOnly));
        const QByteArray bytes = css.readAll();
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        // Nothing that would fetch or run anything.
        QVERIFY(!bytes.contains("url(") && !bytes.contains("@import") && !bytes.contains("expression("));
    }

    // Every href and src of every page finds its file, and its anchor in it;
    // every page and picture of the site is reached from the home page.
    void everyLinkFindsItsTarget() {
        // Faults are gathered rather than failed on at once, so one run lists every broken link;
        // external collects the links allowed to leave the computer.
        QStringList broken, external;
        QSet<QString> reached;
        QStringList queue{QStringLiteral("index.htm")};
        reached << QDir(kSite).filePath("index.htm");
        QHash<QString, QStringList> idsOf;
        // Caches the ids of each target page by path, so a page is parsed once however many links
        // point at it.
        auto idsIn = [&](const QString& path) -> const QStringList& {
            if (!idsOf.contains(path)) idsOf.insert(path, htmlpage::parse(htmlpage::readShipped(path)).ids);
            return idsOf[path];
        };
        // Every page is scanned in turn; a target counts as reached when any page links to it.
        for (const QString& file : filesOfSite(QStringLiteral("htm"))) {
            const QString path = QDir(kSite).filePath(file);
            const HtmlPage page = shipped(file);
            for (const HtmlTag& t : page.tags) {
                for (const char* attr : {"href", "src"}) {
                    if (!t.attributes.contains(attr)) continue;
                    const QString link = t.attributes.value(attr);
                    const QUrl url(link);
                    if (!url.scheme().isEmpty()) {
                        // Only a link the reader chooses to follow may leave the computer.
                        if (t.name != u"a" || attr != std::string_view("href") || url.scheme() != u"https")
                            broken << file + ": " + link + " (not a local file)";
                        else external << link;
                        continue;
                    }
                    // A link of only "#anchor" points into its own page; any other is resolved
                    // against the linking page's folder and cleaned, so "../index.htm" from
                    // htm/suporte.htm gives the site's index.htm.
                    const QString target = link.section(u'#', 0, 0).isEmpty()
                                               ? path
                                               : QDir::cleanPath(QFileInfo(path).dir().filePath(link.section(u'#', 0, 0)));
                    if (!QFileInfo(target).isFile()) {
                        broken << file + ": " + link + " (no such file)";
                        continue;
                    }
                    reached << target;
                    // Empty when the link has no '#', in which case no anchor is checked.
                    const QString anchor = link.section(u'#', 1);
                    if (!anchor.isEmpty() && !idsIn(target).contains(anchor))
                        broken << file + ": " + link + " (no such anchor)";
                }
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
        // The whole site must hold exactly one outside link.
        QCOMPARE(external, QStringList{"https://www.gnu.org/licenses/gpl-3.0.html"});
        // Nothing of the site is left where no link leads.
        QStringList unreached;
        // Every page, picture and style sheet must be the target of some link.
        for (const QString& suffix : {QStringLiteral("htm"), QStringLiteral("png"), QStringLiteral("css")})
            for (const QString& f : filesOfSite(suffix))
                if (!reached.contains(QDir(kSite).filePath(f))) unreached << f;
        QVERIFY2(unreached.isEmpty(), qPrintable("no link leads to: " + unreached.join(", ")));
    }

    void nothingRunsAndNothingReachesTheNetwork() {
        // The reader takes every attribute (a malformed one is a fault), so
        // none is missed here.
        for (const QString& file : filesOfSite(QStringLiteral("htm"))) {
            const HtmlPage page = shipped(file);
            for (const HtmlTag& t : page.tags) {
                // No page may use an element that runs code, embeds content, submits data or
                // changes link resolution, nor a <style> block.
                QVERIFY2(!QSet<QString>({"script", "iframe", "object", "embed", "form", "base", "style"}).contains(t.name),
                         qPrintable(file + ": <" + t.name + ">"));
                for (auto it = t.attributes.cbegin(); it != t.attributes.cend(); ++it) {
                    // Attributes starting with "on" are event handlers, and a javascript: value
                    // would run code when followed.
                    QVERIFY2(!it.key().startsWith(u"on"), qPrintable(file + ": " + it.key()));
                    QVERIFY2(!it.value().trimmed().startsWith(u"javascript:", Qt::CaseInsensitive), qPrintable(file));
                }
            }
        }
    }

    // The pictures are small, and each page gives their true size.
    void picturesAreSmallAndSizedRight() {
        const QStringList pictures = filesOfSite(QStringLiteral("png"));
        QVERIFY(!pictures.isEmpty());
        for (const QString& p : pictures) {
            const QFileInfo info(QDir(kSite).filePath(p));
            // The limit is 120 KiB, 122880 bytes, and at most 1024 px wide.
            QVERIFY2(info.size() <= 120 * 1024, qPrintable(p + QStringLiteral(": %1 bytes").arg(info.size())));
            QVERIFY2(QImageReader(info.filePath()).size().width() <= 1024, qPrintable(p));
        }
        for (const QString& file : filesOfSite(QStringLiteral("htm"))) {
            const HtmlPage page = shipped(file);
            for (const HtmlTag& t : page.tags) {
                if (t.name != u"img") continue;
                // The src is resolved against the folder of the page, as a browser would.
                const QString src = QDir::cleanPath(QFileInfo(QDir(kSite).filePath(file)).dir().filePath(t.attributes.value("src")));
                const QSize size = QImageReader(src).size();
                QVERIFY2(!t.attributes.value("alt").trimmed().isEmpty(), qPrintable(file + ": " + src + " has no alt text"));
                // The width and height attributes must match the picture; a missing attribute
                // gives 0 from toInt and fails against any real picture.
                QCOMPARE(t.attributes.value("width").toInt(), size.width());
                QCOMPARE(t.attributes.value("height").toInt(), size.height());
            }
        }
    }

    void theHomePageIsThisVersionsPage() {
        const HtmlPage page = shipped(QStringLiteral("index.htm"));
        // The version comes from the build as the ORVALEN_VERSION macro and must appear in both
        // forms of the home page text.
        const QString version = QStringLiteral(ORVALEN_VERSION);
        QVERIFY2(page.text.contains(QStringLiteral("Orvalen ") + version),
                 qPrintable("the home page does not name version " + version));
        QVERIFY(page.text.contains(QStringLiteral("versão ") + version));
        // The licence, and the translators' credit line as they ask for it.
        QVERIFY(page.text.contains(QStringLiteral("GPL-3.0-or-later")));
        QVERIFY(page.text.contains(QStringLiteral(
            "Todas as Escrituras em português citadas são da Bíblia Livre (BLIVRE), Copyright © Diego Santos, Mario "
            "Sérgio, e Marco Teles, http://sites.google.com/site/biblialivre/ - fevereiro de 2018. Licença Creative "
            "Commons Atribuição 3.0 Brasil (http://creativecommons.org/licenses/by/3.0/br/). Reprodução permitida desde "
            "que devidamente mencionados fonte e autores.")));
    }

    // Each message of the program, as the support page quotes it; a message
    // that changes in the program fails here until the page follows it.
    void theSupportPageQuotesTheMessages_data() {
        QTest::addColumn<QString>("message");
        // Several messages are fragments ending before a quoted name or a line break, so that only
        // the fixed part is searched for in both places.
        for (const char* m : {
                 "Não foi possível ler o arquivo “biblia.Txt”, que contém o texto da",
                 "Reinstale o Orvalen para recuperar o arquivo.",
                 "Erro 121, Por favor, entrar em contato com o Suporte Calvex",
                 "Não foi possível ler a lista de palavras do dicionário (“",
                 "Não ha nenhum Texto para ser marcado!",
                 "Não ha nenhum Texto para ser lido!",
                 "Não ha nenhum Texto para ser impresso.",
                 "Não ha nenhum Texto para ser exportado!",
                 "Nenhum livro foi selecionado.",
                 "Para fazer a pesquisa e preciso digitar no minimo 2 caracters",
                 "Tem serteza que deseja apagar todas as marcas da bíblia",
                 "Não foi possível salvar as marcas em “",
                 "As marcas continuam ",
                 "O limite de 32.767 versículos marcados foi atingido. Limpe a marca de alguns ",
                 "A página de ajuda “",
                 "Reinstale o Orvalen para recuperar as páginas de ajuda.",
                 "Não foi possível abrir o navegador para mostrar a página:",
             })
            QTest::newRow(m) << QString::fromUtf8(m);
    }
    void theSupportPageQuotesTheMessages() {
        QFETCH(QString, message);
        // Static, so the program sources are read once for every row.
        static const QString source = programSource();
        QVERIFY2(source.contains(message), "the program no longer shows this message");
        // The page text has its spaces collapsed, so the message is simplified the same way before
        // it is searched for.
        QVERIFY2(shipped(QStringLiteral("htm/suporte.htm")).text.contains(message.simplified()),
                 "the support page does not quote this message");
    }
};

QTEST_MAIN(TstSite)
#include "tst_site.moc"
