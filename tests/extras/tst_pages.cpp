// The program's own pages in Windows-1252: the conversion, and the pages
// the build put beside the program.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "PageGen.h"
#include "core/Cp1252.h"

namespace {

// A file that cannot be opened reads as empty, so the caller's isEmpty check covers both missing
// and empty files.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes count as UTF-8 only if decoding then re-encoding reproduces them and no replacement
// character appeared. A lone 0xF4 byte, for example, decodes to U+FFFD and fails.
bool isValidUtf8(const QByteArray& bytes) {
    bool ok = true;
    const QString text = QString::fromUtf8(bytes);
    ok = text.toUtf8() == bytes && !text.contains(QChar::ReplacementCharacter);
    return ok;
}

// Every line ends in CR LF; no CR or LF stands alone.
bool onlyCrLf(const QByteArray& bytes) {
    // Every CR must be followed by LF and every LF preceded by CR. "a\r\nb" passes, "a\nb" fails
    // at the LF, and a trailing CR fails because nothing follows it.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')) return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
    }
    return true;
}

}  // namespace

class TstPages : public QObject {
    Q_OBJECT
private slots:
    // Each row maps a source to the exact page expected. Line ends become CR LF, and a lone CR
    // counts as a line end. The byte-order mark is dropped. Each charset declaration, http-equiv
    // ones included, is removed together with the line break and indentation before it. One "<meta
    // charset=\"windows-1252\">" goes on its own line right after <head>, or after the doctype or
    // at the start when there is no head. Characters Windows-1252 lacks become decimal references,
    // e.g. U+2192 becomes &#8594;.
    void conversion_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("UTF-8 with its declaration")
            << QByteArray("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>Pesos – Medidas</title>\n</head>\n<body>Côvado</body>\n</html>\n")
            << QByteArray("<!DOCTYPE html>\r\n<html lang=\"pt-BR\">\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n"
                          "<title>Pesos \x96 Medidas</title>\r\n</head>\r\n<body>C\xF4vado</body>\r\n</html>\r\n");
        QTest::newRow("http-equiv and a second declaration go")
            << QByteArray("<html><head><title>t</title>\r\n"
                          "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\r\n"
                          "<META CHARSET=utf-8></head><body>é</body></html>")
            << QByteArray("<html><head>\r\n<meta charset=\"windows-1252\"><title>t</title></head><body>\xE9</body></html>");
        QTest::newRow("no declaration, no head")
            << QByteArray("<!doctype html><p>ação</p>")
            << QByteArray("<!doctype html>\r\n<meta charset=\"windows-1252\"><p>a\xE7\xE3o</p>");
        QTest::newRow("a bare fragment")
            << QByteArray("<p>pão</p>")
            << QByteArray("<meta charset=\"windows-1252\">\r\n<p>p\xE3o</p>");
        QTest::newRow("byte-order mark dropped, CR alone ends a line")
            << QByteArray("\xEF\xBB\xBF<head></head>\rx\r\r\ny")
            << QByteArray("<head>\r\n<meta charset=\"windows-1252\"></head>\r\nx\r\n\r\ny");
        QTest::newRow("what Windows-1252 lacks becomes a reference")
            << QByteArray("<head></head>\xE2\x86\x92 \xCE\xA9 \xF0\x9F\x93\x96 \xC2\x81")
            << QByteArray("<head>\r\n<meta charset=\"windows-1252\"></head>&#8594; &#937; &#128214; &#129;");
        QTest::newRow("already Windows-1252")
            << QByteArray("<head><meta charset=\"windows-1252\"></head>\n<p>C\xF4vado \x96 m\xE3o</p>")
            << QByteArray("<head>\r\n<meta charset=\"windows-1252\"></head>\r\n<p>C\xF4vado \x96 m\xE3o</p>");
        // Bytes already declared as ISO-8859-1 are kept byte for byte; only the declaration
        // changes.
        QTest::newRow("ISO-8859-1 read as Windows-1252")
            << QByteArray("<head><meta charset='iso-8859-1'></head>\xE1")
            << QByteArray("<head>\r\n<meta charset=\"windows-1252\"></head>\xE1");
        QTest::newRow("XML prolog says the same")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<html><head></head>é</html>")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<html><head>\r\n"
                          "<meta charset=\"windows-1252\"></head>\xE9</html>");
    }
    // Besides the exact bytes, the charset the page now declares must read back as windows-1252.
    void conversion() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, page);
        std::string error;
        const auto out = pagegen::toWindows1252Page(source.toStdString(), &error);
        QVERIFY2(out, error.c_str());
        QCOMPARE(QByteArray::fromStdString(*out), page);
        QCOMPARE(pagegen::declaredCharset(*out), std::string("windows-1252"));
    }

    // In the first row, 0xE3 starts a multibyte sequence but 'o' cannot continue it. An
    // unsupported charset must be named in the message. A head pushed past 1100 bytes of comment
    // must be refused with a message citing the 1024-byte limit.
    void refusals_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("why");
        QTest::newRow("broken UTF-8") << QByteArray("<head></head>p\xE3o") << "não é UTF-8 válido";
        QTest::newRow("overlong form") << QByteArray("<head></head>\xC0\xAF") << "não é UTF-8 válido";
        QTest::newRow("another code page") << QByteArray("<meta charset=\"koi8-r\">") << "koi8-r";
        QTest::newRow("head too far down")
            << QByteArray("<!-- " + QByteArray(1100, 'x') + " --><head></head>") << "1024 bytes";
    }
    void refusals() {
        QFETCH(QByteArray, source);
        QFETCH(QString, why);
        std::string error;
        QVERIFY(!pagegen::toWindows1252Page(source.toStdString(), &error));
        QVERIFY2(QString::fromStdString(error).contains(why), error.c_str());
    }

    // pm.htm and the voice page beside the program: Windows-1252 with CR LF, one
    // declaration where a browser looks for it, and the words of the source.
    void builtPages_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("name");
        QTest::newRow("pm.htm") << "pesos-e-medidas/pm.htm" << "pm.htm";
        QTest::newRow("site/orvalen/voz.htm") << "site/orvalen/voz.htm" << "site/orvalen/voz.htm";
    }
    void builtPages() {
        QFETCH(QString, source);
        QFETCH(QString, name);
        const QByteArray page = readFile(QDir(ORVALEN_BIN_DIR).filePath(name));
        const QByteArray original = readFile(QDir(ORVALEN_DATA_DIR).filePath(source));
        QVERIFY(!page.isEmpty() && !original.isEmpty());

        QVERIFY(onlyCrLf(page));
        // Single-byte: the accented letters are not UTF-8 sequences.
        QVERIFY(!isValidUtf8(page));
        // Every byte must be one Windows-1252 defines, so no undefined byte such as 0x81 slips
        // into the page.
        for (char c : page) QVERIFY(cp1252::isDefined(static_cast<unsigned char>(c)));
        // Exactly one occurrence of "charset" means no old declaration, not even an http-equiv
        // one, survived.
        QCOMPARE(page.count("charset"), 1);
        const qsizetype declaration = page.indexOf("<meta charset=\"windows-1252\">");
        // The declaration tag is 29 bytes long, so requiring it to start before 994 keeps the
        // whole tag inside the first 1024 bytes.
        QVERIFY(declaration > 0 && declaration < 1024 - 30);
        QVERIFY(declaration > page.indexOf("<head>"));
        QCOMPARE(pagegen::declaredCharset(page.toStdString()), std::string("windows-1252"));

        // Read back as Windows-1252, it is the source but for the declaration and the line ends.
        QString back = QString::fromStdString(cp1252::toUtf8(page.toStdString()));
        // Undoing the conversion means turning CR LF into LF and dropping the inserted line. The
        // source is normalised the same way and loses its utf-8 declaration in any case, so
        // equality shows no words changed.
        back.replace("\r\n", "\n").remove("\n<meta charset=\"windows-1252\">");
        QString expected = QString::fromUtf8(original);
        expected.replace("\r\n", "\n").remove(QRegularExpression("\\n<meta charset=\"utf-8\">", QRegularExpression::CaseInsensitiveOption));
        QCOMPARE(back, expected);
        // A phrase known to be in each page confirms that the right file was compared.
        QVERIFY(back.contains(name == "pm.htm" ? QString("Pesos e Medidas da Bíblia") : QString("espeak-ng-data")));
    }
};

QTEST_APPLESS_MAIN(TstPages)
#include "tst_pages.moc"
