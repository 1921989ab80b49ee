// orvalen-pagina: ships one of our HTML pages next to the executable, in
// Windows-1252 with CR LF, its charset declaration saying so. Given the built
// biblia.Txt, it also refuses a page that cites a chapter or verse the Bible
// text lacks. A style sheet (a name ending in .css) is shipped the same way,
// without a charset declaration of its own.
//
//   orvalen-pagina PAGINA_UTF8 SAIDA [BIBLIA_TXT]

#include <cstdio>
#include <string>

#include "BibleText.h"
#include "Pagina.h"
#include "References.h"
#include "core/TextFile.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "uso: orvalen-pagina PAGINA_UTF8 SAIDA [BIBLIA_TXT]\n");
        return 2;
    }
    std::string error;
    auto page = textfile::readAll(argv[1], &error);
    if (!page) {
        std::fprintf(stderr, "orvalen-pagina: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (argc == 4) {
        auto biblia = textfile::readAll(argv[3], &error);
        if (!biblia) {
            std::fprintf(stderr, "orvalen-pagina: %s: %s\n", argv[3], error.c_str());
            return 1;
        }
        const auto missing = contentcheck::missingReferences(*page, contentcheck::BibleText(*biblia));
        for (const std::string& m : missing)
            std::fprintf(stderr, "orvalen-pagina: %s: %s is not in the Bible text\n", argv[1], m.c_str());
        if (!missing.empty()) return 1;
    }
    const std::string source = argv[1];
    const bool styleSheet = source.size() > 4 && source.compare(source.size() - 4, 4, ".css") == 0;
    std::string out;
    if (!(styleSheet ? pagegen::shipStyleSheet(*page, &out, &error) : pagegen::shipPage(*page, &out, &error))) {
        std::fprintf(stderr, "orvalen-pagina: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::string target = argv[2], tmp = target + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0 ||
        std::rename(tmp.c_str(), target.c_str()) != 0) {
        std::fprintf(stderr, "orvalen-pagina: cannot write %s\n", target.c_str());
        return 1;
    }
    return 0;
}
