// orvalen-pagina: ships one of the program's own web pages in Windows-1252
// with CR LF line ends and a matching charset declaration.
//
//   orvalen-pagina ORIGEM.htm DESTINO.htm

#include <cstdio>
#include <string>

#include "PageGen.h"
#include "core/TextFile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: orvalen-pagina ORIGEM.htm DESTINO.htm\n");
        return 2;
    }
    std::string error;
    const auto source = textfile::readAll(argv[1], &error);
    if (!source) {
        std::fprintf(stderr, "orvalen-pagina: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const auto page = pagegen::toWindows1252Page(*source, &error);
    if (!page) {
        std::fprintf(stderr, "orvalen-pagina: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::string out = argv[2];
    const std::string tmp = out + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(page->data(), 1, page->size(), f) == page->size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "orvalen-pagina: não foi possível gravar %s\n", out.c_str());
        return 1;
    }
    return 0;
}
