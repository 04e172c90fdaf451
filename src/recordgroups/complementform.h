#pragma once

#include "recordgroups/rowform.h"

class QCheckBox;
class QLabel;

namespace quorvan::recordgroups {

/// Completes the records picked in a search, one after the other or all with the same values. Nothing is handed over
/// before the last is done, so closing the form earlier changes nothing.
class ComplementForm final : public fieldform::TFrmCampos {
    Q_OBJECT

public:
    /// Gets the values of each pick, in their order, and hands `fim` whether the form may close, at once or once a
    /// write has come back.
    using Grava = std::function<void(const QList<fieldform::FieldDefinition>&, const QList<RowForm::Valores>&,
                                     std::function<void(bool)> fim)>;

    ComplementForm(Origem origem, QStringList escolhidos, Grava grava);

protected:
    void rotinaCommit(std::function<void(bool)> fim) override;

private:
    void mostraEscolhido();
    void limpaCampos();

    QStringList m_escolhidos;
    Grava m_grava;
    QList<RowForm::Valores> m_prontos;
    QLabel* m_nome;
    QLabel* m_contador;
    QCheckBox* m_aplicarTodos;
};

} // namespace quorvan::recordgroups
