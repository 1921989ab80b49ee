// orvalen-biblia: builds biblia.Txt from the Bíblia Livre source files and
// the introduction pages in data/comentarios.
//
//   orvalen-biblia SOURCE_DIR COMENTARIOS_DIR OUTPUT_FILE
//
// SOURCE_DIR holds tr/ with one file per book. Nothing is written when a
// verse is not clean or an introduction cites a verse the text lacks.

#include <cstdio>
#include <string>
#include <vector>

#include "BibleText.h"
#include "BibliaSource.h"
#include "References.h"
#include "core/TextFile.h"
#include "scripture/BookCatalogue.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "uso: orvalen-biblia PASTA_FONTE PASTA_COMENTARIOS ARQUIVO_SAIDA\n");
        return 2;
    }
    const std::string sourceDir = argv[1];
    const std::string introDir = argv[2];
    const std::string outPath = argv[3];

    // stems[i] names the source file of catalogue book i; both lists are read by the same index.
    const auto& stems = bibliagen::sourceStems();
    const auto& catalogue = scripture::books();
    std::vector<bibliagen::BookPages> pages;
    int verses = 0;
    bool unclean = false;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        std::string error;
        const std::string srcPath = sourceDir + "/tr/" + stems[i] + ".txt";
        auto src = textfile::readAll(srcPath, &error);
        if (!src) {
            std::fprintf(stderr, "orvalen-biblia: %s: %s\n", srcPath.c_str(), error.c_str());
            return 1;
        }
        char number[24];
        // Introductions are named by the two-digit book number: index 0 gives "01.txt" and index 9
        // gives "10.txt".
        std::snprintf(number, sizeof number, "%02zu", i + 1);
        const std::string introPath = introDir + "/" + number + ".txt";
        auto intro = textfile::readAll(introPath, &error);
        if (!intro) {
            std::fprintf(stderr, "orvalen-biblia: %s: %s\n", introPath.c_str(), error.c_str());
            return 1;
        }
        bibliagen::ParsedBook parsed = bibliagen::parseBook(*src);
        for (const std::string& p : parsed.problems)
            std::fprintf(stderr, "orvalen-biblia: %s: %s\n", srcPath.c_str(), p.c_str());
        const int expected = catalogue[i].chapters;
        // The map's keys are distinct and sorted, so a count of expected with a first key of 1 and
        // a last key of expected means exactly chapters 1 to expected. For example, 50 keys
        // running from 1 to 50 leave no gap.
        bool complete = static_cast<int>(parsed.chapters.size()) == expected && !parsed.chapters.empty() &&
                        parsed.chapters.begin()->first == 1 && parsed.chapters.rbegin()->first == expected;
        // Problems are checked before completeness, so an unclean book is reported without ending
        // the run.
        if (!parsed.problems.empty()) {
            unclean = true;  // every book is still read, so that one run reports every slip
            continue;
        }
        if (!complete) {
            std::fprintf(stderr, "orvalen-biblia: %s: expected chapters 1 to %d in order\n", srcPath.c_str(),
                         expected);
            return 1;
        }
        // The total counts only books that are pushed and is used only in the closing summary.
        for (const auto& [c, v] : parsed.chapters) verses += static_cast<int>(v.size());
        pages.push_back({catalogue[i].name, *intro, std::move(parsed.chapters)});
    }

    if (unclean) {
        std::fprintf(stderr, "orvalen-biblia: the source text is not clean; nothing written\n");
        return 1;
    }

    std::string out, error;
    if (!bibliagen::writeBiblia(pages, &out, &error)) {
        std::fprintf(stderr, "orvalen-biblia: %s\n", error.c_str());
        return 1;
    }
    // The introductions cite only chapters and verses that the text has.
    const contentcheck::BibleText bible(out);
    bool missing = false;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Every catalogue book was pushed, or the run has already returned, so i is also the
        // catalogue index that missingReferences gets.
        for (const std::string& ref : contentcheck::missingReferences(pages[i].introduction, bible, int(i))) {
            std::fprintf(stderr, "orvalen-biblia: introduction %02zu: %s is not in the Bible text\n", i + 1, ref.c_str());
            missing = true;
        }
    }
    if (missing) return 1;

    // The text goes to a .tmp file and is renamed only after it is fully written and closed, so a
    // failed write never leaves a partial file at outPath.
    const std::string tmp = outPath + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0 ||
        std::rename(tmp.c_str(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "orvalen-biblia: cannot write %s\n", outPath.c_str());
        return 1;
    }
    std::printf("orvalen-biblia: %zu books, %d verses, %zu bytes\n", pages.size(), verses, out.size());
    return 0;
}
