/*
 * Adds the add, edit and remove buttons to the type list and carries out their commands. Each
 * command runs in stages: a worker reads the user's right and whatever else is needed, the answer
 * opens a search or form or starts a write, and a successful write or save reloads the list. Every
 * command has loaders of its own, so one can be cancelled or refused without touching the others.
 * Work for a worker gets copies of the origin and the choices, not the members.
 */
#include "files/typecommands.h"

#include "files/typelist.h"
#include "search/requests.h"
#include "shared/navigation.h"
#include "shared/rights.h"
#include "shared/runner.h"
#include "ui/widgets.h"

namespace quorvan::files {

namespace {

// Names the search whose rights govern adding to and removing from the filter; edita() asks for
// another one.
constexpr char chaveFiltro[] = "FLT_TpArquivo_TpOrigem.Cod_TpArquivo";

} // namespace

// As a child of the list it can't outlive m_list, so the plain pointer holds.
TypeCommands::TypeCommands(TypeList* list, Origem origem)
    : QObject(list)
    , m_list(list)
    , m_origem(std::move(origem))
{
    // Returns the button so that a caller can still change it, as is done for the edit button.
    const auto add = [this](const char* name, const char* icon, const char* hint, void (TypeCommands::*command)()) {
        QToolButton* button = ui::iconButton(name, icon, hint);
        connect(button, &QToolButton::clicked, this, command);
        m_list->addButton(button);
        return button;
    };
    add("AdvBtnAddArquivo", "add", "Neste botão será chamado o modulo de pesquisa para adicionar um tipo de arquivo.",
        &TypeCommands::adiciona);
    // Settled once, when the buttons are made: without a form that opens AbreCampos the button
    // stays disabled.
    add("AdvBtnEdita", "edit", "Neste botão é possivel editar o tipo de arquivo selecionado.", &TypeCommands::edita)
        ->setEnabled(Navigation::canOpen<AbreCampos>());
    add("AdvBtnDeleta", "remove",
        "Irá desativar e remover desta lista o tipo de arquivo, para remover vá até o modulo de pesquisa.",
        &TypeCommands::remove);
    connect(m_list, &TypeList::selectionChanged, this, [this] { m_edicao.cancel(); });
}

void TypeCommands::adiciona()
{
    // The filter's fields are read only after the right is granted, and the search opens only
    // after both.
    m_adicao.pede({regraUsuario(Regra::AdicionarTipoArquivo)}, [this] {
        m_adicao.leitura().start([origem = m_origem](db::Connection& db) { return camposDoFiltro(db, origem); },
                                 [this](const CamposFiltro& campos) { pesquisa(campos); },
                                 [](const QString& error) { messages::error("Tipo arquivo", error); });
    });
}

void TypeCommands::pesquisa(const CamposFiltro& campos)
{
    // The text typed in the list's filter becomes the search's starting argument, so a type that
    // was looked for in vain needn't be typed again.
    search::Pesquisa pesquisa{.chave = chaveFiltro,
                              .contexto = contexto(),
                              .argumento = m_list->filterText(),
                              .tpBusca = "Tp. de arquivo",
                              .multipla = true,
                              .aceita = [this](const QList<search::Escolha>& escolhas) { return saoNovos(escolhas); }};
    // Shared by both ways of adding. reload() gets the code of the first chosen type; value(0)
    // copes with an empty list by giving a default entry.
    const auto mostra = [this](const QList<AbreComplemento::Escolhido>& escolhidos) {
        m_list->reload(escolhidos.value(0).codigo);
    };
    // If the filter has a visible field, a form asks for its values and insere() writes them with
    // the types. Otherwise there is nothing to ask, and the choice is written as soon as it is
    // made, without values.
    if (campos.algumVisivel) {
        pesquisa.complemento = {.campos = campos.linhas,
                                .tabelaCommit = tabelaFiltro,
                                .tpBusca = pesquisa.tpBusca,
                                .codModulo = pesquisa.contexto.codModulo,
                                .grava = std::bind_front(&TypeCommands::insere, this, campos),
                                .completed = {this, mostra}};
    } else {
        pesquisa.escolheu = {this, [this, campos, mostra](const QList<search::Escolha>& escolhas) {
                                 QList<AbreComplemento::Escolhido> escolhidos;
                                 for (const search::Escolha& escolha : escolhas)
                                     escolhidos.append({escolha.codigo, escolha.texto});
                                 // Written on a worker; the list shows them once they stand.
                                 TExecRaisErrorQuery("Tipo arquivo")
                                     .transaction(m_insercao, insercao(campos, escolhidos),
                                                  [mostra, escolhidos](const TExecRaisErrorQuery::Answer& answer) {
                                                      // After a failed write the list stays as it was.
                                                      if (answer.outcome)
                                                          mostra(escolhidos);
                                                  });
                             }};
    }
    search::abre(std::move(pesquisa), m_list);
}

bool TypeCommands::saoNovos(const QList<search::Escolha>& escolhas) const
{
    // One type that is already listed refuses the whole choice. With 3 and 7 in the list, choosing
    // 5 and 7 warns about 7 and adds neither; the first one found ends the check, so there is a
    // single warning.
    const QList<TipoArquivo>& tipos = m_list->tipos();
    for (const search::Escolha& escolha : escolhas) {
        if (std::ranges::find(tipos, escolha.codigo, &TipoArquivo::codigo) != tipos.end()) {
            messages::warn("Aviso", "Campo " + escolha.texto + " já existe no filtro.");
            return false;
        }
    }
    return true;
}

std::function<void(db::Connection&)> TypeCommands::insercao(const CamposFiltro& campos,
                                                            const QList<AbreComplemento::Escolhido>& escolhidos)
{
    // Nothing is written yet: the returned function runs later on a worker, after this call's
    // arguments may be gone, and so keeps copies.
    return [campos, escolhidos](db::Connection& db) {
        // One insert for each type, all in the caller's transaction: if the third fails, the first
        // two don't stand either.
        for (const AbreComplemento::Escolhido& escolhido : escolhidos)
            db.execute(insereNoFiltro(campos, escolhido.codigo, escolhido.valores));
    };
}

void TypeCommands::insere(const CamposFiltro& campos, const QList<AbreComplemento::Escolhido>& escolhidos,
                          std::function<void(bool)> fim)
{
    // On a worker; the field form stays busy until this answer, and closes once the types stand.
    TExecRaisErrorQuery("Tipo arquivo")
        .transaction(m_insercao, insercao(campos, escolhidos),
                     [fim = std::move(fim)](const TExecRaisErrorQuery::Answer& answer) {
                         // Called for a failure as well, since the form waits for it. Only a write
                         // that succeeded and was not stopped counts as true.
                         fim(answer.outcome && !answer.stopped);
                     });
}

void TypeCommands::remove()
{
    // One loader serves both reads and the removal, so this check covers all the stages.
    if (m_remocao.isRunning())
        return;
    // Taken before the reads begin, so a selection that changes meanwhile doesn't change what is
    // removed.
    const QList<TipoArquivo> tipos = m_list->requireSelection();
    if (tipos.isEmpty())
        return;
    // The search's right, then the type's filters, each on a worker; the button takes no second press meanwhile.
    m_remocao.start(
        [contexto = contexto()](db::Connection& db) { return search::leDefinicao(db, chaveFiltro, contexto); },
        [this, tipos](const search::Definicao& definicao) {
            // The right comes with the search's definition, so it is known only now, and the
            // filters are not read without it.
            if (!definicao.remove)
                return messages::error("Aviso", "Usuário sem permissão para remover tp. de arquivo");
            m_remocao.start(
                [origem = m_origem, tipos](db::Connection& db) { return filtrosDosTipos(db, origem, tipos); },
                [this](const QList<int>& filtros) { removeFiltrosDe(filtros); },
                [](const QString& error) { messages::error("Arquivo", error); });
        },
        [](const QString& error) { messages::error("Aviso", error); });
}

void TypeCommands::removeFiltrosDe(const QList<int>& filtros)
{
    // These are codes of filters, not of types. A listed type may have no filter for this origin,
    // and the warning comes only if none of the selected ones has. With three types selected and
    // two filters found, those two are removed without a word about the third.
    if (filtros.isEmpty()) {
        return messages::warn("Aviso", "Tp. de arquivo, não esta em filtro\n"
                                       "Clique no sinal de \"mais\", para ter acesso direto a tabela.");
    }
    TExecRaisErrorQuery("Arquivo").executaQuery(m_remocao, removeFiltros(filtros),
                                                [this](const TExecRaisErrorQuery::Answer& answer) {
                                                    if (answer.outcome)
                                                        m_list->reload();
                                                });
}

void TypeCommands::edita()
{
    const std::optional<TipoArquivo> tipo = m_list->requireOne();
    if (!tipo)
        return;
    // The right to edit comes from the search for the types themselves, not from the filter's
    // search used by the other two buttons.
    m_edicao.start(
        [contexto = contexto()](db::Connection& db) { return search::leDefinicao(db, "Cod_TpArquivo", contexto); },
        [this, codigo = tipo->codigo](const search::Definicao& definicao) {
            if (!definicao.edita)
                return messages::error("Aviso", "Usuário sem permissão para editar tp. de arquivo");
            // The definition just read also tells the form which fields, table and column to work
            // on. The code is the one selected at the click, and the saved code goes back to
            // reload().
            Navigation::open(AbreCampos{.fnCampos = definicao.fnCampos,
                                        .tabelaCommit = definicao.tabelaCommit,
                                        .colunaWhere = definicao.colunaWhere,
                                        .nomePK = "Tb_TpArquivo",
                                        .codPK = codigo,
                                        .codModulo = contexto().codModulo,
                                        .tpBusca = "Tp. de Arquivo",
                                        .saved = {this, [this](int salvo) { m_list->reload(salvo); }}},
                             m_list);
        },
        [](const QString& error) { messages::error("Aviso", error); });
}

search::Contexto TypeCommands::contexto() const
{
    // The module's name is compared without case: "proc" and "PROC" both give the code of
    // Modulo::Consulta, any other name gives 0. Searches and their rights are read for this
    // context, so adding, editing and removing must all use it.
    const bool consulta = m_origem.modulo.compare("PROC", Qt::CaseInsensitive) == 0;
    return {.codAtual = m_origem.codTipo, .codModulo = consulta ? static_cast<int>(Modulo::Consulta) : 0};
}

} // namespace quorvan::files
