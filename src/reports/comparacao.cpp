/*
 * Keeps a pasted list of values beside a report grid, marks which of them a chosen column holds,
 * and filters the grid by them. Paste, drop and the menu feed copiaLista(), which adds to the
 * shared ListaComparada, and mostraLista() rebuilds the table from it. compara() works on its own
 * copies in a task and writes the answers back by position, so the list must keep its values until
 * it ends. colunaEscolhida() guards both uses of the grid, which may go before this window does.
 */
#include "reports/comparacao.h"

#include "reports/rules.h"
#include "shared/messages.h"
#include "ui/commandbar.h"
#include "ui/grid/ranking.h"
#include "ui/grid/resultgrid.h"
#include "ui/inputs/dropdown.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorvan::reports {

namespace {

const QString existe = "Existe";
const QString naoExiste = "Não Existe";

} // namespace

void ListaComparada::append(const QStringList& novos)
{
    valores += novos;
    // Keeps both lists the same length, as mostraLista() reads them by one index. Earlier answers
    // stay, and the new values start with an empty one.
    resultados.resize(valores.size());
}

void ListaComparada::clear()
{
    valores.clear();
    resultados.clear();
}

TFrmZuntComparaInf::TFrmZuntComparaInf(ui::ResultGrid* grid, std::shared_ptr<ListaComparada> lista)
    : Window("FrmZuntComparaInf")
    , m_grid(grid)
    , m_lista(std::move(lista))
    , m_colunas(ui::dropDown("CmbComparar"))
    , m_limpa(ui::named<QCheckBox>("ChkLimpa", "Limpar ao colar"))
    , m_ignora(ui::named<QCheckBox>("ChkIgnorar", "Ignorar 1º linha"))
    , m_tabela(ui::named<QTableWidget>("GridCompara", 0, 2))
    , m_estado(ui::label("LblLoadDados", {}, "muted"))
    , m_contenha(ui::named<QRadioButton>("RbContenha", "Contenha"))
    , m_naoContenha(ui::named<QRadioButton>("RbNaoContenha", "Não Contenha"))
{
    setTitle("ZUNT - Comparar tabelas");
    setBody(createBody());
    resize(540, 600);
    mostraLista();
}

QLayout* TFrmZuntComparaInf::createBody()
{
    m_limpa->setChecked(true);
    m_contenha->setChecked(true);
    m_tabela->setHorizontalHeaderLabels({"Comparar com", "Resultado"});
    m_tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tabela->verticalHeader()->hide();
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tabela->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabela->setAcceptDrops(true);
    m_tabela->viewport()->setAcceptDrops(true);
    // The filter sits on the table and on its viewport because keys go to the first, while drags
    // and drops go to the second.
    m_tabela->installEventFilter(this);
    m_tabela->viewport()->installEventFilter(this);
    connect(m_tabela, &QWidget::customContextMenuRequested, this, &TFrmZuntComparaInf::showMenu);

    auto* bar = new ui::CommandBar("PnlBtnBusca");
    // The table and the column chooser are in this list too, so setOcupado() disables them along
    // with both buttons while a comparison runs.
    m_comandos = {bar->addCommand("PnlBtnOpcoes", "filter", "Filtrar Grid ZUNT", [this] { filtra(); }),
                  bar->addCommand("Panel3", "merge", "Comparar", [this] { compara(); }), m_tabela, m_colunas};

    QVBoxLayout* lista = ui::column(
        {ui::captioned("Comparação", m_colunas),
         ui::row({ui::label("Label1", "Grid", "caption"), ui::stretch, m_limpa, m_ignora}),
         {m_tabela, 1},
         ui::row({m_estado, ui::stretch, ui::label({}, "Filtrar por", "caption"), m_contenha, m_naoContenha})},
        ui::spacing, ui::margin);
    return ui::column({{lista, 1}, bar}, 0);
}

void TFrmZuntComparaInf::buscaFieldGrid()
{
    // The choice is carried over by name, since another report may offer other columns and the
    // same index could mean a different one.
    const QString escolhida = m_colunas->currentText();
    m_colunas->clear();
    if (!m_grid)
        return;
    for (const int column : m_grid->offeredColumns())
        m_colunas->addItem(m_grid->rows().columns()[column].name);
    if (const int index = m_colunas->findText(escolhida); index >= 0)
        m_colunas->setCurrentIndex(index);
}

int TFrmZuntComparaInf::colunaEscolhida() const
{
    // A negative result tells compara() and filtra() that there is nothing to work on: the grid is
    // gone or no column is chosen. Past that check they use m_grid without testing it again.
    return m_grid && !m_colunas->currentText().isEmpty() ? m_grid->rows().indexOf(m_colunas->currentText()) : -1;
}

void TFrmZuntComparaInf::copiaLista(const QString& texto)
{
    // A running comparison answers by position for the values it started with. Clearing the list
    // now would leave its marks without entries in resultados, and a new list would receive the
    // marks of the old one.
    if (m_compara.isRunning())
        return;
    if (m_limpa->isChecked())
        m_lista->clear();
    m_lista->append(valoresColados(texto, m_ignora->isChecked()));
    mostraLista();
}

void TFrmZuntComparaInf::mostraLista()
{
    // Starts again from the whole list, so rows hidden with Delete come back after a paste or a
    // comparison.
    m_exibidas.clear();
    for (int i = 0; i < m_lista->valores.size(); ++i)
        m_exibidas.append(i);
    m_tabela->setRowCount(0);
    m_tabela->setRowCount(int(m_exibidas.size()));
    for (int row = 0; row < m_exibidas.size(); ++row) {
        m_tabela->setItem(row, 0, new QTableWidgetItem(m_lista->valores[m_exibidas[row]]));
        m_tabela->setItem(row, 1, new QTableWidgetItem(m_lista->resultados[m_exibidas[row]]));
    }
    m_estado->setText(m_lista->valores.isEmpty() ? "Cole ou arraste a lista a comparar."
                                                 : QString("%1 valor(es) na lista").arg(m_lista->valores.size()));
}

