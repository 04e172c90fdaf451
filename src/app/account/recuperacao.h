#pragma once

#include "shared/loader.h"

#include <QObject>

namespace quorvan::app {

class LogonPanel;
class TFrmLogin;

/// The link "Recuperar senha": it sends the typed login to the recovery server and shows what that says.
class Recuperacao : public QObject {
    Q_OBJECT

public:
    explicit Recuperacao(TFrmLogin* login);

    /// Does nothing while a request runs.
    void start();

private:
    LogonPanel* m_logon;
    Loader m_pedido;
};

} // namespace quorvan::app
