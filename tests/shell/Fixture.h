#pragma once
// A small biblia.Txt for the window tests: every book of the catalogue with
// an introduction page and short chapters, keys laid out as in the real file.

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QApplication>
#include <functional>

#include "core/Cp1252.h"
#include "scripture/BookCatalogue.h"
#include "scripture/Scripture.h"

// A small dictionary: "Betel" stands with spaces around it in the list, and
// "Davi" has no entry.
inline void writeFixtureDictionary(const QString& dir) {
    const std::string words = cp1252::fromUtf8("Aba\r\nAbraão\r\n  Betel  \r\nDavi\r\nZorobabel\r\n");
    const std::string dic = cp1252::fromUtf8(
        "Dicionário\r\n>Aba\r\nPai.\r\n>Abraão\r\nPai da fé; >Abraão de novo.\r\n>Betel\r\nCasa de Deus.\r\n"
        ">Zorobabel\r\nGovernador.\r\n>FIM\r\n");
    QFile w(QDir(dir).filePath("minidic.dat"));
    w.open(QIODevice::WriteOnly);
    w.write(words.data(), qint64(words.size()));
    QFile d(QDir(dir).filePath("dic.dat"));
    d.open(QIODevice::WriteOnly);
    d.write(dic.data(), qint64(dic.size()));
}

// A number written in letters, a for 0 to j for 9: verse texts for searching
// must hold no digits, which would be taken for verse numbers.
inline std::string letters(int n) {
    std::string s;
    for (char c : std::to_string(n)) s += char('a' + (c - '0'));
    return s;
}

// Writes biblia.Txt into `dir`, leaving out the keys named in `omit`
// (UTF-8, e.g. ">Rute [2]"). Verses read "<book> <c>.<v> texto do verso";
// with `forSearch` they hold no digits: "paz" in verses 1 and 3, "amor" in
// verse 2, then "texto do verso", the verse in letters and the book.
inline void writeFixtureBiblia(const QString& dir, const QSet<QString>& omit = {}, bool forSearch = false) {
    std::string text;
    auto key = [&](const std::string& book, int n, const char* before = "") {
        const std::string k = scripture::chapterKey(book, n);
        if (!omit.contains(QString::fromStdString(cp1252::toUtf8(k)))) text += before + k;
        else text += before;
    };
    for (const scripture::Book& b : scripture::books()) {
        key(b.name, 0);
        text += "\r\n" + cp1252::fromUtf8("Introdução ao livro de ") + b.name + "\r\n";
        for (int c = 1; c <= b.chapters; ++c) {
            key(b.name, c);
            text += "\r\n";
            for (int v = 1; v <= 3; ++v) {
                if (forSearch)
                    text += std::to_string(v) + (v == 2 ? " amor" : " paz") + " texto do verso " + letters(c) + "-" +
                            letters(v) + " de " + b.name + "\r\n";
                else
                    text += std::to_string(v) + " " + b.name + " " + std::to_string(c) + "." + std::to_string(v) +
                            " texto do verso\r\n";
            }
        }
        key(b.name, b.chapters + 1, "#");
        text += "\r\n";
    }
    QFile f(QDir(dir).filePath("biblia.Txt"));
    f.open(QIODevice::WriteOnly);
    f.write(text.data(), qint64(text.size()));
    writeFixtureDictionary(dir);
}

// Closes the next modal box as soon as it appears, handing it to `inspect` first.
inline void closeNextModal(std::function<void(QWidget*)> inspect) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            inspect(box);
            box->close();
        }
    });
    timer->start();
}
