#pragma once
// The program's shared state: the texts read at start-up, the marks, the
// settings and the values every window reads. The main window holds it and
// gives each window the parts it works on.

#include <QString>
#include <string>

#include "marks/Marks.h"
#include "platform/TypeAhead.h"
#include "scripture/ActiveFormatting.h"
#include "scripture/Scripture.h"
#include "search/RunningSearch.h"
#include "search/SearchEngine.h"
#include "settings/CurrentSettings.h"

struct AppState {
    // The program's folder, where the data files are.
    QString dataDir;
    // biblia.Txt, whole, and what the search reads of it.
    scripture::Scripture ScriptureText;
    search::Corpus corpus;
    // dic.dat, whole.
    std::string DictionaryText;
    // The marked lines, and "marca" while the marker tool is on.
    marks::MarkList listPen;
    QString MarkingMode;
    // The font size and colours last taken over from the settings, and the
    // values that styled text gets.
    CurrentSettings currentSettings;
    scripture::ActiveFormatting formatting;
    // The line and the word under the last press in a chapter window.
    QString PointedLine;
    QString PointedWord;
    // Chapter loads still to be skipped (set before reselecting the lists of
    // a window that already shows its text).
    int SkipChapterLoads = 0;
    // The type-ahead boxes' flags.
    TypeAheadState typing;
    // The running search; any change of the active window cancels it.
    search::RunningSearch SearchRunning;
    // The address of the update download last chosen for this system.
    QString UpdateAddress;
};
