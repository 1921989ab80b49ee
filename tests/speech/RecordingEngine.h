#pragma once
// A speech engine that keeps a log of what it is asked, for the tests of
// what drives it. Its status is 1 from a speak to a stop, or as a test sets it.

#include <QString>
#include <QStringList>

#include "platform/SpeechEngine.h"

class RecordingEngine : public SpeechEngine {
public:
    // Every call: "speak:<text>", "stop", "pause", "mode:<n>", "speed:<n>", "pitch:<n>".
    QStringList log;
    QStringList modes;
    int mode = 0;
    int16_t statusNow = 0;

    // Only the texts spoken, in order.
    QStringList spoken() const {
        QStringList out;
        for (const QString& entry : log)
            if (entry.startsWith(QLatin1String("speak:"))) out << entry.mid(6);
        return out;
    }

    void speak(const QString& text) override {
        log << QStringLiteral("speak:") + text;
        statusNow = 1;
    }
    void stop() override {
        log << QStringLiteral("stop");
        statusNow = 0;
    }
    void pause() override { log << QStringLiteral("pause"); }
    int16_t status() const override { return statusNow; }
    int modeCount() const override { return int(modes.size()); }
    QString modeName(int m) const override { return m >= 1 && m <= modes.size() ? modes.at(m - 1) : QString(); }
    int currentMode() const override { return mode; }
    void selectMode(int m) override {
        log << QStringLiteral("mode:%1").arg(m);
        if (m >= 1 && m <= modes.size()) mode = m;
    }
    void setSpeed(int speed) override { log << QStringLiteral("speed:%1").arg(speed); }
    void setPitch(int pitch) override { log << QStringLiteral("pitch:%1").arg(pitch); }
};
