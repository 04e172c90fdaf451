/*
 * Shows a case's entries as cards in two levels, the numbers and the entries under the open one,
 * and runs the commands on them. The open folder and the filters feed the queries; the rows read
 * are kept in two lists, and the cards refer back to the entries by index. Editing, removing,
 * merging and the protocol read the selection first and then wait for the user's rights, while
 * e-mail asks for the rights first. Removing and merging end in a reload that follows the
 * selection stored in the tab's state. Two loaders run beside the card loads, one for principal
 * files and one for the protocol, and each is cancelled once what it was started for is replaced.
 */
#include "progress/tab.h"

#include "files/downloads.h"
#include "files/mail/compose.h"
#include "progress/protocol.h"
#include "progress/rules.h"
#include "search/requests.h"
#include "shared/navigation.h"
#include "shared/questions.h"
#include "shared/requests/casecommands.h"
#include "shared/requests/progress.h"

#include <QToolButton>

namespace quorvan::progress {

using records::Andamento;
using records::FiltroAndamento;

// The two member pointers tie the levels to the case's stored selection: the open number goes with
// numeroAndamento, the entry with andamento. removeAndamentos() and mescla() write the second one
// before they reload.
TFrameMenuTopAndamento::TFrameMenuTopAndamento(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopAndamento",
                   .levels = ui::CardList::Levels::Groups,
                   .multipla = true,
                   .chave = &SelecaoProcesso::numeroAndamento,
                   .chaveFilho = &SelecaoProcesso::andamento,
                   .carregando = "Consultando numero(s) com andamento(s)",
                   .vazio = "Nenhum andamento encontrado",
                   .carregandoFilhos = "Carregando Andamento(s), aguarde...",
                   .semFilhos = "Nenhum andamento encontrado",
                   .semSelecao = "Nenhum andamento selecionado",
                   .detalhe = {.error = "Ocorreu um erro ao pesquisar os detalhes do andamento."}},
                  parent)
{
    // Each filter switches one flag of the same filtroAndamento. Both the query of the numbers and
    // the query of the entries receive that whole filter, so a number and the entries under it are
    // chosen by the same flags.
    addFiltro("PnlInterno", "Interno", &records::EstadoAbas::filtroAndamento, &FiltroAndamento::interno);
    addFiltro("PnlProcessuais", "Processual", &records::EstadoAbas::filtroAndamento, &FiltroAndamento::processual);
    addFiltro("PnlClientes", "Cliente", &records::EstadoAbas::filtroAndamento, &FiltroAndamento::cliente);
    addFiltro("PnlAcordo", "Acordo", &records::EstadoAbas::filtroAndamento, &FiltroAndamento::acordo);
    createArquivos();
    createCommands();
}

void TFrameMenuTopAndamento::createArquivos()
{
    using attachments::Acao;
    // Adding and dropping need one entry to receive the file, so they go through unico(), which
    // warns by itself; its empty optional counts as a refusal. Any other action passes without a
    // look at the selection.
    const auto precondicao = [this](Acao acao) {
        return (acao != Acao::Adicionar && acao != Acao::Soltar)
            || unico("Para adicionar arquivo selecione apenas um andamento!");
    };
    addArquivosAdiados({.topico = topico,
                        .precondicao = precondicao,
                        .comEdicao = {Acao::Adicionar, Acao::Soltar, Acao::Repositorio, Acao::Remover},
                        .principal = arquivoPrincipal(),
                        .contagem = attachments::Contagem::Exibidos,
                        .copiaSoltos = false,
                        .recusaDeTexto = "Não é possivel enviar texto como arquivo para nuvem",
                        .formatoInforma = false,
                        .avisoEmUso = "O arquivo + %1 esta aberto em outro processo, verifique!",
                        .menuCompletoNaGrade = false});

    // A card's action downloads the entry's principal file. An entry without one does nothing.
    connect(cards(), &ui::CardList::actionTriggered, this, [this](const QString&, const ui::CardRef& card) {
        if (const std::optional<files::ArquivoGuardado> principal = m_andamentos[card.index].principal)
            files::DownloadArquivo(*principal);
    });
    // A protocol being prepared belongs to the entry that was selected when it was asked for.
    // Without this cancel, its window could open for an entry the user has already left.
    connect(cards(), &ui::CardList::selectionChanged, this, [this] { m_protocolo.cancel(); });
    // The transfers are shared beyond this tab, so changes to other tables' files are ignored. The
    // table's name is compared without regard to case.
    connect(&files::transfers(), &files::Transfers::filesChanged, this, [this](const QString& tabela) {
        if (tabela.compare(tabelaAndamento.nome, Qt::CaseInsensitive) == 0)
            atualizaPrincipais();
    });
}

