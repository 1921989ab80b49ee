/*
 * Keeps the mode list, the engine and the optional combo box in step. LoadVoices rebuilds the
 * list, chooses the selection and applies "Roberto". sVoz moves the selection and sets the
 * engine's mode, speed and pitch, greeting only while greet_ is on.
 */
#include "speech/VoiceSelector.h"

#include <QComboBox>
#include <QTime>

#include "platform/SpeechEngine.h"
#include "platform/UserName.h"

VoiceSelector::VoiceSelector(SpeechEngine* engine, QObject* parent)
    : QObject(parent),
      engine_(engine),
      now_([] { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }),
      userName_([] { return UserName(); }) {}

void VoiceSelector::setModeBox(QComboBox* box) {
    box_ = box;
    if (!box_) return;
    // The box is refilled from scratch, so setting it again does not double its items.
    box_->clear();
    for (const std::u16string& name : modes_.names) box_->addItem(QString::fromStdU16String(name));
    showSelection();
}

void VoiceSelector::showSelection() {
    if (box_) box_->setCurrentIndex(modes_.selected);
}

bool VoiceSelector::LoadVoices() {
    modes_ = {};
    const int n = engine_->modeCount();
    for (int m = 1; m <= n; ++m) modes_.names.push_back(engine_->modeName(m).toStdU16String());
    // Engine modes count from 1 and list positions from 0; an out-of-range current mode leaves -1
    // until the male mode is sought.
    const int current = engine_->currentMode() - 1;
    if (current >= 0 && current < n) modes_.selected = current;
    speech::selectMode(modes_, speech::kMaleMode);
    setModeBox(box_);
    sVoz(QStringLiteral("Roberto"));
    const bool available = VoiceAvailable();
    emit VoiceAvailableChanged(available);
    return available;
}

void VoiceSelector::sVoz(const QString& name) {
    const speech::VoicePreset* preset = speech::findVoicePreset(name.toStdU16String());
    if (!preset) return;
    const QString time = now_();
    speech::selectMode(modes_, preset->mode);
    showSelection();
    // A preset whose mode is not listed keeps the previous selection, and the engine gets that
    // mode.
    engine_->selectMode(modes_.selected + 1);
    engine_->setSpeed(preset->speed);
    engine_->setPitch(preset->pitch);
    if (greet_)
        engine_->speak(QString::fromStdU16String(
            speech::greeting(time.toStdU16String(), userName_().toStdU16String(), *preset)));
}
