#pragma once

#include "shared/loader.h"

#include <QTimer>

namespace quorvan::records {

/// The work that waits for the user.
struct Pendencias {
    int tarefas = 0;
    int aprovacoes = 0; ///< Of the office's finances.
};

/// Counts the user's pending work for the badges of the modules: from its first use on, every five minutes.
/// A count that fails keeps the last figures and says nothing.
class PendingCounts : public QObject {
    Q_OBJECT

public:
    PendingCounts();

    static PendingCounts& current();

    /// Counts now, unless the timer runs already.
    void start();

    /// Counts now. AtualizaPendencias leads here.
    void refresh();

    Pendencias counts() const { return m_counts; }

signals:
    void changed();

private:
    QTimer m_timer;
    Loader m_loader;
    Pendencias m_counts;
};

} // namespace quorvan::records
