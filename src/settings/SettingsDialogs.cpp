/*
 * Keeps at most one settings dialog alive through a `QPointer`, making it in `config()` when
 * needed and forgetting it when it finishes. It also runs the tip dialog and wraps
 * `SettingsStore`, adding message boxes for files kept aside and failed saves. The program's
 * current settings, active formatting and host are held by reference and shared with the dialog
 * through the accessors. A new dialog is always announced with `configCreated` before it loads and
 * with `configLoaded` after, so listeners can prepare it before its settings are read.
 */
#include "settings/SettingsDialogs.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include "core/SafeSave.h"
#include "platform/DataFiles.h"
#include "settings/FrmConfig.h"
#include "settings/FrmDica.h"
#include "settings/SystemColours.h"

namespace settings {

namespace {

const QString kFileName = QStringLiteral("Settings.ini");

std::string encoded(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

SettingsDialogs::SettingsDialogs(CurrentSettings& current, scripture::ActiveFormatting& formatting, ConfigHost& host,
                                 QWidget* dialogParent)
    : current_(current), formatting_(formatting), host_(host), dialogParent_(dialogParent) {}

SettingsDialogs::~SettingsDialogs() {
    // A `QPointer` is null once its dialog has been deleted, so only a dialog that still exists is
    // deleted here.
    delete config_.data();
}

QString SettingsDialogs::settingsFile() const { return datafiles::writablePath(dataDir_, kFileName); }

// The path to read may differ from the path to write, which lets settings be read from a location
// that cannot be written.
QString SettingsDialogs::settingsFileToRead() const { return datafiles::readablePath(dataDir_, kFileName); }

FrmConfig* SettingsDialogs::existingConfig() const { return config_.data(); }

FrmConfig& SettingsDialogs::config() {
    if (config_) return *config_;
    auto* dialog = new FrmConfig(*this, dialogParent_);
    config_ = dialog;
    // Closed by any button or its close box, the dialog is gone; its
    // settings are read anew when next needed.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (config_ == dialog) config_ = nullptr;
        dialog->deleteLater();
    });
    // Emitted before `load()`, so the voice part is set up before the settings are read into the
    // controls.
    emit configCreated(dialog);
    dialog->load();
    emit configLoaded(dialog);
    return *dialog;
}

void SettingsDialogs::startUp() {
    // A save cut short (a crash, a kill) leaves its temporary file behind.
    safesave::removeLeftover(encoded(settingsFile()));
    FrmConfig& c = config();
    // The active colours start as the dialog's boxes show them.
    formatting_.VerseNumberColour = screenBgr(c.pCorNumeracao->colour());
    formatting_.LinkColour = screenBgr(c.pCorLinks->colour());
    formatting_.MarkerColour = screenBgr(c.pCorMarcador->colour());
    formatting_.KeyWordColour = screenBgr(c.pCorChave->colour());
    // A size of zero or less falls back to 10.
    formatting_.FormatFontSize = current_.fontSize > 0 ? current_.fontSize : 10;
}

void SettingsDialogs::SetCorAtual() {
    // If no dialog exists, this first makes one and reads Settings.ini.
    config().SetCorAtual();
}

void SettingsDialogs::showConfig() {
    host_.stopReading();
    config().exec();
}

void SettingsDialogs::showTip() {
    FrmConfig& c = config();
    // The config dialog may finish and be deleted while the tip's own event loop runs, so it is
    // watched through a `QPointer`.
    QPointer<FrmConfig> dialog = &c;
    FrmDica tip(c.tipSwitchedOff(), dialogParent_);
    // Each click updates the config dialog at once, before the tip closes.
    connect(&tip, &FrmDica::tipFlagChanged, &c, &FrmConfig::setTipSwitchedOff);
    tip.exec();
    // However the tip was closed, its flag is kept with the other settings.
    if (!dialog) return;
    // The flag is taken from the box again after `exec`, so it is recorded and saved even if the
    // box was never clicked.
    dialog->setTipSwitchedOff(tip.tipOff());
    dialog->SaveSettings();
}

void SettingsDialogs::showStartupTip() {
    if (!config().tipSwitchedOff()) showTip();
}

void SettingsDialogs::closeAll() {
    if (config_) config_->close();
}

ReadResult SettingsDialogs::getSettings(Settings& into) {
    // The store may answer with values that failed to save rather than with the file's contents.
    return store_.get(encoded(settingsFileToRead()), into);
}

bool SettingsDialogs::saveSettings(const Settings& s, QWidget* messageParent) {
    const QString path = settingsFile();
    const SaveResult result = store_.save(encoded(path), s);
    QWidget* over = messageParent ? messageParent : dialogParent_;
    // The notice that the old file was kept aside is shown whether or not the new save then
    // succeeds.
    if (!result.keptAside.empty()) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Orvalen"),
                        QStringLiteral("O arquivo de configurações “%1” não pôde ser lido por inteiro. Para que nada "
                                       "se perca, ele foi guardado como “%2”.")
                            .arg(QDir::toNativeSeparators(path),
                                 QDir::toNativeSeparators(QFile::decodeName(result.keptAside.c_str()))),
                        QMessageBox::Ok, over);
        box.setObjectName("MsgConfigGuardada");
        box.exec();
    }
    if (result.saved) return true;
    // Only the first failed save in this object's life shows a warning; later failures just return
    // false.
    if (!saveFailureReported_) {
        saveFailureReported_ = true;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvalen"),
                        QStringLiteral("Não foi possível salvar as configurações em “%1”: %2.\n\nAs configurações "
                                       "escolhidas continuam valendo enquanto o Orvalen estiver aberto.")
                            .arg(QDir::toNativeSeparators(path), QString::fromStdString(result.error)),
                        QMessageBox::Ok, over);
        box.setObjectName("MsgConfigNaoSalva");
        box.exec();
    }
    return false;
}

}  // namespace settings
