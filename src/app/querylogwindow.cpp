/*
 * Keeps a running, read-only log of the statements announced by db::QueryLog from the moment the
 * window is built. The signal leads to insereLog(), which appends a block of text, while
 * mayClose() refuses each close so that the log survives.
 */
#include "app/querylogwindow.h"

#include "app/mainwindow.h"
#include "db/querylog.h"
#include "shared/formats.h"
#include "ui/doubleclick.h"
#include "ui/widgets.h"

#include <QPlainTextEdit>

namespace quorvan::app {

namespace {

QString now()
{
    return formatDateTime(QDateTime::currentDateTime());
}

} // namespace

TFrmLogQuery::TFrmLogQuery()
    : Window("FrmLogQuery", ui::WindowButtons::All, ui::WindowKind::Main)
    , m_log(ui::named<QPlainTextEdit>("MmLog"))
{
    setTitle("Log de querys", "Log de querys com o banco de dados");
    resize(760, 480);

    ui::setRole(m_log, "log");
    m_log->setReadOnly(true);
    // The limit counts lines, not statements: a one-line statement takes four, so 10'000 lines
    // hold 2'500 of them.
    m_log->setMaximumBlockCount(mostLines);
    m_log->appendPlainText(now() + " - Log Criado\nTodas as rotinas de querys serão exibidas nesse log.\n"
                           + QString(52, u'='));
    connect(&db::QueryLog::instance(), &db::QueryLog::insereLog, this, &TFrmLogQuery::insereLog);

    QLabel* atalho = ui::label("PnlAtalho", "Log", "heading");
    atalho->setToolTip("Clique duas vezes para voltar ao menu principal");
    ui::onDoubleClick(atalho, [this] {
        // The main window may not exist, in which case the double click does nothing.
        if (auto* principal = ui::existing<TFrmPrincipal>())
            principal->showCentred(this);
    });
    setBody(ui::column({{m_log, 1}, ui::panel(ui::row({atalho, ui::stretch}, 0, ui::spacing), "footer")}, 0));
}

bool TFrmLogQuery::mayClose()
{
    showMinimized();
    return false;
}

void TFrmLogQuery::insereLog(const QString& sql)
{
    // The time is that of the append, which may come slightly after the statement was announced.
    m_log->appendPlainText(QStringList{now(), QString(59, u'-'), sql, QString(59, u'=')}.join(u'\n'));
}

} // namespace quorvan::app
