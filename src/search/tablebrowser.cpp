#include "search/tablebrowser.h"

#include "search/export/exportwindow.h"
#include "search/recordcommands.h"
#include "search/searchpane.h"
#include "shared/messages.h"
#include "shared/requests/modules.h"
#include "ui/commandbar.h"
#include "ui/grid/resultgrid.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

#include <QTreeWidget>

namespace quorvan::search {

namespace {

const QString caption = "Modulo Edição de Tabela";
constexpr int chaveRole = Qt::UserRole;

} // namespace

TFrmModuloTBL::TFrmModuloTBL()
    : ModuleWindow("FrmModuloTBL")
{
    setTitle(caption);
    resize(1240, 700);

    // Made where they stay: a styled tree that is given another parent is styled all over again.
    QWidget* menu = createMenu(bodyParent());
    // Its grid comes with the first table chosen.
    m_pane = new SearchPane({.multipla = true, .gradeNaPrimeiraBusca = true}, bodyParent());
    auto* bar = new ui::CommandBar("PnlMenu", this);
    m_commands = new RecordCommands(m_pane, bar);
    bar->addSeparator();
    bar->addCommand("BtnExportar", "export", "Exportar",
                    [this] { exportaSelecionados(m_pane->grid(), {.nomeSheet = m_tabela, .moduloOrigem = "Tabela"}); });
    setBody(ui::column({{ui::row({menu, {m_pane, 1}}, 0), 1}, bar}, 0));

    connect(m_pane, &SearchPane::activated, this,
            [this] { messages::guarded("Erro", [this] { m_commands->edita(); }); });
    m_pane->setBusca({}, {}, {}, "Escolha uma tabela");
    m_pane->setEnabled(false);
    carregaModuloTabela();
}

QWidget* TFrmModuloTBL::createMenu(QWidget* parent)
{
    QWidget* menu = ui::panelIn(parent, "sidebar");
    m_menuState = new ui::StatePane("PnlTabela", nullptr, menu);
    m_menu = ui::named<QTreeWidget>("TreeTabela", m_menuState);
    ui::setRole(m_menu, "menu");
    m_menu->setHeaderHidden(true);
    m_menu->setIndentation(0);
    m_menu->setItemsExpandable(false);
    connect(m_menu, &QTreeWidget::itemSelectionChanged, this,
            [this] { mostraTabela(m_menu->selectedItems().value(0)); });
    m_menuState->setContent(m_menu);

    menu->setLayout(ui::column({m_menuState}));
    menu->layout()->setContentsMargins(0, 0, 1, 0);
    menu->setFixedWidth(220);
    return menu;
}

void TFrmModuloTBL::carregaModuloTabela()
{
    m_menuState->showLoading();
    m_grupos.start([](db::Connection& db) { return listaTabelas(db); },
                   [this](const QList<GrupoTabelas>& grupos) { mostraGrupos(grupos); },
                   [this](const QString& error) { m_menuState->showError(error); });
}

void TFrmModuloTBL::mostraGrupos(const QList<GrupoTabelas>& grupos)
{
    if (grupos.isEmpty())
        return m_menuState->showEmpty("Nenhuma tabela encontrada");

    QFont heading = font();
    heading.setWeight(QFont::DemiBold);
    for (const GrupoTabelas& grupo : grupos) {
        auto* parent = new QTreeWidgetItem(m_menu, {grupo.nome});
        parent->setFlags(Qt::ItemIsEnabled);
        parent->setFont(0, heading);
        for (const Tabela& tabela : grupo.tabelas)
            (new QTreeWidgetItem(parent, {tabela.nome}))->setData(0, chaveRole, tabela.chave);
    }
    m_menu->expandAll();
    m_menuState->showContent();
    m_menu->setFocus();
}

void TFrmModuloTBL::mostraTabela(const QTreeWidgetItem* item)
{
    if (!item)
        return;
    m_tabela = item->text(0);
    setTitle(caption + " - " + m_tabela, caption);
    m_commands->setTpBusca(m_tabela);
    m_pane->setEnabled(true);
    m_pane->setBusca(BuscaRapida(item->data(0, chaveRole).toString()),
                     {.codModulo = int(Modulo::Tabela), .filtro = false}, {});
    if (ui::ResultGrid* grid = m_pane->grid())
        grid->resetLayout(); // Tables share column names, and a filter of the last one would hide rows.
    m_pane->pesquisaBusca();
}

} // namespace quorvan::search
