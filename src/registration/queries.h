#pragma once

#include "files/repository.h"
#include "registration/campos.h"
#include "shared/runner.h"
#include "ui/cards/card.h"

namespace quorvan::registration {

struct Listas {
    QList<Item> carteiras;
    QList<Item> origens;
};

Listas leListas(db::Connection& db);
Configuracao leConfiguracao(db::Connection& db, int codCarteira);
/// What the database's reading of a court page gives a registration.
struct Achados {
    /// The configuration of the page's portfolio, whose findings become the fields' defaults; without a parties' row
    /// it has no parties.
    Configuracao configuracao;
    db::Value valorCausa; ///< The case's value as the page writes it; null for none.
    /// The texts that go in as the page writes them, null where it has none: the value, the other number and the
    /// case's number.
    QList<std::pair<Campo, db::Value>> textos;
};
/// From the first rows of the two answers to the page, the fields' and the parties'.
Achados achadosDaPagina(const db::Row& campos, const std::optional<db::Row>& partes);

/// Runs the registration procedure in a transaction on a worker of the loader; `done` gets the answer on the main
/// thread, once the user has been told how it ended.
void cadastraProcesso(Loader& loader, int codCarteira, const Configuracao& configuracao, const Valores& valores,
                      std::function<void(TExecRaisErrorQuery::Answer)> done);

/// The case that the procedure's answer names, when it says that it registered one.
std::optional<ProcessoCadastrado> processoCadastrado(const Outcome& outcome);

/// The case's row, which tells whether a registration whose commit went unanswered stands.
Testemunha linhaDoProcesso(const ProcessoCadastrado& processo);

/// The registered case as the registration window shows it: see ui::HtmlDetail. No row for a case that is not there.
db::Statement dadosProcesso(int codPasta);

/// The active record that a digitization number names, to be given a captured document as its file. A protocol's
/// document becomes the protocol's own file, and concludes the protocol; a protocol without its petition's file is not
/// found.
struct RegistroDigitalizado {
    files::Origem origem;
    int codProtocolo = 0;
};
std::optional<RegistroDigitalizado> registroDigitalizado(db::Connection& db, const QString& numero);

/// A progress type that a new entry of the case may take, as the list of the document's new entry shows it.
struct TipoAndamento {
    int codigo = 0;
    ui::CardBadge sigla;
    QString nome;
    QString ajuda;
};
QList<TipoAndamento> tiposDeAndamento(db::Connection& db, int codPasta);

/// A new entry of that type, under the case's own number, that the registration module gives a document; its key.
int incluiAndamento(db::Connection& db, int codPasta, int codTpAndamento);

} // namespace quorvan::registration
