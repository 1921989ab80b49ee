// orvalen-nomes: counts the names of persons and places in the built
// biblia.Txt, as the dictionary's coverage rule counts them.
//
//   orvalen-nomes BIBLIA_TXT [MINIMO [MINIDIC_DAT NAO_NOMES_TXT]]
//
// Prints "count name" for every name counted MINIMO times or more (20 when
// not given), most named first, in UTF-8. With the word list and the list of
// words that are not names, marks with "*" the names that have no entry.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "BibleText.h"
#include "Names.h"
#include "core/Cp1252.h"
#include "core/TextFile.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3 && argc != 5) {
        std::fprintf(stderr, "uso: orvalen-nomes BIBLIA_TXT [MINIMO [MINIDIC_DAT NAO_NOMES_TXT]]\n");
        return 2;
    }
    std::string error;
    auto text = textfile::readAll(argv[1], &error);
    if (!text) {
        std::fprintf(stderr, "orvalen-nomes: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const int minimum = argc >= 3 ? std::atoi(argv[2]) : 20;
    std::set<std::string> headwords;
    contentcheck::NotNames notNames;
    if (argc == 5) {
        auto list = textfile::readAll(argv[3], &error);
        auto excluded = list ? textfile::readAll(argv[4], &error) : std::nullopt;
        if (!list || !excluded) {
            std::fprintf(stderr, "orvalen-nomes: %s\n", error.c_str());
            return 1;
        }
        for (const std::string& w : textfile::splitLines(*list))
            if (!w.empty()) headwords.insert(w);
        notNames = contentcheck::parseNotNames(*excluded);
    }
    const contentcheck::BibleText bible(*text);
    const auto counts = contentcheck::nameCounts(bible);
    std::multimap<int, std::string, std::greater<int>> order;
    for (const auto& [name, n] : counts)
        if (n >= minimum) order.emplace(n, name);
    std::set<std::string> missing;
    if (argc == 5)
        for (const auto& u : contentcheck::uncoveredNames(counts, headwords, notNames, minimum)) missing.insert(u.name);
    for (const auto& [n, name] : order)
        std::printf("%5d %s%s\n", n, cp1252::toUtf8(name).c_str(), missing.count(name) ? " *" : "");
    if (argc == 5) std::fprintf(stderr, "orvalen-nomes: %zu names without an entry\n", missing.size());
    return 0;
}
