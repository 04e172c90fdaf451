#pragma once

#include "ui/window.h"

namespace quorvan::registration {

class RegistrationForm;
struct ProcessoCadastrado;

/// Registers one case without a document, and offers to open it.
class TFrmCadastroProcesso : public ui::Window {
    Q_OBJECT

public:
    TFrmCadastroProcesso();

protected:
    bool mayClose() override;
    bool confirmaFechar();

private:
    void fitFields();
    void salvar();
    void abre(const ProcessoCadastrado& processo);

    RegistrationForm* m_form;
};

} // namespace quorvan::registration
