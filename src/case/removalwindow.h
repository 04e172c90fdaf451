#pragma once

#include "shared/requests/casecommands.h"
#include "ui/window.h"

class QLineEdit;

namespace quorvan::cases {

/// Removes one case once the user has given their own password. Only the case's active flag changes.
class TFrmProcRemoveProcesso : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmProcRemoveProcesso(RemoveProcesso pedido);

private:
    void remove();

    RemoveProcesso m_pedido;
    QLineEdit* m_senha;
};

} // namespace quorvan::cases
