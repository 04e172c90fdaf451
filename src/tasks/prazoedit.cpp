/*
 * Keeps a deadline without a typed time distinct from one at midnight, both in reading the box and
 * in showing it.
 */
#include "tasks/prazoedit.h"

#include "shared/formats.h"

namespace quorvan::tasks {

db::Value PrazoEdit::parse(const QString& text) const
{
    const db::Value parsed = DateEdit::parse(text);
    // The colon tells that a time was typed: "10/05" keeps just its day, while a typed 00:00 stays
    // a real midnight.
    return parsed.isNull() || text.contains(u':') ? parsed : db::Value(parsed.toDate());
}

QString PrazoEdit::format(const db::Value& value) const
{
    return value.toTime().isValid() ? DateEdit::format(value) : formatDate(value.toDate());
}

} // namespace quorvan::tasks
