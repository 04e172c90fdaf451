#pragma once

#include "deposits/queries.h"
#include "records/recordeditor.h"

class QComboBox;
class QPlainTextEdit;

namespace quorvan::search {
class LookupField;
}

namespace quorvan::ui {
class DateEdit;
class MoneyEdit;
} // namespace quorvan::ui

namespace quorvan::deposits {

/// Creates or changes one judicial deposit, with its amounts, the extra fields of its type and its files.
class TFrmInfDeposito : public records::RecordEditor {
    Q_OBJECT

public:
    /// `codDeposito` 0 for a new deposit.
    TFrmInfDeposito(int codPasta, int codDeposito);

protected:
    bool verificaCampos() override;
    void colhe() override;
    int grava(db::Connection& db) override;
    void salvou() override;

private:
    search::LookupField* lookup(const QString& objectName, const QString& chave, const QString& caption);
    QLayout* createFields();
    QLayout* createValores();
    void createArquivos();
    void mostraEdicao(const EdicaoDeposito& edicao);
    void aplicaTipo(int codTipo);
    /// The total and the balance as the amounts stand; an unreadable amount leaves both as they were.
    void somaValoresDeposito();
    std::optional<Valores> valores() const;
    CamposDeposito campos() const;
    CamposDeposito m_campos; ///< What the running save writes.

    int m_codTipo = 0;
    int m_codBanco = 0;
    int m_numeroGravado = 0; ///< As last stored, for the tab to select.

    ui::DateEdit* m_data;
    search::LookupField* m_tipo;
    QComboBox* m_numero;
    std::array<ui::MoneyEdit*, QuantosValores> m_valores;
    QLabel* m_total;
    QLabel* m_saldo;
    QLineEdit* m_idDeposito;
    search::LookupField* m_banco;
    QLineEdit* m_agencia;
    QLineEdit* m_conta;
    fieldform::InfoAdicionalPanel* m_extras;
    QPlainTextEdit* m_descricao;
};

} // namespace quorvan::deposits
