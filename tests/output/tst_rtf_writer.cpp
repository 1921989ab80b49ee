// The RTF writer: escaping, hostile texts read back run by run, formats,
// pictures and the document's tables.

#include <QtTest>
#include <cmath>

#include "RtfReader.h"
#include "output/RtfWriter.h"

using formatted::Document;
using formatted::Format;
using formatted::Paragraph;
using formatted::Picture;
using formatted::Rgb;
using formatted::Run;

// QTest data columns and QFETCH need std::string registered as a metatype.
Q_DECLARE_METATYPE(std::string)

namespace {

// Arguments follow the fields: font, size in points, text colour, background, bold, italic,
// underline.
Format fmt(const char* font, double points, std::optional<Rgb> color, std::optional<Rgb> bg, bool b, bool i, bool u) {
    Format f;
    f.font = font;
    f.points = points;
    f.color = color;
    f.background = bg;
    f.bold = b;
    f.italic = i;
    f.underline = u;
    return f;
}

// kVerse differs from kPlain in colour and bold, kMarked only in its background and kLink in font,
// size, colour, italic and underline, so each format word is exercised.
const Format kPlain = fmt("Arial", 12, Rgb{0, 0, 0}, std::nullopt, false, false, false);
const Format kVerse = fmt("Arial", 12, Rgb{128, 0, 0}, std::nullopt, true, false, false);
const Format kMarked = fmt("Arial", 12, Rgb{0, 0, 0}, Rgb{255, 255, 0}, false, false, false);
const Format kLink = fmt("Liberation Serif", 10.5, Rgb{0, 0, 255}, std::nullopt, false, true, true);

// The paragraph's own format, its mark, is kPlain whatever the runs hold.
Document oneParagraph(std::vector<formatted::Piece> pieces) {
    Document d;
    d.paragraphs.push_back({std::move(pieces), kPlain});
    return d;
}

// std::get throws bad_variant_access when the piece is a Picture and at() throws out_of_range past
// the end, so a wrong shape fails the test instead of reading past it.
const Run& runAt(const rtfread::Result& r, size_t para, size_t piece) {
    return std::get<Run>(r.doc.paragraphs.at(para).pieces.at(piece));
}

}  // namespace

