#pragma once
// The text view of every document window and of the dictionary panel.
//
// Its text is addressed as the program writes it: lines end with CR LF, and
// caret and selection indexes are 0-based over every character, CR and LF
// each counting one. Inside, each line is one paragraph of a QTextDocument,
// so every operation maps between the two index spaces. A long list may be
// written with several lines to a paragraph (see appendFormatted), broken by
// line separators; it reads and is addressed just the same.

#include <QCursor>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTextLayout>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/FormattedText.h"
#include "platform/LineBreaks.h"

class RichTextView : public QTextEdit {
    Q_OBJECT
public:
    enum Pointer { DefaultPointer = 0, ArrowPointer = 1, CustomPointer = 99 };

    explicit RichTextView(QWidget* parent = nullptr);

    // The whole text, lines ending as they were set (normally CR LF).
    QString text() const;
    int textLength() const;
    // Replaces the whole text; the new text takes the character format of
    // the first character it replaces.
    void setText(const QString& text);

    int selStart() const;
    int selLength() const;
    QString selText() const;
    // Puts the caret at the index, empties the selection, scrolls it into view.
    void setSelStart(int index);
    // Selects that many characters from the caret.
    void setSelLength(int length);
    // Replaces the selection; with the caret at the end it appends.
    void setSelText(const QString& text);
    // Adds text in the given format at the end and leaves the caret there.
    void appendText(const QString& text, const QTextCharFormat& format);
    // The same, with some ranges of the text (start, length; indexes into
    // `text`) merged with a second format.
    void appendText(const QString& text, const QTextCharFormat& format, const QList<std::pair<int, int>>& ranges,
                    const QTextCharFormat& rangeFormat);
    // Adds text at the end in one pass, each piece written in its final
    // format: the `ranges` (indexes into `text`, in order, not overlapping)
    // in theirs, the rest in `format`. What would take an append and then a
    // format change per range costs little more than the append alone.
    // With `linesPerParagraph` above 1, the lines go that many to a
    // paragraph, which shows the same and is written in a fraction of the
    // time; the text must then hold no line separator (U+2028) of its own.
    void appendFormatted(const QString& text, const QTextCharFormat& format,
                         const QList<QTextLayout::FormatRange>& ranges, int linesPerParagraph = 1);

    // Character formatting of the selection, or of text inserted at the caret
    // when nothing is selected. Colours are 0x00BBGGRR.
    void setSelColor(uint32_t bgr);
    void setSelFontSize(double points);
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelBackColor(uint32_t bgr);

    // Looks for the text, ignoring case, in the whole text (only in the
    // selection when there is one) and selects it. Returns its index or -1.
    int find(const QString& what);
    // Index of the first occurrence at or after `from`, ignoring case; -1 if none.
    int indexOf(const QString& what, int from) const;

    // Gives every occurrence of the word, found ignoring case and without
    // overlaps, the format, in one edit. Returns how many were styled.
    int styleOccurrences(const QString& word, const QTextCharFormat& format);
    // Gives every decimal digit the format, in one edit.
    int styleDigits(const QTextCharFormat& format);
    // Gives the whole text the format.
    void styleAll(const QTextCharFormat& format);
    // Puts the caret at the end and makes `format` the format of what would
    // be typed there.
    void setCaretFormatAtEnd(const QTextCharFormat& format);

    void setBackColor(uint32_t bgr);
    uint32_t backColor() const;

    // The whole content as it is shown: every paragraph with its runs of
    // text in their effective format (the view's own font, size and colour
    // filled in where a run sets none), pictures as JPEG data, and the view's
    // background colour. The writers of the exported files work from this.
    formatted::Document formattedText() const;

    // Index of the character under a point of the view (pixels of its
    // client area), or else of the nearest one: beside a line, its last
    // character; above or below the text, the nearest line's. -1 for an
    // empty view.
    int charFromPos(int x, int y) const;

    void setInnerMargins(int left, int right);

    // Changes made between these two are made to a copy of the text that is
    // not laid out; at the end it replaces the shown text and is laid out
    // once, a screenful at a time; or, when it is exactly the shown text
    // (the same page loaded again), it is dropped and the shown text keeps
    // its layout. Reading works as usual in between; what needs the layout
    // (characters at points) answers for the shown text.
    void beginBatch();
    void endBatch();
    bool inBatch() const { return batch_ > 0; }
    // For a batch that makes the whole text from a recipe (a page with its
    // looks and marks), named so that equal recipes have equal names. Called
    // at the start of the batch, before anything in it has changed the text.
    // True when the text shown is known to be what the recipe makes: it was
    // made again by the same recipe (with the same format for the whole text
    // waiting in the batch) and came out exactly as shown, and has not changed
    // since. The batch may then skip the making; the waiting format is part
    // of what made the text, and is dropped. False otherwise, and the batch
    // is remembered by the recipe's name.
    bool madeBefore(const QString& recipe);

    // While suspended nothing is drawn; resuming repaints the view at once.
    void suspendDrawing();
    void resumeDrawing();
    bool drawingSuspended() const { return suspended_ > 0; }

    void setMousePointer(int pointer);
    int mousePointer() const { return pointer_; }
    void setMouseIcon(const QCursor& cursor);

    // Index conversions, public for the views built on this one.
    int indexToDocPos(int index) const;
    int docPosToIndex(int pos) const;

signals:
    void mousePressed(Qt::MouseButton button, int x, int y);
    void mouseMoved(Qt::MouseButtons buttons, int x, int y);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void mergeFormat(const QTextCharFormat& fmt);
    void applyPointer();
    QTextCursor rangeCursor(int start, int end) const;
    // The text being worked on: the batch's copy, or the shown one.
    QTextDocument* doc() const;
    QTextCursor caret() const;
    void setCaret(const QTextCursor& c, bool scroll);
    QTextDocument* freshDocument() const;
    void ensurePending();
    void makePending();
    void styleWhole(const QTextCharFormat& format);
    // The text changed: what was worked out from it is worked out again when needed.
    void forgetText();
    // How many line breaks stand before a position of the text being worked on.
    int breaksBefore(int pos) const;
    // Where the line breaks of the text being worked on are, of either kind
    // (with line separators in the text; found by text()).
    const std::vector<int>& breakPositions() const;

    LineBreaks breaks_;
    int soft_ = 0;  // line separators in the text being worked on; 0 when each line is a paragraph
    mutable std::vector<int> breakAt_;
    mutable bool breakAtValid_ = false;
    mutable QString cache_;
    mutable bool cacheValid_ = false;
    mutable QString folded_;  // the text in folded case, for finding without regard to case
    mutable bool foldedValid_ = false;
    int suspended_ = 0;
    int batch_ = 0;
    QTextDocument* pending_ = nullptr;
    QTextCursor pendingCaret_;
    // A format for the whole text asked for in a batch before its copy was made.
    std::optional<QTextCharFormat> deferredAll_;
    struct Recipe {
        QString name;
        std::optional<QTextCharFormat> look;  // the waiting format for the whole text
        bool operator==(const Recipe&) const = default;
    };
    std::optional<Recipe> made_;    // what remakes the shown text as it is
    std::optional<Recipe> making_;  // what the running batch follows
    int pointer_ = DefaultPointer;
    QCursor customCursor_;
    bool pressed_ = false;
};
