/*
 * Shows a case's natures and their entries as two levels of cards and runs the commands on them.
 * populaCampos() loads the natures into m_naturezas, loadChildren() loads the entries of one
 * nature into m_lancamentos, and detalhe() finds the shown entry in that second list by its card's
 * index. The commands work from the selection as selecionadas() or unico() reports it, and hand
 * their action to comDireitos() or seAlterar() as a callback. Removal ends by loading the tab
 * again.
 */
#include "caseentries/tab.h"

#include "caseentries/editor.h"
#include "caseentries/rules.h"
#include "caseentries/stopwatch.h"
#include "files/mail/compose.h"

namespace quorvan::caseentries {

using attachments::Acao;

// Several entries may be selected at once (multipla), so whatever needs exactly one must check for
// it: the file commands through the precondition below, editing and e-mail through unico().
TFrameMenuTopLancamento::TFrameMenuTopLancamento(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopLancamento",
                   .titulo = "Lista de Lançamento(s)",
                   .levels = ui::CardList::Levels::Groups,
                   .multipla = true,
                   .chave = &SelecaoProcesso::natureza,
                   .chaveFilho = &SelecaoProcesso::lancamento,
                   .carregando = "Consultando natureza",
                   .vazio = "Nenhum lançamento encontrado.",
                   .carregandoFilhos = "Carregando lançamento(s), aguarde...",
                   .semFilhos = "Nenhum lançamento encontrado.",
                   .semSelecao = "Nenhum lançamento selecionado",
                   .detalhe = {.error = "Ocorreu um erro ao pesquisar os detalhes do lançamento."}},
                  parent)
{
    // Adding and dropping files need one entry to attach them to, so they go on with exactly one
    // selected. Any other action passes unchecked. On refusal the user has already been told why:
    // three selected entries give the "apenas um" warning, none gives the other.
    const auto precondicao = [this](Acao acao) {
        if (acao != Acao::Adicionar && acao != Acao::Soltar)
            return true;
        const qsizetype quantos = selecionadas().size();
        if (quantos == 1)
            return true;
        if (quantos > 1)
            messages::warn("Andamento", "Para adicionar arquivo selecione apenas um lançamento!");
        else
            messages::warn(topicoLancamento, "Nenhum lançamento selecioando!");
        return false;
    };
    addArquivosAdiados({.topico = topicoLancamento,
                        .precondicao = precondicao,
                        .comEdicao = {Acao::Adicionar, Acao::Soltar, Acao::Repositorio, Acao::Remover, Acao::Renomear,
                                      Acao::Principal},
                        .direitos = {{Acao::Principal, {{Regra::EditarAndamento}}}},
                        // With several files selected, the first becomes the guide.
                        .principal =
                            [] {
                                // The guide is changed in a local copy, so its other settings stay
                                // as guiaDoLancamento() gives them.
                                attachments::Principal guia = guiaDoLancamento();
                                guia.comVarios = attachments::Principal::ComVarios::UsaPrimeiro;
                                return guia;
                            }(),
                        .semArquivo = {.topico = "Aviso",
                                       .texto = "Nenhum Arquivo Encontado para este lançamento!",
                                       .depoisDaRegra = true},
                        .avisoEmUso = "O arquivo + %1 esta aberto em outro processo, verifique!"});

    // The buttons hold no state of their own. Each calls a method that reads the case or the
    // selection when it is clicked, not when the bar is built.
    ui::CommandBar* bar = commands();
    bar->addCommand("BtnEmail", "mail", "E-Mail", [this] { enviaEmail(); });
    bar->addCommand("BtnCronometro", "clock", "Cronometro", [this] { abreCronometro(); });
    bar->addSeparator();
    bar->addCommand("BtnNovo", "add", "Adicionar", [this] { novoLancamento(); });
    bar->addCommand("BtnEditar", "edit", "Editar", [this] { editaLancamento(); });
    bar->addCommand("BtnDeletar", "remove", "Remover", [this] { removeLancamentos(); });
}

void TFrameMenuTopLancamento::populaCampos()
{
    // The query captures the case's code by value and not the frame, so it depends on nothing but
    // the connection that it is handed.
    loadCards(
        m_naturezas, [codPasta = caso().codPasta](db::Connection& db) { return listaNaturezas(db, codPasta); },
        cardDaNatureza);
}

void TFrameMenuTopLancamento::loadChildren(int codNatureza)
{
    // detalhe() looks entries up in m_lancamentos by card.index, so the list must keep the order
    // of the child cards.
    loadChildCards(
        m_lancamentos,
        [codPasta = caso().codPasta, codNatureza](db::Connection& db) {
            return listaLancamentos(db, codPasta, codNatureza);
        },
        cardDoLancamento);
}

records::EntityFrame::Detalhe TFrameMenuTopLancamento::detalhe(const ui::CardRef& card)
{
    // A nature's card has no entry behind it. Its index does not count places in m_lancamentos and
    // could pick an unrelated entry or run past the end.
    if (!card.isChild())
        return {};
    const Lancamento& lancamento = m_lancamentos[card.index];
    return {.html = dadosLancamento(card.key),
            .arquivos = {tabelaLancamento.nome, lancamento.codigo, lancamento.codTipo, lancamento.tipo, modulo},
            .codDigi = lancamento.codDigi};
}

