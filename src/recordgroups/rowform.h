#pragma once

#include "fieldform/fieldform.h"

namespace quorvan::recordgroups {

QList<fieldform::FieldDefinition> definicoes(const fieldform::FieldPanel& campos);

/// A field form that writes nothing itself: its opener decides what becomes of the values.
class RowForm : public fieldform::TFrmCampos {
    Q_OBJECT

public:
    using Valores = QList<fieldform::FieldValue>;

    /// Answers whether the form may close.
    using Grava = std::function<bool(const QList<fieldform::FieldDefinition>& campos, const Valores& valores)>;

    /// The earlier values are shown once in their fields, in whichever step those appear.
    RowForm(Origem origem, Valores anteriores, Grava grava, const QString& objectName = "FrmCampos");

protected:
    void rotinaCommit(std::function<void(bool)> fim) override;
    virtual Valores valores() const { return campos()->values(); }

private:
    void mostraAnteriores();

    Valores m_anteriores;
    Grava m_grava;
};

} // namespace quorvan::recordgroups
