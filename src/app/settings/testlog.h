#pragma once

#include "shared/connectionsettings.h"
#include "shared/loader.h"
#include "ui/window.h"

#include <list>

class QPlainTextEdit;

namespace quorvan::app {

struct GatewayMembers;

/// Tries connection settings in the background and logs each step. Tests may run side by side; none changes anything.
class TFrmLogTeste : public ui::Window {
    Q_OBJECT

public:
    TFrmLogTeste();

    void testeAzure(const ConnectionSettings& settings);
    void testeSqlServer(const ConnectionSettings& settings);

    /// From now on, every storage test of this window is followed by the database test.
    void testeTodos(const ConnectionSettings& settings);

private:
    void run(std::function<void()> connect, const QString& target, std::function<void()> next);
    void logGateway(const ConnectionSettings& settings, const GatewayMembers& members);
    void logTitle(const QString& text);
    void logStep(const QString& text);
    void log(const QString& text);
    void rule(char sign);

    QPlainTextEdit* m_memo;
    bool m_bitTesteSQL = false;
    std::list<Loader> m_tests;
};

} // namespace quorvan::app
