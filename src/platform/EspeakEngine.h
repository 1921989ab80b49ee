#pragma once
// The speech engine of the program: eSpeak NG with its Brazilian Portuguese
// voice. A worker thread turns the queued texts into 16-bit mono PCM, and the
// user-interface thread hands the sound to the system's audio output. Without
// an output that takes the sound, a silent clock lets the same sound go by
// in real time, so that the status, pausing and the end of speech behave
// just as they do with a loudspeaker.
//
// Modes offered, when eSpeak NG and its "pt-br" voice are installed:
//   1 "Adult Male #1 Brazilian Portuguese (L&H)"    pt-br
//   2 "Adult Female #1 Brazilian Portuguese (L&H)"  pt-br with the female1 variant
// Speed and pitch are taken in the units the voice presets use (129 is an
// ordinary reading pace; the pitch is about the voice's base in hertz for
// the male voice) and mapped onto eSpeak's words per minute and 0-100 pitch.
//
// eSpeak NG is started once per process, with the data folder of the first
// engine, and only one engine may use it at a time: a second one made while
// the first is alive offers no modes. It starts on the worker thread while
// the program goes on starting; the first question about the voices waits
// for it. The sound device is looked for when there is first something to say.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/SpeechEngine.h"

class QAudioSink;
class QIODevice;
class QTimer;

class EspeakEngine : public QObject, public SpeechEngine {
    Q_OBJECT
public:
    enum class Output {
        Automatic,  // the default sound output when it takes the format, else the silent clock
        Silent,     // always the silent clock
    };
    // `dataPath`: eSpeak NG's data folder; empty for the installed one.
    explicit EspeakEngine(Output output = Output::Automatic, const QString& dataPath = QString(),
                          QObject* parent = nullptr);
    ~EspeakEngine() override;

    void speak(const QString& text) override;
    void stop() override;
    void pause() override;
    int16_t status() const override;
    int modeCount() const override;
    QString modeName(int mode) const override;
    int currentMode() const override;
    void selectMode(int mode) override;
    void setSpeed(int speed) override;
    void setPitch(int pitch) override;

    // Samples per second of the sound, 0 when the engine cannot speak.
    int sampleRate() const;
    // True when the sound goes to an audio device, false for the silent clock
    // (the device is looked for now, if it has not been yet).
    bool usesAudioDevice();
    bool isPaused() const { return paused_; }

    // The eSpeak NG rate (words per minute) and pitch (0-100) for the units
    // of setSpeed() and setPitch().
    static int espeakRate(int speed);
    static int espeakPitch(int pitch);

signals:
    // Sound handed to the output (the device or the clock), as 16-bit mono
    // PCM at sampleRate(), in the order it is heard.
    void audioQueued(const QByteArray& pcm);

private:
    struct Shared;
    struct Mode {
        QString name;
        QByteArray voice;  // eSpeak NG's voice name
    };

    // Waits for eSpeak NG to have started and takes its rate and voices.
    void takeSetup() const;
    // Chooses where the sound goes: the device, or the silent clock.
    void openOutput();
    void feed();
    void advanceClock();
    bool outputDrained() const;
    bool writeToOutput(QByteArray& chunk);
    void dropSink();
    qint64 usecsOf(qint64 bytes) const;

    Shared* shared_ = nullptr;  // the process's eSpeak NG, while this engine may use it
    Output output_;
    // From eSpeak NG once it has started (see takeSetup).
    mutable bool setupTaken_ = false;
    mutable std::vector<Mode> modes_;
    mutable int sampleRate_ = 0;
    mutable int mode_ = 0;
    bool outputChosen_ = false;
    int rate_ = 175;
    int pitch_ = 50;

    // Only on the user-interface thread.
    QTimer* feedTimer_ = nullptr;
    QAudioSink* sink_ = nullptr;
    QPointer<QIODevice> device_;
    QByteArray pending_;        // taken from the worker, not yet accepted by the device
    qint64 writtenBytes_ = 0;   // handed to the output since the last stop or end
    qint64 clockUsecs_ = 0;     // how much of that has been played
    QElapsedTimer sinceTick_;
    bool paused_ = false;
};
