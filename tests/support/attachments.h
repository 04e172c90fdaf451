#pragma once

#include "shared/requests/documents.h"

#include <QStringList>

class QMimeData;
class QWidget;

/// Drives an attachment panel as a user would. `host` is the panel, or any widget that shows one.
namespace quorvan::test {

/// Drops the files and gives each the document type of that name in the chooser; one without a name gets the
/// proposed type. Then waits for the uploads, if there are any.
void attachFiles(QWidget* host, const QStringList& paths, const QStringList& types = {});

/// Only the drop, on the attachment panel's target or on the drop area of that name. Answers whether the target took
/// it, which it does even when it then refuses the files.
bool dropFiles(QWidget* host, const QStringList& paths, const QString& target = "PnlTarget");
bool dropData(QWidget* host, const QMimeData& data, const QString& target = "PnlTarget");

/// Clicks the add button and picks these files in its dialog.
void pickFilesToAdd(QWidget* host, const QStringList& paths);

/// Answers the open chooser for one file; an empty name takes the proposed type.
void chooseFileType(const QString& type = {});

/// The tiles, left to right, by their captions; "*" follows the principal file's.
QStringList fileTiles(QWidget* host);

/// The positions in fileTiles() of the selected tiles.
QList<int> selectedFileTiles(QWidget* host);

/// Clicks the tile at that position of fileTiles().
void clickFileTile(QWidget* host, int position, Qt::KeyboardModifiers modifiers = {});

/// Double-clicks the caption of the tile at that position, which retypes it.
void doubleClickFileCaption(QWidget* host, int position, Qt::KeyboardModifiers modifiers = {});

/// Clicks the cell of the file grid near its right edge, where the type's arrow is.
void clickFileCell(QWidget* host, int row, int column);

/// Opens the menu of the selected files and chooses the item of that text. Answers false when it is not available.
bool fileCommand(QWidget* host, const QString& text);

/// Once the host shows two file tiles, selects both and double-clicks the second, which asks to retype it.
void retypeTwoFiles(QWidget* host);

/// Presses the panel's repository button, once the panel is there, and answers what it asked the repository for.
AbreRepositorio repositoryRequest(QWidget* host);

} // namespace quorvan::test
