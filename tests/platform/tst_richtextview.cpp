/*
 * Tests a text view that addresses its text by indices in which each CR LF counts as two
 * characters, while its QTextDocument holds the lines as paragraphs. The tests check that text,
 * selections, screen points, searches and edits follow those indices. They check that formats
 * given by selection, by styling calls or in one formatted append come out alike, and that a batch
 * of changes ends as the same changes made one by one and may skip a recipe it has already made.
 * They also check that the view describes its content for file writers as paragraphs of runs and
 * pictures, and test the Windows-1252 conversions. looks() flattens a document's formats so two
 * views can be compared, and colour() builds a format that sets only a foreground.
 */
#include <QClipboard>
#include <QBuffer>
#include <QFontInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QtTest>

#include "platform/Colors.h"
#include "platform/RichTextView.h"
#include "platform/Text.h"

namespace {

// What a view shows: its paragraphs with their formats, and the character
// formats of their text, one entry per change.
QList<std::pair<int, QTextFormat>> looks(const QTextDocument* d) {
    // Each block adds its block format and its character format at its position, then one entry
    // per fragment whose format differs from the previous entry. Documents therefore compare equal
    // when their formats agree, however the fragments happen to be split.
    QList<std::pair<int, QTextFormat>> out;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        out.append({b.position(), b.blockFormat()});
        out.append({b.position(), b.charFormat()});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFormat f = it.fragment().charFormat();
            // For example, a block at 0 with a plain character format and fragments bold "1" then
            // plain " Bem" gives (0,block), (0,plain), (0,bold), (1,plain).
            if (out.last().second != f) out.append({it.fragment().position(), f});
        }
    }
    return out;
}

// A short chapter page as the program loads it.
const QString kPage = "  \r\nSalmos  119  \r\n1 Bem-aventurados os retos\r\n2 Bem-aventurados os que\r\n";

// A format that sets only the foreground, so merging it changes the colour alone.
QTextCharFormat colour(QColor c) {
    QTextCharFormat f;
    f.setForeground(c);
    return f;
}

}  // namespace

class TstRichTextView : public QObject {
    Q_OBJECT
private slots:
    void readsBackExactly_data() {
        QTest::addColumn<QString>("text");
        // The rows cover lone LF and lone CR breaks, a leading break, and U+00A0, which must all
        // read back exactly as they were put in.
        QTest::newRow("empty") << QString();
        QTest::newRow("one line") << "No princípio";
        QTest::newRow("CR LF") << "  \r\nGênesis  1  \r\n\r\n1 No princípio\r\n";
        QTest::newRow("mixed breaks") << "a\nb\rc\r\nd";
        QTest::newRow("break first") << "\r\nx";
        QTest::newRow("non-breaking space kept") << QString("a") + QChar(0xA0) + "b";
    }
    void readsBackExactly() {
        QFETCH(QString, text);
        RichTextView v;
        v.setText(text);
        QCOMPARE(v.text(), text);
        // textLength equals the QString size, so each CR LF counts as two characters.
        QCOMPARE(v.textLength(), int(text.size()));
    }

