#pragma once
// The settings dialog's life: it is made hidden at start-up, reading
// Settings.ini, and holds the settings while the program runs; once the
// user closes it, it is made again (reading the file anew) whenever its
// settings are needed. Also the tip dialog, and the file's reading and
// saving with their messages.

#include <QObject>
#include <QPointer>
#include <QString>

#include "scripture/ActiveFormatting.h"
#include "settings/CurrentSettings.h"
#include "settings/SettingsFile.h"

class QWidget;
class RichTextView;

namespace settings {

class FrmConfig;

// What the settings need of the program around them.
class ConfigHost {
public:
    virtual ~ConfigHost() = default;
    // The view of the active document window when it is a chapter window, else none.
    virtual RichTextView* activeChapterView() const = 0;
    // Loads the active chapter window's chapter again; nothing when another
    // kind of window, or none, is active.
    virtual void reloadActiveChapter() = 0;
    // Stops reading aloud.
    virtual void stopReading() = 0;
    // Clears every mark of the Bible, after asking, and shows the chapter again.
    virtual void clearAllMarks() = 0;
};

class SettingsDialogs : public QObject {
    Q_OBJECT
public:
    // `current` and `formatting` belong to the program; dialogs and message
    // boxes open over `dialogParent`.
    SettingsDialogs(CurrentSettings& current, scripture::ActiveFormatting& formatting, ConfigHost& host,
                    QWidget* dialogParent);
    ~SettingsDialogs() override;

    // The program's folder; Settings.ini is kept there, or in the user's
    // configuration folder when the program's folder cannot be written.
    void setDataDir(const QString& dir) { dataDir_ = dir; }
    QString settingsFile() const;
    QString settingsFileToRead() const;

    // Start-up: makes the dialog, hidden, which reads the settings, and
    // takes over its colours as the active ones.
    void startUp();
    // The settings dialog, made (reading Settings.ini) when there is none.
    FrmConfig& config();
    // The dialog as it stands, or none after it was closed.
    FrmConfig* existingConfig() const;

    // Applies the current settings to the active window (the dialog's own operation).
    void SetCorAtual();
    // "Configurações" and "Configurações da Bíblia": stops reading aloud and
    // shows the dialog modally.
    void showConfig();
    // "Exibir Dica": the tip dialog, modally; closing it saves the settings.
    void showTip();
    // At start-up, the tip unless it is switched off.
    void showStartupTip();
    // Closes whatever is open (the program is ending).
    void closeAll();

    // ---- for the dialog
    ReadResult getSettings(Settings& into);
    // Saves; a failure is reported once, and the values stay in effect.
    bool saveSettings(const Settings& s, QWidget* messageParent);
    CurrentSettings& current() { return current_; }
    scripture::ActiveFormatting& formatting() { return formatting_; }
    ConfigHost& host() { return host_; }

signals:
    // A new dialog was made and is about to read its settings: the voice
    // part of its load comes here.
    void configCreated(settings::FrmConfig* dialog);
    // The dialog has finished loading.
    void configLoaded(settings::FrmConfig* dialog);

private:
    void onConfigClosed();

    CurrentSettings& current_;
    scripture::ActiveFormatting& formatting_;
    ConfigHost& host_;
    QWidget* dialogParent_;
    QString dataDir_;
    QPointer<FrmConfig> config_;
    SettingsStore store_;
    bool saveFailureReported_ = false;
};

}  // namespace settings
