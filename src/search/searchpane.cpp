/*
 * Runs a search for the text of the box and shows its answer in a grid, with a detail of the
 * focused row where asked. setBusca stores the source and context, pesquisaBusca empties the pane
 * and starts a task, and mostraResultado takes in what the task brings back. The grid holds an
 * arranged copy while m_resultado keeps the full rows; the two are tied by row index alone, so
 * they must be filled and emptied together. Owners follow the pane through its changed signal.
 */
#include "search/searchpane.h"

#include "search/rules.h"
#include "shared/background.h"
#include "shared/messages.h"
#include "shared/session.h"
#include "ui/buttonedit.h"
#include "ui/detailsplitter.h"
#include "ui/grid/resultgrid.h"
#include "ui/html/detailpane.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QKeyEvent>

namespace quorvan::search {

namespace {

// A column is hidden when its name contains one of these in any case: "Codigo_Hide" falls to
// "HIDE". The grid and comColunaVisivel share the list, so both agree on what is visible.
const QStringList hideWords = {"HIDE", "PK_", "CAMPO_", "UTILIZARBUSCA", "BIT_VALIDADO", "MESSAGEVALIDACAO"};

/// A statement that gives only a key and a text would leave the grid without a column, so there the text is shown.
db::Rows comColunaVisivel(const db::Rows& linhas)
{
    const auto hidden = [](const db::Column& column) {
        return std::ranges::any_of(
            hideWords, [&](const QString& word) { return column.name.contains(word, Qt::CaseInsensitive); });
    };
    const int texto = linhas.indexOf("UtilizarBusca");
    if (texto < 0 || !std::ranges::all_of(linhas.columns(), hidden))
        return linhas;

    std::vector<db::Value> cells;
    for (const db::Row& linha : linhas)
        cells.push_back(linha[texto]);
    // One cell for each row, in the same order, because the grid's row numbers are used as indexes
    // into the original rows when a choice or a detail is read.
    return {{{.name = "Descrição"}}, std::move(cells)};
}

} // namespace

SearchPane::SearchPane(const Options& options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_box(new ui::ButtonEdit(options.boxName))
    , m_total(ui::label("LblTotal", {}, "muted"))
{
    // Every part is made where it stays: a styled tree that is given another parent is styled all over again.
    ui::DetailSplitter* splitter = nullptr;
    if (options.comDetalhe) {
        splitter = new ui::DetailSplitter({.listMinimum = 420, .detailMinimum = 260, .detailWidth = 340}, this);
        m_detalhe = new ui::DetailPane("PnlDetalhe", "HtmlDados", splitter->partsParent());
    }
    QWidget* list = ui::panelIn(splitter ? splitter->partsParent() : this, "panel");
    QWidget* criteria = ui::panelIn(list, "toolbar");
    m_state = new ui::StatePane("PnlResultado", nullptr, list);
    if (!options.gradeNaPrimeiraBusca)
        createGrid();

    m_box->setPlaceholderText("Digite e tecle Enter para pesquisar");
    // Room for the widest usual count, so that the box beside it keeps its width when the text
    // changes from nothing to a number.
    m_total->setMinimumWidth(fontMetrics().horizontalAdvance("9999 registros"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFocusProxy(m_box);

    criteria->setLayout(ui::row({{m_box, 1}, m_total}, ui::spacing, ui::spacing + 4));
    list->setLayout(ui::column({criteria, {m_state, 1}}, 0));
    if (splitter)
        splitter->setParts(list, m_detalhe);
    setLayout(ui::column({splitter ? static_cast<QWidget*>(splitter) : list}, 0));

    connect(m_box, &ui::ButtonEdit::buttonClicked, this, [this] { pesquisaBusca(); });
    connect(m_box, &QLineEdit::returnPressed, this, [this] { pesquisaBusca(); });
}

void SearchPane::createGrid()
{
    // Runs once for each pane, from the constructor or from the first search. m_state must exist
    // by then, as it becomes the grid's parent.
    m_grid = new ui::ResultGrid("GridPesquisa", {.hideWords = hideWords, .multiSelect = m_options.multipla}, m_state);
    m_state->setContent(m_grid);
    m_box->leadsTo(m_grid);
    ui::followLayoutTabOrder(window());

    connect(m_grid, &ui::ResultGrid::focusChanged, this, &SearchPane::mostraDetalhe);
    connect(m_grid, &ui::ResultGrid::selectionChanged, this, &SearchPane::changed);
    connect(m_grid, &ui::ResultGrid::activated, this, &SearchPane::activated);
    connect(m_grid, &ui::ResultGrid::shownRowsChanged, this, [this] {
        const int total = m_grid->shownCount();
        m_total->setText(total == 0 ? "" : total == 1 ? "1 registro" : QString("%1 registros").arg(total));
    });
}

bool SearchPane::hasResult() const
{
    return m_grid && m_grid->hasResult();
}

int SearchPane::selectedCount() const
{
    return m_grid ? m_grid->selectedCount() : 0;
}

void SearchPane::setBusca(Fonte fonte, Contexto contexto, const QString& argumento, const QString& idleText)
{
    m_fonte = std::move(fonte);
    m_contexto = std::move(contexto);
    m_box->setText(argumento);
    m_state->showEmpty(idleText);
    // Comes after the new context is stored, since forget emits changed and whoever listens may
    // read contexto() at once.
    forget();
}

void SearchPane::forget()
{
    // First of all the running search is dropped, so that its answer can't land in a pane that has
    // moved on to another one.
    m_busca.cancel();
    if (m_grid)
        m_grid->clear();
    // The grid lets go of its copy on a worker, and a large result is as slow to free from here.
    background::release(std::exchange(m_resultado, {}));
    // By now m_resultado is a fresh, empty one, so the detail and the listeners of changed see no
    // rows and an empty definition.
    mostraDetalhe();
    emit changed();
}

void SearchPane::pesquisaBusca(int codigo)
{
    // The grid has to be there before the task is set up, which takes its arranger.
    if (!m_grid)
        createGrid();
    forget();
    m_box->setText(limpaArgumento(m_box->text()));
    m_state->showLoading("Pesquisando, aguarde...");
    // The task works on copies of the source, context and text and touches no member of the pane,
    // which stays free to change meanwhile. Arranging the rows is part of the task too, so
    // mostraResultado just hands them over. After an error the pane stays as forget left it,
    // without rows.
    m_busca.startTask(
        [pool = Session::current().pool(), fonte = m_fonte, contexto = m_contexto, texto = m_box->text(),
         arrange = m_grid->arranger()](std::stop_token stop) {
            const Resultado resultado = busca(*conecta(*pool, std::move(stop)), fonte, contexto, texto);
            return std::pair(resultado, arrange(comColunaVisivel(resultado.linhas)));
        },
        [this, codigo](std::pair<Resultado, ui::Arrangement> lido) {
            mostraResultado(std::move(lido.first), std::move(lido.second), codigo);
        },
        [this](const QString& error) { m_state->showError(error); });
}

void SearchPane::mostraResultado(Resultado resultado, ui::Arrangement linhas, int codigo)
{
    // A refused search leaves m_resultado empty, and changed was already emitted by forget. The
    // signal refused goes last because its listener may close the window.
    if (resultado.falta) {
        m_state->showError(resultado.falta->seFaltar);
        messages::warn(m_contexto.topico, resultado.falta->seFaltar);
        emit refused(*resultado.falta);
        return;
    }

    // Stored before the grid is filled: filling and selecting can make the grid signal, and
    // mostraDetalhe and the listeners of changed then read m_resultado.
    m_resultado = std::move(resultado);
    m_grid->setArranged(std::move(linhas));
    if (m_resultado.linhas.isEmpty())
        m_state->showEmpty("Nenhum registro encontrado");
    else
        m_state->showContent();
    // When the key is not in the answer, or the grid can't select its row, the first row is
    // selected instead.
    if (const int row = m_resultado.indexOf(codigo); row < 0 || !m_grid->selectRow(row))
        m_grid->selectFirst();
    // Needed even if the selection stayed the same: an answer without rows still turns hasResult
    // and the definition.
    emit changed();
}

void SearchPane::mostraDetalhe()
{
    if (!m_detalhe)
        return;
    // Without a grid the row counts as -1, the same as a grid without focus, and m_resultado is
    // not read.
    const int row = m_grid ? m_grid->focusedRow() : -1;
    if (row < 0)
        m_detalhe->showEmpty("Nenhum registro selecionado");
    else if (definicao().fnDetalhe.trimmed().isEmpty())
        m_detalhe->showEmpty("Nenhum Detalhe Encontrado");
    else
        m_detalhe->load(detalhe(definicao(), m_contexto, m_resultado.codigo(row)));
}

QList<Escolha> SearchPane::selecionadas() const
{
    QList<Escolha> escolhas;
    if (!m_grid)
        return escolhas;
    for (const int row : m_grid->selectedRows())
        escolhas.append(m_resultado.escolha(m_resultado.linhas[row]));
    return escolhas;
}

QList<Escolha> SearchPane::validadas() const
{
    const QList<Escolha> escolhas = selecionadas();
    for (const Escolha& escolha : escolhas) {
        // The first refusal ends the loop and drops the whole choice, so the user gets one message
        // however many rows would fail.
        if (const std::optional<QString> recusa = recusaDaLinha(*escolha.linha)) {
            messages::warn("Aviso", *recusa);
            return {};
        }
    }
    return escolhas;
}

} // namespace quorvan::search
