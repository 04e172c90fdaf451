#include "tasks/module.h"

#include "attachments/panel.h"
#include "files/mail/compose.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "records/pendingbadge.h"
#include "search/queries.h"
#include "shared/backgroundfile.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/questions.h"
#include "shared/rights.h"
#include "shared/session.h"
#include "tasks/criteriapanel.h"
#include "tasks/gridmenu.h"
#include "tasks/rules.h"
#include "ui/commandbar.h"
#include "ui/html/detailpane.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>

namespace quorvan::tasks {

namespace {

/// "ModoTAR.ini", among the user's own files. Where that takes no file, the grid keeps its layout by itself. Written in
/// the order of the searches, so that a search cancelled by a newer one never writes the older layout over it.
std::shared_ptr<background::OrderedFile> arquivoLayout()
{
    const QString caminho = platform::userDataFolder() + "/ModoTAR.ini";
    // Earlier versions kept it in the current folder, which is often the user's home: it moves once, unless a newer
    // one stands in its place already.
    const QString antigo = QDir::current().absoluteFilePath("ModoTAR.ini");
    if (QFileInfo(antigo) != QFileInfo(caminho) && QFileInfo::exists(antigo)) {
        if (QFileInfo::exists(caminho))
            QFile::remove(antigo);
        else
            QFile::rename(antigo, caminho);
    }
    return background::OrderedFile::of(caminho, platform::writePrivateFile);
}

db::Rows consulta(db::Pool& pool, const db::Statement& statement, std::stop_token stop)
{
    const db::Pool::Lease db = search::conecta(pool, std::move(stop));
    try {
        return db->query(statement);
    } catch (const db::Error& error) {
        throw db::Error(error.kind(), QString("Ocorreu um erro ao consultar a(s) tarefa(s) ") + error.what());
    }
}

} // namespace

TFrmModuloTarefa::TFrmModuloTarefa()
    : GridModuleWindow("FrmModuloTarefa",
                       {.shortcut = "Tar",
                        .gridName = "GridTarefa",
                        .gridTitle = "Tarefa",
                        // The detail shows them for the focused task; so the rest fits a screen 1366 pixels wide.
                        .grid = {.putAwayColumns = {"Subtarefa de", "Identificação", "Local"}}})
    , m_criterios(new CriteriaPanel(criteriaParent()))
    , m_detail(new ui::DetailPane("PnlInformacao", "HtmlDados", detailParent()))
{
    setTitle("Módulo Gerencial de Tarefa", "Modulo Gerencial de Tarefa");
    // Each part is made where it stays, as a styled tree that moves is styled again: the criteria above the grid, the
    // detail beside it, the badge in the title bar. The files, under the detail, come with the first task shown.
    titleBar()->addWidget(new records::PendingBadge(records::PendingBadge::Kind::Aprovacoes, titleBar()));
    createCommands();
    detailParent()->setLayout(ui::column({{m_detail, 1}}, 0));
    setAreas(ui::column({m_criterios}), detailParent());
    populaCamposInformacao();

    connect(m_criterios, &CriteriaPanel::searchRequested, this, &TFrmModuloTarefa::busca);
    connect(grid(), &ui::ResultGrid::focusChanged, this, &TFrmModuloTarefa::populaCamposInformacao);
    connect(grid(), &ui::ResultGrid::focusChanged, this, [this] { m_direitos.cancel(); });
    connect(grid(), &ui::ResultGrid::activated, this, [this](int row) { abreProcesso(grid()->rows()[row]); });
    connect(grid(), &ui::ResultGrid::menuRequested, this, [this](QMenu* menu) { fillGridMenu(menu, grid()); });
}

void TFrmModuloTarefa::createCommands()
{
    const Chamador modulo{Tela::Modulo, this, {this, [this] { ofereceAtualizacao(); }}, &m_direitos};
    addCommandOnTarefa("BtnEditar", "edit", "Editar",
                       [modulo](const TarefaRef& tarefa) { editaTarefa(tarefa, modulo); });
    addCommandOnTarefa("BtnConcluir", "check", "Concluir",
                       [modulo](const TarefaRef& tarefa) { concluiTarefa(tarefa, modulo); });
    addCommandOnTarefa("BtnSubtarefa", "checklist", "Adicionar Subtarefa", [modulo](const TarefaRef& tarefa) {
        if (tarefa.isSubtarefa())
            messages::warn("Mod. Tarefa", "Esta tarefa ja esta cadastrada como subtarefa.\nSelecione outra tarefa.");
        else
            adicionaTarefa(tarefa.codPasta, tarefa.codigo, modulo);
    });
    addCommandOnTarefa("BtnRemover", "remove", "Remover", [this, modulo](const TarefaRef& tarefa) {
        removeTarefa(tarefa, modulo, [this] { pesquisa(); });
    });
    commands()->addCommand("BtnEmail", "mail", "E-Mail", [this] { enviaEmail(); });
}

void TFrmModuloTarefa::addCommandOnTarefa(const QString& objectName, const QString& icon, const QString& caption,
                                          std::function<void(const TarefaRef&)> action)
{
    QToolButton* button =
        commands()->addCommand(objectName, icon, caption, [this, action] { action(focada().value()); });
    button->setEnabled(false);
    connect(grid(), &ui::ResultGrid::focusChanged, button, [button](int row) { button->setEnabled(row >= 0); });
}

void TFrmModuloTarefa::reinicia()
{
    m_criterios->setTexto(Session::current().usuario().nome);
    grid()->clearSelection();
}

void TFrmModuloTarefa::pesquisa()
{
    m_criterios->pesquisa();
}

void TFrmModuloTarefa::busca(const Criterios& criterios)
{
    showSearching();
    m_detail->showEmpty("Aguarando tarefas");
    // The grid's layout goes to its file and comes back with the tasks; the worker waits for the disk, not the window.
    const std::shared_ptr<background::OrderedFile> layout = arquivoLayout();
    layout->write(grid()->saveLayout());
    m_busca.startTask(
        [pool = Session::current().pool(), statement = pesquisaTarefas(criterios), arrange = grid()->arranger(),
         layout](std::stop_token stop) {
            const bool layoutGravado = layout->flush();
            ui::Arrangement tarefas = arrange(consulta(*pool, statement, std::move(stop)));
            return std::pair(std::move(tarefas), layoutGravado ? layout->read().value_or(QByteArray()) : QByteArray());
        },
        [this](std::pair<ui::Arrangement, QByteArray> resultado) {
            mostraTarefas(std::move(resultado.first), resultado.second);
        },
        [this](const QString& error) {
            showFailure(error);
            populaCamposInformacao();
        });
}

void TFrmModuloTarefa::mostraTarefas(ui::Arrangement tarefas, const QByteArray& layout)
{
    showResult(std::move(tarefas));
    grid()->restoreLayout(layout);
    // Under the user's filter no row is chosen for them: the detail waits for a click.
    if (grid()->isFiltered())
        return;
    if (!grid()->selectByKey(colunaTarefa, m_codRastreio) && !grid()->selectFirst())
        m_detail->showEmpty(grid()->rows().isEmpty() ? "Nenhum Registro Encontrado" : "Aguardando tarefa");
}

std::optional<TarefaRef> TFrmModuloTarefa::focada() const
{
    const std::optional<db::Row> linha = grid()->focusedRecord();
    return linha ? std::optional(tarefaDaLinha(*linha)) : std::nullopt;
}

void TFrmModuloTarefa::populaCamposInformacao()
{
    if (const std::optional<TarefaRef> tarefa = focada()) {
        m_codRastreio = tarefa->codigo;
        m_detail->load(dadosNoModulo(tarefa->codigo));
    } else {
        m_detail->showEmpty("Nenhuma tarefa selecionada");
    }
    if (!m_arquivos && focada())
        createArquivos();
    if (m_arquivos)
        m_arquivos->load();
}

void TFrmModuloTarefa::createArquivos()
{
    // Hidden while the task shown has no file.
    const auto origem = [this] {
        return files::Origem{.tabela = tabela, .codigo = focada().value_or(TarefaRef()).codigo, .modulo = "Tar"};
    };
    m_arquivos = new attachments::AttachmentPanel({.origem = origem, .topico = topico, .ocultoSemArquivos = true},
                                                  detailParent());
    detailParent()->layout()->addWidget(m_arquivos);
}

void TFrmModuloTarefa::ofereceAtualizacao()
{
    if (rotinaMensagemAttGrid("TAR"))
        pesquisa();
    else
        populaCamposInformacao();
}

void TFrmModuloTarefa::enviaEmail()
{
    const std::optional<TarefaRef> tarefa = focada();
    if (!tarefa)
        messages::warn(topico, "Nenhuma tarefa encontrada.");
    else
        m_direitos.pede({regraUsuario(Regra::EnviarEmail)}, [this, tarefa = *tarefa] {
            files::abreEmail({.tabelaOrigem = tabela, .codOrigem = tarefa.codigo, .codPasta = tarefa.codPasta}, this);
        });
}

void TFrmModuloTarefa::abreProcesso(const db::Row& linha)
{
    Navigation::open(AtualizaPendencias());
    try {
        const TarefaRef tarefa = tarefaDaLinha(linha);
        AbreProcesso pedido{.codPasta = tarefa.codPasta, .busca = codigoPastaDaLinha(linha), .aba = "Tarefa"};
        seleciona(pedido.selecao, tarefa);
        Navigation::open(pedido, this);
    } catch (const db::Error&) {
        if (messages::confirm("ZUNT", "Não foi possivel localizar o codigo de pasta.\n"
                                      "Deseja continuar e abrir o modulo de consulta?"))
            Navigation::open(AbreProcesso(), this);
    }
}

} // namespace quorvan::tasks
