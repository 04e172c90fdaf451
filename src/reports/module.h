#pragma once

#include "reports/queries.h"
#include "reports/rules.h"
#include "shared/loader.h"
#include "ui/gridmodulewindow.h"

#include <QPointer>

class QComboBox;
class QToolButton;

namespace quorvan::attachments {
class LivePanel;
}

namespace quorvan::ui {
class DetailPane;
}

namespace quorvan::reports {

class TFrmZuntComparaInf;
class TFrmZuntRotinas;
struct ListaComparada;

/// The report module: the reports that the database defines for the user, run into a grouped and coloured grid,
/// beside the detail and the files of the focused row. An opening while the window is visible reuses it
/// and reloads its reports; it is freed as it closes, and the next opening builds it afresh.
class TFrmModuloZunt : public ui::GridModuleWindow {
    Q_OBJECT

public:
    TFrmModuloZunt();
    ~TFrmModuloZunt() override;

    /// Loads the reports that the user may see into the chooser.
    void buscaCombo();

    /// Runs the report chosen in the chooser.
    void buscaResultado();

    /// The record of the row whose detail and files are shown.
    const OrigemDaLinha& exibida() const { return m_exibida; }

private:
    QLayout* createCriteria();
    void createCommands();
    void mostraRelatorios(const QList<Relatorio>& relatorios);
    void alteraComboDetalhes(int index);
    void mostraLinhas(ui::Arrangement linhas, const QString& funcaoDados);
    void selecionaDetalhes();
    void abreProcesso(int row);
    void semProcesso();
    void abreComparacao();
    void abreRepositorio();
    void abreRotinas();
    void exporta();
    /// The files of the row shown, hidden until a row has them.
    attachments::LivePanel* arquivos();

protected:
    bool mayClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_relatorios;
    QLabel* m_descricao;
    ui::DetailPane* m_detail;
    attachments::LivePanel* m_arquivos = nullptr; ///< Built once the window has first been painted.

    QList<Relatorio> m_lista;
    int m_codFnBusca = 0;    ///< The report of the result shown.
    int m_escolhido = 0;     ///< The chosen report while the list reloads.
    bool m_escolheu = false; ///< A report was chosen since the chooser's list opened.
    QString m_funcaoDados;   ///< Its detail text.
    OrigemDaLinha m_exibida;

    std::shared_ptr<ListaComparada> m_comparada; ///< The pasted list, kept while the window lives.
    QPointer<TFrmZuntComparaInf> m_comparador;
    QPointer<TFrmZuntRotinas> m_rotinas;
    int m_rotinasDe = 0; ///< The report whose routines the picker offers.

    Loader m_combo;
    Loader m_busca;
    Loader m_processo; ///< The folder code of the case that a double click opens.
};

} // namespace quorvan::reports
