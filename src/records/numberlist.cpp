#include "records/numberlist.h"

#include <QComboBox>

namespace quorvan::records {

void mostraNumeros(QComboBox* lista, const QList<NumeroDoCaso>& numeros)
{
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->clear();
    for (const NumeroDoCaso& numero : numeros)
        lista->addItem(numero.texto, numero.codigo);
}

} // namespace quorvan::records
