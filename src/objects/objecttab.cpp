#include "objects/objecttab.h"

#include "files/mail/compose.h"
#include "objects/filepanels.h"
#include "objects/objecteditor.h"
#include "objects/rules.h"
#include "shared/messages.h"
#include "shared/runner.h"
#include "shared/text.h"

namespace quorvan::objects {

namespace {

ui::Card cardDoObjeto(const Objeto& objeto)
{
    using ui::CardText;
    return {.key = objeto.codigo,
            .lines = {{.value = CardText::strong(limpaTexto(objeto.tipo))},
                      {.value = CardText::plain(limpaTexto(objeto.descricao), QColor(102, 102, 102))}}};
}

QString palavra(const records::AbaDoCaso& aba)
{
    return aba.caption.isEmpty() ? QString("Objeto") : aba.caption;
}

} // namespace

TFrameMenuTopObjeto::TFrameMenuTopObjeto(const records::AbaDoCaso& aba, QWidget* parent)
    : EntityFrame(aba,
                  {.objectName = "FrameMenuTopObjeto",
                   .titulo = "Lista " + palavra(aba) + "(s)",
                   .multipla = true,
                   .chave = &SelecaoProcesso::objeto,
                   .vazio = "Nenhum(a) " + palavra(aba) + " encontrado(a).",
                   .semSelecao = "Nenhum andamento selecionado"},
                  parent)
    , X(palavra(aba))
    , m_topico(X)
{
    addArquivos(painelDoObjeto());
    createCommands();
}

void TFrameMenuTopObjeto::createCommands()
{
    ui::CommandBar* bar = commands();
    bar->addCommand("BtnEmail", "mail", "E-Mail", [this] { Panel1Click(); });
    bar->addSeparator();
    bar->addCommand("LblNovoObjeto", "add", "Adicionar " + X, [this] { Panel5Click(); });
    bar->addCommand("LblEditaObjeto", "edit", "Editar " + X, [this] { Image2Click(); });
    bar->addCommand("LblRemoveObjeto", "remove", "Remover " + X, [this] { Image5Click(); });
}

void TFrameMenuTopObjeto::PopulaCampos()
{
    loadCards(
        m_objetos, [codPasta = caso().codPasta](db::Connection& db) { return listaObjetos(db, codPasta); },
        cardDoObjeto);
}

records::EntityFrame::Detalhe TFrameMenuTopObjeto::detalhe(const ui::CardRef& card)
{
    const Objeto& objeto = m_objetos[card.index];
    Detalhe shown{.html = [codigo = card.key](db::Connection& db) { return dadosObjeto(db, codigo); },
                  .codDigi = objeto.codDigi};
    if (objeto.temArquivos)
        shown.arquivos = {tabelaObjeto.nome, objeto.codigo, objeto.codTipo, objeto.tipo, modulo};
    return shown;
}

std::optional<Objeto> TFrameMenuTopObjeto::unico(const QString& seVarios)
{
    const qsizetype quantos = cards()->selection().size();
    if (quantos == 1)
        return atual(m_objetos);
    messages::warn(m_topico, quantos > 1 ? seVarios : "Nenhum " + X + " selecioando!");
    return std::nullopt;
}

void TFrameMenuTopObjeto::Panel5Click()
{
    comDireitos({regraUsuario(Regra::AdicionarObjeto, caso().codPasta)},
                [this] { abreEditorObjeto({.palavra = X, .codPasta = caso().codPasta}, this); });
}

void TFrameMenuTopObjeto::Image2Click()
{
    if (cards()->cards().isEmpty())
        return messages::warn(m_topico, "Nenhum(a) " + X + " selecionado, verifique!");
    const std::optional<Objeto> objeto = unico("Para editar selecione apenas um " + X + "!");
    if (!objeto)
        return;
    seAlterar(tabelaObjeto.nome, Regra::EditarObjeto, {objeto->codigo}, [this, objeto = *objeto] {
        abreEditorObjeto({.palavra = X, .codPasta = caso().codPasta, .objeto = objeto}, this);
    });
}

void TFrameMenuTopObjeto::Image5Click()
{
    if (cards()->cards().isEmpty())
        return messages::warn(m_topico, "Nenhum(a) " + X + " selecionado, verifique!");
    const QList<int> codigos = cards()->selectedKeys();
    if (codigos.isEmpty())
        return messages::warn(m_topico, "Nenhum " + X + " selecioando!");
    if (!podeAlterar(tabelaObjeto.nome, Regra::RemoverObjeto, codigos)
        || !messages::confirm(m_topico, perguntaRemocao(X, int(codigos.size())), messages::Icon::Question))
        return;
    for (const int codigo : codigos) {
        // Those before it are gone, and a commit that went unanswered may have removed this one.
        if (!TExecRaisErrorQuery(X).transaction([codigo](db::Connection& db) { removeObjeto(db, codigo); }))
            return recarrega();
    }
    estado().selecao.objeto = 0;
    recarrega();
}

void TFrameMenuTopObjeto::Panel1Click()
{
    if (cards()->cards().isEmpty())
        return messages::warn(m_topico, "Nenhum(a) " + X + " encontrado(a).");
    const std::optional<Objeto> objeto = unico("Para enviar email, selecione apenas um " + X + "!");
    if (!objeto)
        return;
    // The subject names the object; the case's people are offered as recipients.
    comDireitos({regraUsuario(Regra::EnviarEmail)}, [this, objeto = *objeto] {
        files::abreEmail({.assunto = objeto.tipo + " - " + objeto.descricao,
                          .TableNamePK = tabelaObjeto.nome,
                          .TabcodOrigem = objeto.codigo,
                          .CodPasta = caso().codPasta},
                         this);
    });
}

} // namespace quorvan::objects
