/*
 * Holds the fixed list of Bible books with their chapter counts and answers lookups on it.
 * bookCatalogue keeps the dashed separator row between Malaquias and Mateus, marked by 0 chapters,
 * while books() drops it. Chapter lists put a 0 entry before chapter 1, and chapterLabel shows
 * that entry as the commentary label.
 */
#include "scripture/BookCatalogue.h"

#include "core/Cp1252.h"

namespace scripture {
namespace {

struct Row {
    const char* utf8;
    int chapters;
};

// A row of 0 chapters is the separator; chapterCount and books() skip it by that count, not by its
// text.
constexpr Row kRows[] = {
    {"Gênesis", 50}, {"Êxodo", 40}, {"Levítico", 27}, {"Números", 36},
    {"Deuteronômio", 34}, {"Josué", 24}, {"Juízes", 21}, {"Rute", 4},
    {"I Samuel", 31}, {"II Samuel", 24}, {"I Reis", 22}, {"II Reis", 25},
    {"I Crônicas", 29}, {"II Crônicas", 36}, {"Esdras", 10}, {"Neemias", 13},
    {"Ester", 10}, {"Jó", 42}, {"Salmos", 150}, {"Provérbios", 31},
    {"Eclesiastes", 12}, {"Cântico dos Cânticos", 8}, {"Isaías", 66},
    {"Jeremias", 52}, {"Lamentações de Jeremias", 5}, {"Ezequiel", 48},
    {"Daniel", 12}, {"Oséias", 14}, {"Joel", 3}, {"Amós", 9}, {"Obadias", 1},
    {"Jonas", 4}, {"Miquéias", 7}, {"Naum", 3}, {"Habacuque", 3},
    {"Sofonias", 3}, {"Ageu", 2}, {"Zacarias", 14}, {"Malaquias", 4},
    {"-------------------------------------------", 0},
    {"Mateus", 28}, {"Marcos", 16}, {"Lucas", 24}, {"João", 21}, {"Atos", 28},
    {"Romanos", 16}, {"I Corintios", 16}, {"II Corintios", 13}, {"Gálatas", 6},
    {"Efésios", 6}, {"Filipenses", 4}, {"Colossenses", 4},
    {"I Tessalonicenses", 5}, {"II Tessalonicenses", 3}, {"I Timóteo", 6},
    {"II Timóteo", 4}, {"Tito", 3}, {"Filemom", 1}, {"Hebreus", 13},
    {"Tiago", 5}, {"I Pedro", 5}, {"II Pedro", 3}, {"I João", 5},
    {"II João", 1}, {"III João", 1}, {"Judas", 1}, {"Apocalipse", 22},
};

std::vector<Book> makeCatalogue() {
    std::vector<Book> rows;
    // Names are converted from UTF-8 to Windows-1252 once, when the catalogue is first asked for.
    for (const Row& r : kRows) rows.push_back({cp1252::fromUtf8(r.utf8), r.chapters});
    return rows;
}

}  // namespace

const std::vector<Book>& bookCatalogue() {
    // A function-local static is built on the first call only, under the language's thread-safe
    // initialization.
    static const std::vector<Book> rows = makeCatalogue();
    return rows;
}

const std::vector<Book>& books() {
    static const std::vector<Book> list = [] {
        std::vector<Book> b;
        for (const Book& r : bookCatalogue())
            if (r.chapters > 0) b.push_back(r);
        return b;
    }();
    return list;
}

const std::string& separatorRow() {
    static const std::string row(43, '-');
    return row;
}

int chapterCount(std::string_view name) {
    for (const Book& b : bookCatalogue())
        if (b.chapters > 0 && b.name == name) return b.chapters;
    // -1 for an unknown name and for the separator row, so chapterEntries then returns an empty
    // list.
    return -1;
}

std::vector<std::string> chapterEntries(std::string_view name) {
    std::vector<std::string> entries;
    int n = chapterCount(name);
    // Counts from 0: Rute, with 4 chapters, gives the entries 0 to 4, five in all.
    for (int i = 0; i <= n; ++i) entries.push_back(std::to_string(i));
    return entries;
}

std::string chapterLabel(std::string_view chapter) {
    static const std::string commentary = cp1252::fromUtf8("Comentários");
    // Only the text "0" is replaced; any other chapter text passes through unchanged.
    if (chapter == "0") return commentary;
    return std::string(chapter);
}

// Book and chapter label joined by two spaces: "Jó" with "0" gives "Jó  Comentários", and with "3"
// gives "Jó  3".
std::string chapterCaption(std::string_view book, std::string_view chapter) {
    std::string caption(book);
    caption += "  ";
    caption += chapterLabel(chapter);
    return caption;
}

}  // namespace scripture
