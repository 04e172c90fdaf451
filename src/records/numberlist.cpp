#include "records/numberlist.h"

#include "ui/inputs/dropdown.h"

#include <QComboBox>

namespace quorvan::records {

QComboBox* listaDeNumeros(const QString& objectName)
{
    return ui::dropDown(objectName, ui::Wheel::Chooses);
}

void mostraNumeros(QComboBox* lista, const QList<NumeroDoCaso>& numeros)
{
    lista->clear();
    for (const NumeroDoCaso& numero : numeros)
        lista->addItem(numero.texto, numero.codigo);
}

} // namespace quorvan::records
