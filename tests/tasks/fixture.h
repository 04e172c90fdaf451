/*
 * Opens the tasks tab or the task module the way the program does and drives it by the object
 * names of its widgets. The free functions read either the screen or the office's database, so
 * that a test can compare what is shown with what is stored. Both structs hold plain pointers into
 * open windows and are of no use once the window has closed.
 */
#pragma once

#include "shared/formats.h"
#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/grid.h"
#include "support/lookup.h"
#include "support/test.h"

#include <QLineEdit>
#include <QPlainTextEdit>

/// The tasks tab and the task module, as a user sees and drives them.
namespace quorvan::test {

/// The day that lies so far from today, as the user types it.
inline QString day(int fromToday)
{
    return formatDate(QDate::currentDate().addDays(fromToday));
}

inline QString lineText(const QWidget* parent, const QString& name)
{
    return child<QLineEdit>(parent, name)->text();
}

inline QString detailText(const QWidget* parent)
{
    return child<QTextEdit>(parent, "HtmlDados")->toPlainText();
}

/// Those columns of a task, with "/" between them and "-" for null.
inline QString storedTask(Database& office, int codTarefa, const QString& columns)
{
    QStringList cells;
    // The columns go into the statement as they are, so expressions and subselects work as well.
    // The task must exist, since first() needs a row.
    const db::Row row = office.sql("select " + columns + " from Db_Tarefa where Cod_Tarefa = ?", {codTarefa}).first();
    for (int column = 0; column < row.size(); ++column)
        cells.append(row[column].isNull() ? "-" : displayText(row[column]));
    return cells.join(u'/');
}

inline int newestTask(Database& office)
{
    return office.scalar("select max(Cod_Tarefa) from Db_Tarefa").toInt();
}

struct TasksTab {
    CaseWindow consulta;

    static TasksTab open(int codPasta, int tarefa = 0, int subTarefa = 0)
    {
        return {CaseWindow::open(codPasta, "Tarefa", {.tarefa = tarefa, .subTarefa = subTarefa})};
    }

    ui::CardList* cards() const { return child<ui::CardList>(consulta.frame(), "ScrollGrid"); }
    // Zero when no card is selected.
    int selected() const { return cards()->selectedKeys().value(0); }
    void click(const QString& command) const { test::click(consulta.frame(), command); }

    QWidget* editor(const QString& command) const
    {
        click(command);
        return window("FrmInfTarefa");
    }
};

// The members look the window up as the struct is made, so the module must be open by then; the
// grid is searched within modulo, which is therefore declared first.
struct TaskModule {
    QWidget* modulo = window("FrmModuloTarefa");
    ui::ResultGrid* grid = child<ui::ResultGrid>(modulo, "GridTarefa");

    /// As the badge of the case window does.
    static TaskModule open()
    {
        Navigation::open(AbreTarefasDoUsuario());
        return {};
    }

    void search(const QString& text) const
    {
        child<QLineEdit>(modulo, "BtnEdtBusca")->setText(text);
        press(child(modulo, "BtnEdtBusca"), Qt::Key_Return);
    }

    // Takes an index into all loaded rows, not a position on the screen.
    int keyOf(int row) const { return grid->rows()[row]["PK_cod_Tarefa_HIDE"].toInt(); }

    QList<int> keys() const
    {
        QList<int> shown;
        for (const int row : grid->shownRows())
            shown.append(keyOf(row));
        return shown;
    }

    // keys() and shownRows() run in parallel, so a task's position in one finds its row in the
    // other. The task must be shown: a filtered one has no position.
    int rowOf(int codTarefa) const { return grid->shownRows().at(keys().indexOf(codTarefa)); }
    void select(int codTarefa, Qt::KeyboardModifiers modifiers = {}) const
    {
        clickRow(grid, rowOf(codTarefa), modifiers);
    }
    QString gridMessage() const { return child<ui::StatePane>(modulo, "PnlGrid")->text(); }
};

} // namespace quorvan::test
