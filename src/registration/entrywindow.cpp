#include "registration/entrywindow.h"

#include "files/uploads.h"
#include "shared/text.h"
#include "ui/cards/cardlist.h"
#include "ui/commandbar.h"
#include "ui/widgets.h"

#include <QToolButton>

namespace quorvan::registration {

namespace {

const QString topico = "Mod. Cadastro";

/// The type's name, and the start of its help.
ui::Card cardDoTipo(const TipoAndamento& tipo)
{
    const QString ajuda = emUmaLinha(tipo.ajuda.left(80));
    return {.key = tipo.codigo,
            .badge = tipo.sigla,
            .lines = {{.value = ui::CardText::strong(emUmaLinha(tipo.nome))},
                      {.value = ui::CardText::plain(ajuda.isEmpty() ? QString() : ajuda + "..."), .maxLines = 1}}};
}

} // namespace

TFrmModuloCadAndamento::TFrmModuloCadAndamento(int codPasta, storage::BlobId documento)
    : Window("FrmModuloCadAndamento")
    , m_codPasta(codPasta)
    , m_documento(std::move(documento))
    , m_lista(new ui::CardList("ScrollGridNovo", ui::CardList::Levels::Records, bodyParent()))
{
    setTitle("Anexo de Arquivo ao Andamento");
    m_lista->setEmptyText("Nenhum Tp. de Andamento Encontrado");
    QLabel* titulo = ui::label("LblNovoAndamento", "Novo andamento", "heading");
    titulo->setContentsMargins(ui::margin, ui::spacing, ui::margin, ui::spacing);
    QWidget* cabecalho = ui::panel(ui::row({titulo}), "toolbar");

    auto* comandos = new ui::CommandBar("PnlModifica", this);
    m_selecionar = comandos->addCommand("PnlCheck", "check", "Selecionar", [this] { rotinaModo(); });
    setBody(ui::column({cabecalho, {m_lista, 1}, comandos}, 0));
    resize(460, 580);

    connect(m_lista, &ui::CardList::selectionChanged, this, [this] { setGravando(m_gravando); });
    connect(m_lista, &ui::CardList::activated, this, [this] { rotinaModo(); });
    setGravando(false);
    populaCampos();
}

void TFrmModuloCadAndamento::populaCampos()
{
    m_lista->showLoading("Pesquisando, Aguarde...");
    m_tiposLoader.start([codPasta = m_codPasta](db::Connection& db) { return tiposDeAndamento(db, codPasta); },
                        [this](QList<TipoAndamento> tipos) {
                            m_tipos = std::move(tipos);
                            QList<ui::Card> cards;
                            std::ranges::transform(m_tipos, std::back_inserter(cards), cardDoTipo);
                            m_lista->setCards(cards);
                            m_lista->setFocus();
                        },
                        [this](const QString& error) { m_lista->showError(error); });
}

void TFrmModuloCadAndamento::rotinaModo()
{
    const std::optional<ui::CardRef> tipo = m_lista->current();
    if (!tipo || m_gravando)
        return;
    setGravando(true);
    if (!m_incerta.pendente())
        return insere(tipo->key);
    // An entry whose commit went unanswered is asked after before another is inserted.
    m_incerta.confere(m_gravacao, topico, [this, codTipo = tipo->key](std::optional<bool> gravou) {
        if (!gravou)
            return setGravando(false);
        if (*gravou)
            return anexa(m_codAndamento);
        insere(codTipo);
    });
}

void TFrmModuloCadAndamento::insere(int codTpAndamento)
{
    auto novo = std::make_shared<int>(0);
    TExecRaisErrorQuery(topico).transaction(
        m_gravacao,
        [novo, codPasta = m_codPasta, codTpAndamento](db::Connection& db) {
            *novo = incluiAndamento(db, codPasta, codTpAndamento);
        },
        [this, novo](const TExecRaisErrorQuery::Answer& resposta) {
            if (resposta.outcome)
                return anexa(*novo);
            m_codAndamento = *novo;
            m_incerta.duvida(resposta.outcome, {"Db_Andamento", "Cod_Andamento", *novo}, topico, "Selecionar");
            setGravando(false);
        });
}

void TFrmModuloCadAndamento::anexa(int codAndamento)
{
    files::UploadDigitalizacao({.origem = {.tabela = "Db_Andamento", .codigo = codAndamento, .modulo = "Cad"},
                                .arquivo = m_documento.name,
                                .container = m_documento.container});
    finish();
}

void TFrmModuloCadAndamento::setGravando(bool gravando)
{
    m_gravando = gravando;
    m_lista->setEnabled(!gravando);
    m_selecionar->setEnabled(!gravando && m_lista->current());
}

} // namespace quorvan::registration
