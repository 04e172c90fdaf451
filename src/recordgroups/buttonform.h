#pragma once

#include "recordgroups/rowform.h"

namespace quorvan::recordgroups {

/// The button-field form: one page of fields under a heading, where a postal code finds its address and back.
/// The opener's adapter reads the rows, and comandoDoFormulario() makes a statement of the values.
class TFrmBotaoCampo final : public RowForm {
    Q_OBJECT

public:
    TFrmBotaoCampo(const QString& acao, Origem origem, Valores anteriores, Grava grava);

protected:
    /// An unchecked box is false and an empty text is empty, unless a stored null was left as it was.
    /// A memo is written as typed, without a closing line break.
    Valores valores() const override;
};

} // namespace quorvan::recordgroups
