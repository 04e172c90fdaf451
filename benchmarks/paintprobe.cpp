// Preloaded into an unchanged program, it writes a line and ends that program as soon as the window named by
// $QUORVAN_PROBED_WINDOW has been painted.

#include <QCoreApplication>

#include <cstdio>

namespace {

class Probe : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Queued, so that the window's children are painted too.
        if (event->type() == QEvent::Paint && watched->objectName() == m_window)
            QMetaObject::invokeMethod(this, &Probe::end, Qt::QueuedConnection);
        return false;
    }

    void end()
    {
        std::puts("painted");
        std::fflush(stdout);
        std::_Exit(EXIT_SUCCESS);
    }

    const QString m_window = qEnvironmentVariable("QUORVAN_PROBED_WINDOW");
};

void install()
{
    qApp->installEventFilter(new Probe(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
