#pragma once

#include "db/rows.h"

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <stop_token>

/// The thin layer over the ODBC C interface. Nothing outside db/ includes it.
namespace quorvan::db::odbc {

struct Diagnostics {
    QString state; ///< SQLSTATE of the first record that is no mere warning.
    QString text;  ///< Of all records, in order.
};

class Handle {
public:
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    ~Handle();
    Q_DISABLE_COPY_MOVE(Handle)

    operator SQLHANDLE() const { return m_handle; }

    /// What the driver has to say about the last call on this handle.
    Diagnostics diagnostics() const;

    /// Throws the diagnostics when the result of a call on this handle is an error.
    SQLRETURN check(SQLRETURN result) const;

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

const Handle& environment();

static_assert(sizeof(SQLWCHAR) == sizeof(QChar));

SQLWCHAR* wide(const QString& text);

/// The text of a buffer that the driver filled and terminated.
template <size_t Size>
QString fromWide(const std::array<SQLWCHAR, Size>& buffer)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer.data()));
}

/// ODBC passes small numbers in place of pointers.
inline SQLPOINTER attribute(SQLULEN number)
{
    return reinterpret_cast<SQLPOINTER>(number);
}

/// Binds values to a statement and keeps their buffers until it has run.
///
/// Everything but binary data travels as text in a neutral form, which the server converts to the type that the
/// place calls for. SQL that the database supplies does not tell the client those types.
class BoundValues {
public:
    BoundValues(const Handle& statement, const QList<Value>& values);

private:
    struct Buffer {
        QByteArray bytes;
        SQLLEN length = 0;
    };

    std::vector<Buffer> m_buffers;
};

enum class Fetch {
    CellByCell, ///< The first, which a Connection holds until it knows its driver.
    /// Many rows at each call: for a driver that can position within them and read a cell again (SQL_GD_BLOCK).
    InBlocks,
    /// InBlocks, with each text of a plain character type taken as the bytes that the driver holds, which must be
    /// UTF-8: the driver then copies it, where it would convert it to UTF-16 and so hold back the next block, and the
    /// second thread converts it.
    InBlocksAsUtf8,
};

/// Reads the statement's current result to its end, or until asked to stop. Empty when it is no result set.
std::optional<Rows> fetchAll(const Handle& statement, const std::stop_token& stop, Fetch fetch = Fetch::CellByCell);

} // namespace quorvan::db::odbc
