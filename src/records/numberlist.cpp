/*
 * Fills a combo box with texts and their keys, and turns its text back into a key.
 */
#include "records/numberlist.h"

#include "ui/inputs/dropdown.h"

#include <QComboBox>

namespace quorvan::records {

QComboBox* listaDeNumeros(const QString& objectName)
{
    return ui::dropDown(objectName, ui::Wheel::Chooses);
}

int numeroDoTexto(const QComboBox* lista)
{
    // Typing can leave currentIndex on the old item, so that item counts only while its text
    // equals the box's.
    int item = lista->currentIndex();
    if (item < 0 || lista->itemText(item) != lista->currentText())
        item = lista->findText(lista->currentText(), Qt::MatchFixedString);
    return item < 0 ? 0 : lista->itemData(item).toInt();
}

void mostraNumeros(QComboBox* lista, const QList<NumeroDoCaso>& numeros)
{
    lista->clear();
    for (const NumeroDoCaso& numero : numeros)
        lista->addItem(numero.texto, numero.codigo);
}

} // namespace quorvan::records
