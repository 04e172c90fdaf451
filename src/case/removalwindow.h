#pragma once

#include "shared/loader.h"
#include "shared/requests/casecommands.h"
#include "ui/window.h"

class QLineEdit;
class QToolButton;

namespace quorvan::cases {

/// Removes one case once the user has given their own password. Only the case's active flag changes.
class TFrmProcRemoveProcesso : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmProcRemoveProcesso(RemoveProcesso pedido);

private:
    void remove();
    /// While the password and the removal travel, neither can be given again.
    void emAndamento(bool sim);

    RemoveProcesso m_pedido;
    QLineEdit* m_senha;
    QToolButton* m_remover;
    Loader m_remocao;
};

} // namespace quorvan::cases
