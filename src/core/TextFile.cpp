/*
 * Helpers for the program's small files: reading a file whole, turning errno into Portuguese text,
 * splitting CR-ended lines and reading boolean values. The functions share no state; readAll uses
 * errorText for its messages.
 */
#include "core/TextFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace textfile {

std::optional<std::string> readAll(const std::string& path, std::string* error) {
    // Cleared so that a fopen failure that sets no errno is reported as ENOENT.
    errno = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = errorText(errno ? errno : ENOENT);
        return std::nullopt;
    }
    std::string data;
    // A regular file is read in one go into a string of its size; whatever
    // else it holds by then (or all of a pipe) follows in pieces.
    struct stat st;
    // The size from fstat lets the file be read in one fread. The resize that follows shrinks the
    // string to what was actually read, and the loop after it picks up any growth, or the whole
    // stream when the file is not regular.
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        data.resize(static_cast<size_t>(st.st_size));
        data.resize(std::fread(data.data(), 1, data.size(), f));
    }
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool failed = std::ferror(f) != 0;
    // errno is taken before fclose can change it; EIO stands in when no errno was set.
    int err = errno;
    std::fclose(f);
    if (failed) {
        if (error) *error = errorText(err ? err : EIO);
        return std::nullopt;
    }
    return data;
}

std::string errorText(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return "o arquivo não existe";
    case EACCES:
    case EPERM:
        return "o Orvalen não tem permissão para usar o arquivo";
    case EISDIR:
        return "no lugar do arquivo há uma pasta";
    case ENOSPC:
    case EDQUOT:
        return "não há espaço livre no disco";
    case EROFS:
        return "o disco só permite leitura";
    case EIO:
        return "o disco não conseguiu ler ou gravar o arquivo";
    case ENAMETOOLONG:
        return "o nome do arquivo é longo demais";
    case EMFILE:
    case ENFILE:
    case ENOMEM:
        return "o sistema está sem recursos no momento";
    default:
        return "erro do sistema número " + std::to_string(err);
    }
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\r\nb\rc" gives "a", "b", "c". "a\r" gives only "a", since no empty last line is added,
    // and "\r\r" gives two empty lines.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<bool> readBoolean(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::string lower;
    // Only ASCII letters are lowered, so the match is case-insensitive for plain letters only.
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    // A number: an optional sign, digits, and a fraction after a point.
    size_t i = 0;
    if (i < lower.size() && (lower[i] == '-' || lower[i] == '+')) ++i;
    bool digits = false, nonZero = false;
    for (bool fraction = false; i < lower.size(); ++i) {
        const char c = lower[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            nonZero = nonZero || c != '0';
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else {
            return std::nullopt;
        }
    }
    // "0.0" gives false and "-2" gives true. ".", "+", "1.2.3" and "" give nothing.
    if (!digits) return std::nullopt;
    return nonZero;
}

}  // namespace textfile
