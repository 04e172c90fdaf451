#pragma once

#include <QStringList>

class QWidget;

namespace quorvan::fieldform {
class InfoAdicionalPanel;
}

/// Drives the fields that the database describes, which are found by their captions.
namespace quorvan::test {

/// Null when no such input is shown.
QWidget* findField(const QWidget* parent, const QString& caption);
QWidget* field(const QWidget* parent, const QString& caption);

/// Picks the item of that text in a combo box, by its list.
void chooseItem(QWidget* comboBox, const QString& text);

/// Presses Enter in a file field and picks that file in the dialog.
void pickFile(QWidget* fileField, const QString& path);

/// What a save asks of its extra fields, their reading again after a failed load and the database's judgement each
/// on a worker, as the record editor does. On false the user has been told why.
bool validaExtras(fieldform::InfoAdicionalPanel& extras);

/// Opens the table browser on the table of that name.
QWidget* browseTable(const QString& name);

} // namespace quorvan::test
