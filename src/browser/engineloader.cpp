#include "browser/engineloader.h"

#include "platform/preparation.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QThread>

#include <optional>

// Qt's own, exported by its GUI library without a public declaration.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quorvan::browser {

namespace {

/// The worker of preparaContexto().
std::optional<platform::Preparation>& trabalho()
{
    static std::optional<platform::Preparation> trabalho;
    return trabalho;
}

/// The context object, not made yet, which is the program's until it ends: the engine's own cleaning, which runs
/// earlier, still draws with it.
void reserva()
{
    qt_gl_set_global_share_context(new QOpenGLContext);
    qAddPostRoutine([] {
        if (trabalho())
            trabalho()->wait();
        delete QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
    });
}

} // namespace

void reservaContexto()
{
    // Told of a shared context that is already there, Qt makes none of its own as the application starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    reserva();
    // The engine describes its set-up as it starts, which tells the user nothing; QT_LOGGING_RULES still shows it.
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
}

void preparaContexto()
{
    if (trabalho())
        return;
    if (!QOpenGLContext::globalShareContext())
        reserva();
    QOpenGLContext* contexto = QOpenGLContext::globalShareContext();
    if (contexto->isValid()) {
        trabalho().emplace([] {});
        return;
    }
    contexto->setScreen(QGuiApplication::primaryScreen());
    QThread* principal = QThread::currentThread();
    contexto->moveToThread(nullptr);
    trabalho().emplace([contexto, principal] {
        // Pulled to this thread, the context is made here, which loads the graphics driver, and goes back with the
        // group of those that share it.
        contexto->moveToThread(QThread::currentThread());
        contexto->create();
        if (QOpenGLContextGroup* grupo = contexto->shareGroup())
            grupo->moveToThread(principal);
        contexto->moveToThread(principal);
    });
}

void preparaMotor()
{
    // The engine checks as it loads that its pages can share the program's context: made before its library loads,
    // it finds nothing to complain about.
    preparaContexto();
    trabalho()->wait();
}

} // namespace quorvan::browser
