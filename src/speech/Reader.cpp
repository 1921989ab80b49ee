/*
 * Runs a reading aloud. startReading checks the voice, stops the engine, restarts the one-second
 * timer and shows the speaking look; speakAll then queues the texts from the speech functions and
 * notes the engine's status. Each tick compares the status with that note, and at the end stops
 * everything and emits readingEnded.
 */
#include "speech/Reader.h"

#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "platform/SpeechEngine.h"
#include "speech/Reading.h"

namespace {
QString q(const std::u16string& s) { return QString::fromStdU16String(s); }
std::u16string u16(const QString& s) { return s.toStdU16String(); }
}  // namespace

Reader::Reader(SpeechEngine* engine, ReadingSource* source, QWidget* window, QObject* parent)
    : QObject(parent), engine_(engine), source_(source), window_(window), timer_(new QTimer(this)) {
    timer_->setObjectName("TrmVeVoz");
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &Reader::TrmVeVoz_Timer);
}

void Reader::listen() {
    if (!source_->hasActiveWindow()) {
        // The modal box blocks until it is closed, and nothing is read afterwards.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não ha nenhum Texto para ser lido!"), QMessageBox::Ok, window_);
        box.exec();
        return;
    }
    mCapitulo_Click();
}

// The first steps of both readings: without the voice the prompt is asked
// for instead (a chapter reading also hides the speaking look); otherwise
// whatever is read stops and the new reading begins.
bool Reader::startReading(bool hideLookWithoutVoice) {
    if (!voiceAvailable_) {
        if (hideLookWithoutVoice) emit OuvirMVisible(false);
        emit componentPromptRequested();
        return false;
    }
    engine_->stop();
    timer_->start();
    emit OuvirMVisible(true);
    return true;
}

void Reader::speakAll(const std::vector<std::u16string>& texts) {
    for (const std::u16string& t : texts) engine_->speak(q(t));
    // The status is read once, after the last text is queued; every later tick compares against
    // it.
    statusMark_ = engine_->status();
}

void Reader::mCapitulo_Click() {
    if (!startReading(true)) return;
    speakAll(speech::chapterReading(u16(source_->chapterText()), u16(source_->currentBook()),
                                    u16(source_->currentChapter())));
}

void Reader::mVoice_Click() {
    if (!startReading(false)) return;
    speakAll(speech::verseReading(u16(source_->pointedLine()), u16(source_->currentBook()),
                                  u16(source_->currentChapter())));
}

void Reader::mParar_Click() {
    // Shared by the stop command and the end of a reading; the ticks stop first.
    timer_->stop();
    emit OuvirMVisible(false);
    engine_->stop();
}

void Reader::OuvirM_Click() {
    emit OuvirMVisible(false);
    engine_->stop();
}

void Reader::pause() { engine_->pause(); }

void Reader::TrmVeVoz_Timer() {
    // With a mark of 3, a tick that sees status 2 ends the reading; any other status waits for the
    // next tick.
    if (!speech::readingEnded(engine_->status(), statusMark_)) return;
    mParar_Click();
    emit readingEnded();
}
