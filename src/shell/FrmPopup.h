#pragma once
// The chapter window's context menu, held by a hidden form of its own.

class QAction;
class QMenu;
class QWidget;

struct FrmPopup {
    QMenu* mMenu = nullptr;
    QAction* Mpesquisar = nullptr;
    QAction* mMarcar = nullptr;
    QAction* mLimpar = nullptr;
    QAction* DicShow = nullptr;
    QAction* mCapitulo = nullptr;
    QAction* mVoice = nullptr;
    QAction* mExecutar = nullptr;
    QAction* mPausa = nullptr;
    QAction* mParar = nullptr;
    QAction* mCor = nullptr;
};

// Builds the menu with its items; the reading-aloud controls start hidden.
FrmPopup buildPopup(QWidget* parent);
