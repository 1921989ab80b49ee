#pragma once
// Reads one of our shipped pages the way the tests need it: the tags in
// order, a list of faults a browser would have to guess around, the ids, the
// links, and the text a reader sees.
//
// The pages are plain HTML written to a strict rule, which this reader
// enforces: every element is closed in order (void elements such as <meta>,
// <img> and <br> take no closing tag), every attribute value is in double
// quotes, an ampersand starts a character reference, and a paragraph holds no
// block (a browser would close the paragraph there and the page would not
// nest as written).

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <string>

#include "core/Cp1252.h"

struct HtmlTag {
    QString name;  // in small letters
    bool closing = false;
    QHash<QString, QString> attributes;
    qsizetype at = 0;  // position in the page
};

struct HtmlPage {
    QString source;         // the page as text
    QList<HtmlTag> tags;    // start and end tags, in order
    QStringList faults;     // empty for a well-formed page
    QStringList ids;        // every id, in order (duplicates kept)
    QString text;           // what a reader sees, spaces collapsed
};

namespace htmlpage {

inline const QSet<QString>& voidElements() {
    static const QSet<QString> names{"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                                     "source", "track", "wbr"};
    return names;
}

inline const QSet<QString>& blockElements() {
    static const QSet<QString> names{"address", "blockquote", "div", "dl", "fieldset", "figure", "footer", "form",
                                     "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "main", "nav", "ol", "p",
                                     "pre", "section", "table", "ul"};
    return names;
}

inline QString lineOf(const QString& s, qsizetype at) {
    return QStringLiteral("line %1").arg(s.left(at).count(u'\n') + 1);
}

// The character a reference stands for, or a null QChar when it is unknown.
inline QString decodeReference(const QString& ref) {
    static const QHash<QString, QString> named{{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""},
                                               {"apos", "'"}, {"nbsp", QString(QChar(0xA0))}};
    if (ref.startsWith(u"#x") || ref.startsWith(u"#X")) {
        bool ok = false;
        const uint code = ref.mid(2).toUInt(&ok, 16);
        return ok && code > 0 && code <= 0x10FFFF ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                                                  : QString();
    }
    if (ref.startsWith(u'#')) {
        bool ok = false;
        const uint code = ref.mid(1).toUInt(&ok, 10);
        return ok && code > 0 && code <= 0x10FFFF ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                                                  : QString();
    }
    return named.value(ref);
}

// Text with its character references replaced; a bad one is a fault.
inline QString decodeText(const QString& s, qsizetype offset, const QString& page, QStringList* faults) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'&') {
            out += s[i];
            continue;
        }
        const qsizetype end = s.indexOf(u';', i);
        const QString decoded = end > i + 1 && end - i < 12 ? decodeReference(s.mid(i + 1, end - i - 1)) : QString();
        if (decoded.isEmpty()) {
            *faults << QStringLiteral("%1: a bare & or an unknown character reference").arg(lineOf(page, offset + i));
            out += s[i];
            continue;
        }
        out += decoded;
        i = end;
    }
    return out;
}

