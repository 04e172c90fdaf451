#pragma once

#include "records/queries.h"

class QComboBox;

namespace quorvan::records {

/// Fills an editor's "Nº do Processo" list anew with the case's numbers, each with its key.
///
/// The numbers are long texts, so the box keeps to the width of its line whatever their length. That is told to the
/// box here, as the numbers come, and not as the editor is made: it builds the box's drop-down list, which nothing
/// shows before then.
void mostraNumeros(QComboBox* lista, const QList<NumeroDoCaso>& numeros);

} // namespace quorvan::records
