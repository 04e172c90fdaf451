#pragma once

#include "publications/queries.h"
#include "shared/loader.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

namespace quorvan::ui {
class ButtonEdit;
class CardList;
} // namespace quorvan::ui

namespace quorvan::publications {

/// The case of a publication: its search, the cases found, and the other numbers of the chosen one, under which the
/// publication may be filed.
class AreaProcesso : public QWidget {
    Q_OBJECT

public:
    explicit AreaProcesso(QWidget* parent);

    /// Searches the cases that the publication's text names, or that a typed text finds.
    void buscaCasos(const QString& texto, bool digitado);
    /// Searches by the box's text, as the user left it.
    void pesquisa();
    /// Puts the text in the search box.
    void setBusca(const QString& texto);
    /// Forgets the cases, their searches and the other numbers.
    void limpa();

    /// The chosen case, 0 while none is.
    int codPasta() const;
    /// The chosen case's portfolio, 0 while none is.
    int codCarteira() const { return m_codCarteira; }
    /// Whether the last search found any case.
    bool temCasos() const { return !m_memProc.isEmpty(); }
    /// The other number under which the publication is filed, 0 for the case's own.
    int codOutroNumero() const;
    /// Where a missing case is told.
    QWidget* campoBusca() const;

    /// Opens the other-number editor of the chosen case, on the highlighted number unless `novo` or none is.
    void editaOutroNumero(bool novo);

signals:
    /// A search ended; `vazio` when it found no case.
    void casosMostrados(bool digitado, bool vazio);
    /// Another case was chosen.
    void casoEscolhido();

private:
    void mostraCasos(const Casos& casos, bool digitado);
    void escolheCaso(int linha);
    void buscaOutrosNumeros();

    ui::ButtonEdit* m_buscaProcesso;
    QLabel* m_statusProcesso;
    ui::CardList* m_casos = nullptr;
    QLabel* m_statusOutros;
    ui::CardList* m_outros = nullptr;
    QCheckBox* m_cadOutroNumero;
    QToolButton* m_editaNumero = nullptr;

    QList<Caso> m_memProc;
    int m_caso = -1;
    int m_codCarteira = 0;
    /// The other number highlighted whenever the list is loaded and has it; else the first.
    int m_codigoNumero = 0;
    Loader m_buscaCasos;
    Loader m_buscaOutros;
};

} // namespace quorvan::publications
