#pragma once

#include <QString>

/// Where the programs keep their files. Folders are given without a trailing separator.
namespace quorvan::platform {

/// The installation settings: $QUORVAN_INSTALLATION, or "quorvan.ini" beside the executable.
QString installationFile();

/// A short name that tells this installation from others of the same user.
QString profileId();

/// The user's private (0700) temporary folder for this installation; created when missing.
QString PastaTemporaria();

/// This workstation and process, as the database should know them.
QString workstationName();

} // namespace quorvan::platform
