// orvalen-dicionario: builds dic.dat and minidic.dat from the sources in
// data/dicionario/fontes, after checking them against the built Bible text.
//
//   orvalen-dicionario OUTPUT_FOLDER BIBLIA_TXT NAO_NOMES_TXT SOURCE...
//
// NAO_NOMES_TXT lists the words the Bible text capitalizes that are not
// persons or places (see contentcheck::NotNames).

#include <cstdio>
#include <string>
#include <vector>

#include "Dicionario.h"
#include "core/TextFile.h"

namespace {

// Writes the data to path + ".tmp" and renames it onto path only when the write and the close both
// succeeded, so a failed write never leaves a partial dic.dat or minidic.dat under the real name.
bool writeFile(const std::string& path, const std::string& data) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "uso: orvalen-dicionario PASTA_SAIDA BIBLIA_TXT NAO_NOMES_TXT FONTE...\n");
        return 2;
    }
    std::string readError;
    auto biblia = textfile::readAll(argv[2], &readError);
    // The not-names list is read only after the Bible text was read, so readError holds the
    // message of whichever read failed, and the message picks argv[3] when the Bible text was read
    // and argv[2] otherwise.
    auto notNames = biblia ? textfile::readAll(argv[3], &readError) : std::nullopt;
    if (!biblia || !notNames) {
        std::fprintf(stderr, "orvalen-dicionario: %s: %s\n", argv[biblia ? 3 : 2], readError.c_str());
        return 1;
    }
    std::vector<dicgen::Entry> entries;
    for (int i = 4; i < argc; ++i) {
        std::string error;
        auto src = textfile::readAll(argv[i], &error);
        if (!src) {
            std::fprintf(stderr, "orvalen-dicionario: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        // A failed parse shows in a non-empty error, not in the result, so a source with no
        // entries at all is accepted and adds nothing.
        auto part = dicgen::parseSource(*src, &error);
        if (!error.empty()) {
            std::fprintf(stderr, "orvalen-dicionario: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        entries.insert(entries.end(), part.begin(), part.end());
    }
    // Entries from every source are sorted together before checking and writing, so the output
    // does not depend on the order of the SOURCE arguments; writeFiles' rule that "Zorobabel"
    // comes last is checked on this sorted order.
    dicgen::sortEntries(entries);
    const contentcheck::BibleText bible(*biblia);
    // No minimum is passed, so checkEntries uses its default of 20 mentions for persons and places
    // without an entry.
    const auto problems = dicgen::checkEntries(entries, bible, contentcheck::parseNotNames(*notNames));
    for (const std::string& p : problems) std::fprintf(stderr, "orvalen-dicionario: %s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "orvalen-dicionario: %zu problems; nothing written\n", problems.size());
        return 1;
    }
    std::string dic, minidic, error;
    if (!dicgen::writeFiles(entries, &dic, &minidic, &error)) {
        std::fprintf(stderr, "orvalen-dicionario: %s\n", error.c_str());
        return 1;
    }
    const std::string out = argv[1];
    // dic.dat is written before minidic.dat; if the second write fails, dic.dat has already been
    // replaced.
    if (!writeFile(out + "/dic.dat", dic) || !writeFile(out + "/minidic.dat", minidic)) {
        std::fprintf(stderr, "orvalen-dicionario: cannot write into %s\n", out.c_str());
        return 1;
    }
    std::printf("orvalen-dicionario: %zu words\n", entries.size());
    return 0;
}
