// SQL that the database supplies, with placeholders bound: each value that is bound leaves one "?" more.
#include "db/placeholders.h"
#include "fuzz.h"

using namespace quorvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = textOf(data, size);
    const db::Statement statement = db::Placeholders()
                                        .set("COD_USER", 7)
                                        .set("ARGUMENTO", "@COD_USER")
                                        .setColumns([](const QString& column) { return db::Value(column); })
                                        .bind(sql);
    FUZZ_CHECK(statement.sql.count(u'?') - sql.count(u'?') == statement.values.size());
    for (const QString& column : db::Placeholders::columnsIn(sql))
        FUZZ_CHECK(sql.contains("@COLUMN_" + column, Qt::CaseInsensitive));
    return 0;
}
