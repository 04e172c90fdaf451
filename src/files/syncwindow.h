#pragma once

#include "files/transfers.h"
#include "ui/window.h"

#include <QMap>

namespace quorvan::files {

class JobPanel;

/// The transfer window: a panel for each job, in a corner of the screen. It closes when the last job has ended.
class TFrmSync : public ui::Window {
    Q_OBJECT

public:
    /// Opens the window unless it is open. The keyboard stays where it is.
    static void present(Transfers& service);

private:
    explicit TFrmSync(Transfers& service);

    void addPanel(int id);
    void removePanel(int id);
    void fitToPanels();

    Transfers& m_service;
    QVBoxLayout* m_list;
    QMap<int, JobPanel*> m_panels;
};

} // namespace quorvan::files
