/*
 * Lists the deposits of a case as cards on two levels, the process numbers above and the deposits
 * of a number below. populaCampos() fills m_numeros, loadChildren() fills m_depositos, and
 * detalhe() describes the deposit of a child card. The commands start from the selected cards, ask
 * for rights where they need them, and then open an editor, a message or the move dialog, or
 * remove the deposits. Codes are copied out of the lists before a dialog or a callback uses them.
 */
#include "deposits/deposittab.h"

#include "deposits/depositeditor.h"
#include "deposits/rules.h"
#include "files/mail/compose.h"
#include "search/requests.h"

namespace quorvan::deposits {

// `chave` and `chaveFilho` name the two places of the shared selection that
// TFrmInfDeposito::salvou() writes, which is how a deposit just saved becomes the selected card.
// `multipla` permits several selected cards, so commands for a single deposit go through unico().
TFrameMenuTopDeposito::TFrameMenuTopDeposito(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopDeposito",
                   .titulo = "Lista de deposito(s)",
                   .levels = ui::CardList::Levels::Groups,
                   .multipla = true,
                   .chave = &SelecaoProcesso::numeroDeposito,
                   .chaveFilho = &SelecaoProcesso::deposito,
                   .carregando = "Consultando numero(s) com deposito(s)",
                   .vazio = "Nenhum deposito encontrado.",
                   .carregandoFilhos = "Carregando deposito(s), aguarde...",
                   .semFilhos = "Nenhum deposito encontrado.",
                   .semSelecao = "Nenhum depósito selecionado",
                   .detalhe = {.error = "Ocorreu um erro ao pesquisar os detalhes do depósito."},
                   .soltarSemLista = "Nenhum depoósito Encontado para esta pasta!"},
                  parent)
{
    using attachments::Acao;
    addArquivosAdiados({.topico = topicoDeposito,
                        .comEdicao = {Acao::Adicionar, Acao::Soltar, Acao::Repositorio, Acao::Remover},
                        .semArquivo = attachments::semArquivoNaPasta,
                        .avisoEmUso = "O arquivo %1 esta aberto em outro processo, verifique!"});

    ui::CommandBar* bar = commands();
    bar->addCommand("BtnMover", "folder", "Mover p/ outra pasta", [this] { moveDepositos(); });
    bar->addCommand("BtnEmail", "mail", "E-Mail", [this] { enviaEmail(); });
    bar->addSeparator();
    bar->addCommand("BtnNovo", "add", "Novo", [this] { novoDeposito(); });
    bar->addCommand("BtnEditar", "edit", "Editar", [this] { editaDeposito(); });
    bar->addCommand("BtnDeletar", "remove", "Deletar", [this] { removeDepositos(); });
}

void TFrameMenuTopDeposito::populaCampos()
{
    // The query captures a copy of the case's code and so needs nothing from the frame while it
    // runs.
    loadCards(
        m_numeros, [codPasta = caso().codPasta](db::Connection& db) { return listaNumerosComDepositos(db, codPasta); },
        cardDoNumero);
}

void TFrameMenuTopDeposito::loadChildren(int codNumero)
{
    // Both codes are needed: the number narrows the list within the case.
    loadChildCards(
        m_depositos,
        [codPasta = caso().codPasta, codNumero](db::Connection& db) { return listaDepositos(db, codPasta, codNumero); },
        cardDoDeposito);
}

records::EntityFrame::Detalhe TFrameMenuTopDeposito::detalhe(const ui::CardRef& card)
{
    // A number card has no details. The test must also come before the access below, because only
    // a child's index is a position in m_depositos.
    if (!card.isChild())
        return {};
    const Deposito& deposito = m_depositos[card.index];
    return {.html = dadosDeposito(card.key),
            .arquivos = {tabelaDeposito.nome, deposito.codigo, deposito.codTipo, deposito.titulo, modulo},
            .codDigi = deposito.codDigi};
}

// Gives the deposit only if exactly one card is selected and the current one is a deposit. Three
// selected cards bring `seVarios`; no card, or a single number card, brings `semNenhum`. The user
// has then been told, so callers just stop on an empty result.
std::optional<Deposito> TFrameMenuTopDeposito::unico(const Aviso& seVarios, const Aviso& semNenhum)
{
    const qsizetype quantos = cards()->selection().size();
    const std::optional<ui::CardRef> card = cards()->current();
    if (quantos == 1 && card && card->isChild())
        return atual(m_depositos);
    const Aviso& aviso = quantos > 1 ? seVarios : semNenhum;
    messages::warn(aviso.topico, aviso.texto);
    return std::nullopt;
}

