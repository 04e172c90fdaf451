#pragma once

#include "app/rememberedlogin.h"
#include "ui/window.h"

class QPushButton;
class QStackedWidget;

namespace quorvan::app {

class LogonPanel;

/// The program's first window: the brand at the left, and at the right one panel at a time under two tabs.
class TFrmLogin : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmLogin(const InicioLogin& inicio);

    LogonPanel* logonPanel() const { return m_logon; }

    /// Shows the tabs, which are hidden until now, and the logon or the new-account panel that the user has asked for.
    void showFirstPanel();

    /// Shows the panel in place of the present one and gives it the focus. A new panel becomes the window's.
    void showPanel(QWidget* panel);

signals:
    void loggedOn(const quorvan::app::Acesso& acesso);
    void endRequested();

protected:
    bool mayClose() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createTabs();

    QStackedWidget* m_panels;
    LogonPanel* m_logon;
    QPushButton* m_tabLogon;
    QPushButton* m_tabCadastro;
    QWidget* m_tabs;
    bool m_bitChamaCadastro;
};

} // namespace quorvan::app