void TFrameMenuTopAndamento::createCommands()
{
    ui::CommandBar* bar = commands();
    const auto alteraFase = [this] { Navigation::open(AlteraFaseProcesso{caso().codPasta}, this); };
    bar->addCommand("BtnFase", "scales", "Fase do Processo", alteraFase);
    bar->addCommand("BtnMover", "folder", "Mover p/ outra pasta", [this] { moveAndamentos(); });
    bar->addCommand("BtnMesclar", "merge", "Mesclar Andamento", [this] { mescla(); });
    bar->addSeparator();
    bar->addCommand("BtnEmail", "mail", "E-Mail", [this] { enviaEmail(); });
    // The button stays visible but disabled where the protocol window cannot be opened.
    bar->addCommand("BtnProtocolo", "receipt", "Protocolo", [this] { geraProtocolo(); })
        ->setEnabled(Navigation::canOpen<AbreProtocolo>());
    bar->addSeparator();
    bar->addCommand("BtnNovo", "add", "Novo", [this] { novoAndamento(); });
    bar->addCommand("BtnEditar", "edit", "Editar", [this] { editaAndamento(); });
    bar->addCommand("BtnDeletar", "remove", "Deletar", [this] { removeAndamentos(); });
}

void TFrameMenuTopAndamento::populaCampos()
{
    // Folder and filter are copied into the query as it is made, so the query does not touch the
    // tab's state while it runs, and a filter changed meanwhile does not alter it.
    loadCards(
        m_numeros,
        [codPasta = caso().codPasta, filtro = estado().filtroAndamento](db::Connection& db) {
            return records::listaNumerosComAndamentos(db, codPasta, filtro);
        },
        records::cardDoNumero);
}

std::function<QList<Andamento>(db::Connection&)> TFrameMenuTopAndamento::consultaAndamentos(int codNumero)
{
    // Shared by loadChildren() and atualizaPrincipais(), so that a refresh reads the entries under
    // the same conditions as the load that showed them.
    return [codPasta = caso().codPasta, codNumero, filtro = estado().filtroAndamento](db::Connection& db) {
        return records::listaAndamentos(db, codPasta, codNumero, filtro);
    };
}

void TFrameMenuTopAndamento::loadChildren(int codNumero)
{
    // The list is about to be replaced, and a refresh started for the earlier one could otherwise
    // arrive later and put older principal files on the new cards.
    m_principais.cancel();
    loadChildCards(m_andamentos, consultaAndamentos(codNumero), records::cardDoAndamento);
}

records::EntityFrame::Detalhe TFrameMenuTopAndamento::detalhe(const ui::CardRef& card)
{
    // The row is found by the card's index and the HTML by its key, so m_andamentos must stay in
    // the order of the cards.
    const Andamento& andamento = m_andamentos[card.index];
    return {.html = dadosAndamento(card.key),
            .arquivos = {tabelaAndamento.nome, andamento.codigo, andamento.codTipo, andamento.tipo, modulo},
            .codDigi = andamento.codDigi};
}

