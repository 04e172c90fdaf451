/*
 * Runs a registration procedure in the runner's transaction and tells the user how it went. The
 * work callback stores the procedure's rows in the Outcome, then announceRegistration() reads the
 * verdict from them and shows a message, and the runner's answer goes on to `done`.
 */
#include "registration/registercase.h"

#include "shared/messages.h"

namespace quorvan::registration {

namespace {

// Needs at least one row: column 0 is the verdict, column 1 the reason shown with a refusal.
bool announceRegistration(Outcome& outcome)
{
    const db::Row row = outcome.rows.first();
    if (row[0].toBool()) {
        announceRegistered();
        return true;
    }
    messages::show({
        .caption = messages::caption("Aviso"),
        .instruction = "Cadastro de processo não concluido.",
        .text = row[1].toString(),
    });
    return false;
}

} // namespace

void registerCase(const TExecRaisErrorQuery& runner, Loader& loader, QString procedure, QList<db::Value> arguments,
                  std::function<void(TExecRaisErrorQuery::Answer)> done)
{
    runner.transaction(
        loader,
        [procedure = std::move(procedure), arguments = std::move(arguments)](db::Connection& db, Outcome& outcome) {
            outcome.rows = db.call(procedure, arguments);
        },
        announceRegistration, std::move(done));
}

void announceRegistered()
{
    messages::show({
        .icon = messages::Icon::Information,
        .caption = messages::caption("Aviso"),
        .instruction = "Processo cadastrado com sucesso.",
        .text = "As informações serão atualizadas.",
    });
}

} // namespace quorvan::registration
