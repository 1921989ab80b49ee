#pragma once
// Where the program keeps its own small files (the marks, the settings):
// beside the program, as long as that folder can be written; otherwise
// (an installed program) in the user's configuration folder.

#include <QString>

namespace datafiles {

// The file `name` is written here: in `programDir` when the folder and the
// file there can be written and the program is not an installed one (an
// installation puts "instalado.txt" in its folder), else in the user's
// configuration folder
// (created when missing).
QString writablePath(const QString& programDir, const QString& name);

// The file `name` is read from where it is written, or, while no file is
// there yet, from beside the program (where an installation may have put one).
QString readablePath(const QString& programDir, const QString& name);

}  // namespace datafiles
