/*
 * Holds the repository's decisions that need neither a window nor a database: which tabs a case
 * shows, and which jobs a selection becomes. The window asks for the tabs first, then passes the
 * chosen items and the opener's request to the planner and starts what comes back. The results
 * depend on the arguments and the fixed list of tabs alone.
 */
#include "documents/rules.h"

namespace quorvan::documents {

// The order here is the order of the buttons in the window, and the object names are what the
// case's menu is matched against.
const QList<Aba>& abasDoRepositorio()
{
    static const QList<Aba> abas{{"PnlRepositorio", "Repositório", Escopo::Repositorio},
                                 {"PnlProcAndamento", "Andamento", Escopo::Andamento},
                                 {"PnlProcLancamento", "Lancamento", Escopo::Lancamento},
                                 {"PnlProcDeposito", "Deposito", Escopo::Deposito},
                                 {"PnlProcObjeto", "Objeto", Escopo::Objeto},
                                 {"PnlPessoa", "Pessoa", Escopo::Pessoa}};
    return abas;
}

// Keeps the order of the full list, whatever order the menu has. Case 7 with the menu
// "pnlprocobjeto" gives Repositório, Objeto and Pessoa; without a case only Repositório remains,
// even if names are passed.
QList<Aba> abasVisiveis(int codPasta, const QStringList& nomesDoMenu)
{
    QList<Aba> visiveis;
    for (const Aba& aba : abasDoRepositorio()) {
        const bool sempre = aba.escopo == Escopo::Repositorio || (codPasta > 0 && aba.escopo == Escopo::Pessoa);
        if (sempre || (codPasta > 0 && nomesDoMenu.contains(aba.objectName, Qt::CaseInsensitive)))
            visiveis.append(aba);
    }
    return visiveis;
}

QList<JobPlanejado> planoDosJobs(Escopo escopo, const QList<ItemRepositorio>& escolhidos, const AbreRepositorio& origem,
                                 const QString& nomeArquivoUnico)
{
    const PedidoJob base{.codPasta = origem.codPasta,
                         .codTpOrigem = origem.codTpOrigem,
                         .tabelaOrigem = origem.tabelaOrigem,
                         .tipoOrigem = origem.tipoOrigem,
                         .modulo = origem.modulo};
    QList<JobPlanejado> plano;
    if (escopo != Escopo::Repositorio) {
        // Each record gets each file: two records and three files make six clones, ordered by
        // record.
        for (const int codigo : origem.listaCodigoOrigem) {
            for (const ItemRepositorio& arquivo : escolhidos) {
                PedidoJob pedido = base;
                pedido.codigos = {codigo};
                pedido.codTpArquivo = arquivo.codTpArquivo;
                pedido.caminho = arquivo.caminho;
                plano.append({JobModelo::Clone, pedido, arquivo.titulo});
            }
        }
        return plano;
    }
    for (const ItemRepositorio& modelo : escolhidos) {
        const int codModelo = modelo.codModelo.value_or(-1);
        const std::optional<JobModelo> job = jobDoModelo(codModelo);
        // Skipped silently here; the window has already refused such a selection with a message.
        if (!job)
            continue;
        PedidoJob pedido = base;
        pedido.codRepositorio = modelo.codigo;
        pedido.codModelo = codModelo;
        pedido.codTpArquivo = modelo.codTpArquivo;
        // A report takes all records in a single job, and leaves before the shared name is set.
        // Three records give one report, but three documents from a Word model.
        if (*job == JobModelo::Relatorio) {
            pedido.codigos = origem.listaCodigoOrigem;
            plano.append({*job, pedido, modelo.titulo});
            continue;
        }
        pedido.nomeArquivoUnico = nomeArquivoUnico;
        for (const int codigo : origem.listaCodigoOrigem) {
            // The same request is reused with another code; the plan stores a copy, so earlier
            // entries keep theirs.
            pedido.codigos = {codigo};
            plano.append({*job, pedido, modelo.titulo});
        }
    }
    return plano;
}

} // namespace quorvan::documents
