#include "case/rules.h"

namespace quorvan::cases {

QString abaInicial(const QStringList& nomes, const QString& pedida, const QString& lembrada)
{
    if (nomes.contains(pedida))
        return pedida;
    // A request takes the place of the remembered tab, also when it names none of these.
    if (!pedida.isEmpty())
        return nomes.filter(pedida, Qt::CaseInsensitive).value(0, nomes.value(0));
    return nomes.contains(lembrada) ? lembrada : nomes.value(0);
}

int abaVizinha(const QList<bool>& habilitadas, int atual, int passo)
{
    const auto total = static_cast<int>(habilitadas.size());
    // The chosen tab itself is never the answer: choosing it again would reload its frame.
    int saltos = total - 1;
    if (atual < 0 || atual >= total) {
        atual = passo > 0 ? -1 : total;
        saltos = total;
    }
    for (int salto = 1; salto <= saltos; ++salto) {
        const int posicao = ((atual + salto * passo) % total + total) % total;
        if (habilitadas[posicao])
            return posicao;
    }
    return -1;
}

} // namespace quorvan::cases
