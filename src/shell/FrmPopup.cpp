/*
 * Builds the chapter window's context menu as a QMenu parented to `parent`, so Qt deletes it with
 * that widget. It returns pointers to the menu's actions in an FrmPopup. Each action's object name
 * matches its field name, so it can also be found by name.
 */
#include "shell/FrmPopup.h"

#include <QMenu>

FrmPopup buildPopup(QWidget* parent) {
    FrmPopup popup;
    auto* menu = new QMenu(parent);
    menu->setObjectName("mMenu");
    popup.mMenu = menu;
    // Adds an item with the given text, names it, and returns it so that it can be stored in its
    // field.
    auto add = [menu](const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        return a;
    };
    popup.Mpesquisar = add("Mpesquisar", QStringLiteral("Pesquisar "));
    menu->addSeparator();
    popup.mMarcar = add("mMarcar", QStringLiteral("Marcar versículo"));
    popup.mLimpar = add("mLimpar", QStringLiteral("Limpar marca do versículo"));
    popup.DicShow = add("DicShow", QStringLiteral("Exibir Dicionário Bíblico"));
    menu->addSeparator();
    popup.mCapitulo = add("mCapitulo", QStringLiteral("Ouvir este capítulo"));
    popup.mVoice = add("mVoice", QStringLiteral("Ouvir este  versículo"));
    popup.mExecutar = add("mExecutar", QStringLiteral("Executar"));
    popup.mPausa = add("mPausa", QStringLiteral("Pausa"));
    popup.mParar = add("mParar", QStringLiteral("Parar"));
    // The three reading-aloud controls start both hidden and disabled.
    for (QAction* a : {popup.mExecutar, popup.mPausa, popup.mParar}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    menu->addSeparator();
    popup.mCor = add("mCor", QStringLiteral("Configurações da Bíblia"));
    return popup;
}
