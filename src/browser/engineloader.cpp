#include "browser/engineloader.h"

#include <QCoreApplication>
#include <QOpenGLContext>

// Qt's own, exported by its GUI library without a public declaration.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace quorvan::browser {

void preparaMotor()
{
    // The engine's pages draw through a context that all of the program's share. Qt makes one at start-up only when
    // asked before the application exists, which every start would pay for; the engine finds this one instead, made
    // before its library is loaded, so that it has nothing to complain about.
    static const bool preparado = [] {
        if (!QOpenGLContext::globalShareContext()) {
            auto* contexto = new QOpenGLContext(QCoreApplication::instance());
            contexto->create();
            qt_gl_set_global_share_context(contexto);
        }
        return true;
    }();
    Q_UNUSED(preparado);
}

} // namespace quorvan::browser
