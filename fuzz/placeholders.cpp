// SQL that the database supplies, with placeholders bound: each value that is bound leaves one "?" more.
#include "db/placeholders.h"
#include "fuzz.h"

using namespace quorvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = textOf(data, size);
    const db::Placeholders placeholders =
        db::Placeholders().set("COD_USER", 7).set("ARGUMENTO", "@COD_USER").setColumns([](const QString& column) {
            return db::Value(column);
        });
    const db::Statement statement = placeholders.bind(sql);
    FUZZ_CHECK(statement.sql.count(u'?') - sql.count(u'?') == statement.values.size());
    // A "?" put in place of a placeholder never moves where a literal or comment begins or ends, so that none is
    // left to bind, and nothing else of the text changes.
    const db::Statement again = placeholders.bind(statement.sql);
    FUZZ_CHECK(again.sql == statement.sql && again.values.isEmpty());
    return 0;
}