class TstRtfWriter : public QObject {
    Q_OBJECT
private slots:
    void escaping_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("escaped");
        QTest::newRow("plain ASCII") << std::string("No princ") << std::string("No princ");
        // Backslash and braces are the ASCII characters that get a backslash in front.
        QTest::newRow("backslash") << std::string("a\\b") << std::string("a\\\\b");
        QTest::newRow("braces") << std::string("{x}") << std::string("\\{x\\}");
        QTest::newRow("a control word") << std::string("\\par") << std::string("\\\\par");
        // Characters code page 1252 holds become \'hh with their byte in that page: ç is e7, ã is
        // e3.
        QTest::newRow("Latin letters") << std::string("ação") << std::string("a\\'e7\\'e3o");
        QTest::newRow("no-break space") << std::string("a\u00A0b") << std::string("a\\'a0b");
        // In code page 1252 these sit at bytes 0x80 to 0x9F, far from their code points: € is
        // U+20AC yet written \'80.
        QTest::newRow("euro and quotes, from 0x80-0x9F") << std::string("€‘’“”—")
                                                         << std::string("\\'80\\'91\\'92\\'93\\'94\\'97");
        QTest::newRow("Greek, past the code page") << std::string("Ω") << std::string("\\u937?");
        // substr(0, 2) keeps only the first letter, U+05E9 = 1513, without its points.
        QTest::newRow("Hebrew") << std::string("שָׁלוֹם").substr(0, 2) << std::string("\\u1513?");
        QTest::newRow("upper half of UTF-16 is negative") << std::string("\uFB01") << std::string("\\u-1279?");
        // U+1F600 is the surrogate pair D83D DE00, 55357 and 56832, each minus 65536: -10179 and
        // -8704.
        QTest::newRow("outside the BMP, a surrogate pair") << std::string("😀")
                                                           << std::string("\\u-10179?\\u-8704?");
        // A control word ends at the space, so a following digit is not read as its parameter:
        // "\tab2" would be another word.
        QTest::newRow("tab") << std::string("1\t2") << std::string("1\\tab 2");
        QTest::newRow("line separator") << std::string("a\u2028b") << std::string("a\\line b");
        // CR LF is one break, like a lone CR or LF, and each \par is followed by CR LF in the
        // file.
        QTest::newRow("CR LF, CR, LF") << std::string("a\r\nb\rc\nd")
                                       << std::string("a\\par\r\nb\\par\r\nc\\par\r\nd");
        QTest::newRow("controls dropped") << std::string("a\x01\x1b\x7f" "b\xc2\x81" "c", 9) << std::string("abc");
        QTest::newRow("NUL dropped") << std::string("a\0b", 3) << std::string("ab");
        // Each byte not part of a valid UTF-8 sequence becomes U+FFFD, 65533, written as -3;
        // overlong forms and encoded surrogates are rejected byte by byte, as the next two rows
        // show.
        QTest::newRow("malformed UTF-8") << std::string("a\xff\xc3") << std::string("a\\u-3?\\u-3?");
        QTest::newRow("overlong slash") << std::string("\xc0\xaf") << std::string("\\u-3?\\u-3?");
        QTest::newRow("encoded surrogate") << std::string("\xed\xa0\x80") << std::string("\\u-3?\\u-3?\\u-3?");
        // Doubling the backslash keeps a reader from seeing a hex escape here.
        QTest::newRow("backslash before a digit") << std::string("\\'41") << std::string("\\\\'41");
    }
    void escaping() {
        QFETCH(std::string, text);
        QFETCH(std::string, escaped);
        QCOMPARE(rtf::escape(text), escaped);
    }

    // Texts a user can type into a search or that a data file could hold.
    void hostileTextsReadBack_data() {
        QTest::addColumn<std::string>("text");
        // Each row holds something a reader would act on if it reached the file unescaped: control
        // words, groups, destinations, fields, objects or escapes.
        QTest::newRow("control word") << std::string("\\par\\b bold\\b0");
        QTest::newRow("a whole RTF document") << std::string("{\\rtf1\\ansi {\\fonttbl{\\f0 X;}} hi}");
        QTest::newRow("field and object") << std::string(
            "}{\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt x}}{\\object\\objdata 01}");
        QTest::newRow("closing the document") << std::string("}}}}} after");
        QTest::newRow("opening groups") << std::string("{{{{{\\*\\");
        QTest::newRow("hex and unicode escapes") << std::string("\\'41\\u65?\\uc0\\u66 ");
        QTest::newRow("trailing backslash") << std::string("abc\\");
        QTest::newRow("backslashes") << std::string("\\\\\\");
        QTest::newRow("Portuguese") << std::string("Não há ação; coração é pão. Gênesis  1 — “Pesq: amor”");
        QTest::newRow("mixed scripts") << std::string("Ἐν ἀρχῇ ἦν ὁ λόγος בְּרֵאשִׁית 😀 ∑");
        QTest::newRow("bidi override") << std::string("abc\u202Eexe.fdr");
        QTest::newRow("combining marks") << std::string("e\u0301 a\u0300");
        QTest::newRow("question marks after \\u") << std::string("Ω?? ??");
        QTest::newRow("spaces kept") << std::string("  two  spaces  ");
        QTest::newRow("digits after escapes") << std::string("é1 Ω2 \\3 {4} ");
    }
    void hostileTextsReadBack() {
        QFETCH(std::string, text);
        // The text alone, and between two differently formatted runs.
        Document d = oneParagraph({Run{"1 ", kVerse}, Run{text, kMarked}, Run{" fim", kLink}});
        const std::string file = rtf::write(d);
        const auto r = rtfread::read(file);
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(r.foreignWords(), std::string());
        // Code page 1252 is declared whatever the text holds.
        QCOMPARE(r.codePage, 1252);
        QCOMPARE(r.doc.paragraphs.size(), size_t(1));
        QCOMPARE(r.doc.paragraphs[0].pieces.size(), size_t(3));
        QCOMPARE(runAt(r, 0, 0).text, std::string("1 "));
        QCOMPARE(runAt(r, 0, 1).text, text);
        QCOMPARE(runAt(r, 0, 2).text, std::string(" fim"));
        QVERIFY(runAt(r, 0, 0).format == kVerse);
        QVERIFY(runAt(r, 0, 1).format == kMarked);
        QVERIFY(runAt(r, 0, 2).format == kLink);
        // Exactly the format words the three runs need, none from the text.
        QCOMPARE(r.words.count("plain"), size_t(1 + 3));  // the default, then each run
        // kVerse is the only bold run and kMarked the only one with a background, so a second b or
        // highlight could only come from the text.
        QCOMPARE(r.words.count("b"), size_t(1));
        QCOMPARE(r.words.count("highlight"), size_t(1));
        // A single paragraph is written with no \par, since the last paragraph has no end mark.
        QCOMPARE(r.words.count("par"), size_t(0));
    }

    void runsAndParagraphsReadBack() {
        Document d;
        d.font = "Arial";
        d.points = 12;
        const Format heading = fmt("Arial", 16, Rgb{128, 0, 0}, std::nullopt, true, false, false);
        const Format big = fmt("Arial", 16, Rgb{0, 0, 0}, std::nullopt, false, false, false);
        const Format italic = fmt("DejaVu Sans", 9, Rgb{10, 20, 30}, std::nullopt, false, true, false);
        // The empty paragraph has no runs, so its larger size survives only through its mark.
        d.paragraphs = {
            {{Run{"Gênesis  1", heading}}, heading},
            {{}, big},  // an empty line in a larger size
            {{Run{"1", kVerse}, Run{" No princípio ", kPlain}, Run{"criou", kMarked}, Run{" Deus.", kPlain}}, kPlain},
            {{Run{"Gênesis 1.1", kLink}, Run{" nota", italic}}, italic},
            {{Run{"último", kPlain}}, kPlain},
        };
        const auto r = rtfread::read(rtf::write(d));
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(r.doc.paragraphs.size(), d.paragraphs.size());
        for (size_t p = 0; p < d.paragraphs.size(); ++p) {
            const auto& want = d.paragraphs[p];
            const auto& got = r.doc.paragraphs[p];
            QCOMPARE(got.pieces.size(), want.pieces.size());
            for (size_t k = 0; k < want.pieces.size(); ++k) {
                QCOMPARE(std::get<Run>(got.pieces[k]).text, std::get<Run>(want.pieces[k]).text);
                QVERIFY2(std::get<Run>(got.pieces[k]).format == std::get<Run>(want.pieces[k]).format,
                         std::get<Run>(want.pieces[k]).text.c_str());
            }
            // Each paragraph ends in its own format; the last one has no end mark.
            if (p + 1 < d.paragraphs.size()) QVERIFY(got.mark == want.mark);
        }
        // Each font once, in order of first use.
        QCOMPARE(r.fonts, (std::vector<std::string>{"Arial", "Liberation Serif", "DejaVu Sans"}));
    }

    // Runs that leave font, size or colour to the document.
    void defaultsFilledIn() {
        Document d;
        d.font = "Tahoma";
        d.points = 11;
        // A default Format leaves font, size and colour unset; font and size read back as the
        // document's, while colour reads back unset rather than black.
        Format unset;
        unset.bold = true;
        d.paragraphs = {{{Run{"x", unset}}, unset}};
        const auto r = rtfread::read(rtf::write(d));
        QVERIFY2(r.ok(), r.error.c_str());
        const Run& x = runAt(r, 0, 0);
        QCOMPARE(x.format.font, std::string("Tahoma"));
        QCOMPARE(x.format.points, 11.0);
        QVERIFY(!x.format.color);
        QVERIFY(x.format.bold);
    }

    // Sizes are kept in half points: 10.3 is 20.6 halves, rounded to 21, read back as 10.5.
    void sizes_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("written");
        QTest::newRow("whole") << 14.0 << 14.0;
        QTest::newRow("half") << 10.5 << 10.5;
        QTest::newRow("rounded to half points") << 10.3 << 10.5;
        // Sizes that are not positive numbers fall back to the document's, 12 in a default
        // Document.
        QTest::newRow("zero: the document's") << 0.0 << 12.0;
        QTest::newRow("negative: the document's") << -4.0 << 12.0;
        QTest::newRow("not a number: the document's") << std::nan("") << 12.0;
        // Sizes are held between 1 and 1638 points: 0.1 is raised to 1 and 1e9 lowered to 1638.
        QTest::newRow("tiny") << 0.1 << 1.0;
        QTest::newRow("huge") << 1e9 << 1638.0;
    }
    void sizes() {
        QFETCH(double, points);
        QFETCH(double, written);
        Format f = kPlain;
        f.points = points;
        const auto r = rtfread::read(rtf::write(oneParagraph({Run{"x", f}})));
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(runAt(r, 0, 0).format.points, written);
    }

    void hostileFontNames() {
        Format f = kPlain;
        // Semicolons end font table entries, so they are dropped, while braces and backslashes
        // come through escaped and read back as written.
        f.font = "Evil;}{\\rtf1 \\par ção";
        Format g = kPlain;
        // The document's font here is Arial, that of a default Document.
        g.font = ";;;";  // nothing left: the document's font
        const auto r = rtfread::read(rtf::write(oneParagraph({Run{"a", f}, Run{"b", g}})));
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(r.foreignWords(), std::string());
        QCOMPARE(runAt(r, 0, 0).format.font, std::string("Evil}{\\rtf1 \\par ção"));
        QCOMPARE(runAt(r, 0, 1).format.font, std::string("Arial"));
    }

    void colourTableSharesEntries() {
        const std::string file = rtf::write(
            oneParagraph({Run{"a", kVerse}, Run{"b", kPlain}, Run{"c", kVerse}, Run{"d", kMarked}}));
        // Entry 0 stays empty, the automatic colour; then each colour once by first use: kVerse's
        // red, black for kPlain and kMarked's text, kMarked's yellow background. The second kVerse
        // run adds nothing.
        QVERIFY(file.find("{\\colortbl;\\red128\\green0\\blue0;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}") !=
                std::string::npos);
    }

    void pageColour() {
        Document d = oneParagraph({Run{"a", kPlain}});
        // With no page colour, no background is written at all.
        QVERIFY(rtf::write(d).find("background") == std::string::npos);
        d.page = Rgb{0x10, 0x20, 0x30};
        const std::string file = rtf::write(d);
        // The shape's fill colour is 0x00BBGGRR.
        QVERIFY(file.find("{\\sn fillColor}{\\sv 3153936}") != std::string::npos);
        QVERIFY(file.find("\\viewbksp1") != std::string::npos);
        QVERIFY2(rtfread::read(file).ok(), rtfread::read(file).error.c_str());
    }

    void pictures() {
        // Any bytes: the writer only carries them.
        std::string jpeg = "\xFF\xD8\xFF\xE0";
        // char(i) for 0 to 299 covers every byte value, NUL included, some of them twice.
        for (int i = 0; i < 300; ++i) jpeg += char(i);
        // Fields in order: data, width, height, shown width, shown height.
        Picture pic{jpeg, 640, 480, 320, 240};
        Document d;
        d.paragraphs = {{{Run{"Mapa", kPlain}}, kPlain}, {{pic, Run{"fim", kPlain}}, kPlain}};
        const std::string file = rtf::write(d);
        const auto r = rtfread::read(file);
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(r.doc.paragraphs.size(), size_t(2));
        const auto& got = std::get<Picture>(r.doc.paragraphs[1].pieces.at(0));
        QCOMPARE(got.jpeg, jpeg);
        QCOMPARE(got.width, 640);
        QCOMPARE(got.height, 480);
        QCOMPARE(got.shownWidth, 320);
        QCOMPARE(got.shownHeight, 240);
        QCOMPARE(runAt(r, 1, 1).text, std::string("fim"));
        // Hex lines stay short.
        size_t longest = 0, start = 0;
        // Measures the longest stretch between CR LF pairs, which is where the hex lines lie.
        for (size_t n; (n = file.find("\r\n", start)) != std::string::npos; start = n + 2)
            longest = std::max(longest, n - start);
        QVERIFY(longest <= 200);
    }

    void pictureSizes() {
        Picture natural{"\xFF\xD8\xFF", 10, 20, 0, 0};
        Picture empty{"", 10, 20, 0, 0};
        const auto r = rtfread::read(rtf::write(oneParagraph({natural, empty})));
        QVERIFY2(r.ok(), r.error.c_str());
        // A picture with no bytes is dropped, leaving only natural.
        QCOMPARE(r.doc.paragraphs[0].pieces.size(), size_t(1));  // no data: no picture
        const auto& got = std::get<Picture>(r.doc.paragraphs[0].pieces[0]);
        // A shown size of 0 falls back to the picture's own 10 by 20.
        QCOMPARE(got.shownWidth, 10);
        QCOMPARE(got.shownHeight, 20);
    }

    void emptyDocument() {
        const std::string file = rtf::write(Document{});
        const auto r = rtfread::read(file);
        QVERIFY2(r.ok(), r.error.c_str());
        // Even an empty document reads back as one paragraph, with no pieces.
        QCOMPARE(r.doc.paragraphs.size(), size_t(1));
        QVERIFY(r.doc.paragraphs[0].pieces.empty());
        QVERIFY(file.starts_with("{\\rtf1\\ansi\\ansicpg1252"));
    }

    // Line breaks inside a run end paragraphs in the run's own format.
    void breaksInsideRuns() {
        // "a" ends paragraph 0, the second CR LF leaves an empty paragraph 1 with kVerse as mark,
        // "b" ends paragraph 2 at its LF, and "c" fills paragraph 3.
        const auto r = rtfread::read(rtf::write(oneParagraph({Run{"a\r\n\r\nb\n", kVerse}, Run{"c", kPlain}})));
        QVERIFY2(r.ok(), r.error.c_str());
        QCOMPARE(r.doc.paragraphs.size(), size_t(4));
        QCOMPARE(runAt(r, 0, 0).text, std::string("a"));
        QVERIFY(r.doc.paragraphs[1].pieces.empty());
        QVERIFY(r.doc.paragraphs[1].mark == kVerse);
        QCOMPARE(runAt(r, 2, 0).text, std::string("b"));
        QCOMPARE(runAt(r, 3, 0).text, std::string("c"));
    }
};

// No widgets are built, so the tests run without a QApplication.
QTEST_APPLESS_MAIN(TstRtfWriter)
#include "tst_rtf_writer.moc"
