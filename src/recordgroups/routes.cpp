/*
 * Hooks two things up for the rest of the program: the panel that the field engine uses for record
 * groups, and the handler of AbreComplemento requests. The handler opens one form over the chosen
 * records; on commit it turns each record's values into assignments and hands the records to the
 * request's own callbacks.
 */
#include "recordgroups/routes.h"

#include "recordgroups/complementform.h"
#include "recordgroups/grupospanel.h"
#include "recordgroups/queries.h"
#include "shared/navigation.h"
#include "shared/requests/fieldform.h"

namespace quorvan::recordgroups {

namespace {

void abreComplemento(const AbreComplemento& pedido, QObject* opener)
{
    const auto grava = [pedido](const auto&, const QList<RowForm::Valores>& valores, std::function<void(bool)> fim) {
        QList<AbreComplemento::Escolhido> escolhidos = pedido.escolhidos;
        // Pairs by position: list i of valores goes to record i, so the form has to return one
        // list for each chosen record, in the order of escolhidos.
        for (qsizetype i = 0; i < escolhidos.size(); ++i)
            escolhidos[i].valores = fieldform::PendingStatement{.values = valores[i]}.assignments();
        // The request hears of completion only after a successful write, and before fim lets the
        // form go on.
        const auto conclui = [pedido, escolhidos, fim = std::move(fim)](bool gravou) {
            if (gravou)
                pedido.completed(escolhidos);
            fim(gravou);
        };
        if (pedido.completed && pedido.grava)
            return pedido.grava(escolhidos, conclui);
        conclui(true);
    };

    QStringList nomes;
    for (const AbreComplemento::Escolhido& escolhido : pedido.escolhidos)
        nomes.append(escolhido.texto);
    auto* form = new ComplementForm(
        {.host = {.tabela = pedido.tabelaCommit, .codPasta = pedido.codPasta, .codModulo = pedido.codModulo},
         .linhas = pedido.campos,
         .adapter = adapterDoGrupo(pedido.layout == AbreComplemento::Layout::FieldForm, fieldform::Reader::Complement)},
        nomes, grava);
    form->setTitle("Cadastro de " + pedido.tpBusca);
    form->showCentred(opener);
}

} // namespace

void registerRoutes()
{
    fieldform::setGroupFactory([] { return new GruposPanel; });
    Navigation::provide<AbreComplemento>(abreComplemento);
}

} // namespace quorvan::recordgroups