/// The paper clips follow the files, while the selection and the scroll position stay.
void TFrameMenuTopAndamento::atualizaPrincipais()
{
    // With no number open there are no entry cards to refresh; the next loadChildren() reads the
    // files anyway.
    const std::optional<int> codNumero = cards()->expandedKey();
    if (!codNumero)
        return;
    if (cards()->childCards().isEmpty()) // The running load may have read them before the change.
        return loadChildren(*codNumero);

    // Only the principal file is copied from the rows read. Entries are matched by code, not by
    // position, and a row that is not on screen is skipped, so this refresh neither adds nor
    // removes cards.
    m_principais.start(consultaAndamentos(*codNumero), [this](const QList<Andamento>& lidos) {
        for (const Andamento& lido : lidos) {
            const auto exibido = std::ranges::find(m_andamentos, lido.codigo, &Andamento::codigo);
            // A card is redrawn when either side has a principal file. If the shown entry had one
            // and the row read has none, the clip must go; if both have none, nothing can have
            // changed.
            if (exibido == m_andamentos.end() || (!exibido->principal && !lido.principal))
                continue;
            exibido->principal = lido.principal;
            cards()->updateChild(records::cardDoAndamento(*exibido));
        }
    });
}

std::optional<Andamento> TFrameMenuTopAndamento::unico(const QString& seVarios)
{
    // One selected gives the entry, none gives the fixed warning, and two or more give the
    // caller's text. A caller that gets nothing back just returns, as the user has already been
    // told.
    const qsizetype quantos = cards()->selection().size();
    if (quantos == 1)
        return atual(m_andamentos);
    messages::warn(topico, quantos > 1 ? seVarios : "Nenhum andamento selecioando!");
    return std::nullopt;
}

bool TFrameMenuTopAndamento::haSelecao()
{
    // Asks for a current card and accepts several selected ones, unlike unico(), because removing
    // and merging work on many entries.
    if (cards()->current())
        return true;
    messages::warn(topico, "Nenhum andamento selecionado, verifique!");
    return false;
}

void TFrameMenuTopAndamento::novoAndamento()
{
    comDireitos({regraUsuario(Regra::AdicionarAndamento, caso().codPasta)},
                [this] { Navigation::open(AbreAndamento{.codPasta = caso().codPasta}, this); });
}

void TFrameMenuTopAndamento::editaAndamento()
{
    if (cards()->cards().isEmpty())
        return messages::warn("andamento", "Nenhum andamento encontrado!");
    const std::optional<Andamento> andamento = unico("Para editar selecione apenas um andamento!");
    if (!andamento)
        return;
    // Only the code goes into the callback, not the whole entry; the window is opened by folder
    // and code.
    seAlterar(tabelaAndamento.nome, Regra::EditarAndamento, {andamento->codigo}, [this, codigo = andamento->codigo] {
        Navigation::open(AbreAndamento{.codPasta = caso().codPasta, .codAndamento = codigo}, this);
    });
}

void TFrameMenuTopAndamento::removeAndamentos()
{
    // The keys are copied on the click and handed on through the rights check, the question and
    // the write. What is removed is therefore what was selected then, whatever is selected when
    // the callback runs.
    const QList<int> codigos = cards()->selectedKeys();
    if (!haSelecao())
        return;
    seAlterar(tabelaAndamento.nome, Regra::RemoverAndamento, codigos, [this, codigos] {
        if (!messages::confirm(topico, perguntaRemocao(codigos.size()), messages::Icon::Question))
            return;
        gravaCada(
            topico, codigos, [](db::Connection& db, int codigo) { removeAndamento(db, codigo); },
            [this](bool todos) {
                if (!todos)
                    return;
                estado().selecao.andamento = SelecaoProcesso::nenhum;
                recarrega();
            });
    });
}

void TFrameMenuTopAndamento::enviaEmail()
{
    // The cards and the selection are looked at only once the right has come, so the message is
    // about the entry selected at that moment.
    comDireitos({regraUsuario(Regra::EnviarEmail)}, [this] {
        if (cards()->cards().isEmpty())
            return messages::warn(topico, "Nenhum andamento encontrado.");
        if (const std::optional<Andamento> andamento = unico("Para enviar email, selecione apenas um andamento!")) {
            files::abreEmail({.assunto = assuntoDoEmail(*andamento),
                              .mensagem = andamento->descricao,
                              .tabelaOrigem = tabelaAndamento.nome,
                              .codOrigem = andamento->codigo,
                              .codPasta = caso().codPasta},
                             this);
        }
    });
}

