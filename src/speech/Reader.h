#pragma once
// Reading aloud: the chapter of the active window or the verse under the
// pointer, with its spoken heading, through a speech engine. The reader owns
// the speech timer `TrmVeVoz`, which looks at the engine once a second and
// ends the reading when the engine has finished. It shows and hides nothing
// itself: the window that holds the listen button follows its signals.

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QTimer;
class QWidget;
class SpeechEngine;

// What the reader needs to know of the window it reads from.
class ReadingSource {
public:
    virtual ~ReadingSource() = default;
    // Whether a document window is active.
    virtual bool hasActiveWindow() const = 0;
    // The whole text of the active chapter view, empty without one.
    virtual QString chapterText() const = 0;
    // The current book (the selected book-list row) and chapter (the text of
    // the chapter box, "0" for the book's introduction).
    virtual QString currentBook() const = 0;
    virtual QString currentChapter() const = 0;
    // The line under the pointer at the last mouse press in the chapter view.
    virtual QString pointedLine() const = 0;
};

class Reader : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the reader's message box.
    Reader(SpeechEngine* engine, ReadingSource* source, QWidget* window, QObject* parent = nullptr);

    QTimer* TrmVeVoz() const { return timer_; }
    // Reading is offered only with the Brazilian male voice.
    bool VoiceAvailable() const { return voiceAvailable_; }
    // The engine's status read right after the last reading was queued.
    int16_t SpeechStatusMark() const { return statusMark_; }

public slots:
    void setVoiceAvailable(bool available) { voiceAvailable_ = available; }
    // The listen command (`CmdOuvir`, "Ouvir Capítulo"): a warning without a
    // document window, else the chapter is read.
    void listen();
    // Reads the chapter of the active chapter view ("Ouvir este capítulo").
    void mCapitulo_Click();
    // Reads the verse under the pointer ("Ouvir este  versículo").
    void mVoice_Click();
    // Ends a reading: timer off, speaking look hidden, engine stopped.
    void mParar_Click();
    // A click on the speaking look: it disappears and the engine stops at
    // once; the timer finishes the stop at its next tick.
    void OuvirM_Click();
    // The active document window changed: the sound holds where it is.
    void pause();
    // One tick of `TrmVeVoz`.
    void TrmVeVoz_Timer();

signals:
    // Show or hide the speaking look of the listen button (`OuvirM`).
    void OuvirMVisible(bool visible);
    // The voice is missing: the component-update prompt should be shown, modally.
    void componentPromptRequested();
    // The timer found the end of a reading and stopped it: the toolbar's
    // buttons go back to their resting look (`MouseFormB`).
    void readingEnded();

private:
    bool startReading(bool hideLookWithoutVoice);
    void speakAll(const std::vector<std::u16string>& texts);

    SpeechEngine* engine_;
    ReadingSource* source_;
    QPointer<QWidget> window_;
    QTimer* timer_;
    bool voiceAvailable_ = false;
    int16_t statusMark_ = 0;
};
