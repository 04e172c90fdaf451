#pragma once

#include "shared/connectionsettings.h"
#include "ui/window.h"

class QLineEdit;

namespace quorvan::app {

class GatewayBlock;
class SettingsBlock;
class TFrmLogTeste;

/// Edits the connection settings, and tries them out as they are shown, saved or not.
class TFrmConfiguracao : public ui::Window {
    Q_OBJECT

public:
    TFrmConfiguracao();

private:
    QWidget* createBlocks();
    QWidget* createCommands();

    void carregaINI();
    ConnectionSettings shown() const;

    void salvar();
    void abrirLocal();
    void escolherArquivo();
    void importar(const QString& path);
    TFrmLogTeste* logTeste();

    GatewayBlock* m_firewall;
    GatewayBlock* m_proxy;
    SettingsBlock* m_sql;
    QLineEdit* m_portaSql;
};

} // namespace quorvan::app
