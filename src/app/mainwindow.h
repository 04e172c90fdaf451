#pragma once

#include "app/logonqueries.h"
#include "shared/loader.h"
#include "shared/requests/modules.h"
#include "shared/rights.h"
#include "ui/window.h"

namespace quorvan::app {

class RoundPicture;

/// The home window of a session: who is logged on, the module tiles and the tray icon. It steps aside for a module
/// and comes back when that closes; closing it with no module open ends the program, after a question if files
/// are still being transferred.
class TFrmPrincipal : public ui::Window {
    Q_OBJECT

public:
    explicit TFrmPrincipal(const Acesso& acesso);

    RoundPicture* picture() const { return m_picture; }

signals:
    void endRequested();

protected:
    bool mayClose() override;

private:
    QWidget* createUserArea(const Conta& conta);
    QWidget* createMenuArea(const QString& titulo);
    void createTray();
    void openModule(Modulo modulo);
    void stepAside();

    RoundPicture* m_picture;
    Loader m_pictureUpdate;
    Direitos m_direitos; ///< Of the module whose tile was clicked.
    bool m_opening = false;
};

} // namespace quorvan::app
