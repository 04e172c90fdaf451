#include "browser/engineloader.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>

// Qt's own, exported by its GUI library without a public declaration.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quorvan::browser {

void reservaContexto()
{
    // Told of a shared context that is already there, Qt makes none of its own as the application starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Not made yet, and the program's until it ends: the engine's own cleaning, which runs earlier, still draws with
    // it.
    qt_gl_set_global_share_context(new QOpenGLContext);
    qAddPostRoutine([] {
        delete QOpenGLContext::globalShareContext();
        qt_gl_set_global_share_context(nullptr);
    });
    // The engine describes its set-up as it starts, which tells the user nothing; QT_LOGGING_RULES still shows it.
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
}

void preparaMotor()
{
    // The engine checks as it loads that its pages can share the program's context: made before its library loads,
    // it finds nothing to complain about. A program that reserved none gets one now.
    static const bool preparado = [] {
        if (!QOpenGLContext::globalShareContext())
            qt_gl_set_global_share_context(new QOpenGLContext(QCoreApplication::instance()));
        QOpenGLContext* contexto = QOpenGLContext::globalShareContext();
        if (!contexto->isValid()) {
            // Reserved before there was any screen to draw on.
            contexto->setScreen(QGuiApplication::primaryScreen());
            contexto->create();
        }
        return true;
    }();
    Q_UNUSED(preparado);
}

} // namespace quorvan::browser
