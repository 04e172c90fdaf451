/*
 * Computes a deposit's total and balance from its typed amounts and words the question asked
 * before a removal.
 */
#include "deposits/rules.h"

namespace quorvan::deposits {

db::Decimal totalDoDeposito(const Valores& valores)
{
    db::Decimal total;
    // The components are named one by one because Valores also holds the two withdrawals, which
    // must not be added.
    for (const Valor componente : {Principal, Juros, Custas, Honorarios, Multa, Outros})
        total += valores[componente];
    return total;
}

// With 100 of principal, 10 of interest and withdrawals of 90 and 40, the balance is 110 - 90 - 40
// = -20.
db::Decimal saldoDoDeposito(const Valores& valores)
{
    return totalDoDeposito(valores) - valores[LevCliente] - valores[LevParte];
}

QString perguntaRemocao(qsizetype quantos)
{
    if (quantos > 1) {
        return QString("Deseja remover estes %1 depósitos?\nLembre-se, O servidor irá mante-los por 20 dias\n"
                       "Caso continue excluido, será removido permanentemente!")
            .arg(quantos);
    }
    return "Deseja remover este depósito?\nLembre-se, O servidor irá mante-lo por 20 dias\n"
           "Caso continue excluido, será removido permanentemente!";
}

} // namespace quorvan::deposits
