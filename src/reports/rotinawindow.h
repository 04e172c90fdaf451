#pragma once

#include "reports/rotinas.h"
#include "ui/window.h"

#include <QPointer>

class QLabel;
class QToolButton;

namespace quorvan::attachments {
class EditorPanel;
}

namespace quorvan::fieldform {
class FieldPanel;
}

namespace quorvan::ui {
class ResultGrid;
}

namespace quorvan::reports {

class ArquivosDaRotina;

/// The grid whose selected rows a routine runs over, and what its window does after the run.
struct Chamador {
    ModoRotina modo = ModoRotina::Zunt;
    QPointer<ui::ResultGrid> grid;
    int codigo = 0;                  ///< The report whose routines are offered, or the menu tab.
    QString modulo;                  ///< The short name of the calling module, which the files are filed under.
    std::function<void()> recarrega; ///< Runs the search of the grid again.
};

/// The parameters of one routine, the files that it attaches, and its run over the rows that are selected when
/// "Confirmar" is pressed. It writes nothing before that.
class TFrmZuntCamposRotina : public ui::Window {
    Q_OBJECT

public:
    TFrmZuntCamposRotina(Chamador chamador, Rotina rotina, Parametros parametros);
    ~TFrmZuntCamposRotina() override;

    fieldform::FieldPanel* campos() const { return m_campos; }

    /// The files that wait for the run; null for a routine that takes none.
    attachments::EditorPanel* arquivos() const;

    bool isRunning() const { return m_executando; }

    /// Runs the routine once for each selected row, then writes the log and offers it. False when it did not start,
    /// with the window open and its input kept.
    bool executa();

protected:
    bool mayClose() override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Execucao;

    bool setaDadosArray();
    /// Runs the rows from that one on. False when it stopped at a row whose commit went unanswered.
    bool executaDesde(int desde);
    /// False when the row's commit went unanswered, which Execucao::incerta holds then.
    bool executaLinha(Execucao& execucao, int posicao);
    void concluiLinha(Execucao& execucao, int posicao, const Resposta& resposta);
    /// Whether the row in doubt went through; once the database tells, it is no longer in doubt, and logged if it did.
    std::optional<bool> confereIncerta();
    /// Goes on with a run that stopped at a row in doubt, once the database tells what became of that row.
    bool retoma();
    /// Ends a run that stopped at a row in doubt as the window closes: its log tells what became of each row.
    void encerraIncerta();
    void escreveLog(const Execucao& execucao);
    bool enviaArquivos(Execucao& execucao, const Resposta& resposta);
    QStringList geraModelos(const Execucao& execucao, const Resposta& resposta);
    void progresso(const QString& texto);
    void termina(Execucao& execucao);

    Chamador m_chamador;
    Rotina m_rotina;
    Parametros m_parametros;
    fieldform::FieldPanel* m_campos;
    ArquivosDaRotina* m_arquivos = nullptr;
    const QString m_nomeArquivoUnico; ///< Shared by the document jobs of its runs, so that a prompt is asked once.
    QLabel* m_progresso;
    QToolButton* m_confirmar;
    bool m_executando = false;
    std::unique_ptr<Execucao> m_execucao; ///< Of the last run.
};

} // namespace quorvan::reports
