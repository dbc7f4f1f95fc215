#pragma once

#include <QStringList>

class QTextStream;

namespace veriz {

// The file commands of the command-line tool. `arguments` are those after
// the command's name. Each returns 0 on success, 1 when a file cannot be
// read or written (with a message naming it on `err`), 2 on wrong usage.

// `switches DEFS.xml`: the switch table read from a definition file.
int runSwitchesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
// `show CFG --defs DEFS.xml`: every switch's state and value after a load.
int runShowCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
// `import PLAIN.cfg --defs DEFS.xml --out OUT.cfg`: the section-form file a load and save would write.
int runImportCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
// `set CFG --defs DEFS.xml name=on|off|VALUE ...`: changes switches and saves.
int runSetCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace veriz
