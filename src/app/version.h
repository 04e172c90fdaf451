#pragma once

#include <QCoreApplication>

namespace quorvan::app {

/// The four-part version of this program.
QString VersaoExe();

/// An installed copy of the program; by default the one that runs.
struct Programa {
    QString executavel = QCoreApplication::applicationFilePath();
    QString versao = VersaoExe();
};

} // namespace quorvan::app
