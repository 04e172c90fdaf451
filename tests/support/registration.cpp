/*
 * Brings up the case registration dialog with a portfolio chosen, and reads back the status labels
 * that it shows.
 */
#include "support/registration.h"

#include "shared/navigation.h"
#include "shared/requests/shortcuts.h"
#include "support/fields.h"
#include "support/gui.h"

#include <QLabel>
#include <QRegularExpression>

namespace quorvan::test {

QWidget* startRegistration(const QString& carteira)
{
    // Opening only when no such window exists lets a test call this again to change the portfolio
    // in the same dialog.
    if (!findWindow("FrmCadastroProcesso"))
        Navigation::open(AbreCadastroProcesso{});
    QWidget* dialog = window("FrmCadastroProcesso");
    chooseItem(child(dialog, "CmbCarteira"), carteira);
    settle();
    return dialog;
}

QStringList registrationStatuses(const QWidget* dialog)
{
    const QString prefix = "EdtSt";
    QStringList statuses;
    // The prefix is cut from the label's object name, so "EdtStX" showing "ok" gives "X: ok".
    for (const QLabel* status : dialog->findChildren<QLabel*>(QRegularExpression('^' + prefix))) {
        if (status->isVisible() && !status->text().isEmpty())
            statuses.append(status->objectName().mid(prefix.size()) + ": " + status->text());
    }
    return statuses;
}

} // namespace quorvan::test
