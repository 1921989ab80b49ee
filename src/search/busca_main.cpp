// orvalen-busca: the Bible search of Orvalen on the command line.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/Cp1252.h"
#include "core/TextFile.h"
#include "search/SearchEngine.h"

namespace {

// Printed to stdout for -h and --ajuda, and appended to stderr after each usage error, which then
// exits with 2.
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

// Characters, not bytes, of UTF-8 text.
size_t characters(std::string_view utf8) {
    size_t n = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each encoded
    // character adds one whatever its length: "fé" is three bytes and two characters.
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// Joins name to the directory of the running executable, read from /proc/self/exe; if that link
// cannot be read, name alone is returned and so resolves against the working directory. Example:
// /opt/orvalen/orvalen-busca gives /opt/orvalen/biblia.Txt.
std::string besideProgram(const char* name) {
    char self[PATH_MAX];
    // readlink adds no terminating NUL, so the length it returns bounds the string built below.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return name;
    std::string path(self, static_cast<size_t>(n));
    // Without any slash rfind gives npos, and npos + 1 wraps to 0, so only name remains.
    return path.substr(0, path.rfind('/') + 1) + name;
}

// The Bible file's bytes. Only a regular file no larger than a Bible can be
// is read: a device, a pipe or a folder is refused before anything is read
// from it. It is read into memory mapped in one go (all its pages at once,
// rather than one page fault at a time), or, when it changed meanwhile, as
// the program reads its files.
class FileBytes {
public:
    static std::optional<FileBytes> read(const std::string& path, std::string* error) {
        FileBytes f;
        // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; the type check below
        // then refuses it before anything is read.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (error) *error = textfile::errorText(errno);
            if (fd >= 0) ::close(fd);
            return std::nullopt;
        }
        // refused stays empty only for a regular file no larger than kLargestBible.
        std::string refused;
        if (S_ISDIR(st.st_mode)) refused = textfile::errorText(EISDIR);
        else if (!S_ISREG(st.st_mode)) refused = "não é um arquivo comum (é um dispositivo, um canal ou outra coisa)";
        else if (st.st_size > kLargestBible) refused = "o arquivo é grande demais para ser uma Bíblia";
        if (!refused.empty()) {
            if (error) *error = refused;
            ::close(fd);
            return std::nullopt;
        }
        // A file that fstat reports as 0 bytes skips the mapping and goes through
        // textfile::readAll.
        if (st.st_size > 0) {
            const size_t size = static_cast<size_t>(st.st_size);
            // An anonymous private mapping, prefaulted by MAP_POPULATE, that the file is then read
            // into; it is not a mapping of the file itself, so later changes to the file do not
            // show through it.
            void* m = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
            if (m != MAP_FAILED) {
                f.map_ = static_cast<char*>(m);
                f.mapSize_ = size;
                size_t got = 0;
                char extra;
                // Loops over short reads, retries a read cut short by a signal (EINTR), and stops
                // at end of file or on an error.
                while (got < size) {
                    const ssize_t r = ::read(fd, f.map_ + got, size - got);
                    if (r < 0 && errno == EINTR) continue;
                    if (r <= 0) break;
                    got += static_cast<size_t>(r);
                }
                // All of it, and nothing more: otherwise (an error, a file
                // that changed meanwhile) it is read the ordinary way.
                if (got == size && ::read(fd, &extra, 1) == 0) {
                    ::close(fd);
                    // bytes_ views the mapping, which release() unmaps when the object is
                    // destroyed or reassigned.
                    f.bytes_ = std::string_view(f.map_, size);
                    return f;
                }
            }
        }
        ::close(fd);
        // Reached when the file is empty, mmap failed, the read fell short or more bytes followed.
        auto all = textfile::readAll(path, error);
        if (!all) return std::nullopt;
        if (all->size() > size_t(kLargestBible)) {  // it grew while being read
            if (error) *error = "o arquivo é grande demais para ser uma Bíblia";
            return std::nullopt;
        }
        // Drops any mapping made above before owned_ takes the bytes.
        f.release();
        f.owned_ = std::move(*all);
        // bytes_ views owned_, which is why move assignment repoints it rather than copying the
        // view.
        f.bytes_ = f.owned_;
        return f;
    }
    // Members start at their defaults, so the release() inside move assignment has nothing to
    // unmap here.
    FileBytes(FileBytes&& o) noexcept { *this = std::move(o); }
    FileBytes& operator=(FileBytes&& o) noexcept {
        if (this != &o) {
            release();
            map_ = std::exchange(o.map_, nullptr);
            mapSize_ = std::exchange(o.mapSize_, 0);
            // A view into o.owned_ cannot simply be copied: a short string kept inside the object
            // itself is moved by copying, leaving the view on o's storage. A view into the mapping
            // stays valid because map_ moves along with it.
            const bool own = o.bytes_.data() == o.owned_.data();
            owned_ = std::move(o.owned_);
            bytes_ = own ? std::string_view(owned_) : o.bytes_;
            // o is left with no mapping and no view, so its destructor releases nothing this
            // object now holds.
            o.bytes_ = {};
        }
        return *this;
    }
    ~FileBytes() { release(); }
    std::string_view bytes() const { return bytes_; }

private:
    // Private, so a FileBytes is made only by read().
    FileBytes() = default;
    void release() {
        if (map_) ::munmap(map_, mapSize_);
        map_ = nullptr;
        mapSize_ = 0;
    }
    char* map_ = nullptr;
    size_t mapSize_ = 0;
    std::string owned_;
    std::string_view bytes_;
};

// Writes each verse found under its reference, in UTF-8, a few hundred
// kilobytes at a time.
struct Printer : search::Listener {
    std::string out;
    // Always answers Go, so the scan is never stopped from here.
    search::Control check(int) override { return search::Control::Go; }
    void listed(const search::Result& r) override {
        // Each result starts after a blank line, then the reference and the verse text on lines of
        // their own, with CRLF line ends; both are converted from Windows-1252 to UTF-8.
        out += "\r\n\r\n";
        cp1252::appendUtf8(out, search::resultLink(r));
        out += "\r\n";
        cp1252::appendUtf8(out, r.text);
        out += "\r\n";
        // 1 << 18 is 262144 bytes; the buffer is written out once it reaches that, and main
        // flushes the rest after the scan.
        if (out.size() >= (1 << 18)) flush();
    }
    void turn() override {}
    void flush() {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    search::Options options;
    // Both testaments start on; -a switches the New off and -n the Old, so both options together
    // leave neither.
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
                // Reached when more than one argument follows --, or one follows after a TEXTO
                // already given: with "prog -- a b", argc is 4 and i is 1, so i + 2 < argc.
                std::fprintf(stderr, "orvalen-busca: só um texto por vez (use aspas para uma frase)\n\n%s", kUsage);
                return 2;
            }
            // A bare -- at the end leaves TEXTO as it was.
            if (i + 1 < argc) {
                text = argv[++i];
                haveText = true;
            }
        } else if (!a.empty() && a[0] == '-' && a.size() > 1) {
            // Any other argument that starts with - and is longer than one character; a lone - is
            // taken as TEXTO.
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
    // bookRange gives the first and last book to scan; when it gives no range the run exits with
    // 2.
    const auto range = search::bookRange(oldTestament, newTestament);
    if (!range) {
        std::fputs("Nenhum livro foi selecionado.\n", stderr);
        return 2;
    }
    bool ok = true;
    // fromUtf8 clears ok when the text is not valid UTF-8 or holds a character outside
    // Windows-1252; the search itself runs on the Windows-1252 bytes.
    const std::string searched = cp1252::fromUtf8(text, &ok);
    if (!ok) {
        std::fputs("orvalen-busca: o texto tem caracteres que a Bíblia do Orvalen não usa (fora do Windows-1252) "
                   "ou não é UTF-8 válido\n",
                   stderr);
        return 2;
    }
    // Only spaces are trimmed, at both ends: "  amor " becomes "amor"; a text of spaces alone has
    // no non-space, so a is npos and trimmed is empty.
    size_t a = searched.find_first_not_of(' '), b = searched.find_last_not_of(' ');
    const std::string trimmed = a == std::string::npos ? std::string() : searched.substr(a, b - a + 1);
    // The length check counts characters of the UTF-8 text as typed, before trimming; the empty
    // check refuses texts made only of spaces.
    if (characters(text) < 2 || trimmed.empty()) {
        std::fputs("Para fazer a pesquisa e preciso digitar no minimo 2 caracters\n", stderr);
        return 2;
    }
    std::string error;
    // A failed read exits with 1, printing the reason read() put into error.
    const auto scripture = FileBytes::read(bible, &error);
    if (!scripture) {
        std::fprintf(stderr, "orvalen-busca: não foi possível ler %s: %s\n", bible.c_str(), error.c_str());
        return 1;
    }
    if (scripture->bytes().empty()) {
        std::fprintf(stderr, "orvalen-busca: %s está vazio\n", bible.c_str());
        return 1;
    }
    // corpus views the bytes held by scripture, which lives to the end of main.
    const search::Corpus corpus(scripture->bytes());
    // A file with no book the search can find is no Bible; one that lacks
    // some books is searched, and says so.
    int books = 0;
    // Counts the books among the 66 that corpus can locate; span has a value only for those.
    for (int i = 0; i < 66; ++i) books += corpus.span(i).has_value();
    if (books == 0) {
        std::fprintf(stderr, "orvalen-busca: %s não é uma Bíblia do Orvalen (nenhum livro encontrado)\n", bible.c_str());
        return 1;
    }
    if (books < 66)
        std::fprintf(stderr, "orvalen-busca: aviso: %s está danificado; %d dos 66 livros não podem ser pesquisados\n",
                     bible.c_str(), 66 - books);
    // The trimmed Windows-1252 text is searched; printer receives each result as the scan lists
    // it, from the range's first book to its second.
    search::Run run(corpus, trimmed, options);
    Printer printer;
    run.scan(range->first, range->second, printer);
    // Writes whatever stayed below the 262144-byte threshold before the count is printed.
    printer.flush();
    std::printf("\nVersículos Encontrados: %d\n", run.resultCount());
    return 0;
}
