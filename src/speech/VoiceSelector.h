#pragma once
// The voice part of the settings: the engine's voice modes, whether reading
// aloud is possible, and the four presets ROBERTO, ANGELA, MAURICIO and
// CAROL, each of which picks a mode, a speed and a pitch and, once the
// settings dialog has finished loading, greets the user by name.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "speech/Voices.h"

class QComboBox;
class SpeechEngine;

class VoiceSelector : public QObject {
    Q_OBJECT
public:
    explicit VoiceSelector(SpeechEngine* engine, QObject* parent = nullptr);

    // The settings dialog's hidden list of mode names (`CmbVoice`); the
    // selector fills it and keeps its selection in step. May stay unset.
    void setModeBox(QComboBox* box);

    // The voice part of the settings dialog's load: lists the engine's modes,
    // selects the one in use, then the Brazilian male one, decides
    // `VoiceAvailable` and applies "Roberto" (without a greeting unless
    // greetings are already on). Returns `VoiceAvailable`.
    bool LoadVoices();
    bool VoiceAvailable() const { return speech::voiceAvailable(modes_); }
    const speech::ModeList& modes() const { return modes_; }

    // Greetings are spoken only while this is on: the dialog switches it on
    // as the last step of its load and off when it closes.
    bool GreetOnPresetChange() const { return greet_; }
    void setGreetOnPresetChange(bool on) { greet_ = on; }

    // Where the time of day ("HH:mm:ss", 24-hour) and the login name come
    // from; the system's by default.
    void setTimeOfDay(std::function<QString()> now) { now_ = std::move(now); }
    void setUserName(std::function<QString()> name) { userName_ = std::move(name); }

public slots:
    // Applies the preset "Roberto", "Angela", "Mauricio" or "Carol" (exactly
    // so written); any other name does nothing.
    void sVoz(const QString& preset);

signals:
    // The outcome of every LoadVoices().
    void VoiceAvailableChanged(bool available);

private:
    void showSelection();

    SpeechEngine* engine_;
    QPointer<QComboBox> box_;
    speech::ModeList modes_;
    bool greet_ = false;
    std::function<QString()> now_;
    std::function<QString()> userName_;
};
