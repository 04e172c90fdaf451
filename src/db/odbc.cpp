/*
 * Gives ODBC handles an owner that frees them, turns failed calls into thrown Diagnostics, and
 * binds a statement's values. Connections are allocated under the one shared environment, and
 * statements under a connection, so a parent handle must outlive its children. A call's result
 * goes through check() before another call on that handle replaces its records.
 */
#include "db/odbc.h"

#include "db/error.h"

namespace quorvan::db::odbc {

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent)
    : m_type(type)
{
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle)))
        throw Diagnostics{"08003", "Não foi possível iniciar o acesso ODBC."};
}

Handle::~Handle()
{
    // ODBC will not free a handle that is still connected. If it never connected, the call merely
    // fails and the result is ignored.
    if (m_type == SQL_HANDLE_DBC)
        SQLDisconnect(m_handle);
    SQLFreeHandle(m_type, m_handle);
}

Diagnostics Handle::diagnostics() const
{
    Diagnostics result;
    for (SQLSMALLINT record = 1;; ++record) {
        std::array<SQLWCHAR, 6> state{};
        std::array<SQLWCHAR, 8192> text{};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(
                SQLGetDiagRecW(m_type, m_handle, record, state.data(), &native, text.data(), text.size(), &length)))
            return result;
        // A warning gives way to the next record, and the first real error stays: 01000, 42000,
        // 01004 yields 42000.
        if (result.state.isEmpty() || result.state.startsWith("01"))
            result.state = fromWide(state);
        // No separator: a long message is cut into several records at any character.
        result.text += fromWide(text);
    }
}

SQLRETURN Handle::check(SQLRETURN result) const
{
    // SQL_NO_DATA and SQL_SUCCESS_WITH_INFO go back to the caller.
    if (result == SQL_ERROR || result == SQL_INVALID_HANDLE)
        throw diagnostics();
    return result;
}

const Handle& environment()
{
    static const Handle handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    // The version must be set before any connection is allocated from the environment.
    [[maybe_unused]] static const SQLRETURN versionSet =
        SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, attribute(SQL_OV_ODBC3), 0);
    return handle;
}

// The pointer borrows the text's memory, so the string must outlive its use unchanged.
SQLWCHAR* wide(const QString& text)
{
    return const_cast<SQLWCHAR*>(text.utf16());
}

// The driver keeps the addresses of bytes and length until execution, so the vector gets its full
// size first and never grows.
BoundValues::BoundValues(const Handle& statement, const QList<Value>& values)
    : m_buffers(values.size())
{
    constexpr SQLULEN longestVarchar = 4000;
    for (qsizetype i = 0; i < values.size(); ++i) {
        Buffer& buffer = m_buffers[i];
        const bool binary = values[i].type() == Type::Binary;
        SQLULEN size = 0;
        if (binary) {
            buffer.bytes = values[i].toBytes();
            size = buffer.bytes.size();
        } else {
            const QString text = withoutLoneSurrogates(values[i].toString());
            if (text.contains(QChar::Null)) // The driver would silently cut the text there.
                throw Error(Error::Kind::Contract, "O texto contém um caractere nulo e não pode ser enviado.");
            buffer.bytes = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * sizeof(QChar));
            // Ten characters are declared as 4000, and 4001 as 4001 with the long type;
            // buffer.length still carries the real byte count, 20 for ten.
            size = std::max<SQLULEN>(text.size(), longestVarchar);
        }
        buffer.length = values[i].isNull() ? SQL_NULL_DATA : buffer.bytes.size();
        const SQLSMALLINT sqlType = binary                ? SQL_LONGVARBINARY
                                  : size > longestVarchar ? SQL_WLONGVARCHAR
                                                          : SQL_WVARCHAR;
        statement.check(SQLBindParameter(statement, i + 1, SQL_PARAM_INPUT, binary ? SQL_C_BINARY : SQL_C_WCHAR,
                                         sqlType, size, 0, buffer.bytes.data(), buffer.bytes.size(), &buffer.length));
    }
}

} // namespace quorvan::db::odbc