    // "ab\r\ncd\r\n\r\nef": a0 b1 CR2 LF3 c4 d5 CR6 LF7 CR8 LF9 e10 f11
    void selections_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("selected");
        QTest::newRow("first character") << 0 << 1 << "a";
        // Index 1 with length 4 covers "b", CR, LF and "c".
        QTest::newRow("across a line break") << 1 << 4 << "b\r\nc";
        QTest::newRow("the break itself") << 2 << 2 << "\r\n";
        QTest::newRow("a line with its break") << 4 << 4 << "cd\r\n";
        QTest::newRow("an empty line") << 6 << 4 << "\r\n\r\n";
        QTest::newRow("last characters") << 10 << 2 << "ef";
        // 11 + 5 runs past the length of 12, so the selection stops at the end and holds only "f".
        QTest::newRow("beyond the end") << 11 << 5 << "f";
        QTest::newRow("at the end") << 12 << 0 << "";
    }
    void selections() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        RichTextView v;
        v.setText("ab\r\ncd\r\n\r\nef");
        v.setSelStart(start);
        QCOMPARE(v.selStart(), start);
        // setSelStart leaves no selection, whatever length there was before.
        QCOMPARE(v.selLength(), 0);
        v.setSelLength(length);
        QCOMPARE(v.selStart(), start);
        QCOMPARE(v.selText(), selected);
        // selLength reports the length after it has been cut at the end of the text.
        QCOMPARE(v.selLength(), int(selected.size()));
    }

    void emptyView() {
        RichTextView v;
        QCOMPARE(v.text(), QString());
        QCOMPARE(v.textLength(), 0);
        // On an empty view, start 5 is cut to 0, charFromPos gives -1 and find finds nothing.
        v.setSelStart(5);
        QCOMPARE(v.selStart(), 0);
        QCOMPARE(v.charFromPos(3, 3), -1);
        QCOMPARE(v.find("x"), -1);
    }

    void replacingKeepsTheFirstCharactersFormat() {
        RichTextView v;
        v.setText("abc");
        v.setSelStart(0);
        v.setSelLength(3);
        v.setSelColor(rgbToBgr(200, 10, 20));
        v.setSelFontSize(14);
        // Index 0 is "S", 8 is the "1" after "Salmos  ", and 15 is the "1" after the empty line,
        // so the check covers each paragraph that has text.
        v.setText("Salmos  1  \r\n\r\n1 Bem-aventurado");
        for (int index : {0, 8, 15}) {
            QTextCursor c(v.document());
            // QTextCursor::charFormat is the format of the character before the position, hence
            // the + 1.
            c.setPosition(v.indexToDocPos(index) + 1);
            QCOMPARE(c.charFormat().foreground().color(), QColor(200, 10, 20));
            QCOMPARE(c.charFormat().fontPointSize(), 14.0);
        }
    }

    void formattingASelection() {
        RichTextView v;
        v.setText("12 versos\r\n3 mais");
        // In "12 versos\r\n3 mais", the CR LF is at 9 and 10, so index 11 is the "3".
        v.setSelStart(11);
        v.setSelLength(1);  // the "3"
        v.setSelBold(true);
        v.setSelColor(rgbToBgr(180, 0, 70));
        v.setSelBackColor(rgbToBgr(255, 255, 0));
        QTextCursor c(v.document());
        // Index 12 is just after the "3", so the cursor reads the format of the "3".
        c.setPosition(v.indexToDocPos(12));
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(c.charFormat().foreground().color(), QColor(180, 0, 70));
        QCOMPARE(c.charFormat().background().color(), QColor(255, 255, 0));
        // Index 9 is just after the last "s", so that "s" is what is read.
        c.setPosition(v.indexToDocPos(9));  // the "s" before the break stays plain
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Normal));
    }

    void replacingAndAppendingSelectedText() {
        RichTextView v;
        v.setText("ab\r\ncd");
        // A caret at textLength with no selection makes setSelText append, lone LF included.
        v.setSelStart(v.textLength());
        v.setSelText("\r\nef\ngh");
        QCOMPARE(v.text(), QString("ab\r\ncd\r\nef\ngh"));
        v.setSelStart(1);
        v.setSelLength(4);  // "b\r\nc"
        v.setSelText("X");
        // Replacing the four characters leaves "aXd", CR LF, "ef", LF, "gh", which is 10
        // characters; index 8 is then "g".
        QCOMPARE(v.text(), QString("aXd\r\nef\ngh"));
        QCOMPARE(v.textLength(), 10);
        v.setSelStart(8);
        v.setSelLength(1);
        QCOMPARE(v.selText(), QString("g"));
    }

    // Text put in with its formats in one pass reads, breaks and looks as
    // text appended plain and formatted range by range afterwards.
    void appendingFormattedText_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ranges");  // start, length, ...
        QTest::newRow("none") << QString() << "ab\r\ncd" << QList<int>{};
        QTest::newRow("in lines") << QString() << "\r\n\r\nRes: 1\r\nverso\r\r\n" << QList<int>{4, 6, 14, 2};
        QTest::newRow("across every kind of break") << "x\r\n" << "ab\r\ncd\ref\ngh" << QList<int>{1, 10};
        QTest::newRow("at both ends") << QString() << "abc\r\n" << QList<int>{0, 1, 2, 3};
        QTest::newRow("next to each other") << "y" << "abcdef" << QList<int>{0, 2, 2, 2, 4, 2};
        // Tracing the pairs: (-1,2) starts before 0; (1,2) is kept; (2,3) starts before 3, the end
        // of (1,2); (5,9) ends past 6; (4,0) is empty. Only (1,2) is left.
        QTest::newRow("out of range or overlapping, left out") << QString() << "abcdef"
                                                               << QList<int>{-1, 2, 1, 2, 2, 3, 5, 9, 4, 0};
    }
    void appendingFormattedText() {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QList<int>, ranges);
        QTextCharFormat base, over;
        base.setForeground(Qt::black);
        over.setFontUnderline(true);
        over.setForeground(Qt::blue);
        // The formatted ranges carry base with over merged in, which is what appendText gives by
        // laying over on base.
        QTextCharFormat merged = base;
        merged.merge(over);
        QList<std::pair<int, int>> pairs;
        QList<QTextLayout::FormatRange> formatted;
        for (int i = 0; i + 1 < ranges.size(); i += 2) {
            // Every range, good or bad, is handed to appendFormatted, and the pairs keep only the
            // ones it is expected to use.
            formatted.append({ranges[i], ranges[i + 1], merged});
            // What one pass leaves out (out of range, or over a range before
            // it), the reference leaves out too.
            const bool overlaps = !pairs.isEmpty() && ranges[i] < pairs.last().first + pairs.last().second;
            if (ranges[i] >= 0 && ranges[i + 1] > 0 && ranges[i] + ranges[i + 1] <= text.size() && !overlaps)
                pairs.append({ranges[i], ranges[i + 1]});
        }
        RichTextView once, after;
        for (RichTextView* v : {&once, &after}) v->setText(before);
        once.appendFormatted(text, base, formatted);
        after.appendText(text, base, pairs, over);
        QCOMPARE(once.text(), before + text);
        QCOMPARE(once.text(), after.text());
        QCOMPARE(once.textLength(), after.textLength());
        QCOMPARE(once.selStart(), once.textLength());
        QCOMPARE(once.document()->blockCount(), after.document()->blockCount());
        // Every index from 0 to textLength is checked, the end included.
        for (int i = 0; i <= once.textLength(); ++i) {
            QCOMPARE(once.indexToDocPos(i), after.indexToDocPos(i));
            QTextCursor a(once.document()), b(after.document());
            a.setPosition(once.indexToDocPos(i));
            b.setPosition(after.indexToDocPos(i));
            // At the end there is no next character, and then both cursors read the format before
            // the position; b moves only when a did, so the two read alike.
            if (a.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor))
                b.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            QVERIFY2(a.charFormat() == b.charFormat(), qPrintable(QString("at %1").arg(i)));
        }
        // The formats of the paragraphs themselves must agree as well, not only those of their
        // characters.
        for (QTextBlock a = once.document()->begin(), b = after.document()->begin(); a.isValid(); a = a.next(), b = b.next())
            QVERIFY(a.charFormat() == b.charFormat());
    }

    // A list written several lines to a paragraph reads, is addressed,
    // selected, edited, pointed into and described exactly as one written a
    // line to a paragraph.
    void linesSeveralToAParagraph_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("perParagraph");
        const QString list = "\r\n\r\nRes: 1 - Rute  1:1 \r\nNos dias em que os juízes\r\n"
                             "\r\n\r\nRes: 2 - Rute  1:2 \r\nE era o nome deste homem\r\n";
        QTest::newRow("a result list, four lines a paragraph") << QString() << list << 4;
        QTest::newRow("two lines a paragraph, after a text") << "Pesquisa\r\n" << list << 2;
        QTest::newRow("every kind of break, empty lines") << "x" << "ab\r\ncd\ref\ngh\n\n\r\r\n\r\nij\r\n" << 3;
        QTest::newRow("more lines to a paragraph than there are") << QString() << "um\r\ndois\r\n" << 16;
    }
    void linesSeveralToAParagraph() {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(int, perParagraph);
        QTextCharFormat base, link;
        base.setForeground(Qt::black);
        link.setFontUnderline(true);
        link.setForeground(Qt::blue);
        // This row's text has no "u", so indexOf gives -1, and the range starts out of range,
        // which appendFormatted leaves out.
        const QList<QTextLayout::FormatRange> ranges{{int(text.indexOf("u")), 3, link}};
        RichTextView lines, paragraphs;
        // Both views get the same font, pixel size and widget size, so that the screen points
        // compared below come from alike layouts.
        QFont font("DejaVu Sans Mono");
        font.setPixelSize(14);
        for (RichTextView* v : {&lines, &paragraphs}) {
            v->document()->setDefaultFont(font);
            v->resize(500, 600);
            v->setText(before);
        }
        lines.appendFormatted(text, base, ranges, perParagraph);
        paragraphs.appendFormatted(text, base, ranges);
        // Grouping lines must give fewer blocks; the row with 16 lines a paragraph is let through
        // by the second clause.
        QVERIFY(lines.document()->blockCount() < paragraphs.document()->blockCount() || perParagraph > 4);
        QCOMPARE(lines.text(), before + text);
        QCOMPARE(lines.textLength(), paragraphs.textLength());
        QCOMPARE(lines.selStart(), paragraphs.selStart());
        for (int i = 0; i <= lines.textLength(); ++i) {
            QCOMPARE(lines.indexToDocPos(i), paragraphs.indexToDocPos(i));
            // docPosToIndex must undo indexToDocPos the same way in both views.
            QCOMPARE(lines.docPosToIndex(lines.indexToDocPos(i)), paragraphs.docPosToIndex(paragraphs.indexToDocPos(i)));
        }
        for (int at : {0, 3, int(text.size()) / 2}) {
            for (RichTextView* v : {&lines, &paragraphs}) {
                v->setSelStart(at);
                v->setSelLength(9);
            }
            QCOMPARE(lines.selText(), paragraphs.selText());
            QCOMPARE(lines.indexOf("\r\n", at), paragraphs.indexOf("\r\n", at));
        }
        // formattedText gives the same paragraph count in both, so grouped lines are still
        // described one paragraph per line.
        QCOMPARE(lines.formattedText().paragraphs.size(), paragraphs.formattedText().paragraphs.size());
        {
            const auto a = lines.formattedText(), b = paragraphs.formattedText();
            for (size_t p = 0; p < a.paragraphs.size(); ++p) {
                QCOMPARE(a.paragraphs[p].mark, b.paragraphs[p].mark);
                QCOMPARE(a.paragraphs[p].pieces.size(), b.paragraphs[p].pieces.size());
                for (size_t k = 0; k < a.paragraphs[p].pieces.size(); ++k)
                    QCOMPARE(std::get<formatted::Run>(a.paragraphs[p].pieces[k]).text,
                             std::get<formatted::Run>(b.paragraphs[p].pieces[k]).text);
            }
        }

        // Pointing: at every character, beside every line and below the text.
        for (RichTextView* v : {&lines, &paragraphs}) {
            // Clears the selections left by the loop above, before the views are shown and
            // measured.
            v->setSelStart(0);
            v->show();
            QVERIFY(QTest::qWaitForWindowExposed(v));
        }
        // A point 3 px right of the left edge of the caret at the character, at mid height, which
        // falls inside that character.
        auto centre = [](RichTextView& v, int index) {
            QTextCursor c(v.document());
            c.setPosition(v.indexToDocPos(index));
            const QRect left = v.cursorRect(c);
            return QPoint(left.x() + 3, left.center().y());
        };
        const QString all = lines.text();
        for (int i = 0; i < all.size(); ++i) {
            // Break characters draw nothing to point at.
            if (all[i] == u'\r' || all[i] == u'\n') continue;
            const QPoint p = centre(lines, i), q = centre(paragraphs, i);
            QCOMPARE(p, q);
            QCOMPARE(lines.charFromPos(p.x(), p.y()), paragraphs.charFromPos(q.x(), q.y()));
            // Pointing 400 px to the right lands beyond the line's end, where both views must pick
            // the same character.
            QCOMPARE(lines.charFromPos(p.x() + 400, p.y()), paragraphs.charFromPos(q.x() + 400, q.y()));
        }
        // Two pixels above the viewport's bottom is below all the text, and y 0 is at the top.
        const int bottom = lines.viewport()->height() - 2;
        QCOMPARE(lines.charFromPos(10, bottom), paragraphs.charFromPos(10, bottom));
        QCOMPARE(lines.charFromPos(10, 0), paragraphs.charFromPos(10, 0));

        // Copied, the lines come out alike.
        QStringList copied;
        for (RichTextView* v : {&lines, &paragraphs}) {
            v->selectAll();
            v->copy();
            // The clipboard text of a full selection must come out alike, breaks included.
            copied << QGuiApplication::clipboard()->text();
        }
        QCOMPARE(copied[0], copied[1]);

        // Edited across lines: the same text, addressed the same.
        for (RichTextView* v : {&lines, &paragraphs}) {
            v->setSelStart(2);
            // The replacement starts at 2 and spans half the text, so it crosses breaks in every
            // row.
            v->setSelLength(int(text.size()) / 2);
            v->setSelText("novo\r\ntexto\n");
        }
        QCOMPARE(lines.text(), paragraphs.text());
        for (int i = 0; i <= lines.textLength(); ++i) QCOMPARE(lines.indexToDocPos(i), paragraphs.indexToDocPos(i));
        // "o\r\nt" matches across the break that the edit put in ("novo\r\ntexto"), so styling
        // across paragraphs is compared as well.
        QCOMPARE(lines.styleOccurrences("o", link), paragraphs.styleOccurrences("o", link));
        QCOMPARE(lines.styleOccurrences("o\r\nt", link), paragraphs.styleOccurrences("o\r\nt", link));
    }

    // Changes made in a batch end as the same changes made to the shown text
    // one by one would: the same text, formats and caret.
    void aBatchEndsAsChangesOneByOne_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        const QString page = kPage;
        // The step words are read by run() below, and "page" stands for kPage.
        QTest::newRow("a page loaded again over its colours")
            << page << QStringList{"styleAll", "caret 0", "setText page", "digits", "words Bem", "caretEnd", "caret 0"};
        QTest::newRow("a page loaded again, other colours")
            << page << QStringList{"setText page", "digits", "words Bem", "caretEnd", "caret 0"};
        // The steps rebuild the page exactly as it was set up: bold digits and the same mark. This
        // is the only tag containing "exactly", so only this row must keep the document object.
        QTest::newRow("a page loaded again exactly as it was")
            << page << QStringList{"caret 9", "setText page", "bold digits", "mark", "caretEnd", "caret 3"};
        QTest::newRow("another page over the colours")
            << page << QStringList{"styleAll", "styleAll2", "caret 0", "setText other", "digits", "caret 0"};
        QTest::newRow("new colours only") << page << QStringList{"styleAll", "caret 5"};
        QTest::newRow("new colours, then a selection coloured")
            << page << QStringList{"styleAll", "select 3 4", "colour", "caret 2"};
        QTest::newRow("new colours, then the end's format") << page << QStringList{"styleAll", "caretEnd"};
        QTest::newRow("new colours, then text typed") << page << QStringList{"styleAll", "caret 4", "type"};
        QTest::newRow("new colours, then text appended") << page << QStringList{"styleAll", "append"};
        QTest::newRow("an empty view") << QString() << QStringList{"styleAll", "caret 0", "setText page", "digits"};
        QTest::newRow("an empty view, colours only") << QString() << QStringList{"styleAll", "caretEnd", "type"};
        // Steps before "|" are made before the batch.
        QTest::newRow("a format at the caret before") << page << QStringList{"caretEnd", "|", "styleAll", "setText page"};
    }
    void aBatchEndsAsChangesOneByOne() {
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        const QString page = kPage;
        RichTextView direct, batched;
        for (RichTextView* v : {&direct, &batched}) {
            // A page with its verse numbers in bold and a mark.
            v->setText(start);
            // Each page starts with bold digits and a yellow mark at 6 to 8; the mark is skipped
            // when the text is 8 characters or fewer, as for the empty start.
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            v->styleDigits(bold);
            if (v->textLength() > 8) {
                v->setSelStart(6);
                v->setSelLength(2);
                v->setSelBackColor(rgbToBgr(255, 255, 0));
            }
        }
        // The same steps run on both views, so any difference comes from batching alone.
        auto run = [&](RichTextView& v, const QStringList& steps) {
            for (const QString& step : steps) {
                const QStringList w = step.split(' ');
                if (step == "bold digits") {
                    QTextCharFormat bold;
                    bold.setFontWeight(QFont::Bold);
                    v.styleDigits(bold);
                } else if (w[0] == "mark") {
                    v.setSelStart(6);
                    v.setSelLength(2);
                    v.setSelBackColor(rgbToBgr(255, 255, 0));
                } else if (w[0] == "styleAll") {
                    QTextCharFormat all = colour(Qt::darkBlue);
                    all.setFontPointSize(12);
                    v.styleAll(all);
                } else if (w[0] == "styleAll2") v.styleAll(colour(Qt::darkGreen));
                else if (w[0] == "caret") v.setSelStart(w[1].toInt());
                else if (w[0] == "select") {
                    v.setSelStart(w[1].toInt());
                    v.setSelLength(w[2].toInt());
                } else if (w[0] == "colour") v.setSelColor(rgbToBgr(200, 0, 0));
                else if (w[0] == "setText") v.setText(w[1] == "page" ? page : "Outra\r\n3 coisa");
                else if (w[0] == "digits") v.styleDigits(colour(Qt::red));
                else if (w[0] == "words") v.styleOccurrences(w[1], colour(Qt::magenta));
                else if (w[0] == "caretEnd") v.setCaretFormatAtEnd(colour(Qt::black));
                else if (w[0] == "type") v.setSelText("xy");
                else if (w[0] == "append") v.appendText("\r\nfim", colour(Qt::gray));
            }
        };
        // Without "|", bar is -1: before is mid(0, 0), which is empty, and inBatch is mid(0),
        // every step. With "|" at 1, before is the first step and inBatch is from 2 on.
        const qsizetype bar = steps.indexOf("|");
        const QStringList before = steps.mid(0, std::max<qsizetype>(bar, 0)), inBatch = steps.mid(bar + 1);
        for (RichTextView* v : {&direct, &batched}) run(*v, before);
        run(direct, inBatch);
        // Kept to check that after the batch the document object is the same one only for the
        // "exactly" row and a new one for every other row.
        const QTextDocument* shown = batched.document();
        batched.beginBatch();
        run(batched, inBatch);
        batched.endBatch();
        // A page that comes back exactly as it was keeps the shown text.
        QCOMPARE(batched.document() == shown, QByteArray(QTest::currentDataTag()).contains("exactly"));
        QCOMPARE(batched.text(), direct.text());
        // looks compares block and character formats at every change, so any difference in formats
        // fails here.
        QVERIFY(looks(batched.document()) == looks(direct.document()));
        QCOMPARE(batched.selStart(), direct.selStart());
        QCOMPARE(batched.selLength(), direct.selLength());
        // The caret's format decides what typed text takes, so it must match too.
        QVERIFY(batched.textCursor().charFormat() == direct.textCursor().charFormat());
    }

    // A batch named after its recipe is skipped once the recipe is known to
    // make the shown text again, and only while nothing has changed it.
    void aRecipeMadeAgainIsSkippedUntilTheTextChanges_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("skipped");
        // Marking, another recipe, other colours, another batch, a new text and a styled word each
        // make the recipe unknown again; moving the caret does not.
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("a verse marked") << "mark" << false;
        QTest::newRow("the caret moved") << "caret" << true;
        QTest::newRow("another recipe") << "other recipe" << false;
        QTest::newRow("other colours waiting") << "other look" << false;
        QTest::newRow("an unnamed batch left it alike") << "unnamed same" << false;
        QTest::newRow("a new text") << "setText" << false;
        QTest::newRow("a word styled") << "word" << false;
    }
    void aRecipeMadeAgainIsSkippedUntilTheTextChanges() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, skipped);
        const QString page = kPage;
        RichTextView v;
        QTextCharFormat look = colour(Qt::darkBlue);
        look.setFontPointSize(12);
        // As a page is loaded: new colours for the whole, then the page made.
        auto load = [&](const QString& recipe, const QTextCharFormat& with) {
            // styleAll always runs first, and madeBefore is asked inside the batch after it; the
            // page is rebuilt only when the recipe is not known.
            v.beginBatch();
            v.styleAll(with);
            const bool known = v.madeBefore(recipe);
            if (!known) {
                v.setText(page);
                v.styleDigits(colour(Qt::red));
                v.setCaretFormatAtEnd(colour(Qt::black));
                v.setSelStart(0);
            }
            v.endBatch();
            return known;
        };
        // Once shown, once made again alike: from then on it is known.
        QVERIFY(!load("Salmos 119", look));
        // The first load shows the page and the second makes it again alike; only after that is
        // the recipe known.
        QVERIFY(!load("Salmos 119", look));
        const QTextDocument* shown = v.document();
        const auto before = looks(shown);
        // Known: the batch skips the rebuild and the shown document is kept.
        QVERIFY(load("Salmos 119", look));
        QCOMPARE(v.document(), shown);

        if (meanwhile == "mark") {
            v.setSelStart(30);
            v.setSelLength(5);
            v.setSelBackColor(rgbToBgr(255, 255, 0));
        } else if (meanwhile == "caret") {
            // Moving the caret and selecting leave the recipe known.
            v.setSelStart(40);
            v.setSelLength(3);
        } else if (meanwhile == "unnamed same") {
            v.beginBatch();
            v.styleAll(look);
            v.setText(page);
            v.styleDigits(colour(Qt::red));
            v.endBatch();
        } else if (meanwhile == "setText") {
            v.setText("Outra\r\n3 coisa");
        } else if (meanwhile == "word") {
            v.styleOccurrences("retos", colour(Qt::magenta));
        }
        const QString recipe = meanwhile == "other recipe" ? "Salmos 120" : "Salmos 119";
        // With other colours, the styleAll inside load changes the look, which is why the looks
        // check below leaves that row out.
        const QTextCharFormat with = meanwhile == "other look" ? colour(Qt::darkGreen) : look;
        QCOMPARE(load(recipe, with), skipped);
        if (meanwhile != "other look") QVERIFY(looks(v.document()) == before);
        // Once made again alike, the recipe is known once more.
        if (!skipped) load(recipe, with);
        // As at the start, a recipe rebuilt after a change needs one more identical build before
        // it is known again.
        QVERIFY(load(recipe, with));
        // Outside a batch, or after the batch has changed the text, nothing is known.
        QVERIFY(!v.madeBefore(recipe));
        // Styling in a batch before madeBefore is asked means the batch has changed the text, so
        // the answer is false.
        v.beginBatch();
        v.styleDigits(colour(Qt::red));
        QVERIFY(!v.madeBefore(recipe));
        v.endBatch();
    }

    // The view's scroll bar, drawn again from a picture while it stays the
    // same, looks at every step as the style draws it: scrolled, hovered,
    // pressed, disabled, and back again.
    void theScrollBarLooksAsTheStyleDrawsIt() {
        RichTextView v;
        QStringList lines;
        // 400 lines give the bar a real range to scroll through.
        for (int i = 1; i <= 400; ++i) lines << QString("%1 Bem-aventurados os retos em seus caminhos").arg(i);
        v.setText(lines.join("\r\n"));
        v.resize(400, 300);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QScrollBar* bar = v.verticalScrollBar();
        QImage last;
        auto check = [&](const char* step) {
            // Twice: drawn, then drawn from the picture.
            const QImage shown = bar->grab().toImage();
            // The second grab draws from the picture kept from the first grab, and the two must be
            // equal.
            QVERIFY2(bar->grab().toImage() == shown, step);
            // The same bar drawn by the application's style itself.
            QStyle* own = bar->style();
            // The bar is drawn once with the application's style and then set back to its own
            // style, so each step is compared against the style's own drawing.
            bar->setStyle(QApplication::style());
            const QImage drawn = bar->grab().toImage();
            bar->setStyle(own);
            QVERIFY2(shown == drawn, step);
            // Each step must change the drawing; a picture that was not redrawn would equal the
            // one from the last step.
            QVERIFY2(shown != last, step);  // every step shows a change
            last = shown;
        };
        check("at the top");
        bar->setValue(bar->maximum() / 3);
        check("scrolled a third");
        bar->setValue(bar->maximum());
        check("at the end");
        bar->setValue(0);
        check("at the top again");
        // 20 px from the top is at the handle while the bar is at 0, and 4 px above the bottom is
        // at the far end, where the down arrow is.
        const QPoint handle(bar->width() / 2, 20), arrowDown(bar->width() / 2, bar->height() - 4);
        QTest::mouseMove(bar, handle);
        check("the pointer over the handle");
        QTest::mousePress(bar, Qt::LeftButton, {}, arrowDown);
        check("the down arrow pressed");
        QTest::mouseRelease(bar, Qt::LeftButton, {}, arrowDown);
        // Moving into the view, away from the bar, ends its hover and press looks.
        QTest::mouseMove(&v, QPoint(100, 100));
        check("let go, the pointer away");
        v.setEnabled(false);
        check("disabled");
    }

    // In a batch, a text put into an empty view over new colours takes the
    // paragraph's format with the colours, not a format the caret had.
    void anEmptyViewInABatchTakesTheParagraphsFormat() {
        RichTextView v;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        // A bold format is set at the caret of the still empty view before the batch.
        v.setCaretFormatAtEnd(bold);
        v.beginBatch();
        v.styleAll(colour(Qt::darkBlue));
        v.setText("abc");
        v.endBatch();
        QTextCursor c(v.document());
        // Position 1 reads the "a" before it.
        c.setPosition(1);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::darkBlue));
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Normal));
    }

    void windows1252Text() {
        std::string all;
        // All 256 byte values, so every entry of the table is checked both ways.
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
        const QString text = fromCp1252(all);
        QCOMPARE(text.size(), 256);
        for (int b = 0; b < 256; ++b) QCOMPARE(text[b].unicode(), cp1252::toUnicode(static_cast<unsigned char>(b)));
        QCOMPARE(toCp1252(text), all);
        QString added = "Res: ";
        // The expected string shows byte EA decoded as "ê" and byte 93 as "“".
        appendCp1252(added, "G\xEAnesis \x93");
        QCOMPARE(added, QString("Res: Gênesis “"));
    }

    void findIgnoresCase() {
        RichTextView v;
        v.setText("Senhor DEUS\r\nÉ o senhor");
        // find selects what it finds; "Senhor" is at 0.
        QCOMPARE(v.find("SENHOR"), 0);
        QCOMPARE(v.selText(), QString("Senhor"));
        // Starting at 1 skips the match at 0, so the next is the lowercase "senhor" at 17.
        QCOMPARE(v.indexOf("senhor", 1), 17);
        // "é O" matches "É o" at 13, so case is ignored for accented letters too.
        QCOMPARE(v.indexOf("é O", 0), 13);
        // With a selection, only the selection is searched.
        v.setSelStart(11);
        // 11 with length 12 covers CR LF, "É o " and "senhor", from 11 to 22.
        v.setSelLength(12);
        QCOMPARE(v.find("senhor"), 17);
        QCOMPARE(v.selStart(), 17);
        // After the find above, the selection is "senhor" at 17, so "DEUS" at 7 lies outside it.
        QCOMPARE(v.find("deus"), -1);
        QCOMPARE(v.find(""), -1);
    }

    void characterAtPoint() {
        RichTextView v;
        v.resize(400, 200);
        QFont f("DejaVu Sans Mono");
        f.setPixelSize(16);
        v.document()->setDefaultFont(f);
        v.setText("abc\r\ndef");
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));

        // The point lies that fraction of the way from the character's left edge to its right
        // edge, at line height; 0.75 checks that a point in a character's right part still gives
        // that character.
        auto pointAt = [&](int index, qreal fraction) {
            QTextCursor c(v.document());
            c.setPosition(v.indexToDocPos(index));
            const QRect left = v.cursorRect(c);
            c.setPosition(v.indexToDocPos(index) + 1);
            const QRect right = v.cursorRect(c);
            return QPoint(int(left.x() + (right.x() - left.x()) * fraction), left.center().y());
        };
        for (qreal fraction : {0.25, 0.75}) {
            QCOMPARE(v.charFromPos(pointAt(0, fraction).x(), pointAt(0, fraction).y()), 0);  // first character
            QCOMPARE(v.charFromPos(pointAt(1, fraction).x(), pointAt(1, fraction).y()), 1);
            // In "abc\r\ndef" the CR LF is at 3 and 4, so "d" is at 5 and "f" at 7.
            QCOMPARE(v.charFromPos(pointAt(5, fraction).x(), pointAt(5, fraction).y()), 5);  // "d", past the break
            QCOMPARE(v.charFromPos(pointAt(7, fraction).x(), pointAt(7, fraction).y()), 7);  // last character
        }
        // Away from the text, the nearest character.
        const QPoint a = pointAt(0, 0.5), d = pointAt(5, 0.5);
        QCOMPARE(v.charFromPos(a.x() + 300, a.y()), 2);  // beyond the end of the first line: its "c"
        QCOMPARE(v.charFromPos(d.x() + 300, d.y()), 7);  // beyond the end of the last line: its "f"
        // 150 px below is under the second line, and 150 px above the first line is above the
        // text.
        QCOMPARE(v.charFromPos(d.x(), d.y() + 150), 5);  // below the text: the "d" above
        QCOMPARE(v.charFromPos(a.x(), a.y() - 150), 0);  // above the text
    }

    void lookAndDrawing() {
        RichTextView v;
        // The first value sets the root frame's left margin and the second its right margin.
        v.setInnerMargins(20, 10);
        QCOMPARE(v.document()->rootFrame()->frameFormat().leftMargin(), 20.0);
        QCOMPARE(v.document()->rootFrame()->frameFormat().rightMargin(), 10.0);

        v.setBackColor(rgbToBgr(250, 240, 230));
        QCOMPARE(v.backColor(), rgbToBgr(250, 240, 230));

        v.suspendDrawing();
        QVERIFY(!v.updatesEnabled());
        v.resumeDrawing();
        QVERIFY(v.updatesEnabled());

        QPixmap pm(32, 32);
        pm.fill(Qt::yellow);
        v.setMouseIcon(QCursor(pm, 0, 31));
        v.setMousePointer(RichTextView::CustomPointer);
        // mousePointer reports 99 for CustomPointer and 1 for ArrowPointer, and the viewport shows
        // the bitmap or the arrow.
        QCOMPARE(v.mousePointer(), 99);
        QCOMPARE(v.viewport()->cursor().shape(), Qt::BitmapCursor);
        v.setMousePointer(RichTextView::ArrowPointer);
        QCOMPARE(v.mousePointer(), 1);
        QCOMPARE(v.viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    // ---- the content described for the file writers ----------------------

    void describesParagraphsAndRuns() {
        RichTextView v;
        // Indices: the CR LF pairs are at 7, 9 and 21, so "1" is at 11, "Nos" at 13 to 15 and "em"
        // at 25 and 26.
        v.setText("Rute  1\r\n\r\n1 Nos dias\r\n2 em que");
        v.setSelStart(11);  // "1"
        v.setSelLength(1);
        v.setSelColor(rgbToBgr(128, 0, 0));
        v.setSelBold(true);
        v.setSelStart(13);  // "Nos"
        v.setSelLength(3);
        v.setSelBackColor(rgbToBgr(255, 255, 0));
        v.setSelStart(25);  // "em"
        v.setSelLength(2);
        v.setSelItalic(true);
        v.setSelUnderline(true);
        v.setSelFontSize(20);
        v.setBackColor(rgbToBgr(250, 240, 230));

        const formatted::Document d = v.formattedText();
        const QFont font = v.document()->defaultFont();
        // The description takes the family and point size that QFontInfo reports for the view's
        // default font.
        QCOMPARE(QString::fromStdString(d.font), QFontInfo(font).family());
        QCOMPARE(d.points, QFontInfo(font).pointSizeF());
        QVERIFY(d.page == (formatted::Rgb{250, 240, 230}));

        // Four paragraphs, the empty second one included.
        QCOMPARE(d.paragraphs.size(), size_t(4));
        const QStringList lines = v.text().split("\r\n");
        for (size_t p = 0; p < d.paragraphs.size(); ++p) {
            std::string line;
            // Joining a paragraph's runs gives its line, with no break characters.
            for (const auto& piece : d.paragraphs[p].pieces) line += std::get<formatted::Run>(piece).text;
            QCOMPARE(QString::fromStdString(line), lines[int(p)]);
        }
        const auto run = [&](size_t p, size_t k) { return std::get<formatted::Run>(d.paragraphs[p].pieces.at(k)); };
        const QColor shown = v.palette().color(QPalette::Text);
        // The colour used by unformatted text, as the palette shows it.
        const formatted::Rgb palette{uint8_t(shown.red()), uint8_t(shown.green()), uint8_t(shown.blue())};
        // Unformatted text: the view's font, size and text colour, spelled out.
        QCOMPARE(run(0, 0).text, std::string("Rute  1"));
        QCOMPARE(run(0, 0).format.font, d.font);
        QCOMPARE(run(0, 0).format.points, d.points);
        QVERIFY(run(0, 0).format.color == palette);
        QVERIFY(!run(0, 0).format.background);
        QVERIFY(!run(0, 0).format.bold);
        // An empty line is a paragraph with no pieces.
        QVERIFY(d.paragraphs[1].pieces.empty());

        // Paragraph 2 splits wherever the format changes: bold red "1", plain " ", yellow-backed
        // "Nos", then plain " dias".
        QCOMPARE(run(2, 0).text, std::string("1"));
        QVERIFY(run(2, 0).format.bold);
        QVERIFY(run(2, 0).format.color == (formatted::Rgb{128, 0, 0}));
        QCOMPARE(run(2, 1).text, std::string(" "));
        QCOMPARE(run(2, 2).text, std::string("Nos"));
        QVERIFY(run(2, 2).format.background == (formatted::Rgb{255, 255, 0}));
        QVERIFY(!run(2, 2).format.bold);
        QCOMPARE(run(2, 3).text, std::string(" dias"));
        QVERIFY(!run(2, 3).format.background);

        // Paragraph 3 has "2 " before "em" and " que" after it, so "em" is run 1.
        QCOMPARE(run(3, 1).text, std::string("em"));
        QVERIFY(run(3, 1).format.italic);
        QVERIFY(run(3, 1).format.underline);
        QCOMPARE(run(3, 1).format.points, 20.0);
        QVERIFY(!run(3, 2).format.italic);
        // A paragraph's end takes its last run's format.
        QVERIFY(d.paragraphs[2].mark == run(2, 3).format);
    }

    void describesEmptyView() {
        RichTextView v;
        const formatted::Document d = v.formattedText();
        // An empty view is still described as one paragraph, with no pieces.
        QCOMPARE(d.paragraphs.size(), size_t(1));
        QVERIFY(d.paragraphs[0].pieces.empty());
    }

    void describesPicturesAsJpeg() {
        RichTextView v;
        v.setText("Mapa\r\n");
        QImage image(40, 30, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // The left half is opaque red and the right half stays transparent.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x) image.setPixelColor(x, y, QColor(200, 0, 0));
        v.document()->addResource(QTextDocument::ImageResource, QUrl("mapa1"), image);
        QTextImageFormat f;
        f.setName("mapa1");
        // Width 20 of 40 halves the picture, so the shown height is 30 × 20 / 40 = 15.
        f.setWidth(20);  // shown at half its size
        QTextCursor c(v.document());
        c.movePosition(QTextCursor::End);
        c.insertImage(f);
        c.insertImage(f);

        const formatted::Document d = v.formattedText();
        QCOMPARE(d.paragraphs.size(), size_t(2));
        // The two pictures sit in the paragraph after "Mapa\r\n", as two pieces.
        QCOMPARE(d.paragraphs[1].pieces.size(), size_t(2));  // the two, side by side
        const auto& pic = std::get<formatted::Picture>(d.paragraphs[1].pieces[0]);
        QCOMPARE(pic.width, 40);
        QCOMPARE(pic.height, 30);
        QCOMPARE(pic.shownWidth, 20);
        QCOMPARE(pic.shownHeight, 15);
        QImage back;
        // The JPEG decodes back at the picture's own size, not at its shown size.
        QVERIFY(back.loadFromData(QByteArray::fromStdString(pic.jpeg), "JPEG"));
        QCOMPARE(back.size(), QSize(40, 30));
        const QColor red = back.pixelColor(5, 15), white = back.pixelColor(35, 15);
        // JPEG loses detail, so the checks use ranges: (5,15) lies in the red half and (35,15) in
        // the transparent half.
        QVERIFY2(red.red() > 180 && red.green() < 40, qPrintable(red.name()));
        // Transparency shows the page.
        QVERIFY2(white.red() > 230 && white.green() > 230 && white.blue() > 230, qPrintable(white.name()));
    }

    void keepsJpegDataAsItIs() {
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(QColor(10, 120, 30));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // Quality 50 is what makes the check meaningful: data encoded again would not likely equal
        // these bytes.
        QVERIFY(image.save(&buffer, "JPEG", 50));
        RichTextView v;
        v.document()->addResource(QTextDocument::ImageResource, QUrl("foto"), jpeg);
        QTextImageFormat f;
        f.setName("foto");
        QTextCursor(v.document()).insertImage(f);
        const formatted::Document d = v.formattedText();
        const auto& pic = std::get<formatted::Picture>(d.paragraphs.at(0).pieces.at(0));
        // The resource's JPEG bytes come out unchanged.
        QCOMPARE(QByteArray::fromStdString(pic.jpeg), jpeg);
        QCOMPARE(pic.width, 16);
        QCOMPARE(pic.shownWidth, 0);  // as the picture
    }
};

QTEST_MAIN(TstRichTextView)
#include "tst_richtextview.moc"
