#include "support/fields.h"

#include "fieldform/engine/fieldpanel.h"
#include "shared/navigation.h"
#include "support/gui.h"

#include <QComboBox>
#include <QFileDialog>
#include <QTest>
#include <QTreeWidget>

namespace quorvan::test {

QWidget* findField(const QWidget* parent, const QString& caption)
{
    for (const auto* panel : parent->findChildren<fieldform::FieldPanel*>()) {
        for (const fieldform::Field* found : panel->fields()) {
            if (found->isInput() && found->definition().caption == caption)
                return found->control();
        }
    }
    return nullptr;
}

QWidget* field(const QWidget* parent, const QString& caption)
{
    QWidget* control = findField(parent, caption);
    if (!control)
        abortTest("No field with the caption " + caption);
    return control;
}

void chooseItem(QWidget* comboBox, const QString& text)
{
    auto* box = qobject_cast<QComboBox*>(comboBox);
    const int index = box ? box->findText(text) : -1;
    if (index < 0)
        abortTest("No item " + text);
    box->setFocus();
    box->showPopup();
    box->view()->setCurrentIndex(box->model()->index(index, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    settle();
}

void pickFile(QWidget* fileField, const QString& path)
{
    press(fileField, Qt::Key_Return);
    auto* dialog = fileField->findChild<QFileDialog*>();
    if (!dialog)
        abortTest("No file dialog opened");
    child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
    static_cast<QDialog*>(dialog)->accept();
    settle();
}

QWidget* browseTable(const QString& name)
{
    Navigation::openModule(Modulo::Tabela, nullptr);
    QWidget* browser = window("FrmModuloTBL");
    auto* menu = child<QTreeWidget>(browser, "TreeTabela");
    const QList<QTreeWidgetItem*> found = menu->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        abortTest("No table named " + name);
    menu->setCurrentItem(found.last());
    settle();
    return browser;
}

} // namespace quorvan::test
