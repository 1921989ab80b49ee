#pragma once
// The "Mini Dicionário Bíblico" panel: a word box with type-ahead, the word
// list, and the view of the chosen entry. Collapsed, the panel is a plain
// strip of the menu colour.

#include <QWidget>
#include <string>
#include <vector>

struct TypeAheadState;
class ImageButton;
class QLineEdit;
class QListWidget;
class RichTextView;

class DictionaryPanel : public QWidget {
    Q_OBJECT
public:
    // `DictionaryText` is the whole of dic.dat, held by the program.
    DictionaryPanel(const std::string& DictionaryText, TypeAheadState& typing, QWidget* parent = nullptr);

    // Fills a list with the lines of a file; a failure is reported.
    void LoadList(const QString& path, QListWidget* list);
    // Shows the entry of the word selected in the word list.
    void Dic();
    // Shows or hides the panel's parts (the main window sets its width).
    void setOpen(bool open);
    // Lays the panel's parts out for its height in units of 1/1440 inch.
    void layoutParts(int heightUnits);

    QListWidget* LstDic() const { return lstDic_; }
    QLineEdit* txtPesqDic() const { return txtPesqDic_; }
    RichTextView* TxtDicShow() const { return txtDicShow_; }

signals:
    // The close button was pressed.
    void closeRequested();
    // The word list took or lost the keyboard focus: while it has it, the
    // arrow keys move through its words.
    void wordListFocusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::string& dictionaryText_;
    TypeAheadState& typing_;
    std::vector<std::string> dicWords_;  // the list's lines, Windows-1252
    QWidget *dPicTop_, *dPicEsq_, *dPicDir_, *dPicfim_;
    RichTextView* txtDicShow_;
    QLineEdit* txtPesqDic_;
    QListWidget* lstDic_;
    ImageButton* cmdDicFecha_;
};
