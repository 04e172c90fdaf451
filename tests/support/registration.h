#pragma once

#include <QStringList>

class QWidget;

/// Drives the dialog that registers a case.
namespace quorvan::test {

/// Opens the dialog, or takes the open one, and chooses the portfolio.
QWidget* startRegistration(const QString& carteira);

/// The statuses that say something, each as "field: status", from top to bottom.
QStringList registrationStatuses(const QWidget* dialog);

} // namespace quorvan::test
