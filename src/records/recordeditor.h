#pragma once

#include "attachments/editorpanel.h"
#include "fieldform/extra/infoadicionalpanel.h"
#include "records/queries.h"
#include "shared/loadedrecord.h"
#include "shared/runner.h"
#include "ui/commandbar.h"
#include "ui/window.h"

#include <QPointer>

class QScrollArea;

namespace quorvan::records {

class CaseHeader;

/// The base of the windows that create or change a record: the case's header, the scrolling fields, the files and
/// "Salvar". An editor gives it its fields, its checks and its statement, and is opened with ui::fresh().
///
/// The save, told once:
///  1. on a worker, the search of each lookup whose text no choice confirmed, which its resolve() then takes; then on
///     the main thread verificaCampos(), the unreadable dates and amounts, and the check of each part, such as the
///     extra fields; then
///     colhe() and each part take from the fields what the save writes. The window shows that it is saving, and takes
///     no input and no second save, until the database has answered;
///  2. on a worker, what the database judges (julga(), and each part's, such as the extra fields' values), then one
///     transaction: grava(), then the statements of each part. The server's notices, refusals and questions, and the
///     choices below, are the user's on the main thread. gravaLinha(), or gravaConferindo(), first reads
///     again, locked, the columns that it is to update; where another workstation has changed one since the editor
///     loaded it, nothing is written and the user, told which fields, reloads the record or writes anyway. If the
///     commit of a save that inserted rows goes unanswered, the fields are locked until the next save, or the close
///     (also in favour of a new editor of its class), has asked the database whether one of those rows is there; if
///     it is, the save goes on from step 3. A repeated update is harmless, and what it may have written is not taken
///     for another workstation's change;
///  3. the files. If that fails the editor stays open, now on the stored record, so the next save is an update;
///  4. the window closes, and salvou() refreshes whatever shows the record.
class RecordEditor : public ui::Window {
    Q_OBJECT

public:
    struct Options {
        QString objectName;
        QString topico;         ///< Of its message boxes.
        QString topicoGravacao; ///< Of the server's, when that differs.
        QString secao;          ///< The heading above the fields.
        QString perguntaFechar; ///< Empty to close without asking.
        QString topicoFechar;   ///< Of that question, when it differs from `topico`.
        Tabela tabela;          ///< For gravaLinha().
        /// The captions of the fields by the columns that gravaLinha() writes, to tell the user which ones another
        /// workstation changed. A column without one is named as it is.
        QHash<QString, QString> legendas;
        int codigo = 0;   ///< 0 for a new record.
        int codPasta = 0; ///< 0 for a record of no case, which has no header.
        /// Info_Adicional is written only when the extra fields give a text: emptied, they keep the stored one.
        bool infoAdicionalSoComTexto = false;
    };

    /// Tells the user, on the main thread, why the record cannot be saved, as recusa() does.
    using Recusa = std::function<void()>;

    /// Something that is saved along with the record, such as its record groups. Any step may be left empty.
    struct Parte {
        std::function<bool()> verifica; ///< On false the user has been told why.
        /// On the worker, before any statement of the save, with what `verifica` took: a refusal, and nothing is
        /// written, or an empty one.
        std::function<Recusa(db::Connection&)> julga;
        std::function<void()> colhe; ///< Takes from the fields what `grava` writes.
        /// Inside the transaction, on the worker: it touches no widget. It passes a row that it inserts to incluiu().
        std::function<void(db::Connection&, int codigo)> grava;
        std::function<void()> gravou; ///< After it. What was pending must now be forgotten, or it is stored twice.
        /// After each transaction, however it ended, such as to LoadedRecord::settle() rows that `grava` checked.
        std::function<void(const Outcome&)> terminou;
    };

    /// A save that is running ends as it would have, files and salvou() included, before a new editor of the class
    /// replaces this one: its record may already stand.
    void settle() override;

protected:
    explicit RecordEditor(Options options);
    ~RecordEditor() override;

    /// Fills the field area, whose text boxes take dropped text. Call it once, after addArquivos().
    void setFields(QLayout* fields);

    /// What setFields() lays the fields out on. Widgets built inside it before that call stay where they are: each
    /// move of a styled tree styles all of it again.
    QWidget* fieldsParent() const { return m_fields; }

    /// The extra fields of the record's type, for the editor to put among its own. See loadExtras().
    fieldform::InfoAdicionalPanel*
    createExtras(const QString& tabelaTipo,
                 fieldform::InfoAdicionalPanel::Formato formato = fieldform::InfoAdicionalPanel::Formato::Normal,
                 fieldform::InfoAdicionalPanel::Valores valores = {});

