/*
 * Finds inputs by the caption in their field definition and works them through focus, keys and
 * dialogs. It also repeats a save's steps for the extra fields: read again what failed, prepare
 * here, judge on a worker, then tell a refusal here. Work on a worker returns a closure, which
 * runs on the calling thread, where message boxes belong.
 */
#include "support/fields.h"

#include "fieldform/engine/fieldpanel.h"
#include "fieldform/extra/infoadicionalpanel.h"
#include "shared/background.h"
#include "shared/messages.h"
#include "shared/navigation.h"
#include "shared/session.h"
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

namespace {

/// Runs the work on a worker, as the save's loader would, and hands its answer back here; a failure as a step that
/// tells it, where the save tells it.
std::function<void()> onWorker(const std::function<std::function<void()>(db::Connection&)>& work, bool tells)
{
    // The worker writes this local by reference, so waitForAll() has to return before it is read
    // or goes out of scope.
    std::function<void()> answered;
    background::run([&] {
        try {
            answered = work(*Session::current().pool()->acquire());
        } catch (const std::exception& error) {
            // The text is copied into the closure, since the exception is gone when that runs.
            // Without `tells` the failure leaves an empty function, so the caller has nothing to
            // run.
            if (tells)
                answered = [text = QString::fromUtf8(error.what())] { messages::error("Info. Adicional", text); };
        }
    });
    background::waitForAll();
    settle();
    return answered;
}

} // namespace

bool validaExtras(fieldform::InfoAdicionalPanel& extras)
{
    // The editor goes on to its checks without what it could not read; they refuse fields that still failed.
    if (const auto releitura = extras.releitura()) {
        if (const std::function<void()> relido = onWorker(releitura, false))
            relido();
    }
    if (!extras.prepareJudgement())
        return false;
    const std::function<void()> refusal = onWorker([&](db::Connection& db) { return extras.judge(db); }, true);
    // An empty function means no objection; a failed judgement counts as a refusal too, because it
    // comes back as a message.
    if (refusal)
        refusal();
    return !refusal;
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
    // QFileDialog makes accept() protected while QDialog has it public; the virtual call still
    // reaches the file dialog's own.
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
    // The recursive search may find the name at several places in the tree; the last match is the
    // one opened.
    menu->setCurrentItem(found.last());
    settle();
    return browser;
}

} // namespace quorvan::test
