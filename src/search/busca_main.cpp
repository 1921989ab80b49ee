// orvalen-busca: the Bible search of Orvalen on the command line.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Cp1252.h"
#include "core/TextFile.h"
#include "search/SearchEngine.h"

namespace {

const char* kUsage =
    "uso: orvalen-busca [opções] TEXTO\n"
    "\n"
    "Pesquisa TEXTO na Bíblia (biblia.Txt) e mostra cada versículo encontrado\n"
    "abaixo da sua referência, como na janela de pesquisa do Orvalen, e no fim\n"
    "quantos versículos foram encontrados.\n"
    "\n"
    "opções:\n"
    "  -p, --partes        encontra também partes de palavras (\"amor\" em \"amoroso\")\n"
    "  -m, --maiusculas    considera maiúsculas e minúsculas\n"
    "  -a, --antigo        só o Antigo Testamento\n"
    "  -n, --novo          só o Novo Testamento\n"
    "  -b, --biblia ARQ    o arquivo da Bíblia (padrão: biblia.Txt ao lado do programa)\n"
    "  -h, --ajuda         mostra esta ajuda\n"
    "  --                  o que vem depois é o TEXTO, mesmo que comece com \"-\"\n"
    "\n"
    "TEXTO precisa ter pelo menos 2 caracteres que o Windows-1252 saiba escrever\n"
    "(as letras do português servem). Saída: 0 depois da pesquisa, 2 para um erro\n"
    "de uso, 1 quando o arquivo da Bíblia não pode ser lido ou não é uma Bíblia.\n";

// The real biblia.Txt is about 4 MB; a file far larger is no Bible.
constexpr off_t kLargestBible = 64 * 1024 * 1024;

// Reads the Bible file: a regular file, not larger than a Bible can be. A
// device, a pipe or a folder is refused before anything is read from it.
bool readBible(const std::string& path, std::string& out, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = textfile::errorText(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) why = textfile::errorText(errno);
    else if (S_ISDIR(st.st_mode)) ok = false, why = textfile::errorText(EISDIR);
    else if (!S_ISREG(st.st_mode)) ok = false, why = "não é um arquivo comum (é um dispositivo, um canal ou outra coisa)";
    else if (st.st_size > kLargestBible) ok = false, why = "o arquivo é grande demais para ser uma Bíblia";
    if (ok) {
        out.clear();
        char buf[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                why = textfile::errorText(errno);
                break;
            }
            if (n == 0) break;
            out.append(buf, size_t(n));
            if (out.size() > size_t(kLargestBible)) {  // it grew while being read
                ok = false;
                why = "o arquivo é grande demais para ser uma Bíblia";
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

// Characters, not bytes, of UTF-8 text.
size_t characters(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

std::string besideProgram(const char* name) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return name;
    std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + name;
}

struct Printer : search::Listener {
    search::Control check(int) override { return search::Control::Go; }
    void listed(const search::Result& r) override {
        const std::string block = "\r\n\r\n" + search::resultLink(r) + "\r\n" + r.text + "\r\n";
        const std::string out = cp1252::toUtf8(block);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    void turn() override {}
};

}  // namespace

int main(int argc, char** argv) {
    search::Options options;
    bool oldTestament = true, newTestament = true;
    std::string bible = besideProgram("biblia.Txt");
    std::string text;
    bool haveText = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--ajuda") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "-p" || a == "--partes") {
            options.wholeWords = false;
        } else if (a == "-m" || a == "--maiusculas") {
            options.matchCase = true;
        } else if (a == "-a" || a == "--antigo") {
            newTestament = false;
        } else if (a == "-n" || a == "--novo") {
            oldTestament = false;
        } else if (a == "-b" || a == "--biblia") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "orvalen-busca: falta o nome do arquivo depois de %s\n\n%s", a.c_str(), kUsage);
                return 2;
            }
            bible = argv[++i];
        } else if (a == "--") {
            // Everything after it is the text (one argument).
            if (i + 2 < argc || (haveText && i + 1 < argc)) {
                std::fprintf(stderr, "orvalen-busca: só um texto por vez (use aspas para uma frase)\n\n%s", kUsage);
                return 2;
            }
            if (i + 1 < argc) {
                text = argv[++i];
                haveText = true;
            }
        } else if (!a.empty() && a[0] == '-' && a.size() > 1) {
            std::fprintf(stderr, "orvalen-busca: opção desconhecida: %s\n\n%s", a.c_str(), kUsage);
            return 2;
        } else if (!haveText) {
            text = a;
            haveText = true;
        } else {
            std::fprintf(stderr, "orvalen-busca: só um texto por vez (use aspas para uma frase)\n\n%s", kUsage);
            return 2;
        }
    }
    if (!haveText) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto range = search::bookRange(oldTestament, newTestament);
    if (!range) {
        std::fputs("Nenhum livro foi selecionado.\n", stderr);
        return 2;
    }
    bool ok = true;
    const std::string searched = cp1252::fromUtf8(text, &ok);
    if (!ok) {
        std::fputs("orvalen-busca: o texto tem caracteres que a Bíblia do Orvalen não usa (fora do Windows-1252) "
                   "ou não é UTF-8 válido\n",
                   stderr);
        return 2;
    }
    size_t a = searched.find_first_not_of(' '), b = searched.find_last_not_of(' ');
    const std::string trimmed = a == std::string::npos ? std::string() : searched.substr(a, b - a + 1);
    if (characters(text) < 2 || trimmed.empty()) {
        std::fputs("Para fazer a pesquisa e preciso digitar no minimo 2 caracters\n", stderr);
        return 2;
    }
    std::string error;
    auto scripture = std::make_optional<std::string>();
    if (!readBible(bible, *scripture, error)) {
        std::fprintf(stderr, "orvalen-busca: não foi possível ler %s: %s\n", bible.c_str(), error.c_str());
        return 1;
    }
    if (scripture->empty()) {
        std::fprintf(stderr, "orvalen-busca: %s está vazio\n", bible.c_str());
        return 1;
    }
    const search::Corpus corpus(*scripture);
    // A file with no book the search can find is no Bible; one that lacks
    // some books is searched, and says so.
    int books = 0;
    for (int i = 0; i < 66; ++i) books += corpus.span(i).has_value();
    if (books == 0) {
        std::fprintf(stderr, "orvalen-busca: %s não é uma Bíblia do Orvalen (nenhum livro encontrado)\n", bible.c_str());
        return 1;
    }
    if (books < 66)
        std::fprintf(stderr, "orvalen-busca: aviso: %s está danificado; %d dos 66 livros não podem ser pesquisados\n",
                     bible.c_str(), 66 - books);
    search::Run run(corpus, trimmed, options);
    Printer printer;
    run.scan(range->first, range->second, printer);
    std::printf("\nVersículos Encontrados: %d\n", run.resultCount());
    return 0;
}
