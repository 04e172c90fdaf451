#pragma once

#include "shared/requests/scanner.h"
#include "shared/scanhandoff.h"

#include <QProcess>
#include <QTimer>

namespace quorvan::files {

/// The session's one scan: it starts the companion for a record, waits for its answer and hands that to the scanner
/// upload. A companion that ends without an answer ends the wait without a word; the session's end ends the companion.
class ScanWatch : public QObject {
    Q_OBJECT

public:
    ScanWatch();
    ~ScanWatch() override;

    /// Takes the place of the scan before it.
    void launch(const Digitalizar& pedido, QObject* opener);

    bool isWaiting() const { return m_timer.isActive(); }

private:
    void verificaRespostaScanner();
    void endCompanion();
    void endWait();

    Digitalizar m_pedido;
    OrigemScanner m_origem;
    QPointer<QObject> m_opener;
    QTimer m_timer;
    QProcess m_companion;
};

} // namespace quorvan::files
