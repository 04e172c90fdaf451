#pragma once

#include "db/value.h"

#include <QList>

#include <memory>
#include <vector>

namespace quorvan::db {

struct Column {
    QString name; ///< As the server spells it; also the caption.
    Type type = Type::Text;
    int size = 0;  ///< Declared length or precision; 0 when unknown.
    int scale = 0; ///< Declared decimals.
};

class Row;

/// A fully fetched result. It never changes, and copies share the cells, so it passes freely between threads.
class Rows {
public:
    class Iterator;

    Rows();

    /// The cells come row after row.
    Rows(QList<Column> columns, std::vector<Value> cells);

    const QList<Column>& columns() const { return m_data->columns; }
    int columnCount() const { return static_cast<int>(columns().size()); }

    /// The position of the first column of that name in any case, or -1.
    int indexOf(QAnyStringView name) const;

    int size() const { return m_data->size; }
    bool isEmpty() const { return size() == 0; }

    /// These throw Error for a row or column that the database did not send.
    const Value& cell(int row, int column) const;
    Row operator[](int row) const;
    Row first() const;

    /// The first cell, or null when there is no row.
    Value scalar() const { return isEmpty() ? Value() : cell(0, 0); }

    Iterator begin() const;
    Iterator end() const;

    /// One struct for each row: `rows.map([](const Row& row) { return Tarefa{row[0].toInt()}; })`.
    template <typename Convert>
    auto map(Convert convert) const;

private:
    struct Data {
        QList<Column> columns;
        std::vector<Value> cells;
        int size = 0;
    };

    std::shared_ptr<const Data> m_data;
};

/// One row, read by position or by name in any case. It keeps its result alive.
class Row {
public:
    Row(Rows rows, int index)
        : m_rows(std::move(rows))
        , m_index(index)
    {
    }

    const QList<Column>& columns() const { return m_rows.columns(); }
    int size() const { return m_rows.columnCount(); }
    bool has(QAnyStringView name) const { return m_rows.indexOf(name) >= 0; }

    /// These throw Error for a column that the database did not send.
    const Value& operator[](int column) const { return m_rows.cell(m_index, column); }
    const Value& operator[](QAnyStringView name) const;

    /// For columns that a database may leave out: null when absent.
    Value optional(int column) const { return column >= 0 && column < size() ? (*this)[column] : Value(); }
    Value optional(QAnyStringView name) const { return optional(m_rows.indexOf(name)); }

private:
    Rows m_rows;
    int m_index;
};

class Rows::Iterator {
public:
    using value_type = Row;
    using difference_type = int;

    Row operator*() const { return (*rows)[index]; }
    Iterator& operator++()
    {
        ++index;
        return *this;
    }
    Iterator operator++(int) { return {rows, index++}; }
    bool operator==(const Iterator&) const = default;

    const Rows* rows = nullptr;
    int index = 0;
};

template <typename Convert>
auto Rows::map(Convert convert) const
{
    QList<std::decay_t<std::invoke_result_t<Convert, const Row&>>> result;
    result.reserve(size());
    for (const Row& row : *this)
        result.append(convert(row));
    return result;
}

} // namespace quorvan::db
