#include "support/lookup.h"

#include "support/gui.h"

#include <QListView>
#include <QTest>

namespace quorvan::test {

namespace {

/// The list that the field has dropped down, or null; a field makes its list the first time that it offers one.
QListView* droppedList(const QWidget* field)
{
    auto* list = field->findChild<QListView*>("CmbBusca");
    return list && list->isVisible() ? list : nullptr;
}

} // namespace

QStringList quickSearch(QWidget* field, const QString& text)
{
    type(field, text);
    press(field, Qt::Key_Return);
    QStringList offered;
    if (const QListView* list = droppedList(field)) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            offered.append(list->model()->index(row, 0).data().toString());
    }
    return offered;
}

bool showsList(const QWidget* field)
{
    return droppedList(field);
}

void pressInList(QWidget* field, Qt::Key key)
{
    QWidget* list = droppedList(field);
    if (!list)
        abortTest(field->objectName() + " offers no list");
    QTest::keyClick(list, key);
    settle();
}

void lookUp(QWidget* field, const QString& text)
{
    quickSearch(field, text);
    pressInList(field, Qt::Key_Return);
}

} // namespace quorvan::test
