#include "support/lookup.h"

#include "support/gui.h"

#include <QListView>
#include <QTest>

namespace quorvan::test {

QStringList quickSearch(QWidget* field, const QString& text)
{
    type(field, text);
    press(field, Qt::Key_Return);
    const auto* list = child<QListView>(field, "CmbBusca");
    QStringList offered;
    for (int row = 0; list->isVisible() && row < list->model()->rowCount(); ++row)
        offered.append(list->model()->index(row, 0).data().toString());
    return offered;
}

void pressInList(QWidget* field, Qt::Key key)
{
    QWidget* list = child(field, "CmbBusca");
    if (!list->isVisible())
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
