#pragma once

#include "fieldform/engine/pending.h"
#include "fieldform/extra/queries.h"
#include "shared/loader.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace quorvan::fieldform {

class Field;
class FieldPanel;

/// What the areas' editors make of an extra field's value, where they differ beyond the format of the text.
struct ValoresInfoAdicional {
    bool itemVazio = false; ///< An empty field keeps its item, "<UF></UF>": objects.
    /// An amount carries its currency as the user sees it, "R$ 1.000,00", in its item and in a "@COLUMN_".
    bool comMoeda = false;
    /// Esc in a lookup's list empties the field and its key; otherwise the text typed before it comes back.
    bool escapeLimpa = false;
};

/// The extra fields that the office defines for a record's type, kept as tagged text in its Info_Adicional column.
/// An editor puts the panel below its own fields; it is as tall as they are, and takes no room when there are none.
///
///     m_extras = new InfoAdicionalPanel("Tb_TpTarefa");
///     m_extras->load({.codTipo = tarefa.codTipo, .codigo = tarefa.codigo, .infoAdicional = tarefa.infoAdicional});
///     m_extras->verificaInfoAdicional(escolha.codigo);      // whenever the user picks a type
///
/// A save reads again on its worker the fields that failed to load (releitura()), checks them with prepareJudgement()
/// and has its transaction judge() them before it writes:
///
///     if (!m_extras->prepareJudgement())
///         return;
///     const QString info = m_extras->montaInfoAdicional();
///     const QList<PendingStatement> grupos = m_extras->pendingGroups();
///     TExecRaisErrorQuery("Tarefa").transaction(m_gravacao, [=](db::Connection& db) {
///         if (const auto recusa = m_extras->judge(db))
///             throw Recusada{recusa};
///         codigo = gravaTarefa(db, dados, info);
///         m_extras->commitGroups(db, codigo, grupos);
///     }, [this](TExecRaisErrorQuery::Answer resposta) { if (resposta.outcome) m_extras->storeFiles(); });
class InfoAdicionalPanel : public QWidget {
    Q_OBJECT

public:
    /// How the editors differ in the text that they store.
    enum class Formato {
        Normal,   ///< Surplus blanks are dropped.
        Literal,  ///< As typed: tasks.
        Captions, ///< Captions for tags, and an item even for an empty field: people.
    };

    using Valores = ValoresInfoAdicional;

    struct Registro {
        int codTipo = 0; ///< 0 while none is chosen.
        int codigo = 0;  ///< 0 for a new record.
        int codPasta = 0;
        int codCarteira = 0;

        /// The stored text, empty for null. Without it the values are those that the definitions bring.
        std::optional<QString> infoAdicional;
    };

    /// The table names the kind of record: "Tb_TpAndamento", "Tb_TpTarefa", "Db_Pessoa" and so on.
    explicit InfoAdicionalPanel(const QString& tabela, Formato formato = Formato::Normal, Valores valores = {});

    /// Shows a record's fields, which are read on a worker: until rebuilt(), carregando() holds. A failure is shown in
    /// the panel.
    void load(const Registro& registro);

    /// Shows the fields of another type. For the type already shown it keeps what was typed.
    void verificaInfoAdicional(int codTipo);

    /// For an editor whose case is chosen after its type.
    void setPasta(int codPasta, int codCarteira);

    /// After a failed load, the read of the fields again for a save's worker: it answers the step that shows them, or
    /// the failure, on the main thread, before prepareJudgement(). While the fields stand, what their checks would
    /// read from the database (FieldPanel::readAhead()), shown or not; empty when that is nothing.
    using Releitura = std::function<std::function<void()>(db::Connection&)>;
    Releitura releitura();

    /// The first step of the checks of a save, which asks the database on a worker: checks what needs no database and
    /// takes the values that the database is to judge. On false the user has been told why, and the field has the
    /// focus; so too while the fields could not be read.
    [[nodiscard]] bool prepareJudgement();

    /// The second step, on any thread, with what the first took: the step that refuses the first field that the
    /// database refuses, for the main thread, or an empty one.
    std::function<void()> judge(db::Connection& db) const;

    /// What the column should hold: null or a text. It is the stored text itself while nothing was changed.
    db::Value montaInfoAdicional() const;

    /// Inside the editor's transaction, with its record's key. Answers the first row that it inserted, if any.
    Testemunha commitGroups(db::Connection& db, int codigo);

    /// What the groups are to write, taken on the main thread for a transaction on a worker.
    QList<PendingStatement> pendingGroups() const;
    Testemunha commitGroups(db::Connection& db, int codigo, const QList<PendingStatement>& pending);

    /// After that transaction: uploads the files that were picked in the rows of groups.
    void storeFiles();

    /// The type whose fields are shown.
    int codTipo() const { return m_codTipo; }

    bool isEmpty() const;
    bool isChanged() const;

    /// While the fields of a record or type are being read, and those shown are not yet the ones to save.
    bool carregando() const { return m_carga.isRunning(); }

signals:
    /// The fields of another record or type are being read.
    void rebuilding();

    /// The fields were replaced, so the panel's height has changed.
    void rebuilt();

protected:
    bool event(QEvent* event) override;

private:
    void build();
    /// Reads the definitions of the record's type, with its values, on any thread.
    std::function<QList<FieldDefinition>(db::Connection&)> leitura() const;
    void falhou(const QString& error);
    void mostra(const QList<FieldDefinition>& definitions);

    QString m_tabela;
    Formato m_formato;
    Valores m_valores;
    Registro m_registro;
    int m_codTipo = 0;
    bool m_failed = false;
    FieldPanel* m_fields;
    QLabel* m_error;
    QList<PendingFile> m_files;
    Loader m_carga;
    /// What prepareJudgement() took for judge().
    QList<QPointer<Field>> m_judged;
    QList<ValorAJulgar> m_toJudge;
};

} // namespace quorvan::fieldform
