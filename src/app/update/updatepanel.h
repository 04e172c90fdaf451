#pragma once

#include "app/update/updater.h"
#include "shared/loader.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace quorvan::app {

class StatusLine;

/// The login window's panel while the installation is brought up to date. After a failure it keeps the reason.
class UpdatePanel : public QWidget {
    Q_OBJECT

public:
    /// Starts the check at once.
    explicit UpdatePanel(const Programa& programa);

signals:
    void logonAllowed();
    void restartRequested();

    /// The update cannot be installed, and the user has been told.
    void endRequested();

private:
    void showProgress(const Updater::Progress& progress);
    void conclude(const Updater::Result& result);

    StatusLine* m_status;
    QProgressBar* m_bar;
    QLabel* m_received;
    Loader m_check;
};

} // namespace quorvan::app
