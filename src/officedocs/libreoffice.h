#pragma once

#include <QString>

#include <chrono>
#include <optional>

/// The office suite run headless, for the formats that this program does not read itself: legacy .doc and .xls
/// models become Office Open XML, and documents become PDF.
///
/// Each conversion is one process of its own, started with an argument list, with a private profile in a fresh
/// temporary folder that it removes afterwards, so that conversions never wait for one another or for the user's own
/// office program. A conversion that outlasts its time limit is ended with all its processes.
namespace quorvan::officedocs {

enum class Target { Docx, Xlsx, Pdf };

/// The extension of the target's files, with its dot: ".docx", ".xlsx", ".pdf".
QString extensionOf(Target target);

/// The target that makes a model readable, for the legacy formats: Docx for ".doc", Xlsx for ".xls"; letter case is
/// ignored. Nothing for any other file.
std::optional<Target> legacyTarget(const QString& fileName);

/// Whether the office suite is installed.
bool officeSuiteAvailable();

/// Converts the file into the folder, under its own base name and the target's extension, replacing a file of that
/// name. Returns the new file's path. Throws OfficeError with a message for the user when the suite is not installed,
/// does not end within the limit, fails, or writes no file. Any thread may call; it blocks until the end.
QString convert(const QString& file, Target target, const QString& outputFolder,
                std::chrono::milliseconds limit = std::chrono::minutes(2));

} // namespace quorvan::officedocs
