#pragma once

#include "case/editqueries.h"
#include "shared/loadedrecord.h"
#include "shared/loader.h"
#include "shared/requests/casecommands.h"
#include "ui/window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace quorvan::search {
class LookupField;
}

namespace quorvan::ui {
class ButtonEdit;
class DateEdit;
class MoneyEdit;
class StatePane;
} // namespace quorvan::ui

namespace quorvan::cases {

/// Edits the header of one case, and may keep its number as a previous one.
class TFrmProcInfProcesso : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmProcInfProcesso(EditaProcesso pedido);
    ~TFrmProcInfProcesso() override;

protected:
    bool mayClose() override;
    /// A save that runs as the editor closes ends on its worker, and its answer is dropped; the editor goes once it
    /// has ended.
    void afterItsWork(std::function<void()> step) override;

private:
    struct Busca;

    /// The lookups, in the order in which the save checks them.
    static const QList<Busca>& buscas();

    search::LookupField* createLookup(const Busca& busca);
    search::Contexto contexto(const Busca& busca) const;
    search::LookupField* lookup(search::Escolha Cabecalho::*campo) const;
    QLayout* createFields();

    void buscaDados();
    void mostraCabecalho(const Cabecalho& cabecalho);
    void exportaNumero();

    /// What the fields hold, with the keys that the lookups resolved, in the order of buscas(); nothing when one of
    /// them has been refused.
    std::optional<Cabecalho> readCabecalho(const QList<int>& codigos);
    /// Resolves the lookups from the i-th on, each searched on a worker after the one before it has resolved, since
    /// the searches read the portfolio that the first one chose; then gives `depois` all their keys. On a refusal, or
    /// a failure, the user has been told and nothing follows.
    void camposBusca(qsizetype i, bool bitCarteira, QList<int> codigos, std::function<void(QList<int>)> depois);
    void salvarProcesso();
    void gravaProcesso(const Cabecalho& cabecalho);
    /// While the save's statements travel, its input and "Salvar" take nothing.
    void setGravando(bool gravando);
    /// Tells the user which fields another workstation changed since the load, who reloads or writes anyway.
    void alteradoEmOutraEstacao(const ChangedElsewhere& alterado);

    EditaProcesso m_pedido;
    QList<search::LookupField*> m_lookups; ///< As buscas().
    QLineEdit* m_codigoPasta;
    QPlainTextEdit* m_identificacao;
    ui::ButtonEdit* m_numero;
    QLineEdit* m_link;
    QLabel* m_avisoNumero;
    QPlainTextEdit* m_descricao;
    ui::MoneyEdit* m_valorCausa;
    QLabel* m_dtCadastro;
    ui::DateEdit* m_dtEntrada;
    ui::DateEdit* m_dtInicio;
    ui::DateEdit* m_dtFato;
    ui::StatePane* m_state = nullptr;
    QWidget* m_salvar = nullptr;

    std::optional<NumeroAntigo> m_numeroAntigo; ///< Waits for the save.
    LoadedRecord m_lido;                        ///< The case's row as the fields show it.
    Loader m_dados;
    Loader m_gravacao;
    bool m_gravando = false;
    /// A key was typed into the portfolio since the load: every field that hangs on it is looked up again at the
    /// save, even when the text has come back to the one loaded.
    bool m_carteiraDigitada = false;
};

} // namespace quorvan::cases
