#pragma once

#include "caseentries/rules.h"
#include "records/casecontext.h"
#include "shared/rights.h"
#include "ui/window.h"

#include <QTimer>

class QLabel;
class QLineEdit;
class QToolButton;

namespace quorvan::search {
class LookupField;
}

namespace quorvan::ui {
class MoneyEdit;
}

namespace quorvan::caseentries {

/// Measures the time spent on a case and turns it into a fee: hours and minutes times the hourly value of a fee type.
/// There is one stopwatch, and one measurement: every full minute it is written to a file of the user's temporary
/// folder, which a later opening for the same case restores, so that it outlives the window and the program.
/// "Cadastrar" opens the entry editor with it, whose save ends it.
///
/// Closing the window hides it, and a running stopwatch goes on counting; what it measured is written to the file to
/// the second, there and at the next opening, which clears it and restores the measurement of the opened case.
class TFrmCronometroHonorario : public ui::Window {
    Q_OBJECT

public:
    /// Shows the stopwatch for the case, stopped and at zero, or with the measurement that the file keeps for the case.
    static void abre(const records::Caso& caso, QWidget* opener);

    /// After the entry that it registered was saved: the measurement is over, its file and window gone.
    static void registrado();

    /// "cronometro.ini", where the measurement is kept.
    static QString arquivo();

    TFrmCronometroHonorario();

    const records::Caso& caso() const { return m_caso; }
    bool isRunning() const { return m_timer->isActive(); }

protected:
    bool mayClose() override;

private:
    void prepara(const records::Caso& caso);
    void limpaCampos();
    bool restaura();
    void salvaTempo();
    void tick();
    void mostraTempo();
    void somaTotal();
    void iniciaOuPausa();
    void para();
    void zera();
    void cadastra();
    void encolhe(bool mini);
    void escolheNaJanela();

    records::Caso m_caso;
    Tempo m_tempo;
    Tempo m_tempoGuardado; ///< What the file was last given or read for this case.
    int m_codTpLcto = 0;
    QTimer* m_timer;

    QLineEdit* m_codPasta;
    QLineEdit* m_identificacao;
    QLabel* m_relogio;
    ui::MoneyEdit* m_valorHora;
    QLineEdit* m_total;
    search::LookupField* m_tipo;
    QToolButton* m_startPause;
    QWidget* m_corpo;
    QWidget* m_comandos; ///< Ends the window, as in every editor; the strip takes its place when it shrinks.
    QWidget* m_mini;
    QLabel* m_relogioMini;
    QLabel* m_totalMini;
    QToolButton* m_startPauseMini;
    Direitos m_direitos; ///< Of "Cadastrar".
};

} // namespace quorvan::caseentries
