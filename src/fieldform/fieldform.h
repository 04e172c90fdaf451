#pragma once

#include "db/placeholders.h"
#include "fieldform/engine/fieldpanel.h"
#include "fieldform/engine/layouts.h"
#include "shared/loadedrecord.h"
#include "shared/loader.h"
#include "ui/window.h"

#include <QMap>

class QScrollArea;
class QToolButton;

namespace quorvan::ui {
class StatePane;
}

namespace quorvan::fieldform {

class StepHeader;

/// Where the database has no statement it sends nothing, or the word "NULL".
bool isStatement(const QString& sql);

/// The dynamic field form: fields that the database describes, on one page or as a wizard. It loads, steps and
/// validates; a subclass says what confirming does.
///
/// A wizard asks the database for each next view with the answers so far. The view repeats the earlier steps, and the
/// step of its last row is the current one. Changing an answer that the query reads discards the steps after it.
class TFrmCampos : public ui::Window {
    Q_OBJECT

public:
    struct Origem {
        FieldHost host;
        RowLayout layout = RowLayout::SinglePage; ///< Step makes a wizard.

        /// Gives the definition rows. The form binds "@COD_USER", "@COD_PASTA", "@STEP", "@COD_FORMSELECIONA",
        /// "@CODIGO_HIDE" (the host's record) and "@COLUMN_"; `valores` adds to these or replaces them.
        QString fnCampos;
        QList<db::Assignment> valores;
        /// "@COD_FORMSELECIONA". Below 1 it is null, unless a wizard edits a stored record or asks for a next step.
        int codFiltroEdita = 0;
        bool edita = false;             ///< Edits a stored record, rather than adding one.
        std::optional<db::Rows> linhas; ///< The rows of the first view, when the opener has them already.

        QString fnStep;      ///< Gives the steps for a wizard's header; blank or "NULL" for no header.
        QString colunaWhere; ///< Its "@ColumnOrigem".

        Adapter adapter; ///< Reads the rows in place of the layout's own.

        /// The stored record that the first view shows, read just before it, so that a save can tell another
        /// workstation's change from the form's own (lido()). Not with `linhas`, which were read earlier.
        RecordKey registro;
    };

    /// Shows the first view anew. The opener calls it once, before showing the window.
    void atualizaPanelCampos();

    FieldPanel* campos() const { return m_campos; }

signals:
    /// A view has been built.
    void built();

protected:
    explicit TFrmCampos(Origem origem, const QString& objectName = "FrmCampos");

    /// Runs when valid fields are confirmed, and hands `fim` true to close the form, or false to leave it as it is.
    /// Until then the form is busy: its fields and its command take nothing, and a confirmation does not start again.
    /// A subclass that waits for the database does so on a worker of its own, which the form's closing drops.
    virtual void rotinaCommit(std::function<void(bool)> fim) = 0;

    /// Runs at a confirmation before the fields are checked, so that an earlier save can be settled first; `segue`
    /// gets false to stop the confirmation. By default it goes straight on.
    virtual void antesDeValidar(std::function<void(bool)> segue) { segue(true); }

    const Origem& origem() const { return m_origem; }

    /// The record of Origem::registro as the first view showed it.
    LoadedRecord& lido() { return m_lido; }

    /// What the command that confirms reads now, which changes with the steps.
    QString commitCaption() const;

    /// Puts a subclass's own control above the fields.
    void addAbove(QWidget* widget);

    bool mayClose() override;

private:
    struct View;
    enum class Direction { First, Next, Back };

    db::Placeholders placeholders(Direction direction, int step) const;
    void load(const db::Statement& query, Direction direction);
    void showView(const View& view, const db::Statement& query, Direction direction);
    void showFailure(const QString& error, Direction direction);
    void fitToFields();

    void confirm();
    /// The first step of a confirmation once antesDeValidar() has let it go on: what was typed and does not read, such
    /// as an amount or a date, is refused before the database is asked anything.
    void checkTyped();
    /// The next steps: what the fields from the i-th on read to tell whether their text gives a value, each on a worker
    /// once the one before has taken its answer, since a field's search may read another's; then the checks.
    void readAhead(qsizetype from);
    void validate();
    void commit();
    /// Marks the form busy with a confirmation, or done with it.
    void setConfirming(bool confirming);
    bool discardStaleSteps();
    void goBackTo(int step);
    void onAnswer(Field* field, bool changed);
    void pegaStepAlterado(const Field& field);
    void atualizastep(int step, bool moreToCome);
    bool isCited(const Field& field) const;
    QList<FieldValue> unsentAnswers(const QList<FieldDefinition>& next) const;

    Origem m_origem;
    StepHeader* m_steps;
    ui::StatePane* m_state;
    QScrollArea* m_scroll;
    QWidget* m_fields; ///< What the scroll shows.
    FieldPanel* m_campos;
    QToolButton* m_commit;
    QVBoxLayout* m_above;

    int m_stepAtual = 0;
    bool m_moreToCome = false;

    /// A wizard sends a filter below 1 as it is while it edits a stored record or asks for a next step; a single page
    /// never does.
    bool wizardKeepsFilter() const { return m_origem.layout == RowLayout::Step && (m_origem.edita || m_moreToCome); }
    bool m_confirming = false;
    QMap<int, db::Statement> m_queryOfStep; ///< What gave the view that ends at each step.
    LoadedRecord m_lido;
    Loader m_loader;
    Loader m_validation; ///< The fields' validation queries of a confirmation.
};

} // namespace quorvan::fieldform
