#pragma once

#include <QString>

namespace quorvan {

/// Opens a file with the desktop's program. Where no program takes it, the user is told so and offered the folder
/// that holds it; a folder that cannot be opened is told alone.
///
///     abreComPrograma(pdf);
void abreComPrograma(const QString& caminho, const QString& topico = "Aviso");

} // namespace quorvan
