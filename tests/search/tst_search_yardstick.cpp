// The search engine against a yardstick: the scan as it was first written
// (a whole upper-cased copy of the text, the books found with two finds from
// the start each, the standard Horspool searcher, every verse looked up from
// scratch at every hit), kept here unchanged. Every call the engine makes to
// its listener, in order, must be the same, on the real Bible for a table of
// searches and on generated texts full of odd markers; and orvalen-busca
// must print exactly what the yardstick's list reads.

#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "TestText.h"
#include "core/TextFile.h"
#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"
#include "search/SearchEngine.h"

namespace yardstick {

// Only the ASCII digits 0 to 9 count here; they mark the chapter and verse numbers the scan below
// looks for.
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Strips only plain spaces from both ends, never tabs or line breaks, and returns the narrowed
// view or string without copying the bytes it keeps.
template <typename S>
S trimSpaces(S s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Upper-cases one byte of single-byte text. ASCII a to z and the bytes 0xE0 to 0xFE other than
// 0xF7 move down by 32, and four further bytes map to the values listed. Every other byte,
// including those already upper, is returned unchanged.
unsigned char upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
    }
}

// Keeps the length byte for byte, so an offset found in the upper-cased copy is the same offset in
// the original text.
std::string upperCased(std::string_view text) {
    std::string out(text.size(), '\0');
    std::transform(text.begin(), text.end(), out.begin(),
                   [](char c) { return static_cast<char>(upper(static_cast<unsigned char>(c))); });
    return out;
}

// Expects a byte that has already passed through upper. Only A to Z except W count, so accented
// letters, digits and punctuation all end a word.
bool isWordLetter(unsigned char c) { return c >= 'A' && c <= 'Z' && c != 'W'; }

// Both finds run from the start of the whole text. The book begins at its chapter 1 key and ends
// at the first "#>" plus its name anywhere. If that first end marker comes before the key, the
// book is missing even when a later marker exists.
std::optional<std::pair<size_t, size_t>> bookSpan(std::string_view scripture, std::string_view book) {
    const size_t start = scripture.find(scripture::chapterKey(book, 1));
    if (start == std::string_view::npos) return std::nullopt;
    std::string end = "#>";
    end += book;
    const size_t stop = scripture.find(end);
    // The pair is a half-open span, so the end marker itself lies outside it.
    if (stop == std::string_view::npos || stop < start) return std::nullopt;
    return std::make_pair(start, stop);
}

// The result count and last verse text persist across every book of one scan. Numbering keeps
// running from book to book, and a repeated verse is caught even across a book boundary.
struct Run {
    std::string needle;
    search::Options options;
    int resultCount = 0;
    std::string lastVerseText;

    // Without matchCase the needle is upper-cased once here, to match the upper-cased text it will
    // be compared against.
    Run(const std::string& text, search::Options o) : needle(o.matchCase ? text : upperCased(text)), options(o) {}

    search::Control scan(std::string_view all, int firstBook, int lastBook, search::Listener& listener) {
        // The whole text is upper-cased once per scan, even when matchCase leaves the copy unused.
        // Books are then sliced out of it at the same offsets as in the original.
        const std::string upperAll = upperCased(all);
        const int books = static_cast<int>(scripture::books().size());
        // A negative first book is clamped to 0, and a last book past the catalogue is cut at its
        // end. A first greater than the last scans nothing and returns Go with no listener calls.
        for (int i = std::max(firstBook, 0); i <= lastBook && i < books; ++i) {
            const auto span = bookSpan(all, scripture::books()[static_cast<size_t>(i)].name);
            // A book whose span is not found is skipped with no check or turn call.
            if (!span) continue;
            const auto [from, to] = *span;
            const std::string_view text = all.substr(from, to - from);
            const std::string_view upperText = options.matchCase ? text : std::string_view(upperAll).substr(from, to - from);
            const search::Control c = scanBook(text, upperText, listener);
            // Stop or Cancel from any book ends the whole scan at once and is passed back
            // unchanged.
            if (c != search::Control::Go) return c;
        }
        return search::Control::Go;
    }

