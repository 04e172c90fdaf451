#pragma once

#include "shared/loader.h"
#include "ui/window.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace quorvan::ui {
class ResultGrid;
}

namespace quorvan::reports {

/// The values that the user has brought, in the order pasted, with the last comparison's answer for each.
struct ListaComparada {
    QStringList valores;
    QStringList resultados; ///< "Existe", "Não Existe", or empty before a comparison.

    void append(const QStringList& novos);
    void clear();
};

/// Checks a pasted list against a column of the report's result, or filters the report's grid by it.
/// The list belongs to the report module, which closes this window as it goes.
class TFrmZuntComparaInf : public ui::Window {
    Q_OBJECT

public:
    TFrmZuntComparaInf(ui::ResultGrid* grid, std::shared_ptr<ListaComparada> lista);

    /// Offers the columns that the report grid shows or may show.
    void buscaFieldGrid();

    /// Adds the lines of a text to the list.
    void copiaLista(const QString& texto);

    /// Marks every listed value by whether the chosen column has a value that begins with it.
    void compara();

    /// Shows, in the report grid, the rows whose chosen column equals one of the values, or none of them.
    void filtra();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* createBody();
    void showMenu(QPoint position);
    void copia();
    void limpa();
    void removeLinhaFocada();
    void mostraLista();
    void setOcupado(bool ocupado);
    int colunaEscolhida() const;

    QPointer<ui::ResultGrid> m_grid;
    std::shared_ptr<ListaComparada> m_lista;
    QList<int> m_exibidas; ///< The positions of m_lista shown; Delete hides one until the list is shown again.

    QComboBox* m_colunas;
    QCheckBox* m_limpa;
    QCheckBox* m_ignora;
    QTableWidget* m_tabela;
    QLabel* m_estado;
    QRadioButton* m_contenha;
    QRadioButton* m_naoContenha;
    QList<QWidget*> m_comandos;
    Loader m_compara;
};

} // namespace quorvan::reports
