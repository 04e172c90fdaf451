#pragma once

#include <QStringList>

class QWidget;

/// Drives a lookup field by keyboard.
namespace quorvan::test {

/// Types the text, presses Enter and answers with what the list offers; it stays open.
QStringList quickSearch(QWidget* field, const QString& text);

/// Whether the field's list is dropped down.
bool showsList(const QWidget* field);

/// A key in the field's open list.
void pressInList(QWidget* field, Qt::Key key);

/// Searches for the text and takes the first row.
void lookUp(QWidget* field, const QString& text);

} // namespace quorvan::test
