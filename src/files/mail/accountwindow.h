#pragma once

#include "files/mail/account.h"
#include "shared/reply.h"
#include "ui/window.h"

class QComboBox;
class QLineEdit;

namespace quorvan::files {

/// Edits the e-mail account of the user who is logged on.
class TFrmContaEmail : public ui::Window {
    Q_OBJECT

public:
    TFrmContaEmail(const ContaEmail& conta, Reply<> gravada);

private:
    QLayout* createFields();
    void followSeguranca();
    ContaEmail digitada() const;
    bool confere(const ContaEmail& conta);
    void salva();

    const Reply<> m_gravada;
    QLineEdit* m_nome;
    QLineEdit* m_email;
    QLineEdit* m_servidor;
    QComboBox* m_seguranca;
    QLineEdit* m_porta;
    QLineEdit* m_usuario;
    QLineEdit* m_senha;
};

} // namespace quorvan::files
