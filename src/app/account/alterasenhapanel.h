#pragma once

#include "app/logon.h"

#include <QWidget>

class QLineEdit;

namespace quorvan::ui {
class PasswordEdit;
}

namespace quorvan::app {

class StatusLine;
class TFrmLogin;

/// The login window's panel that changes a password. The current one is checked as a logon checks it.
class AlteraSenhaPanel : public QWidget {
    Q_OBJECT

public:
    explicit AlteraSenhaPanel(TFrmLogin* window);

    /// Shows the panel afresh, with what was typed on the logon panel.
    void abre();

private:
    void createLayout();
    /// Checks the current password by a logon; the change follows once it is accepted.
    void pedeAlteracao();
    bool isComplete();
    void alteraSenha(const Acesso& acesso);
    void showFailure(const FalhaLogon& falha);
    void complete(const QString& login);

    TFrmLogin* m_window;
    QLineEdit* m_login;
    ui::PasswordEdit* m_atual;
    ui::PasswordEdit* m_nova;
    ui::PasswordEdit* m_confirmacao;
    StatusLine* m_status;
    QString m_senhaAtual;      ///< As it was at the click; the fields stay editable.
    QString m_senhaConfirmada; ///< Likewise.
    Logon m_logon;
    Loader m_gravacao;
};

} // namespace quorvan::app
