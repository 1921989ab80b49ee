// The maps' table and the stepping rule, and the choice of the update download.

#include <QTest>

#include "extras/ComponentUpdate.h"
#include "extras/Maps.h"

using extras::WindowsVersion;

// Tests the maps' titles and file names, which stepping buttons are enabled for each selection,
// and how the Windows version picks the update download that PegaVersao then turns into an
// address.
class TstExtrasLogic : public QObject {
    Q_OBJECT
private slots:
    void mapTitlesAndFiles() {
        // The twelve titles as mapTitle gives them: the number, " - " and the name, indexed from
        // 0.
        const char* expected[extras::kMapCount] = {
            "1 - Jerusalém nos Tempos de Jesus",       "2 - Egito e Sinai",
            "3 - A Divisão das Tribos",                "4 - Os Reinos de Saul, Davi e Salomão",
            "5 - Os Reinos de Israel e Judá",          "6 - Jerusalém do Velho Testamento",
            "7 - Impérios Babilônico, Persa e Grego",  "8 - O Império Assírio",
            "9 - O Mundo Antigo",                      "10 - O Império Romano nos Tempos de Cristo",
            "11 - Palestina nos Tempos de Jesus",      "12 - Relevo da Palestina"};
        for (int i = 0; i < extras::kMapCount; ++i) {
            QCOMPARE(std::string(extras::mapTitle(i)), std::string(expected[i]));
            // File names count from 1: index 0 gives map1.jpg and index 11 gives map12.jpg.
            QCOMPARE(extras::mapFileName(i), "map" + std::to_string(i + 1) + ".jpg");
        }
        // Indexes before the first map and past the twelfth give an empty title, not an error.
        QVERIFY(extras::mapTitle(-1).empty());
        QVERIFY(extras::mapTitle(12).empty());
    }

