/*
 * Table-driven checks of two shell functions: windowKind, which sorts a window caption into
 * Search, Map or Chapter, and statusLine, which builds the status-line text from an optional
 * window kind, a book, a chapter and an entry count. Each _data slot fills rows that the slot of
 * the same name then fetches and checks one at a time.
 */
#include <QtTest>

#include "TestText.h"
#include "shell/StatusLine.h"
#include "shell/WindowKind.h"

using shell::WindowKind;
// Registers WindowKind as a metatype so that it can be a QTest column type; addColumn<WindowKind>
// and QFETCH need this.
Q_DECLARE_METATYPE(WindowKind)

class TstWindowKind : public QObject {
    Q_OBJECT
private slots:
    void kinds_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<WindowKind>("kind");
        // The Search rows pin the rule as the test sees it: "Pesq" with spaces allowed before and
        // after, optionally followed by a colon and text, or "Pesquisar" alone with spaces around
        // it, is a search window.
        QTest::newRow("search for a text") << "Pesq: amor" << WindowKind::Search;
        QTest::newRow("Pesq with spaces before the colon") << "  Pesq  : fé" << WindowKind::Search;
        QTest::newRow("empty search window") << "Pesquisar" << WindowKind::Search;
        QTest::newRow("Pesquisar with spaces") << "  Pesquisar " << WindowKind::Search;
        // Anything else that starts with a special word falls back to Chapter: more text after
        // "Pesquisar" or "Mapas", the shorter "Pesquisa", or "pesq" in small letters.
        QTest::newRow("Pesquisar and more") << "Pesquisar mais" << WindowKind::Chapter;
        QTest::newRow("Pesquisa") << "Pesquisa" << WindowKind::Chapter;
        QTest::newRow("Pesq alone") << "Pesq" << WindowKind::Search;
        QTest::newRow("pesq in small letters") << "pesq: x" << WindowKind::Chapter;
        QTest::newRow("maps") << "Mapas" << WindowKind::Map;
        QTest::newRow("maps with spaces") << " Mapas  " << WindowKind::Map;
        QTest::newRow("Mapas and more") << "Mapas: 3" << WindowKind::Chapter;
        // A blank caption, like a fully empty one, counts as a chapter window.
        QTest::newRow("new chapter window") << " " << WindowKind::Chapter;
        QTest::newRow("chapter") << "Gênesis  1" << WindowKind::Chapter;
        QTest::newRow("introduction") << "Salmos  Comentários" << WindowKind::Chapter;
        QTest::newRow("empty") << "" << WindowKind::Chapter;
    }
    void kinds() {
        QFETCH(QString, caption);
        QFETCH(WindowKind, kind);
        // The caption is passed as a std::string, in UTF-8 from toStdString.
        QCOMPARE(shell::windowKind(caption.toStdString()), kind);
    }

    void statusLines_data() {
        // The kind is stored as an int so that -1 can stand for no window at all, which a
        // WindowKind value cannot hold.
        QTest::addColumn<int>("kind");  // -1: no window
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("line");
        QTest::newRow("no window") << -1 << "Gênesis" << "1" << 51 << "";
        QTest::newRow("search") << int(WindowKind::Search) << "Gênesis" << "1" << 51 << "Pesquisa";
        QTest::newRow("map") << int(WindowKind::Map) << "" << "" << 0 << "Mapas";
        // Chapter "0" gives the commentary line instead of a chapter count.
        QTest::newRow("introduction") << int(WindowKind::Chapter) << "Salmos" << "0" << 151 << "Salmos - Comentários";
        // In these rows the total in "de N" is one less than entries: 51 gives 50 and 2 gives 1.
        QTest::newRow("chapter") << int(WindowKind::Chapter) << "Gênesis" << "1" << 51 << "Gênesis - Capítulo: 1 de 50";
        QTest::newRow("last chapter") << int(WindowKind::Chapter) << "Judas" << "1" << 2 << "Judas - Capítulo: 1 de 1";
        // An empty chapter gives an empty line even when a book and entries are given.
        QTest::newRow("no chapter selected") << int(WindowKind::Chapter) << "Rute" << "" << 5 << "";
        QTest::newRow("no book") << int(WindowKind::Chapter) << "" << "" << 0 << "";
    }
    void statusLines() {
        QFETCH(int, kind);
        QFETCH(QString, book);
        QFETCH(QString, chapter);
        QFETCH(int, entries);
        QFETCH(QString, line);
        std::optional<WindowKind> k;
        // Only a non-negative value becomes a WindowKind; for -1, k stays empty and an empty line
        // is expected.
        if (kind >= 0) k = WindowKind(kind);
        // The book is passed through cp1252::fromUtf8 and the result is compared as a QString
        // against the UTF-8 literals above.
        QCOMPARE(u(shell::statusLine(k, cp1252::fromUtf8(book.toStdString()), chapter.toStdString(), entries)), line);
    }
};

// No QApplication is created; these functions are checked without widgets.
QTEST_APPLESS_MAIN(TstWindowKind)
#include "tst_windowkind.moc"
