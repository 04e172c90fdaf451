#include "case/rules.h"

#include "shared/text.h"

namespace quorvan::cases {

QString limpaTexto(const QString& texto)
{
    return RemoveEspacos(texto).trimmed();
}

QString emUmaLinha(const QString& texto)
{
    return limpaTexto(RemoveQuebra(texto).replace('\n', ' ').replace('\r', ' '));
}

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