    search::Control scanBook(std::string_view book, std::string_view upperBook, search::Listener& listener) {
        // An empty needle makes no listener calls at all, not even a check.
        if (needle.empty()) return search::Control::Go;
        const std::string_view haystack = options.matchCase ? book : upperBook;
        const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
        const size_t n = book.size();
        size_t from = 0;
        for (;;) {
            // Runs before every search, so there is one check per candidate hit, rejected ones
            // included, plus one for the final search that finds nothing. The count passed is the
            // number of verses listed so far.
            const search::Control c = listener.check(resultCount);
            if (c != search::Control::Go) return c;
            // Each search restarts one byte past the last hit, so overlapping matches are all
            // found: for "aa" in "aaa" the hits are at 0 and 1.
            const auto hit = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from), haystack.end(), searcher);
            if (hit == haystack.end()) return search::Control::Go;
            const size_t pos = static_cast<size_t>(hit - haystack.begin());
            // The neighbours are read from the original bytes and upper-cased here, so the test is
            // the same with or without matchCase. A rejected hit skips the turn call and goes
            // straight back to the check.
            if (options.wholeWords) {
                const bool before = pos > 0 && isWordLetter(upper(static_cast<unsigned char>(book[pos - 1])));
                const size_t afterPos = pos + needle.size();
                const bool after = afterPos < n && isWordLetter(upper(static_cast<unsigned char>(book[afterPos])));
                if (before || after) {
                    from = pos + 1;
                    continue;
                }
            }
            // Walks back from the hit itself to the nearest digit, taken as the last digit of the
            // verse number. Index 0 is never examined, so a hit with no digit between index 1 and
            // itself gets no result but still a turn.
            size_t d = pos;
            while (d >= 1 && !isDigit(static_cast<unsigned char>(book[d]))) --d;
            if (d >= 1) {
                // The number takes at most two more digits to the left, three in all. With digits
                // at 7, 8, 9 and 10 and d at 10, numberStart stops at 8.
                size_t numberStart = d;
                while (numberStart > 0 && d - numberStart < 2 &&
                       isDigit(static_cast<unsigned char>(book[numberStart - 1])))
                    --numberStart;
                // The verse text runs to the next '>' or digit, but no further than 1000 bytes
                // past the number, so a longer verse is cut at that limit.
                size_t e = d + 1;
                const size_t limit = std::min(n, d + 1001);
                while (e < limit && book[e] != '>' && !isDigit(static_cast<unsigned char>(book[e]))) ++e;
                // At least one byte must follow the number. The byte just before the stop is left
                // out, and then only spaces are trimmed: for "5 amor\r\n6" the text is "amor\r".
                if (e >= d + 2) {
                    const std::string_view verse = trimSpaces(book.substr(d + 1, e - d - 2));
                    search::Result r;
                    // The reference is read from the last '>' at or before the byte after the
                    // number, or from the book's first byte if there is none.
                    const size_t upTo = std::min(d + 1, n - 1);
                    const void* key = memrchr(book.data(), '>', upTo + 1);
                    const size_t g = key ? static_cast<size_t>(static_cast<const char*>(key) - book.data()) : 0;
                    // Reads at most 29 bytes and stops at ']'. Every digit in that stretch goes to
                    // the chapter, and every other byte except '>' and '[' goes to the book name,
                    // which is then trimmed of spaces.
                    for (size_t i = g; i < n && i < g + 29; ++i) {
                        const char ch = book[i];
                        if (ch == ']') break;
                        if (isDigit(static_cast<unsigned char>(ch))) r.chapter += ch;
                        else if (ch != '>' && ch != '[') r.book += ch;
                    }
                    r.book = std::string(trimSpaces(std::string_view(r.book)));
                    // The verse number is the digits from numberStart to d, one to three of them.
                    r.verse = std::string(book.substr(numberStart, d - numberStart + 1));
                    r.text = std::string(verse);
                    // Only texts longer than 10 bytes are listed, and a text equal to the previous
                    // one is dropped, so several hits in one verse list it once. The last text is
                    // updated even when nothing was listed.
                    if (r.text.size() > 10 && r.text != lastVerseText) {
                        r.number = ++resultCount;
                        listener.listed(r);
                    }
                    lastVerseText = std::move(r.text);
                }
            }
            // Every accepted hit gets exactly one turn call, whether or not it was listed or had a
            // number before it.
            listener.turn();
            from = pos + 1;
        }
    }
};

}  // namespace yardstick

