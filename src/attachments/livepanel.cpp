#include "attachments/livepanel.h"

#include "attachments/detailgrid.h"
#include "attachments/filemodel.h"
#include "attachments/queries.h"
#include "files/queries.h"
#include "files/transfers.h"
#include "files/typeprompt.h"
#include "shared/navigation.h"
#include "shared/runner.h"
#include "ui/widgets.h"

namespace quorvan::attachments {

namespace {

/// Every panel that shows the record follows, this one too. A change whose commit went unanswered may stand, so they
/// read the record's files again, though it is not shown as done.
bool grava(const QString& topico, const files::Origem& origem, const std::function<void(db::Connection&)>& work)
{
    const Outcome gravado = TExecRaisErrorQuery(topico).transaction(work);
    if (gravado || gravado.kind == Outcome::Kind::Unknown)
        emit files::transfers().filesChanged(origem.tabela, origem.codigo);
    return bool(gravado);
}

} // namespace

LivePanel::LivePanel(Config configuration, QWidget* parent)
    : WritablePanel(std::move(configuration), parent)
    , m_grid(new DetailGrid(model(), viewsParent()))
    , m_layout(ui::iconButton("AdvBtnLayoutArquivo", "chevron-up",
                              "Irá alterar o painel de arquivo para vertical, trazendo detalhes do arquivo"))
{
    addButton(Acao::Repositorio, "BtnRepositorioArq", "folder", "Repositorio de Arquivo(s)");
    addButton(Acao::Remover, "BtnExcluirArq", "remove", "Remover arquivo(s)");
    buttons()->addWidget(m_layout);
    addView(m_grid, FileModel::Icone);

    connect(m_layout, &QToolButton::clicked, this, [this] { setExpanded(showsStrip()); });
    connect(m_grid, &DetailGrid::restoreRequested, this, &LivePanel::restaura);
    connect(m_grid, &DetailGrid::typePicked, this, &LivePanel::alteraTipo);
}

void LivePanel::load()
{
    if (const files::Origem origem = config().origem(); !showsStrip() && !exibida().is(origem.tabela, origem.codigo))
        setExpanded(false);
    WritablePanel::load();
}

void LivePanel::setExpanded(bool expanded)
{
    m_layout->setIcon(ui::icon(expanded ? "chevron-down" : "chevron-up"));
    m_layout->setToolTip(expanded ? "Diminua o painel de arquivo para ver as informações."
                                  : "Expanda para ver a grid de arquivo(s).");
    setMaximumHeight(expanded ? QWIDGETSIZE_MAX : stripHeight);
    setSizePolicy(QSizePolicy::Preferred, expanded ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    if (config().detalhe)
        config().detalhe->setVisible(!expanded);
    showView(expanded ? m_grid : nullptr);

    // Only the grid needs the types, so moving through the host's records does not ask for them.
    m_tipos.cancel();
    m_grid->setTipos({});
    if (expanded && exibida().codigo != 0) {
        m_tipos.start([origem = exibida()](db::Connection& db) { return listaTipos(db, origem); },
                      [this](QList<files::TipoEscolhido> tipos) { m_grid->setTipos(std::move(tipos)); });
    }
}

bool LivePanel::mayAsk(Acao acao, const files::Origem& origem)
{
    if (!WritablePanel::mayAsk(acao, origem))
        return false;
    if (origem.codigo == 0)
        messages::warn(config().topico, "Nenhum registro selecionado, verifique!");
    return origem.codigo != 0;
}

bool LivePanel::isAvailable(Acao acao) const
{
    if ((acao == Acao::Renomear || acao == Acao::Principal) && !showsStrip() && !config().menuCompletoNaGrade)
        return false;
    return WritablePanel::isAvailable(acao);
}

void LivePanel::recebe(const files::Origem& origem, const QStringList& arquivos)
{
    files::msgTpArquivo({.origem = origem, .arquivos = arquivos}, this);
}

void LivePanel::digitaliza(const files::Origem& origem)
{
    Navigation::open(pedidoDeDigitalizacao(origem), this);
}

void LivePanel::escolheTipo(const files::Origem& origem, const Anexo& anexo)
{
    files::msgTpArquivo({.modo = files::PedidoTpArquivo::Modo::EditarTipo,
                         .origem = origem,
                         .arquivos = {anexo.nomeExibido()},
                         .codArquivo = anexo.codigo},
                        this);
}

WritablePanel::Pergunta LivePanel::perguntaRemocao(qsizetype quantos) const
{
    const QString depois = " por 20 dias\nCaso continue excluido, será removido permanentemente!";
    if (quantos == 1) {
        return {"Exclusão de Arquivo",
                "Deseja remover este arquivo?\nLembre-se, O servidor irá manter o arquivo" + depois, true};
    }
    return {"Arquivo",
            QString("Deseja remover estes %1 arquivos?\nLembre-se, O servidor irá mante-los").arg(quantos) + depois};
}

bool LivePanel::gravaRemocao(const files::Origem& origem, const Anexo& anexo, const std::optional<Anexo>& sucessor)
{
    return grava("Remover arquivo", origem, [&](db::Connection& db) {
        removeArquivo(db, origem, config().principal, anexo, sucessor ? sucessor->codigo : 0);
    });
}

bool LivePanel::gravaPrincipal(const files::Origem& origem, const Anexo& anexo)
{
    return grava("Arquivo", origem,
                 [&](db::Connection& db) { apontaPrincipal(db, origem, *config().principal, anexo); });
}

bool LivePanel::may(Acao acao, const files::Origem& origem, const Anexo& anexo)
{
    return offers(acao) && mayBegin(acao, origem) && hasRights(acao, origem, &anexo);
}

void LivePanel::restaura(const Anexo& anexo)
{
    const files::Origem origem = dono();
    if (may(Acao::Restaurar, origem, anexo)
        && grava("Arquivo", origem, [&](db::Connection& db) { db.execute(restauraArquivo(anexo.codigo)); })) {
        model()->change(anexo.id, [](Anexo& restaurado) { restaurado.ativo = true; });
        selectOnly(anexo.id);
    }
}

void LivePanel::alteraTipo(const Anexo& anexo, const files::TipoEscolhido& tipo)
{
    const files::Origem origem = dono();
    if (may(Acao::Renomear, origem, anexo) && grava("Arquivo", origem, [&](db::Connection& db) {
            db.execute(files::alteraTipo(anexo.codigo, tipo.codigo));
        }))
        model()->change(anexo.id, [&](Anexo& alterado) { alterado.tipo = tipo; });
}

} // namespace quorvan::attachments
