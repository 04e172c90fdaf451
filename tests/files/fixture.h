#pragma once

#include "files/repository.h"
#include "support/files.h"
#include "support/relay.h"
#include "support/test.h"
#include "support/transfers.h"

#include <QTemporaryDir>

/// An office with one progress entry that has no files yet, and a folder of the user's own.
struct FilesOffice : quorvan::test::Office {
    static constexpr int contestacao = 3; ///< The default type of this entry, and unique.
    static constexpr int procuracao = 5;

    FilesOffice()
        : origem{"Db_Andamento",
                 scalar("insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento) "
                        "values (1, 8, current_date) returning Cod_Andamento")
                     .toInt(),
                 8, "Contestação", "Proc"}
    {
    }

    QString local(const QString& name, const QByteArray& bytes = "x") const
    {
        return quorvan::test::writeFile(folder.filePath(name), bytes);
    }

    /// The entry's files as the database lists them, by type: "*" marks the principal one and "-" a removed one.
    QString listed()
    {
        return scalar("select string_agg(Nome || case when Bit_Principal then '*' when Bit_Ativo then '' else '-' end, "
                      "', ' order by SEQ) from FN_ARQ_Pesquisa_Arquivo(1, 'db_andamento ', ?)",
                      {origem.codigo})
            .toString();
    }

    QByteArray stored(const quorvan::storage::BlobId& blob) const
    {
        quorvan::Session::current().store()->download(blob, folder.filePath("check"));
        return quorvan::test::readFile(folder.filePath("check"));
    }

    QStringList blobs(const QString& container = quorvan::files::docdigitais) const
    {
        QStringList names;
        for (const auto& blob : quorvan::Session::current().store()->list(container))
            names << blob.name;
        return names;
    }

    /// Has the database run that PL/pgSQL before such statements.
    void before(const QString& event, const QString& body)
    {
        sql(QString(
                "create function test_trigger() returns trigger language plpgsql as $$ begin %1; return new; end $$")
                .arg(body));
        sql(QString("create trigger test_trigger before %1 for each row execute function test_trigger()").arg(event));
    }

    const quorvan::files::Origem origem;
    QTemporaryDir folder;
};

/// Which way a test cuts: to the database or to the blob store.
enum class Peer { Database, Storage };
Q_DECLARE_METATYPE(Peer)

/// The relay to the database, which comes before the office and goes after it.
struct DatabaseRelay {
    quorvan::test::Relay database{qEnvironmentVariable("PGHOST"), qEnvironmentVariableIntValue("PGPORT")};
};

/// A FilesOffice that keeps its blobs in Azure and reaches both servers through relays, `relay()` being the one to
/// cut. While it lives, the user waits for the network to come back before sending a file again.
struct RelayedFilesOffice : DatabaseRelay, FilesOffice {
    explicit RelayedFilesOffice(Peer peer)
    {
        useAzure();
        // The container exists, so each file is one request.
        quorvan::Session::current().store()->upload(local("antigo"), {quorvan::files::docdigitais, "antigo"});
        quorvan::Session::current().store()->remove({quorvan::files::docdigitais, "antigo"});
        storage.emplace();
        quorvan::test::reachDatabaseThrough(database);
        m_relay = peer == Peer::Database ? &database : &*storage;
        m_user.emplace(*m_relay);
    }

    quorvan::test::Relay& relay() const { return *m_relay; }

    std::optional<quorvan::test::StorageRelay> storage;

private:
    quorvan::test::Relay* m_relay = nullptr;
    std::optional<quorvan::test::PatientUser> m_user;
};
