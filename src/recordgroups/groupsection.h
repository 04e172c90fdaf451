#pragma once

#include "recordgroups/editors.h"
#include "shared/loader.h"

#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace quorvan::ui {
class ResultGrid;
class StatePane;
} // namespace quorvan::ui

namespace quorvan::recordgroups {

/// One record group: a title that folds it, the commands that the user has a right to, and the grid of its rows.
class TPanelGrupo : public QWidget {
    Q_OBJECT

public:
    explicit TPanelGrupo(Grupo grupo);

    QList<fieldform::PendingStatement> pending() const { return m_rows.pending(); }

private:
    QHBoxLayout* createHeader();
    void pesquisaGrid();
    void showRows(const QList<int>& selected = {});
    void setExpanded(bool expanded);

    void adiciona();
    void edita();
    void remove();
    void editaRegistro(int row);

    bool hasRows() const;
    bool canChange(const Linha& linha) const;

    Grupo m_grupo;
    GroupRows m_rows;
    ui::ResultGrid* m_grid;
    ui::StatePane* m_state;
    QToolButton* m_expand;
    QList<QToolButton*> m_commands;
    Loader m_buscaGrid;
    Loader m_buscaCampos;
    Loader m_buscaEdit;
};

} // namespace quorvan::recordgroups
