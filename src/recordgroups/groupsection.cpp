/*
 * Shows one group as a foldable panel and connects its commands to the rows in GroupRows. Building
 * the panel starts pesquisaGrid(), which loads the rows and ends in showRows(). Adding and editing
 * open a form whose reply changes m_rows and calls showRows() again, so the grid is refilled from
 * memory and the changes wait in pending(). editaRegistro() differs: its form saves by itself, and
 * the grid is then read again. Grid positions are used directly as positions in m_rows, so the two
 * must keep the same order.
 */
#include "recordgroups/groupsection.h"

#include "recordgroups/queries.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/requests/fieldform.h"
#include "shared/session.h"
#include "ui/grid/resultgrid.h"
#include "ui/statepane.h"
#include "ui/widgets.h"

namespace quorvan::recordgroups {

namespace {

constexpr int gridHeight = 136;
constexpr int stateHeight = 72;

ui::GridOptions gridOptions()
{
    ui::GridOptions options;
    // GroupRows::showEdit() puts raw keys in the FK_ columns, which are not meant for the user to
    // read.
    options.hideWords.append("FK_");
    return options;
}

} // namespace

// m_rows copies m_grupo, not the parameter, which has been moved from by then. This depends on
// m_grupo being declared first.
TPanelGrupo::TPanelGrupo(Grupo grupo)
    : m_grupo(std::move(grupo))
    , m_rows(m_grupo)
    , m_grid(new ui::ResultGrid("GridPanelCtrl", gridOptions()))
    , m_state(new ui::StatePane("pnlGrupo", m_grid))
    , m_expand(ui::iconButton("advBtnExpandir", "chevron-up", "Clique aqui para expandir o panel group"))
{
    setObjectName(m_grupo.tabelaCommit);
    setLayout(ui::column({ui::panel(ui::column({ui::panel(createHeader(), "toolbar"), m_state}, 0, 1), "card")}));

    // value() gives a default row, which is not removed, when the position is out of range.
    m_grid->setCellStyler([this](int row, int, ui::CellStyle& style) {
        if (!m_rows.linhas().value(row).removida)
            return;
        style.color = QColor(128, 128, 128);
        style.background = {};
        style.font.setItalic(true);
        style.font.setStrikeOut(true);
    });
    // isHidden() tells whether the pane itself was folded. isVisible() would also be false while a
    // parent window is not shown.
    connect(m_expand, &QToolButton::clicked, this, [this] { setExpanded(m_state->isHidden()); });
    connect(m_grid, &ui::ResultGrid::activated, this, &TPanelGrupo::editaRegistro);
    pesquisaGrid();
}

QHBoxLayout* TPanelGrupo::createHeader()
{
    QLabel* caption = ui::label("LblCaption", m_grupo.caption, "group");
    // The paragraph tag makes Qt treat the tooltip as rich text, which wraps long hints. Escaping
    // keeps characters such as < in the hint literal.
    if (!m_grupo.hint.isEmpty())
        caption->setToolTip("<p>" + m_grupo.hint.toHtmlEscaped() + "</p>");
    QHBoxLayout* header = ui::row({m_expand, caption, ui::stretch}, 2, 3);

    // Only these buttons enter m_commands, so the fold button keeps working while the others are
    // disabled.
    const auto addCommand = [&](const char* name, const char* icon, const char* hint, void (TPanelGrupo::*action)()) {
        QToolButton* button = m_commands.emplaceBack(ui::iconButton(name, icon, hint));
        header->addWidget(button);
        connect(button, &QToolButton::clicked, this, action);
    };
    if (m_grupo.adiciona)
        addCommand("advBtnAdicionar", "add", "Clique para adicionar", &TPanelGrupo::adiciona);
    if (m_grupo.edita)
        addCommand("advBtnEditar", "edit", "Clique para editar", &TPanelGrupo::edita);
    if (m_grupo.remove)
        addCommand("advBtnRemover", "remove", "Clique para remover", &TPanelGrupo::remove);
    return header;
}

void TPanelGrupo::pesquisaGrid()
{
    // Adding needs the columns that the query brings, so the commands wait for it. Only showRows()
    // enables them again, so after a failed query they stay disabled.
    for (QToolButton* command : std::as_const(m_commands))
        command->setEnabled(false);
    // The owner's window takes its size now, so a stored record's group asks for the room of its rows.
    m_state->setFixedHeight(m_rows.linhas().isEmpty() && m_grupo.dono.codAtual < 1 ? stateHeight : gridHeight);
    m_state->showLoading("Conectado, buscando dados de " + m_grupo.caption.toLower());
    // The task holds its own copies of the pool and the query and does not touch the panel. Only
    // the two callbacks do.
    m_buscaGrid.startTask([pool = Session::current().pool(), query = linhasDoGrupo(m_grupo)](
                              std::stop_token stop) { return search::conecta(*pool, std::move(stop))->query(query); },
                          [this](const db::Rows& rows) {
                              m_rows.load(rows);
                              showRows({0});
                          },
                          [this](const QString& error) { m_state->showError("Erro ao consultar a grid!\n" + error); });
}

void TPanelGrupo::showRows(const QList<int>& selected)
{
    // The rows go in before the selection, whose positions refer to the new list.
    m_grid->setRows(m_rows.shown());
    m_grid->selectRows(selected);
    m_state->setFixedHeight(m_rows.linhas().isEmpty() ? stateHeight : gridHeight);
    if (m_rows.linhas().isEmpty())
        m_state->showEmpty("Nenhum registro encontrado");
    else
        m_state->showContent();
    // Commands come back only if the group's mode is one of the group field types.
    for (QToolButton* command : std::as_const(m_commands))
        command->setEnabled(fieldform::isGroup(m_grupo.modoForm));
}

void TPanelGrupo::setExpanded(bool expanded)
{
    // Only the pane below the header is hidden, so the title and its buttons remain.
    m_state->setVisible(expanded);
    m_expand->setIcon(ui::icon(expanded ? "chevron-up" : "chevron-down"));
}

void TPanelGrupo::adiciona()
{
    // Both ways of adding share this reply. A pick that was already pending gives the position of
    // its existing row, so that row is selected instead of a second one. The panel unfolds to show
    // the result.
    const Resposta adiciona{this, [this](const QList<Edicao>& edicoes) {
                                QList<int> added;
                                for (const Edicao& edicao : edicoes)
                                    added.append(m_rows.add(edicao));
                                setExpanded(true);
                                showRows(added);
                                m_grid->setFocus();
                            }};
    if (!m_grupo.seleciona())
        return abreFormulario(m_grupo, std::nullopt, adiciona, this);

    // A selection group must first read the fields that complete a pick, because abreSelecao()
    // takes them as input.
    m_buscaCampos.start(
        [grupo = m_grupo](db::Connection& db) { return camposDaSelecao(db, grupo); },
        [this, adiciona](const CamposDaSelecao& selecao) { abreSelecao(m_grupo, selecao, adiciona, this); });
}

void TPanelGrupo::edita()
{
    if (!hasRows())
        return;
    if (m_grid->selectedCount() != 1)
        return messages::warn("Aviso", "Para editar selecione apenas um " + m_grupo.caption.toLower() + ".");

    const int row = m_grid->selectedRows().first();
    const Linha linha = m_rows.linhas().at(row);
    if (!canChange(linha))
        return;
    // The reply keeps the id, not the position, since a reload can reorder the rows while the form
    // is open. It uses first(), so it must bring at least one Edicao.
    const Resposta altera{this, [this, id = linha.id](const QList<Edicao>& edicoes) {
                              showRows({m_rows.edit(id, edicoes.first())});
                              m_grid->setFocus();
                          }};
    // The cells come from the grid, so values from an earlier unsaved edit are included.
    abreFormulario(m_grupo, Alvo{linha, m_grid->rows()[row]}, altera, this);
}

void TPanelGrupo::remove()
{
    const QList<int> selected = m_grid->selectedRows();
    // One row that cannot change stops the whole removal, and all_of() ends there, so a single
    // warning appears. An empty selection passes and marks nothing.
    if (!hasRows() || !std::ranges::all_of(selected, [this](int row) { return canChange(m_rows.linhas().at(row)); }))
        return;
    // Removing only marks the row, so the remaining positions in the list stay valid.
    for (const int row : selected)
        m_rows.remove(row);
    showRows();
}

/// Edits the record behind a row, such as the person who was picked. That form saves at once, by itself.
void TPanelGrupo::editaRegistro(int row)
{
    const Linha linha = m_rows.linhas().at(row);
    // The second test is for the column, not its value. A record just picked, whose
    // codFormSeleciona is still 0, can therefore be opened too.
    if (linha.codigoHide < 1 || !m_grid->rows()[row].has("COD_FORMSELECIONA"))
        return;

    // The row is captured by value because the definition arrives later, when a reload may have
    // replaced the list.
    const auto abre = [this, linha](const search::Definicao& definicao) {
        if (!definicao.edita)
            return messages::error("Aviso", "Usuário sem permissão para editar " + m_grupo.caption.toLower());
        if (definicao.fnCampos.trimmed().isEmpty())
            return;
        // The picked record's key goes in codPK and the link's own key in codFiltroEdita. Saving
        // reads the grid again, and GroupRows::load() keeps the pending rows through that.
        Navigation::open(AbreCampos{.fnCampos = definicao.fnCampos,
                                    .fnStep = definicao.fnStep,
                                    .tabelaCommit = definicao.tabelaCommit,
                                    .colunaWhere = definicao.colunaWhere,
                                    .nomePK = m_grupo.tabelaCommit,
                                    .codPK = linha.codigoHide,
                                    .codFiltroEdita = linha.codFormSeleciona,
                                    .codModulo = m_grupo.dono.codModulo,
                                    .tpBusca = m_grupo.caption.toLower(),
                                    .saved = {this, [this](int) { pesquisaGrid(); }}},
                         this);
    };
    m_buscaEdit.start([grupo = m_grupo](db::Connection& db) { return definicaoDaPesquisa(db, grupo); }, abre,
                      [](const QString&) {}); // Many groups have no search definition, and then nothing to open.
}

bool TPanelGrupo::hasRows() const
{
    // An empty list is reported here, so callers just return.
    if (m_rows.linhas().isEmpty())
        messages::warn("Aviso", "Nenhum " + m_grupo.caption.toLower() + " encontrado.");
    return !m_rows.linhas().isEmpty();
}

bool TPanelGrupo::canChange(const Linha& linha) const
{
    // A new row has key 0 but exists only in memory, so it can be changed freely. A stored row
    // with key 0 cannot, because its update or delete would have no key to go by.
    const bool known = linha.nova || linha.chave > 0;
    if (!known)
        messages::warn("Aviso", "A consulta de " + m_grupo.caption.toLower() + " não informa o código deste registro.");
    return known;
}

} // namespace quorvan::recordgroups
