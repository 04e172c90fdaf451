#pragma once

#include "search/queries.h"
#include "shared/loader.h"

#include <QWidget>

class QLabel;

namespace quorvan::ui {
class Arrangement;
class ButtonEdit;
class DetailPane;
class ResultGrid;
class StatePane;
} // namespace quorvan::ui

namespace quorvan::search {

/// What the three search windows have in common: the search box, the grid of its answer and the detail of a row.
/// While a search runs, and after it has failed, no row is there to be chosen.
class SearchPane : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString boxName = "BtnEdtPesquisa";
        bool multipla = false;
        bool comDetalhe = true;
        /// The grid is made with the first search, for a window that searches only once the user has told it
        /// what: until then its state says why nothing is listed, and grid() is null.
        bool gradeNaPrimeiraBusca = false;
    };

    /// Given its parent, the pane is styled where it stays.
    explicit SearchPane(const Options& options, QWidget* parent = nullptr);

    /// Puts the argument in the box, and forgets the last answer.
    void setBusca(Fonte fonte, Contexto contexto, const QString& argumento, const QString& idleText = {});

    /// Searches for the text of the box, then selects the row of that key or else the first.
    void pesquisaBusca(int codigo = 0);

    const Contexto& contexto() const { return m_contexto; }
    /// Null before the first search where Options::gradeNaPrimeiraBusca.
    ui::ResultGrid* grid() const { return m_grid; }
    bool hasResult() const;
    int selectedCount() const;

    /// Empty until a defined search has answered.
    const Definicao& definicao() const { return m_resultado.definicao; }

    QList<Escolha> selecionadas() const;

    /// The same; but empty, the user having been told why, when the database refuses one of them.
    QList<Escolha> validadas() const;

signals:
    /// The answer or the selection.
    void changed();
    void activated();

    /// Nothing was searched for want of that column, which the user has been told.
    void refused(const quorvan::search::Coluna& coluna);

private:
    void createGrid();
    void forget();
    void mostraResultado(Resultado resultado, ui::Arrangement linhas, int codigo);
    void mostraDetalhe();

    Fonte m_fonte;
    Contexto m_contexto;
    Resultado m_resultado;

    const Options m_options;
    ui::ButtonEdit* m_box;
    QLabel* m_total;
    ui::ResultGrid* m_grid = nullptr;
    ui::StatePane* m_state = nullptr;
    ui::DetailPane* m_detalhe = nullptr;
    Loader m_busca;
};

} // namespace quorvan::search
