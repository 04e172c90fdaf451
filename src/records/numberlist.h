#pragma once

#include "records/queries.h"

class QComboBox;
class QString;

namespace quorvan::records {

/// An editor's list of the case's numbers ("Nº do Processo"). The numbers are long texts, so the box keeps to the
/// width of its line whatever their length, and makes its drop-down list only as it first drops down.
QComboBox* listaDeNumeros(const QString& objectName);

/// Fills such a list anew with the case's numbers, each with its key.
void mostraNumeros(QComboBox* lista, const QList<NumeroDoCaso>& numeros);

/// The key of the number that an editable list's text names: the item chosen, or the one whose whole text was typed,
/// in any capitals; 0 for a text that names none, though an item stays chosen under it.
int numeroDoTexto(const QComboBox* lista);

} // namespace quorvan::records
