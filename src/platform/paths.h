#pragma once

#include <QString>

/// Where the programs keep their files. Folders are given without a trailing separator.
namespace quorvan::platform {

/// The installation settings: $QUORVAN_INSTALLATION, or "quorvan.ini" beside the main executable.
QString installationFile();

/// The scanner companion's executable, in a subfolder of the main program's.
QString scannerProgram();

/// A short name that tells this installation from others of the same user.
QString profileId();

/// The user's private (0700) temporary folder for this installation; created when missing.
QString PastaTemporaria();

/// The user's lasting data, whatever the installation; created when missing.
QString userDataFolder();

/// Where to write what belongs "beside the executable": the folder of installationFile() or, when the user may not
/// write there, a folder of the user's own for this installation.
QString programDataFolder();

/// Where to read such a file: in programDataFolder(), unless only the installation's folder has it.
QString programDataFile(const QString& name);

/// This workstation and process, as the database should know them.
QString workstationName();

} // namespace quorvan::platform
