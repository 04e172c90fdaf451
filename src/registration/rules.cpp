/*
 * Turns the form's values into what the registration procedure takes, and its answer into a case,
 * without keeping state. A field counts as blank when Valores has no key for it, so
 * camposFaltantes() has to see the values before comVazios() adds keys for blanks.
 */
#include "registration/rules.h"

#include <QRegularExpression>

namespace quorvan::registration {

QList<Campo> camposFaltantes(const Configuracao& configuracao, const Valores& valores)
{
    QList<Campo> faltantes;
    for (const auto& [campo, uso] : configuracao.asKeyValueRange()) {
        // A typed other number makes its type mandatory even where the type's own setting does
        // not, provided that the configuration has the type.
        const bool exigido = uso.obrigatorio || (campo == Campo::TpOutroNumero && valores.contains(Campo::OutroNumero));
        if (exigido && !valores.contains(campo))
            faltantes.append(campo);
    }
    return faltantes;
}

Valores comVazios(const Configuracao& configuracao, Valores valores)
{
    const auto completa = [&](Campo campo, const db::Value& vazio) {
        if (configuracao.contains(campo) && !valores.contains(campo))
            valores[campo] = vazio;
    };
    completa(Campo::NrProcesso, "");
    completa(Campo::VlrCausa, db::Decimal());
    return valores;
}

Partes partes(const Configuracao& configuracao, const Valores& valores)
{
    Partes partes;
    std::size_t posicao = 0;
    for (const Campo campo : camposDeParte) {
        if (!configuracao.contains(campo))
            continue;
        if (valores.contains(campo) || campo == Campo::AdvInterno)
            partes[posicao] = {valores.value(campo, 0), db::keyOrNull(configuracao[campo].papel.codigo)};
        // A configured field moves the place on even when blank: with the first pole blank and the
        // second filled, entry 0 stays null and the second goes to entry 1.
        ++posicao;
    }
    return partes;
}

std::optional<TabelaDigitalizada> tabelaDigitalizada(const QString& numero)
{
    static const QList<TabelaDigitalizada> tabelas = {
        {'A', "Db_Andamento", "Cod_Andamento", "Cod_TpAndamento"},
        {'L', "Db_Lancamento", "Cod_Lancamento", "Cod_TpLancamento"},
        {'B', "Db_Objeto", "Cod_Objeto", "Cod_TpObjeto"},
        {'P', "Db_Protocolo", "Cod_Protocolo", {}},
        {'R', "Db_Recibo", "Cod_Recibo", "Cod_TpRecibo"},
        {'T', "Db_LoteFin", "Cod_LoteFin", "Cod_TpLoteFin"},
        {'F', "Db_Kolm", "Cod_Kolm", {}},
    };
    for (const TabelaDigitalizada& tabela : tabelas) {
        if (numero.contains(tabela.letra))
            return tabela;
    }
    return std::nullopt;
}

ProcessoCadastrado ConsultaProcessoCad(const QString& RetornoBD)
{
    const auto entre = [&](const QString& tag) {
        // The lazy group stops at the first closing tag: "<cod_pasta>12</cod_pasta>" gives 12. A
        // missing tag captures nothing, which toInt() turns into 0.
        const QRegularExpression par(QString("<%1>(.*?)</%1>").arg(tag), QRegularExpression::CaseInsensitiveOption);
        return par.match(RetornoBD).captured(1);
    };
    return {entre("COD_PASTA").toInt(), entre("CODIGO_PASTA")};
}

} // namespace quorvan::registration
