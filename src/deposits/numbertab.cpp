/*
 * Shows a case's other numbers as cards and offers to add, edit or remove them. The cards are
 * filled from m_numeros, and the selected one is looked up there again when a command needs it.
 * Each command first has its right checked through comDireitos and acts only in the function
 * handed to it.
 */
#include "deposits/numbertab.h"

#include "deposits/numbereditor.h"
#include "deposits/rules.h"

namespace quorvan::deposits {

TFrameMenuTopOutCodigo::TFrameMenuTopOutCodigo(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopOutCodigo",
                   .titulo = "Lista Outro(s) Numero(s)",
                   .chave = &SelecaoProcesso::outroNumero,
                   .carregando = "Buscando outro(s) numero(s)",
                   .vazio = "Nenhum outro numero encontrado",
                   .semSelecao = "Nenhum numero selecionado",
                   .detalhe = {.error = "Ocorreu um erro ao pesquisar os detalhes do numero."}},
                  parent)
{
    ui::CommandBar* bar = commands();
    bar->addCommand("BtnAdicionar", "add", "Adicionar", [this] { novoNumero(); });
    bar->addCommand("BtnEditar", "edit", "Editar", [this] { editaNumero(); });
    bar->addCommand("BtnRemover", "remove", "Remover", [this] { removeNumero(); });
}

void TFrameMenuTopOutCodigo::populaCampos()
{
    // The loaded list is kept in m_numeros, from which `selecionado` later takes the current
    // number.
    loadCards(
        m_numeros, [codPasta = caso().codPasta](db::Connection& db) { return listaOutrosNumeros(db, codPasta); },
        cardDoOutroNumero);
}

records::EntityFrame::Detalhe TFrameMenuTopOutCodigo::detalhe(const ui::CardRef& card)
{
    return {.html = dadosOutroNumero(card.key)};
}

// Gives the warning itself when nothing is selected, so callers simply return on an empty result.
std::optional<OutroNumero> TFrameMenuTopOutCodigo::selecionado()
{
    std::optional<OutroNumero> numero = atual(m_numeros);
    if (!numero)
        messages::warn(topicoNumero, "Nenhum numero selecionado, verifique!");
    return numero;
}

// Adding is asked against the case and correcting against the number, so the key passed with the
// rule changes its meaning. It is static so that the editor can be opened under the same checks
// without this tab.
QList<Pergunta> TFrameMenuTopOutCodigo::edicao(int codPasta, int codNumero)
{
    // A number asks only its right: a removed one is neither read nor removed again.
    if (codNumero == 0)
        return {regraUsuario(Regra::AdicionarOutroNumero, codPasta)};
    return {regraUsuario(Regra::EditarOutroNumero, codNumero)};
}

void TFrameMenuTopOutCodigo::novoNumero()
{
    comDireitos(edicao(caso().codPasta, 0),
                [this] { ui::fresh<TFrmInfOutCodigo>(caso().codPasta, 0)->showCentred(this); });
}

void TFrameMenuTopOutCodigo::editaNumero()
{
    const std::optional<OutroNumero> numero = selecionado();
    if (!numero)
        return;
    // The key is copied into the function, which then depends neither on this local nor on the
    // selection at the time it runs.
    comDireitos(edicao(caso().codPasta, numero->codigo), [this, codigo = numero->codigo] {
        ui::fresh<TFrmInfOutCodigo>(caso().codPasta, codigo)->showCentred(this);
    });
}

void TFrameMenuTopOutCodigo::removeNumero()
{
    const std::optional<OutroNumero> numero = selecionado();
    if (!numero)
        return;
    // The question to the user comes after the check, so nobody is asked to confirm a removal they
    // have no right to.
    comDireitos({regraUsuario(Regra::RemoverOutroNumero, numero->codigo)}, [this, codigo = numero->codigo] {
        if (!messages::confirm("Outro Numero", "Deseja Rememover esse Outro Numero do processo?\n"
                                               "Lembre-se, Este numero continura no banco por 20 dias.\n"
                                               "Caso Continue Excluido, sera removido permanentemente!"))
            return;
        grava(
            "Remover Out. Numero", [codigo](db::Connection& db) { removeOutroNumero(db, codigo); },
            [this](const Outcome& removido) {
                // The selection is dropped only on a confirmed removal, while the list is reloaded
                // either way to show what the database now holds.
                if (removido) // Else a commit that went unanswered may have removed it.
                    estado().selecao.outroNumero = 0;
                recarrega();
            });
    });
}

} // namespace quorvan::deposits