    /// Shows the record's extra fields, once the case is loaded. A new record needs the call too, with its type or 0.
    void loadExtras(int codTipo, const std::optional<QString>& infoAdicional = std::nullopt);

    /// Puts the file panel under the fields; load() fills it. Its origin's key is codigo(); the editor fills in
    /// the topic and the drop area.
    attachments::EditorPanel* addArquivos(attachments::Config config);

    void addParte(Parte parte) { m_partes.append(std::move(parte)); }

    /// Reads the case and runs `query` on a worker, then gives its result to `show`, or, when it ends while the save's
    /// statements run, once they have their answer. Until then the fields are covered and nothing can be saved. An
    /// editor of a case or of a stored record ends its constructor so. They run again when the user reloads the record
    /// after another workstation's change, so `show` sets every field anew.
    template <typename Query, typename Show>
    void load(Query query, Show show)
    {
        using Result = std::invoke_result_t<Query, db::Connection&>;
        startLoad([query](db::Connection& db) { return std::any(query(db)); },
                  [show](std::any result) { show(std::any_cast<Result>(std::move(result))); });
    }

    /// The editor's own rules, in order. `return recusa(...)` at the first that fails.
    virtual bool verificaCampos() = 0;

    /// Once verificaCampos() and the parts have passed, takes from the fields, on the main thread, what grava()
    /// writes.
    virtual void colhe() = 0;

    /// A check of verificaCampos() that asks the database, on the worker before grava(), with what colhe() took.
    virtual Recusa julga(db::Connection&) { return {}; }

    /// What the checks need the database to have answered first, such as a guess that is due. Asked on the main
    /// thread as the save begins: its work runs on the worker beside the lookups' searches, captures values only, and
    /// answers the step that the main thread takes before verificaCampos(). A failure leaves the step out.
    using Antecipacao = std::function<std::function<void()>(db::Connection&)>;
    virtual Antecipacao antecipa() { return {}; }

    /// Writes the record and answers its key, on a worker, from what colhe() took: it touches no widget. It runs
    /// again after a Yes to the server's question, so it changes nothing but the database.
    virtual int grava(db::Connection& db) = 0;

    /// Called once, when the window has closed with its record stored, even if the user gave up on its files.
    virtual void salvou() = 0;

    /// Inside grava() or a part's: names a row that the save inserted, by which a save whose commit went unanswered
    /// is told from one that did not go through. A new record of the editor's table needs no call.
    void incluiu(const Testemunha& linha);

    /// The usual grava(): inserts `valores` and `soNaInclusao`, or updates `valores`, with the audit columns and, if
    /// there are extra fields, Info_Adicional. A case's record is updated only while it is active and in that case,
    /// and only while the columns hold what the editor loaded, unless the user has said to write anyway.
    int gravaLinha(db::Connection& db, QList<db::Assignment> valores, const QList<db::Assignment>& soNaInclusao = {});

    /// For a grava() whose row is written by statements of its own: `escreve` inserts the row, or updates it, writing
    /// `colunas`, and answers its key. An update first gets the check of gravaLinha().
    int gravaConferindo(db::Connection& db, const QStringList& colunas, const std::function<int()>& escreve);

    /// What gravaLinha() writes into Info_Adicional: by default the extra fields' text. An editor that keeps more
    /// there adds it. Asked on the main thread as the save begins.
    virtual db::Value infoAdicional() const;

    /// Shows the text, focuses the field and answers false.
    bool recusa(QWidget* campo, const QString& texto);
    /// The same, in a box of that topic where an editor's refusals differ in it.
    bool recusa(QWidget* campo, const QString& texto, const QString& topico);

    /// What "Salvar" does.
    void salva();

    /// From "Salvar" until the database has answered.
    bool gravando() const { return m_gravando; }

    /// While a subclass reads on a worker what its fields follow, such as what a chosen type asks for, nothing can be
    /// saved.
    void setLendo(bool lendo);

    /// The record's key: 0 until a new one is stored.
    int codigo() const { return m_codigo; }

    /// Its key is known at once, the rest after load().
    const Caso& caso() const { return m_caso; }

    /// For further commands, which stand left of "Salvar" when they are added before setFields().
    ui::CommandBar* commands() const { return m_commands; }

    void scrollToTop();
    bool mayClose() override;
    /// A save that runs as the editor closes, such as in favour of a new editor of its class, ends on its worker,
    /// and its answer is dropped; the editor goes once it has ended.
    void afterItsWork(std::function<void()> step) override;

