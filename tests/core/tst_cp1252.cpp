/*
 * Checks the Windows-1252 conversions both ways: every byte through UTF-8 and back, appending to
 * existing text, a table of decodings with their ok flag, and the count of undefined bytes.
 */
#include <QtTest>

#include "core/Cp1252.h"

class TstCp1252 : public QObject {
    Q_OBJECT
private slots:
    void everyByteSurvivesARoundTrip() {
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            // ok starts false, so a conversion that never sets the flag fails, and the failing
            // byte is printed in hex.
            bool ok = false;
            QCOMPARE(cp1252::fromUtf8(cp1252::toUtf8(one), &ok), one);
            QVERIFY2(ok, qPrintable(QString::number(b, 16)));
        }
    }

    void utf8IsAddedAfterWhatIsThere() {
        // One, two and three UTF-8 bytes: ASCII, Latin-1 and the 0x80..0x9F range.
        std::string out = "Res: ";
        cp1252::appendUtf8(out, "G\xEAnesis \x93ok\x94 \x80");
        QCOMPARE(QString::fromUtf8(out.c_str()), QString("Res: Gênesis “ok” €"));
        cp1252::appendUtf8(out, "");
        cp1252::appendUtf8(out, "!");
        QCOMPARE(QString::fromUtf8(out.c_str()), QString("Res: Gênesis “ok” €!"));
        std::string all;
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
        // Every byte, defined or not, turns into exactly one UTF-16 character, so all 256 bytes
        // give a text 256 long.
        QCOMPARE(QString::fromUtf8(cp1252::toUtf8(all)).size(), 256);
    }

    void fromUtf8_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("accents") << QByteArray("Gênesis Êxodo ção") << QByteArray("G\xEAnesis \xCAxodo \xE7\xE3o") << true;
        QTest::newRow("high range") << QByteArray("€ “ ” – …") << QByteArray("\x80 \x93 \x94 \x96 \x85") << true;
        // A well-formed character outside the code page becomes a single "?", while each byte of
        // an ill-formed sequence becomes its own: the overlong, surrogate and past-U+10FFFF rows
        // give two, three and four.
        QTest::newRow("not in the code page") << QByteArray("a\xE2\x86\x92z") << QByteArray("a?z") << false;
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80!") << QByteArray("?!") << false;
        QTest::newRow("malformed") << QByteArray("a\xC3") << QByteArray("a?") << false;
        QTest::newRow("empty") << QByteArray() << QByteArray() << true;
        // Only the shortest form is UTF-8 (found by fuzz_cp1252: C1 82 was read as "B").
        QTest::newRow("overlong B") << QByteArray("\xC1\x82G") << QByteArray("??G") << false;
        QTest::newRow("overlong slash") << QByteArray("\xE0\x80\xAF") << QByteArray("???") << false;
        QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???") << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("????") << false;
    }
    void fromUtf8() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        // good starts opposite to the expected flag, so the row passes only if the conversion
        // actually sets it.
        bool good = !ok;
        QCOMPARE(QByteArray::fromStdString(cp1252::fromUtf8(utf8.toStdString(), &good)), bytes);
        QCOMPARE(good, ok);
    }

    void definedBytes() {
        int undefined = 0;
        // Five bytes have no character; 0x81 is one of them and 0x80 is not.
        for (int b = 0; b < 256; ++b) undefined += !cp1252::isDefined(static_cast<unsigned char>(b));
        QCOMPARE(undefined, 5);
        QVERIFY(!cp1252::isDefined(0x81));
        QVERIFY(cp1252::isDefined(0x80));
    }
};

QTEST_APPLESS_MAIN(TstCp1252)
#include "tst_cp1252.moc"
