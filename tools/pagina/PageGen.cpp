/*
 * Turns a UTF-8 or single-byte web page into Windows-1252 with CR LF line ends and one charset
 * declaration. declaredCharset reads what the source says of its encoding; toWindows1252Page
 * decodes the source to code points accordingly, re-encodes each one, turning characters
 * Windows-1252 lacks into numeric references, strips every meta charset declaration, rewrites an
 * XML prolog's encoding, and inserts a new meta at the place declarationPlace chooses.
 */
#include "PageGen.h"

#include <regex>
#include <vector>

#include "core/Cp1252.h"

namespace pagegen {
namespace {

// ASCII letters only; bytes above 0x7F are kept, which is enough for charset names.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Decodes strict UTF-8 (no overlong forms, no surrogates); false on any fault.
bool decodeUtf8(std::string_view in, std::u32string* out, size_t* badAt) {
    // The lead byte sets the length and the smallest code point that length may carry; each
    // continuation byte must be 10xxxxxx. E.g. C0 80 decodes to 0, below 0x80, and is rejected; ED
    // A0 80 gives U+D800, a surrogate. A stray continuation byte or F8 leaves len at 0 and fails.
    // badAt is the offset of the faulty sequence's lead byte.
    size_t i = 0;
    while (i < in.size()) {
        const auto c = static_cast<unsigned char>(in[i]);
        char32_t cp = 0;
        size_t len = 0;
        char32_t min = 0;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; min = 0x10000; }
        bool valid = len > 0 && i + len <= in.size();
        for (size_t k = 1; valid && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (valid && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (!valid) {
            *badAt = i;
            return false;
        }
        out->push_back(cp);
        i += len;
    }
    return true;
}

// A charset declaration: <meta charset=...> or <meta http-equiv="Content-Type" content="...charset=...">.
const std::regex& metaDeclaration() {
    static const std::regex re(R"(<meta\b[^>]*\bcharset\s*=[^>]*>)", std::regex::icase);
    return re;
}

const std::regex& charsetValue() {
    // The value may be quoted and stops at the first character outside the class, so
    // content="text/html; charset=UTF-8" yields "UTF-8".
    static const std::regex re(R"(\bcharset\s*=\s*["']?\s*([A-Za-z0-9._:-]+))", std::regex::icase);
    return re;
}

// Where the declaration goes: right after the opening <head ...> tag, else
// after <html ...>, else after a doctype, else at the very start.
size_t declarationPlace(const std::string& page) {
    std::smatch m;
    // The patterns are tried in order over the whole page, and the place returned is just past the
    // closing ">" of the first tag found.
    for (const char* tag : {R"(<head\b[^>]*>)", R"(<html\b[^>]*>)", R"(<!doctype\b[^>]*>)"}) {
        if (std::regex_search(page, m, std::regex(tag, std::regex::icase)))
            return size_t(m.position(0) + m.length(0));
    }
    return 0;
}

}  // namespace

std::string declaredCharset(std::string_view page) {
    // Only the first MiB is searched; a meta declaration wins over an XML prolog, which must open
    // the text.
    const std::string text(page.substr(0, std::min<size_t>(page.size(), 1 << 20)));
    std::smatch meta;
    if (std::regex_search(text, meta, metaDeclaration())) {
        const std::string tag = meta.str(0);
        std::smatch value;
        if (std::regex_search(tag, value, charsetValue())) return lower(value.str(1));
    }
    static const std::regex prolog(R"(^\s*<\?xml\b[^>]*\bencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])", std::regex::icase);
    std::smatch m;
    if (std::regex_search(text, m, prolog)) return lower(m.str(1));
    return {};
}

std::optional<std::string> toWindows1252Page(std::string_view source, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);

    // The characters of the page.
    const std::string declared = declaredCharset(source);
    // Sources with these names are all decoded through the Windows-1252 table; a source declaring
    // nothing is read as UTF-8.
    const bool singleByte = declared == "windows-1252" || declared == "cp1252" || declared == "iso-8859-1" ||
                            declared == "latin1" || declared == "us-ascii";
    if (!declared.empty() && !singleByte && declared != "utf-8" && declared != "utf8")
        return fail("a página declara o código \"" + declared + "\"; use UTF-8 ou Windows-1252");
    std::u32string text;
    if (singleByte) {
        for (unsigned char b : source) text.push_back(cp1252::toUnicode(b));
    } else {
        size_t bad = 0;
        if (!decodeUtf8(source, &text, &bad))
            return fail("a página não é UTF-8 válido (byte " + std::to_string(bad) + ")");
    }

    // In Windows-1252, with references for what it lacks, lines in CR LF.
    std::string page;
    page.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        // CR LF, a lone CR and a lone LF each become one CR LF; e.g. "a\r\r\nb" gives
        // "a\r\n\r\nb".
        if (cp == U'\r') {
            if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            page += "\r\n";
        } else if (cp == U'\n') {
            page += "\r\n";
        } else if (const int b = cp1252::fromUnicode(cp); b >= 0 && cp1252::isDefined(static_cast<unsigned char>(b))) {
            page += static_cast<char>(b);
        } else {
            page += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        }
    }

    // Every declaration out, with the line it stood on when it stood alone.
    const std::regex declarationLine(R"((\r\n[ \t]*)?<meta\b[^>]*\bcharset\s*=[^>]*>)", std::regex::icase);
    page = std::regex_replace(page, declarationLine, "");
    static const std::regex prolog(R"(^(\s*<\?xml\b[^>]*\bencoding\s*=\s*["'])[A-Za-z0-9._:-]+(["']))", std::regex::icase);
    page = std::regex_replace(page, prolog, "$1windows-1252$2", std::regex_constants::format_first_only);

    // One declaration, where a browser finds it before anything else.
    const size_t at = declarationPlace(page);
    const std::string meta = "<meta charset=\"windows-1252\">";
    // At the start the meta is followed by CR LF; otherwise CR LF goes before it, after the tag.
    page.insert(at, at == 0 ? meta + "\r\n" : "\r\n" + meta);
    // The inserted meta (29 bytes) plus its CR LF must end within the first 1024 bytes; e.g. a
    // head tag ending at 1000 gives 1031 and fails.
    if (at + meta.size() + 2 > 1024)
        return fail("o início de <head> está além dos primeiros 1024 bytes; o navegador não acharia o código da página");
    return page;
}

}  // namespace pagegen
