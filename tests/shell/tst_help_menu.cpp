// The help menu opens the program's own pages, shipped beside it in site/, as
// local files; a page that is missing, or a browser that cannot start, is
// reported in Portuguese. The user guide names every shortcut and every menu
// caption of the program as the program writes it.

#include <QAction>
#include <QDesktopServices>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "../output/UrlRecorder.h"
#include "../site/HtmlPage.h"
#include "Fixture.h"
#include "WindowHelpers.h"

namespace {

const QString kShippedSite = QStringLiteral(ORVALEN_SITE_DIR);

bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) return false;
    }
    return true;
}

// Runs `act`, closing the message box it opens; gives the box's name and
// text, or empty texts when no box opened.
QPair<QString, QString> messageOf(const std::function<void()>& act) {
    QString name, text;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            name = box->objectName();
            text = box->text();
            box->close();
        }
    });
    watch.start();
    act();
    return {name, text};
}

}  // namespace

class TstHelpMenu : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    UrlRecorder browser_;  // stands in for the user's browser
    std::unique_ptr<MainWindow> w_;
    MainWindow& w() { return *w_; }
    QAction* action(const char* name) { return w().findChild<QAction*>(name); }
    QString site() const { return QDir(dir_.path()).filePath("site"); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        writeFixtureBiblia(dir_.path());
    }
    void init() {
        // A fresh copy of the site as the build ships it, beside the program's data.
        QDir(site()).removeRecursively();
        QVERIFY(copyFolder(kShippedSite, site()));
        QDesktopServices::setUrlHandler("file", &browser_, "openFile");
        browser_.urls.clear();
        w_ = openMainWindow(dir_.path());
        QVERIFY(w_);
    }
    void cleanup() {
        w_.reset();
        QDesktopServices::unsetUrlHandler("file");
    }

    void eachHelpItemOpensItsLocalPage_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("Ajuda") << "mnAjuda" << "orvalen/ajuda.htm" << "Guia do usuário";
        QTest::newRow("Suporte On-Line") << "mnSuporte" << "htm/suporte.htm" << "Suporte";
        QTest::newRow("Verificar Atualizações") << "mnAtualizacoes" << "index.htm" << "Orvalen 0";
    }
    void eachHelpItemOpensItsLocalPage() {
        QFETCH(QString, item);
        QFETCH(QString, page);
        QFETCH(QString, title);
        QAction* a = action(qPrintable(item));
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        const auto [box, text] = messageOf([&] { a->trigger(); });
        QVERIFY2(box.isEmpty(), qPrintable(text));
        QCOMPARE(browser_.urls.size(), 1);
        const QUrl url = browser_.urls.first();
        QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
        QCOMPARE(QFileInfo(url.toLocalFile()).canonicalFilePath(), QFileInfo(QDir(site()).filePath(page)).canonicalFilePath());
        QVERIFY(QFileInfo(url.toLocalFile()).isFile());
        // It is the page itself, as shipped.
        const HtmlPage shown = htmlpage::parse(htmlpage::readShipped(url.toLocalFile()));
        QVERIFY2(shown.text.contains(title), qPrintable(shown.text.left(200)));
    }

    void f1OpensTheUserGuide() {
        const auto [box, text] = messageOf([&] { QTest::keyClick(w().activeChapterView(), Qt::Key_F1); });
        QVERIFY2(box.isEmpty(), qPrintable(text));
        QCOMPARE(browser_.urls.size(), 1);
        QCOMPARE(QFileInfo(browser_.urls.first().toLocalFile()).canonicalFilePath(),
                 QFileInfo(QDir(site()).filePath("orvalen/ajuda.htm")).canonicalFilePath());
    }

    void aMissingPageIsReportedInPortuguese() {
        QVERIFY(QFile::remove(QDir(site()).filePath("htm/suporte.htm")));
        const auto [name, shown] = messageOf([&] { action("mnSuporte")->trigger(); });
        QCOMPARE(name, QString("MsgPaginaAusente"));
        QVERIFY2(shown.startsWith("A página de ajuda “htm/suporte.htm” não foi encontrada."), qPrintable(shown));
        QVERIFY(shown.contains(QDir::toNativeSeparators(site())));
        QVERIFY(browser_.urls.isEmpty());
        // The other pages still open.
        QCOMPARE(messageOf([&] { action("mnAjuda")->trigger(); }).first, QString());
        QCOMPARE(browser_.urls.size(), 1);
    }

    void aBrowserThatCannotStartIsReported() {
        // Without a recorder, the offscreen platform has no browser to start.
        QDesktopServices::unsetUrlHandler("file");
        const auto [name, shown] = messageOf([&] { action("mnAtualizacoes")->trigger(); });
        if (name.isEmpty()) QSKIP("this platform opened the page in a browser");
        QCOMPARE(name, QString("MsgNavegador"));
        QVERIFY(shown.startsWith("Não foi possível abrir o navegador para mostrar a página:"));
        QVERIFY(shown.contains(QDir::toNativeSeparators(QDir(site()).filePath("index.htm"))));
    }

    // Every key the program takes, in the guide's table of shortcuts.
    void theGuideNamesEveryShortcut() {
        const HtmlPage guide = htmlpage::parse(htmlpage::readShipped(QDir(site()).filePath("orvalen/ajuda.htm")));
        const qsizetype from = guide.text.indexOf("13. Atalhos de teclado");
        const qsizetype to = guide.text.indexOf("14. Seus arquivos");
        QVERIFY(from > 0 && to > from);
        const QString table = guide.text.mid(from, to - from);
        QStringList missing, seen;
        for (QAction* a : w().findChildren<QAction*>()) {
            for (const QKeySequence& keys : a->shortcuts()) {
                // Shift+Tab reaches the program as Backtab.
                const QString text = keys.toString(QKeySequence::PortableText).replace("Backtab", "Tab");
                seen << text;
                if (!table.contains(text)) missing << text + " (" + a->objectName() + ")";
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        for (const char* known : {"Ctrl+N", "Ctrl+P", "Ctrl+F", "Ctrl+Tab", "Ctrl+Shift+Tab", "F1", "F12"})
            QVERIFY2(seen.contains(known), known);
        // The keys no action holds: the arrows, Tab, Enter on the book list.
        for (const char* key : {"\u2190", "\u2192", "\u2191", "\u2193", "Shift+Tab", "Enter na lista de livros", "Backspace"})
            QVERIFY2(table.contains(QString::fromUtf8(key)), key);
    }

    // Every caption of the menu bar and of the text's menu, as the program
    // writes it, appears in the guide.
    void theGuideUsesTheProgramsCaptions() {
        const HtmlPage guide = htmlpage::parse(htmlpage::readShipped(QDir(site()).filePath("orvalen/ajuda.htm")));
        QStringList missing;
        auto check = [&](const QString& caption) {
            QString text = caption;
            text.remove('&');
            if (!text.isEmpty() && !guide.text.contains(text.simplified())) missing << text;
        };
        for (QAction* top : w().menuBar()->actions()) {
            check(top->text());
            if (!top->menu() || top->menu()->objectName() == "mnJanelas") continue;
            for (QAction* a : top->menu()->actions())
                if (!a->isSeparator()) check(a->text());
        }
        for (QAction* a : w().popup().mMenu->actions())
            if (a->isVisible() && !a->isSeparator() && a != w().popup().Mpesquisar) check(a->text());
        check("Ocultar Dicionário Bíblico");
        // The panels' own captions.
        for (const char* label : {"LblMenuLivros", "LblPesquisar", "LblLivro", "LblDic", "LblProcurar"}) {
            auto* l = w().findChild<QLabel*>(label);
            QVERIFY2(l, label);
            check(l->text());
        }
        QVERIFY2(missing.isEmpty(), qPrintable("not in the guide: " + missing.join(", ")));
    }
};

QTEST_MAIN(TstHelpMenu)
#include "tst_help_menu.moc"
