#pragma once

#include <QStringList>

namespace quorvan::test {

/// Keeps each statement of the program's own code that the main thread sends while it lives, as its source file and
/// SQL, so that a test can tell that a window opened without waiting for the database:
///
///     const test::MainThreadStatements sent;
///     journey.clickTile(Modulo::Publicacao);
///     QVERIFY(sent.taken().isEmpty());
class MainThreadStatements {
public:
    MainThreadStatements();
    ~MainThreadStatements();
    Q_DISABLE_COPY_MOVE(MainThreadStatements)

    /// Those sent since it began or since the last call.
    QStringList taken() const;
};

} // namespace quorvan::test
