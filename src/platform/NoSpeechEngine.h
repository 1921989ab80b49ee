#pragma once
// An engine without voices: it says nothing and is always idle. The program
// uses it where no real engine was given to it (reading aloud then asks for
// the voice to be installed).

#include "platform/SpeechEngine.h"

class NoSpeechEngine : public SpeechEngine {
public:
    void speak(const QString&) override {}
    void stop() override {}
    void pause() override {}
    int16_t status() const override { return 0; }
    int modeCount() const override { return 0; }
    QString modeName(int) const override { return QString(); }
    int currentMode() const override { return 0; }
    void selectMode(int) override {}
    void setSpeed(int) override {}
    void setPitch(int) override {}
};
