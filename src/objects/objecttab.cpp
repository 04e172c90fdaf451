/*
 * Shows the objects of a case as cards and runs the commands on those selected. populaCampos fills
 * m_objetos and the cards in one load; detalhe and the commands go back from a card to its object.
 * The commands that need a selection check it first and warn when it does not fit, then ask for
 * the right, and do their work in the callback. The editor and the mail window take one object,
 * while a removal takes several and works through them one after another.
 */
#include "objects/objecttab.h"

#include "files/mail/compose.h"
#include "objects/filepanels.h"
#include "objects/objecteditor.h"
#include "objects/rules.h"
#include "shared/messages.h"
#include "shared/text.h"

namespace quorvan::objects {

namespace {

// The key is the object's code, which detalhe passes on to dadosObjeto and removeObjetos collects
// for the removal.
ui::Card cardDoObjeto(const Objeto& objeto)
{
    using ui::CardText;
    return {.key = objeto.codigo,
            .lines = {{.value = CardText::strong(limpaTexto(objeto.tipo))},
                      {.value = CardText::plain(limpaTexto(objeto.descricao), QColor(102, 102, 102))}}};
}

// A free function, because the constructor needs the word for the base class before m_palavra
// exists. The caption "Bem" gives the title "Lista Bem(s)", an empty one "Lista Objeto(s)".
QString palavra(const records::AbaDoCaso& aba)
{
    return aba.caption.isEmpty() ? QString("Objeto") : aba.caption;
}

} // namespace

// Several cards may be selected, which is why the commands for a single object go through unico.
// The selection field named by `chave` is the one that the editor's salvou sets and removeDesde
// clears.
TFrameMenuTopObjeto::TFrameMenuTopObjeto(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopObjeto",
                   .titulo = "Lista " + palavra(aba) + "(s)",
                   .multipla = true,
                   .chave = &SelecaoProcesso::objeto,
                   .etapas = {"Conectando ao banco", "Validando Usuario", "Buscando " + palavra(aba) + " no banco",
                              "Listando " + palavra(aba)},
                   .vazio = "Nenhum(a) " + palavra(aba) + " encontrado(a).",
                   .semSelecao = "Nenhum andamento selecionado",
                   .soltarSemLista = "Nenhum " + palavra(aba) + "encontado(a) para esta pasta!"},
                  parent)
    , m_palavra(palavra(aba))
    , m_topico(m_palavra)
{
    // The selection is judged when the panel asks, not now, while no card is loaded.
    addArquivosAdiados(painelDoObjeto([this](attachments::Acao acao) { return podeReceberArquivos(acao); }));
    createCommands();
}

void TFrameMenuTopObjeto::createCommands()
{
    // Nothing here depends on the selection: each handler checks for itself what it needs.
    ui::CommandBar* bar = commands();
    bar->addCommand("BtnEmail", "mail", "E-Mail", [this] { enviaEmail(); });
    bar->addSeparator();
    bar->addCommand("LblNovoObjeto", "add", "Adicionar " + m_palavra, [this] { novoObjeto(); });
    bar->addCommand("LblEditaObjeto", "edit", "Editar " + m_palavra, [this] { editaObjeto(); });
    bar->addCommand("LblRemoveObjeto", "remove", "Remover " + m_palavra, [this] { removeObjetos(); });
}

void TFrameMenuTopObjeto::populaCampos()
{
    // The folder's code is copied into the query, which therefore does not reach back into the
    // frame. Cards and m_objetos must keep the same order, since detalhe finds the object by the
    // card's index.
    loadCards(
        m_objetos, [codPasta = caso().codPasta](db::Connection& db) { return listaObjetos(db, codPasta); },
        cardDoObjeto);
}

records::EntityFrame::Detalhe TFrameMenuTopObjeto::detalhe(const ui::CardRef& card)
{
    const Objeto& objeto = m_objetos[card.index];
    // dadosObjeto only builds the statement; nothing is read here. For a type without files
    // `arquivos` stays at its default.
    Detalhe shown{.html = dadosObjeto(card.key), .codDigi = objeto.codDigi};
    if (objeto.temArquivos)
        shown.arquivos = {tabelaObjeto.nome, objeto.codigo, objeto.codTipo, objeto.tipo, modulo};
    return shown;
}

// The caller words the refusal for several, as it depends on the command; the one for an empty
// selection is the same for all of them.
std::optional<Objeto> TFrameMenuTopObjeto::unico(const QString& seVarios)
{
    const qsizetype quantos = cards()->selection().size();
    if (quantos == 1)
        return atual(m_objetos);
    messages::warn(m_topico, quantos > 1 ? seVarios : "Nenhum " + m_palavra + " selecioando!");
    return std::nullopt;
}

