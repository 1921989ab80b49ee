#include <QTemporaryDir>
#include <QtTest>

#include "core/TextFile.h"
#include "marks/Marks.h"

using namespace marks;

class TstMarks : public QObject {
    Q_OBJECT
private slots:
    void readingFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("understood");
        QTest::newRow("empty") << QByteArray() << QStringList{} << false << true;
        QTest::newRow("only the flag") << QByteArray("False\r\n") << QStringList{} << false << true;
        QTest::newRow("entries with their LF") << QByteArray("False\r\n\n1 No princípio\r\n\n2 E a terra\r\n")
                                               << QStringList{"\n1 No princípio", "\n2 E a terra"} << false << true;
        QTest::newRow("the first line of a view has no LF")
            << QByteArray("False\r\n  \r\n") << QStringList{"  "} << false << true;
        QTest::newRow("True: number lines are skipped")
            << QByteArray("True\r\n\nlinha um\r\n12\r\n\nlinha dois\r\n7\r\n") << QStringList{"\nlinha um", "\nlinha dois"}
            << true << true;
        QTest::newRow("true in small letters") << QByteArray("true\r\na\r\n1\r\n") << QStringList{"a"} << true << true;
        QTest::newRow("FALSE in capitals, spaces around") << QByteArray(" FALSE \r\na\r\n") << QStringList{"a"} << false
                                                          << true;
        // Only "True" and "False" are the flag: anything else on the first
        // line is a mark, and no line after it is skipped.
        QTest::newRow("a number is no flag") << QByteArray("0\r\na\r\n") << QStringList{"0", "a"} << false << false;
        QTest::newRow("not Boolean: a mark too") << QByteArray("talvez\r\na\r\nb\r\n") << QStringList{"talvez", "a", "b"}
                                                 << false << false;
        QTest::newRow("nan") << QByteArray("nan\r\n\nlinha um\r\n\nlinha dois\r\n")
                             << QStringList{"nan", "\nlinha um", "\nlinha dois"} << false << false;
        QTest::newRow("inf") << QByteArray("inf\r\n\nlinha um\r\n\nlinha dois\r\n")
                             << QStringList{"inf", "\nlinha um", "\nlinha dois"} << false << false;
        QTest::newRow("0x1") << QByteArray("0x1\r\n\nlinha um\r\n\nlinha dois\r\n")
                             << QStringList{"0x1", "\nlinha um", "\nlinha dois"} << false << false;
        QTest::newRow("no flag line: the first mark stays")
            << QByteArray("  \r\n\nlinha um\r\n\nlinha dois\r\n") << QStringList{"  ", "\nlinha um", "\nlinha dois"}
            << false << false;
        QTest::newRow("True with a line that is not a number: kept")
            << QByteArray("True\r\n\nlinha um\r\n12\r\n\nlinha dois\r\n\nlinha tres\r\n3\r\n")
            << QStringList{"\nlinha um", "\nlinha dois", "\nlinha tres"} << true << false;
        QTest::newRow("a lone CR ends a line too") << QByteArray("False\ra\rb") << QStringList{"a", "b"} << false << true;
        QTest::newRow("an empty entry") << QByteArray("False\r\n\r\nx\r\n") << QStringList{"", "x"} << false << true;
        // The same marks with LF line ends (a file copied or edited on
        // another system) and with CR line ends.
        QTest::newRow("LF line ends") << QByteArray("False\n\n1 No princípio\n\n2 E a terra\n")
                                      << QStringList{"\n1 No princípio", "\n2 E a terra"} << false << true;
        QTest::newRow("LF line ends, first line of a view, no last line end")
            << QByteArray("False\n  \n\n1 No princípio") << QStringList{"  ", "\n1 No princípio"} << false << true;
        QTest::newRow("LF line ends, True") << QByteArray("True\n\nlinha um\n12\n\nlinha dois\n7\n")
                                            << QStringList{"\nlinha um", "\nlinha dois"} << true << true;
        QTest::newRow("CR line ends") << QByteArray("False\r1 No princípio\r2 E a terra\r")
                                      << QStringList{"1 No princípio", "2 E a terra"} << false << true;
        QTest::newRow("a control character") << QByteArray("False\r\n\nlin\0ha\r\n", 16) << QStringList{QString("\nlin") + QChar(0) + "ha"}
                                             << false << false;
    }
    void readingFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        QFETCH(bool, flag);
        QFETCH(bool, understood);
        const MarkFile read = parseMarkFile(std::string(file.constData(), size_t(file.size())));
        QStringList got;
        for (const std::string& e : read.entries) got << QString::fromUtf8(e.c_str(), int(e.size()));
        QCOMPARE(got, entries);
        QCOMPARE(read.flag, flag);
        QCOMPARE(read.understood, understood);
    }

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
        std::vector<std::string> full(kMaxMarks, "x");
        list.assign(full);
        QVERIFY(!list.add("\numa a mais"));
        QCOMPARE(list.size(), kMaxMarks);
    }
};

QTEST_APPLESS_MAIN(TstMarks)
#include "tst_marks.moc"