void TFrameMenuTopDeposito::novoDeposito()
{
    // The right is asked for the case, as there is no deposit yet; code 0 opens the editor for a
    // new one.
    comDireitos({regraUsuario(Regra::AdicionarDeposito, caso().codPasta)},
                [this] { ui::fresh<TFrmInfDeposito>(caso().codPasta, 0)->showCentred(this); });
}

void TFrameMenuTopDeposito::editaDeposito()
{
    // The selection is settled before the rights, since the rights are asked for that deposit's
    // code.
    const std::optional<Deposito> deposito = unico({topicoDeposito, "Para editar selecione apenas um depósito!"},
                                                   {topicoDeposito, "Nenhum depósito selecioando!"});
    if (!deposito)
        return;
    // The lambda keeps the code itself, so a selection that changes before the answer does not
    // alter which deposit opens.
    seAlterar(tabelaDeposito.nome, Regra::EditarDeposito, {deposito->codigo}, [this, codigo = deposito->codigo] {
        ui::fresh<TFrmInfDeposito>(caso().codPasta, codigo)->showCentred(this);
    });
}

// The codes are gathered once, at the start, and travel through the rights, the question and the
// removal, so the number that the user confirms is the number that is removed.
void TFrameMenuTopDeposito::removeDepositos()
{
    const std::optional<ui::CardRef> card = cards()->current();
    QList<int> codigos;
    // While a number card is current, `codigos` stays empty, whatever else is selected.
    if (card && card->isChild()) {
        for (const Deposito& deposito : selecionados(m_depositos))
            codigos.append(deposito.codigo);
    }
    // The rights come first: with none selected, those of the shown deposit. Only a case without numbers is told
    // that nothing is selected; otherwise the question is asked, and with none selected its Yes removes nothing.
    const QList<int> regrados = !codigos.isEmpty() || !card || !card->isChild() ? codigos : QList<int>{card->key};
    // Selected deposits 7 and 9 are asked about as {7, 9}. With none selected but 7 shown, the
    // list is {7}; without a deposit it is empty, and the user's general right to remove is asked
    // instead.
    comDireitos(regrados.isEmpty() ? QList<Pergunta>{regraUsuario(Regra::RemoverDeposito)}
                                   : alteracao(tabelaDeposito.nome, Regra::RemoverDeposito, regrados),
                [this, codigos] {
                    if (cards()->cards().isEmpty())
                        return messages::warn(topicoDeposito, "Nenhum depóstio selecionado, verifique!");
                    if (!messages::confirm(topicoDeposito, perguntaRemocao(codigos.size()), messages::Icon::Question))
                        return;
                    if (codigos.isEmpty())
                        return recarrega();
                    // Each code is removed by a call of its own, so some may go while others stay.
                    gravaCada(
                        topicoDeposito, codigos, [](db::Connection& db, int codigo) { removeDeposito(db, codigo); },
                        [this](bool todos) {
                            if (todos)
                                estado().selecao.deposito = 0;
                            recarrega();
                        });
                });
}

// Here the right comes first, as it belongs to the user and not to a deposit; the list and the
// selection are looked at only once it is granted.
void TFrameMenuTopDeposito::enviaEmail()
{
    comDireitos({regraUsuario(Regra::EnviarEmail)}, [this] {
        if (cards()->cards().isEmpty())
            return messages::warn("Deposito", "Nenhum Deposito encontrado.");
        if (const std::optional<Deposito> deposito =
                unico({"Deposito", "Para enviar email, selecione apenas um deposito!"},
                      {"deposito", "Nenhum deposito selecioando!"})) {
            // Table and code tie the message to the deposit it came from, and its title becomes
            // the subject.
            files::abreEmail({.assunto = deposito->titulo,
                              .tabelaOrigem = tabelaDeposito.nome,
                              .codOrigem = deposito->codigo,
                              .codPasta = caso().codPasta},
                             this);
        }
    });
}

// Takes any number of deposits, unlike editing and mailing.
void TFrameMenuTopDeposito::moveDepositos()
{
    QList<int> codigos;
    for (const Deposito& deposito : selecionados(m_depositos))
        codigos.append(deposito.codigo);
    if (codigos.isEmpty())
        return messages::warn(topicoDeposito, "Nenhum depóstio selecionado, verifique!");
    // Nothing is moved here: the dialog receives the codes and the present case, and recarrega as
    // the callback for when the move is done.
    search::abre(search::MudaPasta{.tabela = tabelaDeposito.nome,
                                   .codigos = codigos,
                                   .codPasta = caso().codPasta,
                                   .codCarteira = caso().codCarteira,
                                   .janela = search::MudaPasta::Janela::Selecao,
                                   .assunto = "Depósito",
                                   .moveu = {&records::CaseContext::current(), recarrega}},
                 this);
}

} // namespace quorvan::deposits
