#pragma once

#include "shared/loader.h"
#include "tasks/modulequeries.h"
#include "ui/buttonedit.h"

class QCheckBox;

namespace quorvan::tasks {

/// The statuses that the module's search keeps: a box that names them and drops down a check box for each.
/// It loads them itself, and starts with the pending ones checked.
class StatusList : public ui::ButtonEdit {
    Q_OBJECT

public:
    StatusList();

    bool isLoading() const { return m_loading; }

    /// In the order listed.
    QList<int> checked() const;

signals:
    /// Also when the load has failed, which leaves nothing checked.
    void loaded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Item {
        StatusTarefa status;
        QCheckBox* box;
    };

    void buscaStatusTarefa();
    void showStatus(const QList<StatusTarefa>& lista);
    void endLoad(const QString& semMarcados);
    void checkLista();
    void dropDown();

    QWidget* m_popup;
    QList<Item> m_items;
    bool m_loading = true;
    Loader m_loader;
};

} // namespace quorvan::tasks