QList<Lancamento> TFrameMenuTopLancamento::selecionadas() const
{
    // Entries count as selected only while the current card is itself an entry. With a nature
    // current, or no card at all, the list is empty and the commands behave as if nothing were
    // selected.
    const std::optional<ui::CardRef> card = cards()->current();
    return card && card->isChild() ? selecionados(m_lancamentos) : QList<Lancamento>{};
}

std::optional<Lancamento> TFrameMenuTopLancamento::unico(const Recusas& recusas)
{
    // One selected entry is returned and nothing is shown. Otherwise exactly one warning appears:
    // vazio when the case has no natures, varios for two or more entries, nenhum for zero. Callers
    // just stop on nullopt.
    const QList<Lancamento> lancamentos = selecionadas();
    if (lancamentos.size() == 1)
        return lancamentos.first();
    if (m_naturezas.isEmpty())
        messages::warn(recusas.topicoVazio, recusas.vazio);
    else
        messages::warn(recusas.topico, lancamentos.size() > 1 ? recusas.varios : recusas.nenhum);
    return std::nullopt;
}

void TFrameMenuTopLancamento::novoLancamento()
{
    // The callback reads the case's code again when it runs. The request carries no codLancamento,
    // which is what sets it apart from the one in editaLancamento().
    comDireitos({regraUsuario(Regra::AdicionarLancamento, caso().codPasta)}, [this] {
        ui::fresh<TFrmInfLancamento>(TFrmInfLancamento::Pedido{.codPasta = caso().codPasta})->showCentred(this);
    });
}

void TFrameMenuTopLancamento::editaLancamento()
{
    // The selection is settled before seAlterar(), so no rule is asked about when there is no
    // single entry to edit.
    const std::optional<Lancamento> lancamento = unico({.topico = "lançamento",
                                                        .varios = "Para editar selecione apenas um lançamento!",
                                                        .topicoVazio = "lançamento",
                                                        .vazio = "Nenhum lançamento encontrado!"});
    if (!lancamento)
        return;
    // The callback takes a copy of the code, because the local lancamento ends with this method.
    seAlterar(
        tabelaLancamento.nome, Regra::EditarLancamento, {lancamento->codigo},
        [this, codigo = lancamento->codigo] {
            ui::fresh<TFrmInfLancamento>(
                TFrmInfLancamento::Pedido{.codPasta = caso().codPasta, .codLancamento = codigo})
                ->showCentred(this);
        },
        caso().codPasta);
}

void TFrameMenuTopLancamento::abreCronometro()
{
    comDireitos({regraUsuario(Regra::UsarCronometro, caso().codPasta)},
                [this] { TFrmCronometroHonorario::abre(caso(), this); });
}

void TFrameMenuTopLancamento::removeLancamentos()
{
    // The codes are copied before the rights are asked, so the callback removes the entries that
    // were selected at the click, even if the selection has changed since.
    QList<int> codigos;
    for (const Lancamento& lancamento : selecionadas())
        codigos.append(lancamento.codigo);
    // With none selected the edit rule is the shown entry's, and the question is still asked after the rights: its
    // Yes removes nothing and only builds the tab again.
    QList<int> regrados = codigos;
    // The shown entry's key joins regrados alone. With entry 57 shown and none selected, regrados
    // is {57} while codigos stays empty, which is how the callback knows that there is nothing to
    // remove.
    if (const std::optional<ui::CardRef> card = cards()->current(); codigos.isEmpty() && card && card->isChild())
        regrados.append(card->key);
    seAlterar(
        tabelaLancamento.nome, Regra::RemoverLancamento, regrados,
        [this, codigos] {
            if (!messages::confirm(codigos.size() > 1 ? topicoLancamento : "Aviso", perguntaRemocao(codigos.size()),
                                   messages::Icon::Question))
                return;
            if (codigos.isEmpty())
                return recarrega();
            // Those before a failure are gone, and a commit that went unanswered may have removed that one.
            gravaCada(
                topicoLancamento, codigos, [](db::Connection& db, int codigo) { removeLancamento(db, codigo); },
                [this](bool todos) {
                    // The remembered entry is forgotten only when all were removed. After a
                    // partial failure it may still exist, so it is kept, and the tab is loaded
                    // again either way.
                    if (todos)
                        estado().selecao.lancamento = 0;
                    recarrega();
                });
        },
        caso().codPasta);
}

void TFrameMenuTopLancamento::enviaEmail()
{
    // Unlike editing, the selection is read inside the callback, so a warning about it comes after
    // the rights. The fields of Recusas not named here keep their defaults.
    comDireitos({regraUsuario(Regra::EnviarEmail)}, [this] {
        if (const std::optional<Lancamento> lancamento =
                unico({.varios = "Para enviar email, selecione apenas um lançamento!"})) {
            files::abreEmail({.assunto = lancamento->assunto + " - " + lancamento->tipo,
                              .tabelaOrigem = tabelaLancamento.nome,
                              .codOrigem = lancamento->codigo,
                              .codPasta = caso().codPasta},
                             this);
        }
    });
}

} // namespace quorvan::caseentries