    /// Whether the user lets the window close with what it holds unsaved: by default Options::perguntaFechar, when
    /// there is one. Asked by mayClose() once no save is running and none is left in doubt.
    virtual bool confirmaFechar();

private:
    void startLoad(std::function<std::any(db::Connection&)> work, std::function<void(std::any)> show);
    void setReady(bool ready);
    /// The record is loaded, and so are the extra fields of its type.
    bool podeSalvar() const;
    bool verifica();
    /// Looks up on a worker the fields whose text no choice confirmed, so that the checks find them resolved, and
    /// runs what antecipa() gave, then goes on to verificaEGrava().
    void gravaRegistro();
    /// Checks and takes the fields, then sends the save to the worker.
    void verificaEGrava();
    /// On the worker: what the database judges, then the record's statements.
    void escreve(db::Connection& db);
    /// On the main thread, with the database's answer.
    void gravacaoRespondida(TExecRaisErrorQuery::Answer resposta);
    void respondeGravacao(TExecRaisErrorQuery::Answer resposta);
    void setGravando(bool gravando);
    /// Tells the user, who reloads, writes anyway or leaves it.
    void alteradoEmOutraEstacao(const ChangedElsewhere& alterado);
    void recarrega();
    /// At "Salvar" with a save in doubt: asks the database, then goes on with the save or after it.
    void confereGravacao();
    /// Asks on the worker whether the save in doubt went through, while the window shows that it is saving; a row
    /// that is there counts as stored. Then `depois`, with the answer, empty when the database could not tell.
    void confereIncerta(std::function<void(std::optional<bool>)> depois);
    /// Before a new editor of its class takes its place: settles the doubt as the close does, without asking.
    void confereAoSair();
    /// After the record stands: its attachments, written on a worker while the editor is busy, and then `depois`. On
    /// failure the editor stays, now on the stored record.
    void guardaArquivos(std::function<void()> depois);
    void trava(bool travado);
    void gravou(int codigo);
    /// As the window goes without mayClose() or settle() with a save in doubt, such as when its opener finishes it:
    /// asks on the worker whether the database vouches for it, which then counts as stored, gets its files and shows
    /// in its tab. The editor waits hidden for the answer, which is dropped should it be destroyed first.
    void confereAoFechar();
    void notify();
    /// Once the window has closed with its record stored: salvou(), once.
    void avisaGravado();

    const Options m_options;
    int m_codigo;
    GravacaoIncerta m_incerta;
    int m_codigoIncerto = 0;                     ///< What grava() answered in the save that is in doubt.
    int m_codigoGravado = 0;                     ///< What grava() answered in the running save.
    Testemunha m_testemunha;                     ///< Of the running save.
    db::Value m_infoAdicional;                   ///< What infoAdicional() gave as the save began.
    QList<fieldform::PendingStatement> m_grupos; ///< What the extra fields' groups write.
    Caso m_caso;
    LoadedRecord m_lido; ///< The stored record as the fields show it.
    std::function<std::any(db::Connection&)> m_leitura;
    std::function<void(std::any)> m_mostra;
    bool m_ready = true;
    bool m_lendo = false;
    bool m_blokConsulta = false;
    bool m_gravado = false;  ///< And salvou() has not been called yet.
    bool m_fechando = false; ///< The user has agreed to close, past what the database could not vouch for.
    bool m_gravando = false;
    bool m_conferindoAoFechar = false;        ///< confereAoFechar() waits for its answer.
    std::function<void()> m_depoisDeConferir; ///< What afterItsWork() was given meanwhile.
    bool m_emTransacao = false;               ///< The save's statements run on the worker, and read what the load set.
    std::function<void()> m_cargaAdiada;      ///< A load that finished meanwhile, shown once they have their answer.
    QPointer<QWidget> m_focoAntes;            ///< Given back once the save has its answer.

    CaseHeader* m_header = nullptr;
    ui::StatePane* m_state;
    QScrollArea* m_scroll;
    QWidget* m_fields; ///< What the scroll shows once setFields() has laid it out.
    ui::CommandBar* m_commands;
    QToolButton* m_salvar = nullptr;
    fieldform::InfoAdicionalPanel* m_extras = nullptr;
    attachments::EditorPanel* m_arquivos = nullptr;
    QList<Parte> m_partes;
    Loader m_loader;
    Loader m_gravacao; ///< The save's statements, and the Yes that the user may take back.
};

} // namespace quorvan::records