namespace {

// Every call a scan makes, in order; and it can stop or cancel the scan at
// its n-th check.
struct Log : search::Listener {
    // Each call is appended as a short token: "cN;" for a check with count N, "L" plus the
    // result's fields joined by "|" for a listing, and "t;" for a turn.
    std::string calls;
    int checks = 0;
    // The default of -1 never matches, since checks is at least 1 when compared. Otherwise the
    // endAt-th check returns ending and all other checks return Go.
    int endAt = -1;
    search::Control ending = search::Control::Stop;
    search::Control check(int count) override {
        calls += "c" + std::to_string(count) + ";";
        return ++checks == endAt ? ending : search::Control::Go;
    }
    void listed(const search::Result& r) override {
        calls += "L" + std::to_string(r.number) + "|" + r.book + "|" + r.chapter + "|" + r.verse + "|" + r.text + ";";
    }
    void turn() override { calls += "t;"; }
};

// What one scan leaves behind: the call log, the Control the scan ended with, and its final result
// count.
struct Outcome {
    std::string calls;
    search::Control end;
    int count;
};

// Runs the engine under test over a prebuilt corpus with the same Log settings as measure, so the
// two Outcomes can be compared field by field.
Outcome engine(const search::Corpus& corpus, const std::string& needle, search::Options o, int first, int last,
               int endAt = -1, search::Control ending = search::Control::Stop) {
    search::Run run(corpus, needle, o);
    Log log;
    log.endAt = endAt;
    log.ending = ending;
    const search::Control end = run.scan(first, last, log);
    return {log.calls, end, run.resultCount()};
}

// Runs the yardstick over the raw text; it takes no corpus and finds the books itself on every
// scan.
Outcome measure(std::string_view text, const std::string& needle, search::Options o, int first, int last,
                int endAt = -1, search::Control ending = search::Control::Stop) {
    yardstick::Run run(needle, o);
    Log log;
    log.endAt = endAt;
    log.ending = ending;
    const search::Control end = run.scan(text, first, last, log);
    return {log.calls, end, run.resultCount};
}

// Where the two first differ, for the failure message.
QByteArray firstDifference(const std::string& a, const std::string& b, bool windows1252 = true) {
    // i ends at the first differing byte, or at the shorter string's length when one string is a
    // prefix of the other.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Shows up to 60 bytes before the difference and 160 bytes in all, taken from each string at
    // the same offset. The parts are converted from Windows-1252 unless the caller says they are
    // already UTF-8.
    const size_t from = i > 60 ? i - 60 : 0;
    auto shown = [&](const std::string& s) {
        const std::string part = s.substr(std::min(from, s.size()), 160);
        return windows1252 ? cp1252::toUtf8(part) : part;
    };
    return QByteArray::fromStdString("at " + std::to_string(i) + ":\n  engine:    " + shown(a) +
                                     "\n  yardstick: " + shown(b));
}

// Calls are compared first, so a failure shows where the two logs part. The do/while(false) lets
// the macro stand as a single statement, for instance after an if.
#define COMPARE_OUTCOMES(got, want)                                                                   \
    do {                                                                                              \
        const Outcome& g_ = (got);                                                                    \
        const Outcome& w_ = (want);                                                                   \
        QVERIFY2(g_.calls == w_.calls, firstDifference(g_.calls, w_.calls).constData());              \
        QCOMPARE(g_.end, w_.end);                                                                     \
        QCOMPARE(g_.count, w_.count);                                                                 \
    } while (false)

// Read once and kept for the whole run. A file that cannot be read gives an empty text, which
// initTestCase reports.
const std::string& bible() {
    static const std::string text = textfile::readAll(ORVALEN_BIBLIA_TXT).value_or(std::string());
    return text;
}

// A text in the scripture's shape with everything a careless scan trips on:
// keys of real books (some out of order, repeated, without their end marker,
// or ending before they start), stray ">", "#", "[", "]", digits in runs of
// every length, letters in both cases, accented and special (š Š ÿ Ÿ ÷ ×),
// W, spaces and line breaks of every kind.
std::string oddScripture(std::mt19937& rng) {
    // Every choice comes from the seeded generator, so one seed always builds the same text.
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    const auto& books = scripture::books();
    static const std::vector<std::string> words = {
        w("amor "), w("AMOR "), w("Amor, "), w("coração "), w("CORAÇÃO "), w("ção "), w("Senhor "), w("senhores "),
        w("Deus "), w("deus "), "Wamor ", w("aço "), w("ÇÃO "), w("à "), w("À "), w("é "), w("É "), "verso comprido ",
        "x ", "Y "};
    static const std::vector<std::string> odd = {
        "W", "w", w("šŠÿŸ"), w("÷×"), " ", "  ", "\r\n", "\r", "\n", ">", "#", "[", "]", "1", "12", "123", "4567", "0",
        ">>", "#>", "[1]", "amor", w("Ção")};
    std::string s;
    // A few books, so that their keys meet their end markers often.
    const std::string names[] = {books[7].name, books[17].name, books[39].name, books[pick(books.size())].name};
    // Between 3 and 14 sections, each under one of the four names.
    const int sections = 3 + static_cast<int>(pick(12));
    for (int k = 0; k < sections; ++k) {
        const std::string& name = names[pick(std::size(names))];
        // One section in six opens with an end marker, one in six with a chapter 0 key, and the
        // rest with a key for chapter 0 to 3. So the chapter 1 key that starts a book appears only
        // some of the time.
        switch (pick(6)) {
        case 0: s += "#>" + name + " [9]\r\n"; break;
        case 1: s += scripture::chapterKey(name, 0) + "\r\n"; break;
        default: s += scripture::chapterKey(name, static_cast<int>(pick(4))) + "\r\n"; break;
        }
        const int lines = static_cast<int>(pick(12));
        for (int l = 0; l < lines; ++l) {
            // Two lines in three start with a verse number from 1 to 200.
            if (pick(3) != 0) s += std::to_string(1 + pick(200)) + " ";
            const int count = static_cast<int>(pick(16));
            // Up to 15 tokens per line, one in five from the odd list and the rest from the words.
            for (int j = 0; j < count; ++j) s += pick(5) == 0 ? odd[pick(odd.size())] : words[pick(words.size())];
            if (pick(40) == 0) s += std::string(1000 + pick(200), 'a');  // a verse past the 1000-character limit
            s += "\r\n";
        }
        // Half the sections close with their end marker, so books may be left open or closed more
        // than once.
        if (pick(2) == 0) s += "#>" + name + "\r\n";
    }
    return s;
}

// A needle taken from the text itself, sometimes with its case changed.
std::string needleFrom(std::mt19937& rng, const std::string& text) {
    // An empty text would make the modulo below divide by zero.
    if (text.empty()) return "a";
    const size_t at = rng() % text.size();
    const size_t len = 1 + rng() % 6;
    // substr stops at the text's end, so a needle near the end can be shorter than the length
    // drawn.
    std::string needle = text.substr(at, len);
    // Half the time the needle is upper-cased with the yardstick's own table.
    if (rng() % 2)
        for (char& c : needle) c = static_cast<char>(yardstick::upper(static_cast<unsigned char>(c)));
    return needle;
}

// One row of the search table: the needle in UTF-8, the two options, and the inclusive range of
// book indexes.
struct Search {
    const char* utf8;
    bool wholeWords;
    bool matchCase;
    int first;
    int last;
};

const Search kSearches[] = {
    {"Senhor", true, false, 0, 65},     {"Zorobabel", true, false, 0, 65},  {"não temas", true, false, 0, 65},
    {"amor", false, false, 0, 65},      {"coração", true, false, 0, 65},    {"CORAÇÃO", false, false, 0, 65},
    {"Deus", true, true, 0, 65},        {"deus", true, true, 0, 65},        {"Jesus", true, false, 39, 65},
    {"Moisés", true, false, 0, 38},     {"ção", false, false, 0, 65},       {"Jó", true, false, 0, 65},
    {"e", true, false, 0, 65},          {"a", false, true, 0, 65},          {"1", false, false, 0, 65},
    {"Salmos", true, false, 0, 65},     {"]", false, false, 0, 65},         {">", false, false, 0, 65},
    {"Res: ", false, false, 0, 65},     {"Senhor Deus", true, false, 0, 65}, {"Introdução", true, false, 0, 65},
    {"SENHOR", true, true, 0, 65},      {"ÿ", false, false, 0, 65},         {"Amém", true, false, 60, 65},
};

}  // namespace

