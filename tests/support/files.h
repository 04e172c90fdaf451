#pragma once

#include <QByteArray>
#include <QStringList>

namespace quorvan::test {

/// Creates the missing folders too, and gives the path back.
QString writeFile(const QString& path, const QByteArray& bytes = "x");

/// Empty for a missing file.
QByteArray readFile(const QString& path);

/// The names of all that a folder holds, hidden or not, in order.
QStringList entriesOf(const QString& folder);

/// Runs a program to its end and gives its output's lines; a failed run gives one line with its exit code and errors.
QStringList run(const QString& program, const QStringList& arguments);

/// Whether the process has loaded that shared library, by its file name.
bool isLoaded(const char* file);

/// The ids of the processes that this one started and that still run that program, by its file name.
QStringList childProcesses(const QString& program);

} // namespace quorvan::test