inline HtmlPage parse(const QString& source) {
    HtmlPage page;
    page.source = source;
    QStringList stack;
    QString text;
    auto fault = [&](qsizetype at, const QString& what) { page.faults << lineOf(source, at) + QStringLiteral(": ") + what; };
    static const QRegularExpression attribute(QStringLiteral(R"re(\G\s+([a-zA-Z][a-zA-Z0-9-]*)="([^"<]*)")re"));
    static const QRegularExpression name(QStringLiteral(R"(\G([a-zA-Z][a-zA-Z0-9]*))"));

    qsizetype i = 0;
    while (i < source.size()) {
        const qsizetype lt = source.indexOf(u'<', i);
        const qsizetype textEnd = lt < 0 ? source.size() : lt;
        text += decodeText(source.mid(i, textEnd - i), i, source, &page.faults);
        if (lt < 0) break;
        if (source.mid(lt, 4) == u"<!--") {
            const qsizetype end = source.indexOf(QStringLiteral("-->"), lt + 4);
            if (end < 0) {
                fault(lt, QStringLiteral("a comment that never ends"));
                break;
            }
            i = end + 3;
            continue;
        }
        if (source.mid(lt, 2) == u"<!") {
            const qsizetype end = source.indexOf(u'>', lt);
            if (!source.mid(lt, end - lt + 1).startsWith(QStringLiteral("<!DOCTYPE html>"), Qt::CaseInsensitive))
                fault(lt, QStringLiteral("a declaration other than <!DOCTYPE html>"));
            i = end < 0 ? source.size() : end + 1;
            continue;
        }
        HtmlTag tag;
        tag.at = lt;
        qsizetype p = lt + 1;
        if (p < source.size() && source[p] == u'/') {
            tag.closing = true;
            ++p;
        }
        const auto n = name.match(source, p);
        if (!n.hasMatch()) {
            fault(lt, QStringLiteral("a < that starts no tag (write &lt;)"));
            text += u'<';
            i = lt + 1;
            continue;
        }
        tag.name = n.captured(1).toLower();
        p = n.capturedEnd();
        for (;;) {
            const auto a = attribute.match(source, p);
            if (!a.hasMatch()) break;
            const QString key = a.captured(1).toLower();
            if (tag.attributes.contains(key)) fault(lt, QStringLiteral("attribute %1 given twice").arg(key));
            tag.attributes.insert(key, decodeText(a.captured(2), a.capturedStart(2), source, &page.faults));
            p = a.capturedEnd();
        }
        while (p < source.size() && source[p].isSpace()) ++p;
        bool selfClosed = false;
        if (p < source.size() && source[p] == u'/') {
            selfClosed = true;
            ++p;
        }
        if (p >= source.size() || source[p] != u'>') {
            fault(lt, QStringLiteral("tag <%1> with an attribute not written as name=\"value\"").arg(tag.name));
            const qsizetype end = source.indexOf(u'>', p);
            i = end < 0 ? source.size() : end + 1;
            continue;
        }
        i = p + 1;
        page.tags << tag;
        if (tag.attributes.contains(QStringLiteral("id"))) page.ids << tag.attributes.value(QStringLiteral("id"));

        const bool isVoid = voidElements().contains(tag.name);
        if (tag.closing) {
            if (isVoid) fault(lt, QStringLiteral("</%1>: a void element has no end tag").arg(tag.name));
            else if (stack.isEmpty() || stack.last() != tag.name)
                fault(lt, QStringLiteral("</%1> closes <%2>").arg(tag.name, stack.isEmpty() ? QString() : stack.last()));
            else stack.removeLast();
            if (blockElements().contains(tag.name) || tag.name == u"li" || tag.name == u"td" || tag.name == u"th")
                text += u' ';
            continue;
        }
        if (selfClosed && !isVoid) fault(lt, QStringLiteral("<%1/>: only void elements close themselves").arg(tag.name));
        if (blockElements().contains(tag.name) && stack.contains(QStringLiteral("p")))
            fault(lt, QStringLiteral("<%1> inside a paragraph").arg(tag.name));
        if (blockElements().contains(tag.name) || tag.name == u"br" || tag.name == u"li") text += u' ';
        if (tag.name == u"style" || tag.name == u"script") {
            // Their content is not markup.
            const qsizetype end = source.indexOf(QStringLiteral("</") + tag.name, i, Qt::CaseInsensitive);
            i = end < 0 ? source.size() : end;
        }
        if (!isVoid && !selfClosed) stack << tag.name;
    }
    for (const QString& open : stack) page.faults << QStringLiteral("<%1> is never closed").arg(open);
    page.text = text.simplified();
    return page;
}

// A shipped page: Windows-1252 bytes read as text.
inline QString readShipped(const QString& path, QByteArray* bytes = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray raw = f.readAll();
    if (bytes) *bytes = raw;
    return QString::fromStdString(cp1252::toUtf8(std::string(raw.constData(), size_t(raw.size()))));
}

}  // namespace htmlpage
