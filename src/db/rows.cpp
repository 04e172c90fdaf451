/*
 * Gives checked access to a result whose cells lie in one flat vector, row after row: a name is
 * resolved to a position, and a row or column out of range ends in an Error.
 */
#include "db/rows.h"

#include "db/error.h"

namespace quorvan::db {

namespace {

Error missingColumn(const QString& column)
{
    return {Error::Kind::Contract, QString("A resposta do banco de dados não traz a coluna %1.").arg(column)};
}

} // namespace

Rows::Rows()
    : m_data(std::make_shared<Data>())
{
}

Rows::Rows(QList<Column> columns, std::vector<Value> cells)
{
    // Six cells in three columns make two rows; without columns the size is 0, which avoids
    // dividing by zero. It is computed before the moves below empty both lists.
    const int size = columns.isEmpty() ? 0 : static_cast<int>(std::ssize(cells) / columns.size());
    m_data = std::make_shared<Data>(Data{std::move(columns), std::move(cells), size});
}

int Rows::indexOf(QAnyStringView name) const
{
    for (int i = 0; i < columnCount(); ++i) {
        if (QAnyStringView::compare(columns()[i].name, name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const Value& Rows::cell(int row, int column) const
{
    if (row < 0 || row >= size())
        throw Error(Error::Kind::Contract, "O banco de dados não devolveu o registro esperado.");
    if (column < 0 || column >= columnCount())
        throw missingColumn(QString::number(column + 1));
    // With 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9.
    return m_data->cells[static_cast<size_t>(row) * columnCount() + column];
}

Row Rows::operator[](int row) const
{
    return {*this, row};
}

Row Rows::first() const
{
    return (*this)[0];
}

Rows::Iterator Rows::begin() const
{
    return {this, 0};
}

Rows::Iterator Rows::end() const
{
    return {this, size()};
}

const Value& Row::operator[](QAnyStringView name) const
{
    const int column = m_rows.indexOf(name);
    if (column < 0)
        throw missingColumn(name.toString());
    return (*this)[column];
}

} // namespace quorvan::db
