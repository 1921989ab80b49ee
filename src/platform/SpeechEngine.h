#pragma once
// What the program asks of a speech engine, and nothing more. Speaking never
// blocks: the text is queued and spoken in order while the program goes on,
// and the program learns the end of speech by looking at the status.

#include <QString>
#include <cstdint>

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // Queues the text behind anything already queued and returns at once.
    virtual void speak(const QString& text) = 0;
    // Discards everything queued and silences the sound at once.
    virtual void stop() = 0;
    // Holds the sound where it is; only stop() lets go of it.
    virtual void pause() = 0;
    // 1 while anything is queued, sounding or paused; 0 when idle.
    virtual int16_t status() const = 0;

    // The voice modes, numbered from 1; 0 modes when the engine cannot speak.
    virtual int modeCount() const = 0;
    // The name of mode `mode`, empty for a number out of range.
    virtual QString modeName(int mode) const = 0;
    // The mode in use, 0 when there is none.
    virtual int currentMode() const = 0;
    // Speech queued from now on uses this mode; a number out of range is ignored.
    virtual void selectMode(int mode) = 0;
    // The speaking rate and the base pitch of speech queued from now on.
    virtual void setSpeed(int speed) = 0;
    virtual void setPitch(int pitch) = 0;
};