void TFrameMenuTopAndamento::moveAndamentos()
{
    // The search window receives the keys and does the rest. Its callback is tied to the case
    // context and not to this tab, as the protocol's is.
    search::abre(search::MudaPasta{.tabela = tabelaAndamento.nome,
                                   .codigos = cards()->selectedKeys(),
                                   .codPasta = caso().codPasta,
                                   .codCarteira = caso().codCarteira,
                                   .assunto = "Andamento",
                                   .moveu = {&records::CaseContext::current(), recarrega}},
                 this);
}

void TFrameMenuTopAndamento::mescla()
{
    // Entries and keys must be in the same order: the question names the first entry as the
    // destination, while the write takes the first key.
    const QList<Andamento> andamentos = selecionados(m_andamentos);
    const QList<int> codigos = cards()->selectedKeys();
    if (!haSelecao())
        return;
    seAlterar(tabelaAndamento.nome, Regra::RemoverAndamento, codigos, [this, andamentos, codigos] {
        if (codigos.size() == 1) {
            return messages::warn(topico, "Apenas um andamento selecionado!\n"
                                          "Selecione outro(s) andamento(s) mantendo pressionado a tecla CTRL.\n"
                                          "Lembre-se o primeiro andamento ira receber as informações do(s) "
                                          "andamento(s) seguinte(s).");
        }
        // The question comes after the rights and after the check for a single entry, so the user
        // confirms only a merge that can start.
        if (!messages::confirm(topico, perguntaMescla(andamentos.first(), codigos.size()), messages::Icon::Question))
            return;

        // The log is filled by the write and read by the callback that follows it. Both hold the
        // same string through the shared pointer, since this method has returned by then.
        auto log = std::make_shared<QString>();
        // The first key receives the others: with 7, 9 and 12 selected, 7 is the destination and
        // the list passed on is 9 and 12.
        grava(
            topico,
            [log, codigos](db::Connection& db) { *log = mesclaAndamentos(db, codigos.first(), codigos.mid(1)); },
            [this, log, codigos](const Outcome& mesclados) {
                if (!mesclados)
                    return;
                const QString texto = *log + "\n\n\nQuorvan - ZUNT";
                // The destination survives the merge, so it is stored as the selection that the
                // reload should find.
                estado().selecao.andamento = codigos.first();
                recarrega();
                // The log window opens only if the log could be written to a file; the merge
                // itself stands either way.
                if (const std::optional<QString> arquivo = gravaLogProcesso(texto))
                    rotinamensagemLOG(*arquivo, "PROCMESCLAANDAMENTO");
            });
    });
}

/// The rights, the protocol's state and its documents are read on a worker; the window opens once they have come,
/// unless the selection has changed meanwhile.
void TFrameMenuTopAndamento::geraProtocolo()
{
    const std::optional<Andamento> andamento = unico("Para abrir o modo de protocolo selecione apenas um andamento!");
    if (!andamento)
        return;
    comDireitos(direitosDoProtocolo(*andamento), [this, andamento = *andamento] {
        // The folder and the entry are copied, as the preparation runs away from the tab. A second
        // request uses this same loader, which a change of selection cancels.
        m_protocolo.start([codPasta = caso().codPasta,
                           andamento](db::Connection& db) { return preparaProtocolo(db, codPasta, andamento); },
                          [this](PreparoProtocolo preparo) {
                              // A preparation without a request carries its own caption and text
                              // saying why, and no window opens.
                              if (!preparo.pedido)
                                  return messages::warn(preparo.topico, preparo.aviso);
                              // The callback is added here, not by the preparation, because it
                              // refers to this tab, which the worker must not touch.
                              preparo.pedido->alterou = {this, [this] { populaCamposInformacao(); }};
                              Navigation::open(*preparo.pedido, this);
                          },
                          [](const QString& error) { messages::error(topico, error); });
    });
}

} // namespace quorvan::progress
