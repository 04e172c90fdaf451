#include "case/rules.h"

namespace quorvan::cases {

QString abaInicial(const QStringList& nomes, const QString& pedida, const QString& lembrada)
{
    if (nomes.contains(pedida))
        return pedida;
    if (const QStringList parecidas = nomes.filter(pedida, Qt::CaseInsensitive);
        !pedida.isEmpty() && !parecidas.isEmpty())
        return parecidas.first();
    return nomes.contains(lembrada) ? lembrada : nomes.value(0);
}

} // namespace quorvan::cases
