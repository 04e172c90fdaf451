/*
 * Runs the production manager window: a search fills the grid, the focused row drives the detail
 * and the file strip, and the selected rows feed the actions. The search runs on a worker through
 * m_pesquisa, and its result comes back to the grid. Each change of focus goes through
 * populaCamposInformacao, which sets m_focado, the caption of the send button and the source of
 * the strip. An action that ends without failure searches again, so the grid shows the new states.
 */
#include "robot/module.h"

#include "robot/arquivos.h"
#include "robot/operations.h"
#include "search/export/exportwindow.h"
#include "search/queries.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "ui/buttonedit.h"
#include "ui/commandbar.h"
#include "ui/html/detailpane.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QMenu>

namespace quorvan::robot {

namespace {

QCheckBox* marcado(const QString& objectName, const QString& caption)
{
    auto* box = ui::named<QCheckBox>(objectName, caption);
    // All four states start checked, so the first search leaves none of them out.
    box->setChecked(true);
    return box;
}

} // namespace

TFrmModuloRobot::TFrmModuloRobot()
    : GridModuleWindow("FrmModuloRobot", {.shortcut = "Prod", .gridName = "GridRobot", .gridTitle = "Produção"})
    , m_busca(new ui::ButtonEdit("BtnEdtBusca"))
    , m_naoEnviados(marcado("ChkNEnviados", "Não Enviados"))
    , m_pendentes(marcado("ChkPendente", "Pendentes"))
    , m_processados(marcado("ChkProcessados", "Processados"))
    , m_recusados(marcado("ChkRecusados", "Recusados"))
    , m_detail(new ui::DetailPane("PnlInformacao", "HtmlDados", detailParent()))
    , m_aplicacao(commands())
{
    setTitle("Módulo Gerencial de Produção", "Modulo Gerencial de Produção");
    createCommands();
    detailParent()->setLayout(ui::column({{m_detail, 1}}, 0));
    setAreas(createCriteria(), detailParent());
    m_detail->showEmpty("Nenhuma produção selecionada");
    setFocusProxy(m_busca);

    connect(m_busca, &QLineEdit::returnPressed, this, &TFrmModuloRobot::pesquisa);
    connect(m_busca, &ui::ButtonEdit::buttonClicked, this, &TFrmModuloRobot::pesquisa);
    connect(grid(), &ui::ResultGrid::focusChanged, this, &TFrmModuloRobot::populaCamposInformacao);
    // A right still being asked belongs to the requests picked before, so a new selection drops it
    // and the action does not reach rows that are no longer selected.
    connect(grid(), &ui::ResultGrid::selectionChanged, this, [this] { m_direitos.cancel(); });
    connect(grid(), &ui::ResultGrid::menuRequested, this, [this](QMenu* menu) {
        menu->addAction("Exportar Selecionados", this, [this] {
            search::exportaSelecionados(grid(), {.nomeSheet = "Produção",
                                                 .moduloOrigem = "Prod",
                                                 .topic = "ZUNT",
                                                 .semBusca = "Efetue uma busca, exportar"});
        });
    });
}

QLayout* TFrmModuloRobot::createCriteria()
{
    m_busca->setPlaceholderText("Pasta, número, rotina ou código de pesquisa");
    // The states on a line of their own, so that a narrow window keeps the search box readable.
    return ui::column({ui::label("LblPesquisa", "Pesquisar por", "caption"), m_busca,
                       ui::row({m_naoEnviados, m_pendentes, m_processados, m_recusados, ui::stretch}, 12)},
                      3);
}

void TFrmModuloRobot::createCommands()
{
    ui::CommandBar* bar = commands();
    // This button is kept because its caption follows the focused request; the other two never
    // change.
    m_enviar = bar->addCommand("PnlEnviar", "upload", "Enviar", [this] { aplica(Acao::Enviar); });
    bar->addCommand("PnlCancelar", "close", "Cancelar", [this] { aplica(Acao::Cancelar); });
    bar->addCommand("PnlEnvManualmente", "check", "Enviado Manualmente", [this] { aplica(Acao::EnviadoManualmente); });
}

void TFrmModuloRobot::pesquisa()
{
    // The boxes go in by position, so their order must stay that of the fields of FiltroRobot.
    const records::FiltroRobot filtro{m_naoEnviados->isChecked(), m_pendentes->isChecked(), m_processados->isChecked(),
                                      m_recusados->isChecked()};
    showSearching("Pesquisando, Aguarde...");
    m_detail->showEmpty("Pesquisando, aguarde...");
    // The text, the states and the grid's arranger are taken here, before the task starts, because
    // widgets may not be touched from a worker thread. The task itself uses only these copies and
    // its own connection.
    m_pesquisa.startTask(
        [pool = Session::current().pool(), statement = pesquisaProducao(m_busca->text(), filtro),
         arrange = grid()->arranger()](std::stop_token stop) {
            const db::Pool::Lease db = search::conecta(*pool, std::move(stop));
            return arrange(db->query(statement));
        },
        [this](ui::Arrangement producao) {
            showResult(std::move(producao));
            // With nothing to select, no change of focus comes to refresh the detail, so it is
            // done by hand; otherwise the searching text would stay there.
            if (!grid()->selectFirst())
                populaCamposInformacao();
        },
        [this](const QString& error) {
            showFailure(error);
            populaCamposInformacao();
        });
}

void TFrmModuloRobot::reabre()
{
    m_busca->clear();
    m_focado.reset();
    m_detail->showEmpty("Nenhuma produção selecionada");
    // The strip may not exist yet. When it does, the empty source must be set before load(), which
    // then lists no files and hides the strip.
    if (m_arquivos) {
        m_arquivos->setFonte({});
        m_arquivos->load();
    }
}

ArquivosProducao* TFrmModuloRobot::arquivos()
{
    // Hidden until a request has files, so built once the first request is focused, not as the window opens.
    if (!m_arquivos) {
        // The origin is worked out when the panel asks for it, from m_rastreio and not m_focado,
        // so it still has a request to name after the focus is lost.
        m_arquivos =
            new ArquivosProducao({.origem =
                                      [this] {
                                          return files::Origem{"Db_Producao", m_rastreio.origem, 0, {}, "Prod"};
                                      },
                                  .topico = topico,
                                  .sem = {attachments::Acao::SelecionarTodos, attachments::Acao::Baixar},
                                  .selecaoUnica = true,
                                  .ocultoSemArquivos = true},
                                 detailParent(), ArquivosProducao::Linhas::Todas);
        detailParent()->layout()->addWidget(m_arquivos);
    }
    return m_arquivos;
}

void TFrmModuloRobot::populaCamposInformacao()
{
    // Cleared before the row is read, so that a row lacking a column does not leave the previous
    // request focused. The source is read second: if only its column is missing, the request stays
    // focused with no files.
    m_focado.reset();
    QString fonte;
    try {
        if (const std::optional<db::Row> linha = grid()->focusedRecord()) {
            m_focado = pedidoDaLinha(*linha);
            fonte = fonteDaLinha(*linha);
        }
    } catch (const db::Error&) {
        // A result without the queue's columns offers nothing to act on.
    }
    // A queue row, as the list read it, makes the action a resend. This touches only the caption;
    // the write looks up the queue again.
    m_enviar->setText(m_focado && m_focado->codProducao ? "Reenviar" : "Enviar");
    if (m_focado)
        m_rastreio = *m_focado;
    if (m_focado)
        m_detail->load(dadosProducao(m_focado->rotina, m_focado->origem));
    else
        m_detail->showEmpty(grid()->rows().isEmpty() ? "Nenhuma produção selecionada" : "Aguardando produção");
    // Without a request there is no reason to build the strip. Once built, it must still be loaded
    // with an empty source, or it would keep showing the files of the last request.
    if (!m_focado && !m_arquivos)
        return;
    arquivos()->setFonte(m_focado ? fonte : QString());
    m_arquivos->load();
}

void TFrmModuloRobot::aplica(Acao acao)
{
    QList<Pedido> pedidos;
    try {
        // In the order the user picked them.
        for (const int row : grid()->selectedRowsInPickOrder())
            pedidos.append(pedidoDaLinha(grid()->rows()[row]));
    } catch (const db::Error&) {
        // One unreadable row drops the whole batch, so an action never applies to just a part of
        // the selection.
        pedidos.clear();
    }
    if (pedidos.isEmpty()) {
        // This one box of the queue is captioned in lower case.
        messages::show({.icon = messages::Icon::Warning,
                        .caption = "quorvan - Produção",
                        .text = "Nenhuma produção selecionada."});
        return;
    }
    // The 0 stands for no validation key. The search is repeated only when the batch ran to its
    // end; after a failed statement the grid keeps the list it had.
    m_aplicacao.aplica(m_direitos, acao, std::move(pedidos), 0, [this] { pesquisa(); });
}

} // namespace quorvan::robot
