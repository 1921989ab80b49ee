// The search engine alone, without any window: making the corpus (finding
// the books) and scanning it for a few words, on biblia.Txt and on a
// generated scripture eight times its size in the same format, to show that
// the cost grows with the text and nothing else.
//
//   bench_engine                  the table
//   bench_engine --write-x8 FILE  writes the generated scripture (for timing
//                                 orvalen-busca on it, see busca_vs_rg.sh)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Cp1252.h"
#include "core/TextFile.h"
#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"
#include "search/SearchEngine.h"

namespace {

// check always answers Go, so no scan is ever stopped. listed only counts the results, and turn
// does nothing.
struct Count : search::Listener {
    int results = 0;
    search::Control check(int) override { return search::Control::Go; }
    void listed(const search::Result&) override { ++results; }
    void turn() override {}
};

// Times on the steady clock and returns {median, best}. The median is the element at size/2, index
// 15 for the 31 runs used here.
template <typename F>
std::pair<double, double> medianAndBestMs(int runs, F&& f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t = std::chrono::steady_clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

// Each book with its chapters written `times` times over, numbered on
// (chapters 1..N, then N+1..2N, ...), its introduction page once and its end
// marker after the last: the same format, `times` times the verses.
std::string scaled(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (const scripture::Book& b : scripture::books()) {
        // A book whose introduction key, chapter 1 key or "#" end marker is not found is skipped
        // entirely and does not appear in the output.
        const size_t intro = text.find(scripture::chapterKey(b.name, 0));
        const size_t first = text.find(scripture::chapterKey(b.name, 1));
        const size_t end = text.find("#" + scripture::chapterKey(b.name, b.chapters + 1));
        if (intro == std::string::npos || first == std::string::npos || end == std::string::npos) continue;
        // The introduction page is copied once: from its key up to the chapter 1 key.
        out.append(text, intro, first - intro);
        for (int t = 0; t < times; ++t) {
            for (int c = 1; c <= b.chapters; ++c) {
                // The search always restarts at chapter 1, so every repetition copies the same
                // source chapters.
                const size_t from = text.find(scripture::chapterKey(b.name, c), first);
                // The last chapter runs up to the end marker rather than to a next chapter key.
                const size_t to = c < b.chapters ? text.find(scripture::chapterKey(b.name, c + 1), from) : end;
                const std::string key = scripture::chapterKey(b.name, c);
                // The chapter is written under a renumbered key, and its body is copied without
                // the old key. For example, in a 150-chapter book, repetition t = 1 turns chapter
                // 1 into 151.
                out += scripture::chapterKey(b.name, t * b.chapters + c);
                out.append(text, from + key.size(), to - from - key.size());
            }
        }
        // The end marker follows the last renumbered chapter. With times = 8 and 150 chapters it
        // is "#" plus the key for 1201, followed by CRLF.
        out += "#" + scripture::chapterKey(b.name, times * b.chapters + 1) + "\r\n";
    }
    return out;
}

struct Query {
    const char* utf8;
    search::Options options;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto text = textfile::readAll(ORVALEN_BIBLIA_TXT, &error);
    if (!text) {
        std::fprintf(stderr, "cannot read %s: %s\n", ORVALEN_BIBLIA_TXT, error.c_str());
        return 1;
    }
    // The scaled text is built before the arguments are checked, so it exists both for writing and
    // for the table.
    const std::string x8 = scaled(*text, 8);
    if (argc == 3 && std::strcmp(argv[1], "--write-x8") == 0) {
        std::FILE* f = std::fopen(argv[2], "wb");
        // Failing to open the file, a short write or a failing close each give exit code 1. When
        // fopen fails, the short-circuit skips the fwrite and fclose calls.
        if (!f || std::fwrite(x8.data(), 1, x8.size(), f) != x8.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }

    const Query queries[] = {
        {"Senhor", {}},
        {"Zorobabel", {}},
        {"não temas", {}},
        {"coração", {false, false}},  // parts of words too
        {"Deus", {true, true}},       // case counts
    };
    const int runs = 31;
    struct Row {
        double corpus;
        std::vector<std::pair<double, double>> ms;
        std::vector<int> results;
    };
    std::vector<Row> rows;
    // Pointers let the same loop run over the original text and then x8 without copying either
    // string.
    for (const std::string* scripture : {&*text, &x8}) {
        Row row;
        // The timed lambda builds a Corpus and destroys it at once. The corpus that is searched is
        // built separately, once, so query times leave out its construction.
        row.corpus = medianAndBestMs(runs, [&] { search::Corpus c(*scripture); }).first;
        const search::Corpus corpus(*scripture);
        for (const Query& q : queries) {
            int results = 0;
            row.ms.push_back(medianAndBestMs(runs, [&] {
                // The UTF-8 query is converted to CP1252, the encoding the scripture text is read
                // in.
                search::Run run(corpus, cp1252::fromUtf8(q.utf8), q.options);
                Count count;
                run.scan(0, 65, count);
                // Only the last run's result count is kept for the table.
                results = count.results;
            }));
            row.results.push_back(results);
        }
        rows.push_back(row);
    }

    // The ratio is computed from actual sizes because each introduction page is copied once, not
    // eight times, so the text does not grow by exactly 8.
    const double ratio = double(x8.size()) / double(text->size());
    std::printf("search engine alone, median (best) of %d runs\n", runs);
    std::printf("%-34s %22s %22s %8s\n", "", "biblia.Txt", "generated x8", "x8 / x1");
    std::printf("%-34s %19.1f MB %19.1f MB %8.2f\n", "size", text->size() / 1e6, x8.size() / 1e6, ratio);
    std::printf("%-34s %19.2f ms %19.2f ms %8.2f\n", "corpus (the 66 books found)", rows[0].corpus, rows[1].corpus,
                rows[1].corpus / rows[0].corpus);
    for (size_t i = 0; i < std::size(queries); ++i) {
        const Query& q = queries[i];
        // snprintf truncates a label longer than the 79 characters the buffer can hold.
        char label[80];
        std::snprintf(label, sizeof label, "\"%s\"%s%s", q.utf8, q.options.wholeWords ? "" : ", parts of words",
                      q.options.matchCase ? ", case counts" : "");
        char a[40], b[40];
        std::snprintf(a, sizeof a, "%.2f (%.2f) ms %5d", rows[0].ms[i].first, rows[0].ms[i].second, rows[0].results[i]);
        std::snprintf(b, sizeof b, "%.2f (%.2f) ms %5d", rows[1].ms[i].first, rows[1].ms[i].second, rows[1].results[i]);
        // The last column divides the x8 median by the original's median, to set against the size
        // ratio printed in the final line.
        std::printf("%-34s %22s %22s %8.2f\n", label, a, b, rows[1].ms[i].first / rows[0].ms[i].first);
    }
    std::printf("(the numbers after the times are the verses found; x8 / x1 compares medians, the text grew %.2f times)\n",
                ratio);
    return 0;
}
