#pragma once

#include "files/mail/account.h"
#include "shared/loader.h"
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

protected:
    /// Not while the account is being written.
    bool mayClose() override;

private:
    QLayout* createFields();
    void followSeguranca();
    ContaEmail digitada() const;
    bool confere(const ContaEmail& conta);
    void salva();
    void setGravando(bool gravando);

    const Reply<> m_gravada;
    Loader m_gravacao;
    QLineEdit* m_nome;
    QLineEdit* m_email;
    QLineEdit* m_servidor;
    QComboBox* m_seguranca;
    QLineEdit* m_porta;
    QLineEdit* m_usuario;
    QLineEdit* m_senha;
};

} // namespace quorvan::files
