#pragma once

#include "app/logon.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace quorvan::ui {
class PasswordEdit;
}

namespace quorvan::app {

class RoundPicture;
class StatusLine;

/// The login window's panel that asks for login and password, and runs the logon.
class LogonPanel : public QWidget {
    Q_OBJECT

public:
    LogonPanel();

    Credenciais credenciais() const;
    void setCredenciais(const Credenciais& credenciais);
    StatusLine* status() const { return m_status; }

    /// On a screen too short for the whole panel, the user's picture gives its room to the fields and the status.
    void setPictureShown(bool shown);

signals:
    void loggedOn(const quorvan::app::Acesso& acesso);

private:
    void createLayout();
    void entra();
    void previewPicture();
    void showFailure(const FalhaLogon& falha);
    void complete(const Acesso& acesso, const Credenciais& credenciais);

    RoundPicture* m_picture;
    QLineEdit* m_login;
    ui::PasswordEdit* m_senha;
    QCheckBox* m_lembrar;
    StatusLine* m_status;
    Logon m_logon;
    Loader m_preview;
};

} // namespace quorvan::app