bool TFrameMenuTopObjeto::podeReceberArquivos(attachments::Acao acao)
{
    using attachments::Acao;
    // unico warns as a side effect, so it must not be reached for the other actions, which pass
    // whatever is selected.
    return (acao != Acao::Adicionar && acao != Acao::Soltar)
        || unico("Para adicionar arquivo selecione apenas um " + m_palavra + "!").has_value();
}

void TFrameMenuTopObjeto::novoObjeto()
{
    // Without an object in EdicaoObjeto the editor's code is 0, which makes it a new record.
    comDireitos({regraUsuario(Regra::AdicionarObjeto, caso().codPasta)},
                [this] { abreEditorObjeto({.palavra = m_palavra, .codPasta = caso().codPasta}, this); });
}

void TFrameMenuTopObjeto::editaObjeto()
{
    if (cards()->cards().isEmpty())
        return messages::warn(m_topico, "Nenhum(a) " + m_palavra + " selecionado, verifique!");
    const std::optional<Objeto> objeto = unico("Para editar selecione apenas um " + m_palavra + "!");
    if (!objeto)
        return;
    // The callback holds a copy of the object, so a list reloaded in the meantime cannot change
    // which one is edited. The editor reads it again by its code.
    seAlterar(tabelaObjeto.nome, Regra::EditarObjeto, {objeto->codigo}, [this, objeto = *objeto] {
        abreEditorObjeto({.palavra = m_palavra, .codPasta = caso().codPasta, .objeto = objeto}, this);
    });
}

void TFrameMenuTopObjeto::removeObjetos()
{
    if (cards()->cards().isEmpty())
        return messages::warn(m_topico, "Nenhum(a) " + m_palavra + " selecionado, verifique!");
    // The codes are taken once: the rule, the number in the question and the removal all work from
    // this list, even if the selection changes meanwhile. The question comes after the rule, so
    // that nobody confirms a removal that is then refused.
    const QList<int> codigos = cards()->selectedKeys();
    if (codigos.isEmpty())
        return messages::warn(m_topico, "Nenhum " + m_palavra + " selecioando!");
    seAlterar(tabelaObjeto.nome, Regra::RemoverObjeto, codigos, [this, codigos] {
        if (!messages::confirm(m_topico, perguntaRemocao(m_palavra, int(codigos.size())), messages::Icon::Question))
            return;
        removeDesde(codigos, 0);
    });
}

/// Removes the objects from that position on, each in a transaction of its own once the one before has stood.
void TFrameMenuTopObjeto::removeDesde(const QList<int>& codigos, qsizetype posicao)
{
    // With the codes 7 and 9, position 0 removes 7, position 1 removes 9, and position 2 equals
    // the size and ends the chain. The selection is cleared before the reload because its object
    // may be among those removed.
    if (posicao == codigos.size()) {
        estado().selecao.objeto = 0;
        return recarrega();
    }
    // `codigos` is a reference to the caller's list, so the callback takes a copy of its own for
    // the next step.
    grava(
        m_palavra, [codigo = codigos[posicao]](db::Connection& db) { removeObjeto(db, codigo); },
        [this, codigos, posicao](const Outcome& removido) {
            if (removido)
                return removeDesde(codigos, posicao + 1);
            // A refusal leaves the tab as it was, unless those before it are gone, or a commit that went unanswered
            // may have removed this one: then it shows what the database holds rather than objects that it no
            // longer lists.
            if (posicao > 0 || removido.kind == Outcome::Kind::Unknown)
                recarrega();
        });
}

void TFrameMenuTopObjeto::enviaEmail()
{
    if (cards()->cards().isEmpty())
        return messages::warn(m_topico, "Nenhum(a) " + m_palavra + " encontrado(a).");
    const std::optional<Objeto> objeto = unico("Para enviar email, selecione apenas um " + m_palavra + "!");
    if (!objeto)
        return;
    // The subject names the object; the case's people are offered as recipients.
    comDireitos({regraUsuario(Regra::EnviarEmail)}, [this, objeto = *objeto] {
        // The type "Imóvel" with the description "Casa" gives the subject "Imóvel - Casa". Both
        // come from the loaded list, not from a new read.
        files::abreEmail({.assunto = objeto.tipo + " - " + objeto.descricao,
                          .tabelaOrigem = tabelaObjeto.nome,
                          .codOrigem = objeto.codigo,
                          .codPasta = caso().codPasta},
                         this);
    });
}

} // namespace quorvan::objects
