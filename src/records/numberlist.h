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

} // namespace quorvan::records