class TstSearchYardstick : public QObject {
    Q_OBJECT
private slots:
    // Every other test needs the Bible text; its path is the failure message.
    void initTestCase() { QVERIFY2(!bible().empty(), ORVALEN_BIBLIA_TXT); }

    void theCaseTableReadsAsTheFunctionDid() {
        for (int c = 0; c < 256; ++c) {
            const auto b = static_cast<unsigned char>(c);
            // Covers all 256 bytes for both the case table and the word-letter test, then the
            // whole-string form on all bytes at once.
            QCOMPARE(int(search::upper(b)), int(yardstick::upper(b)));
            QCOMPARE(search::isWordLetter(b), yardstick::isWordLetter(b));
        }
        std::string all;
        for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
        QCOMPARE(search::upperCased(all), yardstick::upperCased(all));
    }

    void theBooksAreFoundWhereTwoFindsFoundThem() {
        // A fixed seed makes every generated text the same on each run, so a failure can be
        // reproduced.
        std::mt19937 rng(1616);
        // Besides the Bible and the generated texts, these cover an empty text, lone markers, and
        // two short texts with a name's key and end marker in either order.
        std::vector<std::string> texts = {bible(), "", ">", "#>", w(">Gênesis [1]#>Gênesis"), w("#>Gênesis>Gênesis [1]")};
        for (int i = 0; i < 300; ++i) texts.push_back(oddScripture(rng));
        for (const std::string& text : texts) {
            const search::Corpus corpus(text);
            for (size_t b = 0; b < scripture::books().size(); ++b) {
                const auto want = yardstick::bookSpan(text, scripture::books()[b].name);
                // The corpus and the engine's own bookSpan must both give exactly the yardstick's
                // span, missing books included.
                QCOMPARE(corpus.span(int(b)), want);
                QCOMPARE(search::bookSpan(text, scripture::books()[b].name), want);
            }
        }
        // The real Bible has all 66.
        const search::Corpus corpus(bible());
        // Beyond matching the yardstick, the real text must yield a span for every one of the 66
        // books.
        for (int b = 0; b < 66; ++b) QVERIFY(corpus.span(b));
    }

