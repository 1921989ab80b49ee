/*
 * Tests the mark file format and the in-memory list of marks. parseMarkFile reads a first flag
 * line, then treats every CR LF or lone CR as the end of an entry, so an entry may itself begin
 * with LF. With a true flag, a number line after each entry is skipped. formatMarkFile always
 * writes "False" and each entry followed by CR LF. MarkList matches entries exactly, by case and
 * LF, and refuses to grow past kMaxMarks.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/TextFile.h"
#include "marks/Marks.h"

using namespace marks;

class TstMarks : public QObject {
    Q_OBJECT
private slots:
    // In "False\r\n\n1 No princípio\r\n", the text between the CR LFs is "\n1 No princípio", so
    // each entry keeps its leading LF. A flag that is not a Boolean is read as False, and its
    // later lines all become entries.
    void readingFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("flag");
        QTest::newRow("empty") << QByteArray() << QStringList{} << false;
        QTest::newRow("only the flag") << QByteArray("False\r\n") << QStringList{} << false;
        QTest::newRow("entries with their LF") << QByteArray("False\r\n\n1 No princípio\r\n\n2 E a terra\r\n")
                                               << QStringList{"\n1 No princípio", "\n2 E a terra"} << false;
        QTest::newRow("the first line of a view has no LF") << QByteArray("False\r\n  \r\n") << QStringList{"  "} << false;
        QTest::newRow("True: number lines are skipped")
            << QByteArray("True\r\n\nlinha um\r\n12\r\n\nlinha dois\r\n7\r\n") << QStringList{"\nlinha um", "\nlinha dois"}
            << true;
        QTest::newRow("true in small letters") << QByteArray("true\r\na\r\n1\r\n") << QStringList{"a"} << true;
        QTest::newRow("a number as the flag") << QByteArray("0\r\na\r\n") << QStringList{"a"} << false;
        QTest::newRow("not Boolean: read as False") << QByteArray("talvez\r\na\r\nb\r\n") << QStringList{"a", "b"} << false;
        QTest::newRow("a lone CR ends a line too") << QByteArray("False\ra\rb") << QStringList{"a", "b"} << false;
        QTest::newRow("an empty entry") << QByteArray("False\r\n\r\nx\r\n") << QStringList{"", "x"} << false;
    }
    void readingFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        QFETCH(bool, flag);
        const MarkFile read = parseMarkFile(file.toStdString());
        QStringList got;
        // Passing the size keeps the whole decoded entry, which is then compared as UTF-8 text.
        for (const std::string& e : read.entries) got << QString::fromUtf8(e.c_str(), int(e.size()));
        QCOMPARE(got, entries);
        QCOMPARE(read.flag, flag);
    }

    // Entries of blanks, a lone LF, an empty string and two LFs survive the round trip. Only CR
    // ends a line, so "\n\nduas quebras" is written after the previous CR LF and read back whole.
    void roundTrip() {
        const std::vector<std::string> entries = {"  ", "\n1 No princípio criou Deus", "\n", "", "\n\nduas quebras"};
        const std::string bytes = formatMarkFile(entries);
        QVERIFY(bytes.rfind("False\r\n", 0) == 0);
        QCOMPARE(parseMarkFile(bytes).entries, entries);
        // A "True" file comes back as "False" with no number lines.
        const MarkFile old = parseMarkFile("True\r\n\nlinha\r\n3\r\n");
        QCOMPARE(formatMarkFile(old.entries), std::string("False\r\n\nlinha\r\n"));
    }

    void theList() {
        MarkList list;
        QVERIFY(list.add("\nlinha um"));
        QVERIFY(list.add("\nlinha dois"));
        QVERIFY(list.isMarked("\nlinha um"));
        QVERIFY(!list.isMarked("\nLINHA UM"));  // case counts
        QVERIFY(!list.isMarked("linha um"));    // so does the LF
        QVERIFY(list.remove("\nlinha um"));
        QVERIFY(!list.remove("\nlinha um"));
        QCOMPARE(int(list.size()), 1);
        // assign fills the list to exactly kMaxMarks, after which add must fail and leave the size
        // unchanged.
        std::vector<std::string> full(kMaxMarks, "x");
        list.assign(full);
        QVERIFY(!list.add("\numa a mais"));
        QCOMPARE(list.size(), kMaxMarks);
    }
};

QTEST_APPLESS_MAIN(TstMarks)
#include "tst_marks.moc"
