#pragma once

#include "reports/rotinas.h"
#include "shared/loader.h"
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

    /// What "Confirmar" does: the form's checks, those that the database answers on a worker, then the routine once
    /// for each selected row, each on a worker in its turn, and then the log, which it offers. False when a check that
    /// needs no database refused, or the run could not start; a check of the database refuses later, and either way
    /// the window stays open with its input kept.
    bool executa();

protected:
    bool mayClose() override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Execucao;

    /// Takes the rows, the values and the files for a run whose checks have passed, and starts it.
    void inicia();
    /// Runs the rows from that one on. It stops at a row whose commit went unanswered, which Execucao::incerta holds.
    void executaDesde(int desde);
    /// The routine for the row, on a worker; then the row's files and models.
    void executaLinha(int posicao);
    /// After the row's transaction stands: its log line, and its files and models when the routine did its work.
    void concluiLinha(int posicao, const Resposta& resposta, std::function<void()> seguinte);
    /// Whether the row in doubt went through; once the database tells, it is no longer in doubt, and logged if it did.
    /// `depois` hears the answer, empty while the database cannot tell.
    void confereIncerta(std::function<void(std::optional<bool>)> depois);
    /// Goes on with a run that stopped at a row in doubt, once the database tells what became of that row.
    void retoma();
    /// Ends a run that stopped at a row in doubt as the window closes: its log tells what became of each row.
    void encerraIncerta();
    void escreveLog(const Execucao& execucao);
    /// Stores the files for the record of the first row that succeeded, so that the later rows can point at what was
    /// stored; `enviados` hears false when a file failed, which is named in the row's log and goes with no later row.
    void enviaArquivos(const Resposta& resposta, std::function<void(bool)> enviados);
    /// Has each model made for the row's record; `feitos` hears the titles of those that failed.
    void geraModelos(const Resposta& resposta, std::function<void(QStringList)> feitos);
    void progresso(const QString& texto);
    /// Locks the window's command and input for a run, or frees the command once it has stopped.
    void ocupa(bool executando);
    void termina();

    Chamador m_chamador;
    Rotina m_rotina;
    Parametros m_parametros;
    fieldform::FieldPanel* m_campos;
    ArquivosDaRotina* m_arquivos = nullptr;
    const QString m_nomeArquivoUnico; ///< Shared by the document jobs of its runs, so that a prompt is asked once.
    QLabel* m_progresso;
    QToolButton* m_confirmar;
    bool m_executando = false;            ///< From the checks of "Confirmar" to the end of the run.
    std::unique_ptr<Execucao> m_execucao; ///< Of the last run.
    Loader m_trabalho;                    ///< The checks, each row's routine, and the question after a lost commit.
};

} // namespace quorvan::reports
