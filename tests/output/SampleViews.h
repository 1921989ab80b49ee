/*
 * Builds the sample views that the output tests export and print. setUp gives each view the same
 * Arial 10-point font, margins and 600 by 400 size, and charFormat turns a BGR colour, size and
 * weight into a character format. chapter lays a heading line above the body, styles everything
 * plain 12-point, then restyles the digits, the word Comentários and the book heading bold in the
 * verse colour; genesis1, introduction and marked build on it. searchAmor instead appends
 * reference lines as underlined blue links, then colours each amor red. Later styling calls
 * override earlier ones, so their order sets the look.
 */
#pragma once
// Text views filled the way the document windows fill theirs: a chapter
// with bold coloured verse numbers, the introduction page, marked verses,
// and a search window's list with underlined references.

#include <QFont>
#include <QTextCharFormat>

#include "platform/Colors.h"
#include "platform/RichTextView.h"

namespace samples {

constexpr uint32_t kVerseColour = rgbToBgr(128, 0, 0);
constexpr uint32_t kLinkColour = rgbToBgr(0, 0, 255);
constexpr uint32_t kMarkColour = rgbToBgr(255, 255, 0);
constexpr uint32_t kKeyWordColour = rgbToBgr(255, 0, 0);

inline void setUp(RichTextView& v) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    v.document()->setDefaultFont(font);
    v.setInnerMargins(20, 10);
    v.resize(600, 400);
}

inline QTextCharFormat charFormat(uint32_t colour, int size, bool bold) {
    QTextCharFormat f;
    f.setForeground(colorFromBgr(colour));
    f.setFontPointSize(size);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

// The page as a chapter window loads it, then coloured.
inline void chapter(RichTextView& v, const QString& book, const QString& label, const QString& body) {
    setUp(v);
    // For genesis1 this gives the paragraphs "  ", "Gênesis  1  ", an empty one, then the verses,
    // so verse 1 is paragraph 3, which the export tests rely on.
    v.setText(QStringLiteral("  \r\n") + book + QStringLiteral("  ") + label + QStringLiteral("  \r\n\r\n") + body);
    QTextCharFormat all = charFormat(0, 12, false);
    v.styleAll(all);
    const QTextCharFormat number = charFormat(kVerseColour, 12, true);
    v.styleDigits(number);
    v.styleOccurrences(QStringLiteral("Comentários"), number);
    v.styleOccurrences(book + QStringLiteral("  "), number);
    v.setCaretFormatAtEnd(charFormat(0, 12, false));
}

inline const QString kGenesis1 = QStringLiteral(
    "1 No princípio criou Deus os céus e a terra.\r\n"
    "2 E a terra era sem forma e vazia; e havia trevas sobre a face do abismo; e o Espírito de Deus se movia "
    "sobre a face das águas.\r\n"
    "3 E disse Deus: Haja luz; e houve luz.\r\n");

inline void genesis1(RichTextView& v) {
    chapter(v, QStringLiteral("Gênesis"), QStringLiteral("1"), kGenesis1);
}

inline void introduction(RichTextView& v) {
    chapter(v, QStringLiteral("Gênesis"), QStringLiteral("Comentários"),
            QStringLiteral("O primeiro livro da Bíblia conta a criação do mundo, a história dos patriarcas "
                           "Abraão, Isaque, Jacó e José, e a descida da família de Jacó ao Egito.\r\n"));
}

// Gênesis 1 with verses 1 and 3 marked, the whole line highlighted.
inline void marked(RichTextView& v) {
    genesis1(v);
    // The full line prefix is searched, so the "1" in the heading is never matched; each mark
    // covers its line up to but not including the CR LF.
    for (const QString& line : {QStringLiteral("1 No princípio"), QStringLiteral("3 E disse Deus")}) {
        const int at = v.indexOf(line, 0);
        const int end = v.indexOf(QStringLiteral("\r\n"), at);
        v.setSelStart(at);
        v.setSelLength(end - at);
        v.setSelBackColor(kMarkColour);
    }
    v.setSelStart(0);
}

// A search window's list for "amor": each verse under its reference link.
inline void searchAmor(RichTextView& v) {
    setUp(v);
    const QString text = QStringLiteral(
        "Cantares 8.7\r\nAs muitas águas não podem apagar este amor, nem os rios afogá-lo.\r\n\r\n"
        "1 Coríntios 13.4\r\nO amor é sofredor, é benigno; o amor não é invejoso.\r\n\r\n"
        "1 João 4.8\r\nAquele que não ama não conhece a Deus; porque Deus é amor.\r\n\r\n");
    // Each link is a (start, length) pair into text, taken from the reference's first occurrence;
    // for example, Cantares 8.7 gives (0, 12).
    QList<std::pair<int, int>> links;
    for (const QString& ref : {QStringLiteral("Cantares 8.7"), QStringLiteral("1 Coríntios 13.4"),
                               QStringLiteral("1 João 4.8")})
        links.append({int(text.indexOf(ref)), int(ref.size())});
    QTextCharFormat link;
    link.setFontUnderline(true);
    link.setForeground(colorFromBgr(kLinkColour));
    v.appendText(text, charFormat(0, 12, false), links, link);
    v.styleOccurrences(QStringLiteral("amor"), charFormat(kKeyWordColour, 12, false));
}

}  // namespace samples
