#pragma once

// What every test program includes. It ends with QUORVAN_TEST_MAIN(ItsClass) and the include of its .moc file.

#include "support/dialogs.h"
#include "support/gui.h"
#include "support/journey.h"
#include "support/office.h"

#include "db/statement.h"

#include <QTest>

namespace quorvan::test {

/// Runs the tests headless, with the program's theme and a home, temporary folder and installation of their own.
int run(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& createTests);

} // namespace quorvan::test

#define QUORVAN_TEST_MAIN(Tests)                                                                                       \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return quorvan::test::run(argc, argv, [] { return std::make_unique<Tests>(); });                               \
    }

namespace quorvan::db {

/// Lets QCOMPARE print values.
char* toString(const Value& value);
char* toString(const Decimal& number);

/// "Column=value" pairs joined by blanks, a null as "null": what a statement would write, for one QCOMPARE.
QString described(const QList<Assignment>& assignments);

} // namespace quorvan::db