    void theBibleGivesTheSameCalls_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < std::size(kSearches); ++i) {
            const Search& s = kSearches[i];
            // Row names carry the needle, " parts" when whole words are off, " case" when case
            // counts, and the book range.
            QTest::addRow("%s%s%s %d-%d", s.utf8, s.wholeWords ? "" : " parts", s.matchCase ? " case" : "", s.first,
                          s.last)
                << int(i);
        }
    }
    void theBibleGivesTheSameCalls() {
        QFETCH(int, index);
        const Search& s = kSearches[index];
        const search::Corpus corpus(bible());
        const std::string needle = w(s.utf8);
        const search::Options o{s.matchCase, s.wholeWords};
        const Outcome want = measure(bible(), needle, o, s.first, s.last);
        COMPARE_OUTCOMES(engine(corpus, needle, o, s.first, s.last), want);
        // An empty log would mean the comparison proved nothing.
        QVERIFY(!want.calls.empty());
        // Stopped or cancelled halfway, at the same step.
        const int checks = int(std::count(want.calls.begin(), want.calls.end(), 'c'));
        // Stop and Cancel must both end the engine at the same check, after the same listings, and
        // be passed back.
        for (const auto ending : {search::Control::Stop, search::Control::Cancel})
            COMPARE_OUTCOMES(engine(corpus, needle, o, s.first, s.last, checks / 2 + 1, ending),
                             measure(bible(), needle, o, s.first, s.last, checks / 2 + 1, ending));
    }

    void oddTextsGiveTheSameCalls() {
        // A different seed from the book test, so other texts are generated.
        std::mt19937 rng(16);
        int listed = 0;
        for (int i = 0; i < 400; ++i) {
            const std::string text = oddScripture(rng);
            const search::Corpus corpus(text);
            for (int k = 0; k < 4; ++k) {
                // The first needle for each text is fixed; the other three are cut from the text
                // itself, so they always occur in it.
                const std::string needle = k == 0 ? w("amor") : needleFrom(rng, text);
                const search::Options o{rng() % 2 == 0, rng() % 2 == 0};
                const bool all = rng() % 3 != 0;
                // Two scans in three cover all books. The rest draw both ends at random, and a
                // first past the last gives an empty scan.
                const int first = all ? 0 : int(rng() % 66), last = all ? 65 : int(rng() % 66);
                const Outcome want = measure(text, needle, o, first, last);
                COMPARE_OUTCOMES(engine(corpus, needle, o, first, last), want);
                listed += int(std::count(want.calls.begin(), want.calls.end(), 'L'));
            }
        }
        // Guards the generator: if the texts stopped yielding listed verses, every comparison
        // above would pass without testing anything.
        QVERIFY2(listed > 1000, qPrintable(QString("only %1 verses listed in all the generated texts").arg(listed)));
    }

    // orvalen-busca prints each verse found under its reference, in UTF-8,
    // then the count: exactly the yardstick's list, for a table of searches
    // and options.
    void theCommandLinePrintsTheSameList_data() {
        // Each row gives the command-line flags and the needle, plus the options and book range
        // those flags should mean for the yardstick.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("Senhor") << QStringList{} << "Senhor" << true << false << 0 << 65;
        QTest::newRow("Zorobabel") << QStringList{} << "Zorobabel" << true << false << 0 << 65;
        QTest::newRow("a phrase") << QStringList{} << "não temas" << true << false << 0 << 65;
        // The needle is trimmed before the yardstick runs, so this row checks that the command
        // line trims it too.
        QTest::newRow("spaces around") << QStringList{} << "  graça  " << true << false << 0 << 65;
        QTest::newRow("parts of words") << QStringList{"--partes"} << "amor" << false << false << 0 << 65;
        QTest::newRow("case counts") << QStringList{"-m"} << "Deus" << true << true << 0 << 65;
        QTest::newRow("both, New Testament") << QStringList{"-p", "-m", "--novo"} << "ção" << false << true << 39 << 65;
        QTest::newRow("Old Testament") << QStringList{"-a"} << "Jesus" << true << false << 0 << 38;
        QTest::newRow("not found") << QStringList{} << "xyzzy" << true << false << 0 << 65;
        // "--" ends the options, so a needle starting with a dash is searched for rather than read
        // as a flag.
        QTest::newRow("a dash first") << QStringList{"--"} << "-e" << true << false << 0 << 65;
    }
    void theCommandLinePrintsTheSameList() {
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        QFETCH(bool, wholeWords);
        QFETCH(bool, matchCase);
        QFETCH(int, first);
        QFETCH(int, last);
        QProcess p;
        p.start(ORVALEN_BUSCA, QStringList{"--biblia", ORVALEN_BIBLIA_TXT} + args + QStringList{text});
        // Waits up to 60 seconds, so a tool that hangs fails here instead of blocking the run.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray out = p.readAllStandardOutput();

        // Builds the expected output in the same shape: each listed verse after a blank line, then
        // its link, then its text, all with CR LF endings.
        struct Printer : search::Listener {
            std::string out;
            search::Control check(int) override { return search::Control::Go; }
            void listed(const search::Result& r) override {
                out += "\r\n\r\n" + search::resultLink(r) + "\r\n" + r.text + "\r\n";
            }
            void turn() override {}
        } printer;
        // The needle is trimmed and passed as UTF-8 bytes, the same way the rows of the search
        // table are.
        yardstick::Run run(w(text.trimmed().toUtf8().constData()), search::Options{matchCase, wholeWords});
        run.scan(bible(), first, last, printer);
        // Only the listings are converted to UTF-8, and the count line ends with a bare line feed.
        const std::string want =
            cp1252::toUtf8(printer.out) + "\nVersículos Encontrados: " + std::to_string(run.resultCount) + "\n";
        // Both sides are already UTF-8, so the difference is shown without conversion.
        QVERIFY2(out.toStdString() == want, firstDifference(out.toStdString(), want, false).constData());
    }

    // The Bible may come through a pipe, and a file that cannot be read is
    // reported, never searched.
    void theCommandLineReadsPipesAndReportsMissingFiles() {
        // Standard input is redirected only when an input file is given. The exit code, standard
        // output and standard error are returned together.
        auto run = [](const QStringList& args, const QString& input = {}) {
            QProcess p;
            if (!input.isEmpty()) p.setStandardInputFile(input);
            p.start(ORVALEN_BUSCA, args);
            p.waitForFinished(60000);
            return std::make_tuple(p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError()));
        };
        const auto [fileCode, fromFile, fileErr] = run({"--biblia", ORVALEN_BIBLIA_TXT, "Zorobabel"});
        // The same file read through /dev/stdin must print exactly what reading it by name prints.
        const auto [pipeCode, fromPipe, pipeErr] = run({"--biblia", "/dev/stdin", "Zorobabel"}, ORVALEN_BIBLIA_TXT);
        QCOMPARE(fileCode, 0);
        QCOMPARE(pipeCode, 0);
        // A real hit is required, so a match with the pipe's output is not just two empty outputs
        // agreeing.
        QVERIFY(fromFile.contains("Res: 1 - "));
        QCOMPARE(fromPipe, fromFile);
        // A missing file must exit with 1, print nothing on standard output, and name the file in
        // the message on standard error.
        const auto [code, out, err] = run({"--biblia", "/nao/existe/biblia.Txt", "Zorobabel"});
        QCOMPARE(code, 1);
        QVERIFY(out.isEmpty());
        QVERIFY2(err.startsWith("orvalen-busca: não foi possível ler /nao/existe/biblia.Txt: "), qPrintable(err));
    }
};

// No QApplication is created, since these tests need no widgets.
QTEST_APPLESS_MAIN(TstSearchYardstick)
#include "tst_search_yardstick.moc"