    // voltar is off only on the first map and avancar only on the last. Every other index, checked
    // at 1, 5 and 10, has both on.
    void buttonsForSelection_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("voltar");
        QTest::addColumn<bool>("avancar");
        QTest::newRow("first") << 0 << false << true;
        QTest::newRow("second") << 1 << true << true;
        QTest::newRow("middle") << 5 << true << true;
        QTest::newRow("eleventh") << 10 << true << true;
        QTest::newRow("last") << 11 << true << false;
    }
    void buttonsForSelection() {
        QFETCH(int, index);
        QFETCH(bool, voltar);
        QFETCH(bool, avancar);
        const extras::MapButtons b = extras::buttonsForSelection(index);
        QCOMPARE(b.voltar, voltar);
        QCOMPARE(b.avancar, avancar);
    }

    // The columns follow the order of WindowsVersion's fields, and an empty file means no download
    // for that system.
    void updateFile_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("servicePack");
        QTest::addColumn<int>("productType");
        QTest::addColumn<int>("suiteMask");
        QTest::addColumn<QString>("file");
        QTest::newRow("Windows 3.x") << 0 << 3 << 10 << "" << 0 << 0 << "";
        QTest::newRow("Windows 95") << 1 << 4 << 0 << "" << 0 << 0 << "orvalen_update_win95.exe";
        // On platform 1 the service-pack text, with or without spaces, does not change the choice.
        QTest::newRow("Windows 95 OSR2") << 1 << 4 << 0 << " C" << 0 << 0 << "orvalen_update_win95.exe";
        QTest::newRow("Windows 98") << 1 << 4 << 10 << "" << 0 << 0 << "orvalen_update_win98.exe";
        QTest::newRow("Windows 98 SE") << 1 << 4 << 10 << " A " << 0 << 0 << "orvalen_update_win98.exe";
        QTest::newRow("Windows Me") << 1 << 4 << 90 << "" << 0 << 0 << "orvalen_update_winme.exe";
        // Platform 1 gives a file only for minors 0, 10 and 90.
        QTest::newRow("platform 1, another minor") << 1 << 4 << 3 << "" << 0 << 0 << "";
        QTest::newRow("NT 3") << 2 << 3 << 0 << "" << 1 << 0 << "orvalen_update_winnt.exe";
        QTest::newRow("NT 3.1") << 2 << 3 << 1 << "" << 1 << 0 << "orvalen_update_winnt.exe";
        QTest::newRow("NT 3.5") << 2 << 3 << 5 << "" << 1 << 0 << "orvalen_update_winnt.exe";
        QTest::newRow("NT 3.51") << 2 << 3 << 51 << "" << 1 << 0 << "orvalen_update_winnt.exe";
        // Major 3 on platform 2 gives the NT file only for minors 0, 1, 5 and 51.
        QTest::newRow("NT 3, another minor") << 2 << 3 << 2 << "" << 1 << 0 << "";
        QTest::newRow("NT 4 workstation") << 2 << 4 << 0 << "Service Pack 6" << 1 << 0 << "orvalen_update_winnt.exe";
        QTest::newRow("NT 4 server") << 2 << 4 << 0 << "" << 3 << 0 << "orvalen_update_winnt.exe";
        QTest::newRow("2000 Professional") << 2 << 5 << 0 << "" << 1 << 0 << "orvalen_update_win2000.exe";
        QTest::newRow("2000 Advanced Server") << 2 << 5 << 0 << "" << 3 << 2 << "orvalen_update_win2000.exe";
        QTest::newRow("2000 DataCenter") << 2 << 5 << 0 << "" << 3 << 128 << "orvalen_update_win2000.exe";
        // Product type 2 gives no file on 5.0, yet on 5.1 it gives the same file as type 3 (".NET
        // Enterprise").
        QTest::newRow("2000 domain controller") << 2 << 5 << 0 << "" << 2 << 0 << "";
        QTest::newRow("XP Professional") << 2 << 5 << 1 << "Service Pack 2" << 1 << 0 << "orvalen_update_winxp.exe";
        // Suite mask 512 on 5.1 with product type 1 still picks the XP file, so only the product
        // type splits XP from the server file.
        QTest::newRow("XP Home") << 2 << 5 << 1 << "" << 1 << 512 << "orvalen_update_winxp.exe";
        QTest::newRow(".NET Server") << 2 << 5 << 1 << "" << 3 << 0 << "orvalen_update_winnet.exe";
        QTest::newRow(".NET Enterprise") << 2 << 5 << 1 << "" << 2 << 2 << "orvalen_update_winnet.exe";
        // Every version past 5.1, and any platform other than 1 or 2, gives no file.
        QTest::newRow("5.2") << 2 << 5 << 2 << "" << 3 << 0 << "";
        QTest::newRow("Vista") << 2 << 6 << 0 << "" << 1 << 0 << "";
        QTest::newRow("Windows 10") << 2 << 10 << 0 << "" << 1 << 0 << "";
        QTest::newRow("platform 3") << 3 << 5 << 1 << "" << 1 << 0 << "";
    }
    void updateFile() {
        QFETCH(int, platform);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, servicePack);
        QFETCH(int, productType);
        QFETCH(int, suiteMask);
        QFETCH(QString, file);
        // The braced fields follow WindowsVersion's order, matching the data columns.
        const WindowsVersion v{platform, major, minor, servicePack.toStdString(), productType, suiteMask};
        QCOMPARE(QString::fromStdString(std::string(extras::updateFileFor(v))), file);

        // PegaVersao puts the file into the vendor's folder, or leaves the address alone.
        std::string address = "anterior";
        // For "Windows 95" the address becomes the fixed folder followed by
        // orvalen_update_win95.exe. With no file it stays "anterior".
        extras::PegaVersao(v, address);
        QCOMPARE(QString::fromStdString(address),
                 file.isEmpty() ? QString("anterior") : "https://www.orvalen.com.br/orvalen/" + file);
    }

    // PegaVersao changes the address only when a version is given and updateFileFor picks a file
    // for it.
    void pegaVersaoWithoutAVersion() {
        // The query failed, or the system is not Windows: nothing changes,
        // whether the address was empty or already chosen.
        std::string empty;
        extras::PegaVersao(std::nullopt, empty);
        QVERIFY(empty.empty());
        std::string chosen = "https://www.orvalen.com.br/orvalen/orvalen_update_winxp.exe";
        extras::PegaVersao(std::nullopt, chosen);
        QCOMPARE(chosen, std::string("https://www.orvalen.com.br/orvalen/orvalen_update_winxp.exe"));
        // A later system keeps the address an earlier answer chose.
        extras::PegaVersao(WindowsVersion{2, 6, 1, "", 1, 0}, chosen);
        QCOMPARE(chosen, std::string("https://www.orvalen.com.br/orvalen/orvalen_update_winxp.exe"));
    }
};

// Only strings and numbers are checked, so no application object is made.
QTEST_APPLESS_MAIN(TstExtrasLogic)
#include "tst_extras_logic.moc"