void TFrmZuntComparaInf::setOcupado(bool ocupado)
{
    for (QWidget* comando : m_comandos)
        comando->setEnabled(!ocupado);
}

void TFrmZuntComparaInf::compara()
{
    const int column = colunaEscolhida();
    // Without a column the user is told; a second request during a comparison is dropped silently.
    if (column < 0 || m_compara.isRunning()) {
        if (column < 0)
            messages::show({.icon = messages::Icon::Information,
                            .caption = topico,
                            .text = "Ocorreu um erro ao comparar os campos, tente novamente!"});
        return;
    }
    setOcupado(true);
    m_estado->setText("Comparando dados, aguarde...");
    // The task captures its own rows and values and touches no widget. The two callbacks after it
    // update the window.
    m_compara.startTask(
        [rows = m_grid->rows(), column, valores = m_lista->valores](std::stop_token) {
            QStringList textos;
            textos.reserve(rows.size());
            for (int row = 0; row < rows.size(); ++row)
                textos.append(ui::grainText(rows.cell(row, column), ui::Grain::Day));
            return existem(valores, textos);
        },
        [this](const QList<bool>& marcas) {
            for (int i = 0; i < marcas.size(); ++i)
                m_lista->resultados[i] = marcas[i] ? existe : naoExiste;
            setOcupado(false);
            mostraLista();
            const auto quantas = std::ranges::count(marcas, true);
            // Set after mostraLista(), which writes its own count into the same label. Marks of
            // true, false, true read as 2 of 3 values found.
            m_estado->setText(QString("%1 de %2 valor(es) existem no relatório").arg(quantas).arg(marcas.size()));
        },
        [this](const QString&) {
            setOcupado(false);
            messages::show({.icon = messages::Icon::Information,
                            .caption = topico,
                            .text = "Ocorreu um erro ao comparar os campos, tente novamente!"});
        });
}

void TFrmZuntComparaInf::filtra()
{
    const int column = colunaEscolhida();
    if (column < 0)
        return messages::warn(topico, "Efetue uma busca, para abrir a comparação");
    // Takes the values themselves and not the marks, so no comparison has to run first, and values
    // hidden with Delete still take part. The "Não Contenha" choice turns the same set into an
    // exclusion.
    ui::GridFilter filtro{.exclude = m_naoContenha->isChecked()};
    for (const QString& valor : m_lista->valores)
        filtro.values.insert(valor);
    // Earlier filters go first, so the rows shown and the count below depend on this list alone.
    m_grid->clearFilters();
    // An empty list makes no condition at all, and the grid shows every row again.
    if (!filtro.values.isEmpty())
        m_grid->setFilter(column, filtro);
    m_estado->setText(QString("%1 registro(s) no relatório filtrado").arg(m_grid->shownCount()));
}

void TFrmZuntComparaInf::showMenu(QPoint position)
{
    QMenu menu;
    menu.addAction("Selecionar Tudo", m_tabela, &QTableWidget::selectAll);
    menu.addSeparator();
    menu.addAction("Copiar", this, &TFrmZuntComparaInf::copia);
    menu.addAction("Colar", this, [this] { copiaLista(QApplication::clipboard()->text()); });
    menu.addSeparator();
    menu.addAction("Limpar", this, &TFrmZuntComparaInf::limpa);
    menu.exec(m_tabela->viewport()->mapToGlobal(position));
}

void TFrmZuntComparaInf::copia()
{
    // The nested maps sort the cells by row and then by column, whatever order they were selected
    // in. Columns are parted by tabs and rows by CR LF, so two full rows give two lines of two
    // cells. An unselected cell leaves no gap.
    QMap<int, QMap<int, QString>> celulas;
    for (const QTableWidgetItem* item : m_tabela->selectedItems())
        celulas[item->row()][item->column()] = item->text();
    QStringList linhas;
    for (const QMap<int, QString>& linha : std::as_const(celulas))
        linhas.append(QStringList(linha.values()).join('\t'));
    QApplication::clipboard()->setText(linhas.join("\r\n"));
}

void TFrmZuntComparaInf::limpa()
{
    // Same guard as in copiaLista(): the answers under way need the list at its present length.
    if (m_compara.isRunning())
        return;
    m_lista->clear();
    mostraLista();
}

void TFrmZuntComparaInf::removeLinhaFocada()
{
    // The focused row alone, whatever else is selected; the list keeps it for the next comparison.
    const int linha = m_tabela->currentRow();
    if (linha < 0)
        return;
    // Both removals go together so that table row r still matches m_exibidas[r]. With positions 0,
    // 1, 2, 3, deleting row 1 leaves 0, 2, 3, and row 1 now shows the value at position 2.
    m_exibidas.removeAt(linha);
    m_tabela->removeRow(linha);
}

bool TFrmZuntComparaInf::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the table's own key handling out. For a copy, that would take the
        // current cell alone instead of the selection.
        if (key->matches(QKeySequence::Paste)) {
            copiaLista(QApplication::clipboard()->text());
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            copia();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            removeLinhaFocada();
            return true;
        }
    }
    // Both drag events derive from QDropEvent, so one cast serves. The moves are accepted as well
    // as the entry, or the table's own handling could refuse the drop. A drag without text falls
    // through to the base class.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasText()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasText()) {
            copiaLista(drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

} // namespace quorvan::reports
