/*
 * Serves a list of attachments to table views, one row for each file, newest additions on top.
 * Callers name a file by its id, which is looked up at each call because rows shift when files are
 * added. The methods that edit the list also send the model signals that keep the views in step.
 */
#include "attachments/filemodel.h"

#include "files/fileicon.h"
#include "shared/formats.h"
#include "ui/theme.h"

#include <QFont>
#include <QRegularExpression>

namespace quorvan::attachments {

namespace {

// Columns that show only a picture give an empty string. A file without an origin path gets a
// fixed caption instead of a blank cell.
QString textOf(const Anexo& anexo, int column)
{
    switch (column) {
    case FileModel::Tipo:
        return anexo.tipo.nome;
    case FileModel::CaminhoOrigem:
        return anexo.caminhoOrigem.isEmpty() ? "Gerado pelo Quorvan" : anexo.caminhoOrigem;
    case FileModel::Cadastro:
        return formatDateTime(anexo.cadastro);
    default:
        return {};
    }
}

QVariant pictureOf(const Anexo& anexo, int column)
{
    if (column == FileModel::Icone)
        return files::fileIcon(anexo.caminho);
    if (column == FileModel::Status)
        return anexo.ativo ? ui::icon("check", ui::color::success) : ui::icon("remove", ui::color::danger);
    return {};
}

QString hintOf(const Anexo& anexo, int column)
{
    if (column == FileModel::Status)
        return anexo.ativo ? "Ativo" : "Removido. Clique para restaurar.";
    const QString text = textOf(anexo, column);
    // Either slash parts the path: both C:\docs\nota.pdf and /tmp/nota.pdf give nota.pdf. Without
    // a path, the caption of the path column takes its place.
    if (column == FileModel::Tipo) {
        // Files of one type share their caption: the hint tells them apart by the name that the user gave.
        const QString origem = anexo.caminhoOrigem.section(QRegularExpression("[/\\\\]"), -1);
        // The tag makes Qt treat the hint as rich text, so names are escaped: a file called
        // a<b>.pdf would otherwise lose part of its name to markup.
        return "<qt>" + text.toHtmlEscaped() + "<br>"
             + (origem.isEmpty() ? textOf(anexo, FileModel::CaminhoOrigem) : origem).toHtmlEscaped();
    }
    // An empty text stays empty, without the tag, so that no blank hint pops up.
    return text.isEmpty() ? text : "<qt>" + text.toHtmlEscaped();
}

} // namespace

// Answers -1 for an unknown id.
int FileModel::rowOf(int id) const
{
    const auto found = std::ranges::find(m_anexos, id, &Anexo::id);
    return found == m_anexos.end() ? -1 : int(found - m_anexos.begin());
}

void FileModel::reset(QList<Anexo> anexos)
{
    beginResetModel();
    m_anexos = std::move(anexos);
    endResetModel();
}

void FileModel::prepend(const Anexo& anexo)
{
    // Qt requires this announcement before the list grows, and endInsertRows after it.
    beginInsertRows({}, 0, 0);
    m_anexos.prepend(anexo);
    endInsertRows();
}

// An unknown id does nothing, so late answers may name a file that has left the list. `edit` gets
// a reference into the list and must not add rows or reset the model, which could leave it
// dangling.
void FileModel::change(int id, const std::function<void(Anexo&)>& edit)
{
    if (const int row = rowOf(id); row >= 0) {
        edit(m_anexos[row]);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
}

void FileModel::setPrincipal(int id)
{
    // An unknown id keeps the present mark. This also rules out an empty list, for which the range
    // below would have no last row.
    if (rowOf(id) < 0)
        return;
    for (Anexo& anexo : m_anexos)
        anexo.principal = anexo.id == id;
    // Two rows may have changed, wherever they are, so the whole table is announced.
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int FileModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_anexos.size());
}

int FileModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileModel::data(const QModelIndex& index, int role) const
{
    // The record is read before the role is looked at, so the index has to be a valid one.
    const Anexo& anexo = at(index);
    switch (role) {
    case Qt::DisplayRole:
        return textOf(anexo, index.column());
    case Qt::DecorationRole:
        return pictureOf(anexo, index.column());
    case Qt::ToolTipRole:
        return hintOf(anexo, index.column());
    case Qt::ForegroundRole:
        // Being removed outranks the column: such a file is grey in the type column too.
        return !anexo.ativo ? QColor(Qt::darkGray) : index.column() == Tipo ? ui::color::blue : ui::color::muted;
    case Qt::FontRole: {
        QFont font;
        font.setStrikeOut(!anexo.ativo);
        font.setWeight(index.column() == Tipo ? QFont::DemiBold : QFont::Normal);
        return font;
    }
    default:
        return {};
    }
}

QVariant FileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList captions{"Extensão", "Tp. Arquivo", "Camanho de origem", "Dt. do cadastro", "Status"};
    // The captions follow the order of the columns; a section beyond them gives an empty text.
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? captions.value(section) : QVariant();
}

Qt::ItemFlags FileModel::flags(const QModelIndex& index) const
{
    // Without this flag the view's edit() would open no editor in the type column.
    return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsEditable, index.column() == Tipo);
}

} // namespace quorvan::attachments
