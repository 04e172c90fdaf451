#pragma once

// How to open the search windows. Each takes a request and answers with the chosen rows; what a choice does is the
// caller's business. The opener is the widget that asks.
//
//     search::abre(search::Pesquisa{.chave = "Db_Tarefa.Cod_Juizo", .contexto = {.codPasta = m_codPasta},
//                                   .tpBusca = "Local", .escolheu = {this, [this](const auto& escolhas) { ... }}},
//                  this);

#include "search/source.h"
#include "shared/reply.h"
#include "shared/requests/fieldform.h"

namespace quorvan::search {

/// Runs a window's search again and selects the row of that key, or else the first.
using Atualiza = Reply<int>;

/// The search window. Every request gets a window of its own.
struct Pesquisa {
    QString chave; ///< Of the search definition: "Table.Column" or a bare column.
    Contexto contexto;
    QString argumento;

    QString tpBusca; ///< What is searched, for messages.
    QString titulo;  ///< By default "Módulo de pesquisa - " and tpBusca.
    QString selecionar = "Selecionar";
    bool multipla = false;

    /// May refuse the choice, having told the user why; the window then stays open.
    std::function<bool(const QList<Escolha>&)> aceita;

    /// As `aceita`, for a check that waits for the database: it answers through the function that it is given, and
    /// the window takes no other choice meanwhile. A window that has closed meanwhile ignores the answer.
    using AceitaDepois = std::function<void(const QList<Escolha>&, std::function<void(bool aceitou)>)>;
    AceitaDepois aceitaDepois;

    /// Gets at least one row, after the window has closed.
    Reply<QList<Escolha>> escolheu;

    /// When set, the chosen rows go on to the complement form, which answers in place of `escolheu`.
    std::optional<AbreComplemento> complemento;

    /// The caller's own commands, behind the rights of the definition. Without the first two the dynamic field form
    /// adds and edits; without the last nothing can be removed.
    Reply<Atualiza> novo;
    Reply<Escolha, Atualiza> edita;
    Reply<Escolha, Atualiza> remove;

    /// The search was given up because this column of the context is missing; the user has been told.
    Reply<Coluna> faltou;
};

/// The selection dialog. There is one at a time.
struct Selecao {
    Fonte fonte;
    Contexto contexto;
    QString argumento;
    QString titulo;
    bool esperaArgumento = false; ///< Opens without searching, for a search of cases.

    std::function<bool(const Escolha&)> aceita; ///< As that of Pesquisa.
    Pesquisa::AceitaDepois aceitaDepois;        ///< As that of Pesquisa, with the one row chosen.
    Reply<Escolha> escolheu;                    ///< Without it the dialog only lists.
    Reply<Escolha> edita;                       ///< Adds the command "Editar", which closes the dialog.
};

/// Lets the user find a case, moves the records there and offers the log.
struct MudaPasta {
    enum class Janela {
        Pesquisa, ///< "Mover para outro processo - " and the subject.
        Selecao,  ///< "Mover p/ outra pasta".
    };

    QString tabela;
    QList<int> codigos;
    int codPasta = 0; ///< Where they are now.
    int codCarteira = 0;
    Janela janela = Janela::Pesquisa;
    QString assunto; ///< Such as "Andamento".
    Reply<> moveu;
};

void abre(Pesquisa pesquisa, QObject* opener);
void abre(Selecao selecao, QObject* opener);
void abre(const MudaPasta& pedido, QObject* opener);

} // namespace quorvan::search
