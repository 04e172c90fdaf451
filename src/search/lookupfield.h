#pragma once

#include "search/source.h"
#include "shared/loader.h"
#include "ui/buttonedit.h"
#include "ui/droplist.h"

namespace quorvan::search {

struct Resultado;

/// An input for the key of another record, shown as that record's text. Enter lists what matches the typed text under
/// the field; the button opens a search window.
///
/// Text and key stay together: codigo() is the key last chosen, or the one loaded, only while the text is still theirs.
/// A host calls resolve() when it saves, which also accepts a text that was typed in full and never chosen.
///
///     m_juizo = new search::LookupField("BtnEdtJuizo", {.fonte = search::BuscaRapida("Db_Tarefa.Cod_Juizo"),
///                                                       .contexto = [this] { return contexto(); },
///                                                       .tpBusca = "Local"});
class LookupField : public ui::ButtonEdit {
    Q_OBJECT

public:
    enum class Botao {
        Janela,  ///< The search window for a defined search, the selection dialog for any other.
        Lista,   ///< The quick search, as Enter does.
        Proprio, ///< Nothing: the host connects buttonClicked().
    };
    /// What Esc in the list does. Up from its first row gives the field back the text typed before it opened, but
    /// with FechaNaLinha.
    enum class Escape {
        DevolveTexto, ///< Gives the field back the text typed before the list opened.
        Limpa,        ///< Empties the field, and so its key.
        /// Esc and up from the first row close the list on the row that it shows, as a choice does, chosen() and all;
        /// then the field gets back the text typed before the list opened, and with it no key.
        FechaNaLinha,
    };
    enum class Conferencia { SeDigitado, Sempre };

    struct Options {
        Fonte fonte;
        std::function<Contexto()> contexto; ///< Asked at every search.
        QString tpBusca;                    ///< The field's caption.
        QString titulo; ///< Of the button's window, when not "Módulo de pesquisa - " or "Pesquisa de " and tpBusca.

        int minimo = 0;              ///< Enter does nothing with fewer characters.
        bool minimoComMarca = false; ///< minimo counts the text as it stands, trimmed, the not-found marker too.
        QString naoEncontrado = "<Não encontrado>"; ///< Follows a text that found nothing; may be empty.
        /// A quick search of a defined source (BuscaRapida) sends the typed text with its blanks collapsed, keeping
        /// one before and one after it; with this set it is trimmed too, as every other source's is.
        bool aparaBuscaRapida = false;
        /// Such a search then shows and sends its cleaned text trimmed, with no blank before or after it.
        bool aparaTextoLimpo = false;
        Escape escape = Escape::DevolveTexto;
        Botao botao = Botao::Janela;
        bool codAtualSoNaJanela = false;      ///< The quick search then gets 0 for the record's key.
        bool codAtualSoNaBuscaRapida = false; ///< The button's window then gets 0 for the record's key.
        /// A row whose key is 0 is chosen as any other: chave() tells it from none.
        bool zeroEhEscolha = false;

        std::function<bool()> podeBuscar; ///< May stop a search, having told the user why.
        /// What buscaTexto() does, in place of the list, when it finds no single match; given how many it found.
        std::function<void(qsizetype)> semEscolhaUnica;
        /// What buscaTexto() does, in place of the "not found" text, when it finds nothing.
        std::function<void()> nadaEncontrado;
        QString buscando; ///< Shown in the field, in place of a text given to buscaTexto(), while it is searched.
        /// Painted over the field while it searches, in turn: the first as it connects, the second once connected,
        /// the others once a defined search has read its definition. The last one shown stays until the answer.
        QStringList aguarde{"Pesquisando, Aguarde..."};

        /// Another database than the office's, for the quick search alone; it then works before the logon too.
        std::function<std::shared_ptr<db::Pool>()> banco;
    };

    LookupField(const QString& objectName, Options options);

    /// For a host whose source or titles change with its mode.
    Options& options() { return m_options; }

    /// Shows the stored value, or with no arguments none. Emits no chosen().
    void load(int codigo = 0, const QString& texto = {});

    /// Takes a choice made elsewhere, such as in the people module, and emits chosen().
    void choose(const Escolha& escolha);

    /// Whether the last choice was made in the list under the field, rather than in a window.
    bool cameFromList() const { return m_fromList; }

    /// The key that belongs to the text; 0 when the field is blank or its text was only typed.
    int codigo() const;

    /// The key that belongs to the text, which with zeroEhEscolha may be 0; none when codigo() would be 0 for none.
    std::optional<int> chave() const;

    /// The text without the not-found marker and without surplus blanks.
    QString argumento() const;

    /// Whether the text or the key differs from what was loaded.
    bool isChanged() const;

    /// The key to save: 0 for a blank field, else that of the row whose text is the field's. With Sempre a known key
    /// is looked up too, as after a change of portfolio. `fonte` replaces the field's own source.
    /// Without such a row it shows `recusa` under the topic and takes the focus; it is also empty after a failure.
    /// It waits on the calling thread for a search that was not read ahead (see antecipa()); the caller is whom the
    /// test build's watch of the main thread names.
    std::optional<int> resolve(const QString& topico, const QString& recusa,
                               Conferencia conferencia = Conferencia::SeDigitado,
                               const std::optional<Fonte>& fonte = std::nullopt,
                               db::Connection::Caller caller = __builtin_FILE());

    /// resolve() for a host that goes on when the answer comes: `fim` gets what resolve() answers, on the main thread,
    /// at once when no search is due, else once the field's worker has searched. Nothing comes once the field is gone.
    using Resolvido = std::function<void(std::optional<int> codigo)>;
    void resolve(const QString& topico, const QString& recusa, Resolvido fim,
                 Conferencia conferencia = Conferencia::SeDigitado, const std::optional<Fonte>& fonte = std::nullopt);
    bool isResolving() const { return m_resolucao.isRunning(); }

    /// For a host that looks its fields up on a worker before it saves: the search that resolve() with those arguments
    /// would run now, which touches no widget, or an empty one when it would run none.
    std::function<Resultado(db::Connection&)> buscaDoResolve(Conferencia conferencia = Conferencia::SeDigitado,
                                                             const std::optional<Fonte>& fonte = std::nullopt) const;

    /// What that search found for the text that it searched: the next resolve() of that text with the same source
    /// takes it in place of a search of its own.
    void antecipa(const QString& texto, std::shared_ptr<const Resultado> resultado,
                  const std::optional<Fonte>& fonte = std::nullopt);

    /// What Enter does. A quick search cancels the one running in any other field.
    void buscaRapida();

    /// Searches for a text taken from elsewhere, such as a document: a single match is chosen at once, several are
    /// offered as by Enter.
    void buscaTexto(const QString& texto);
    bool isSearching() const { return m_busca.isRunning(); }

    /// The texts of aguarde that the search running, or the last one, has shown, in their order; the last of them is
    /// painted over the field while it runs.
    const QStringList& aguardados() const { return m_aguardados; }

signals:
    void chosen(const quorvan::search::Escolha& escolha);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void wire(ui::DropList* list);
    Contexto contexto() const;
    void take(const Escolha& escolha, bool fromList);
    bool prepare();
    void cancel();
    void pesquisa(bool escolheUnico);
    void mostraResultado(const Resultado& resultado, const QString& topico, bool escolheUnico);
    /// A text given to buscaTexto() takes back the place of the searching text.
    void devolveTexto(bool escolheUnico);
    void afterRefusal(const Coluna& coluna);
    void abreJanela();
    void showText(const QString& texto);
    /// Goes on through aguarde as far as its text at `ate`.
    void aguardaAte(qsizetype ate);
    const Escolha* known() const;
    /// The search that resolve() would take, if already read ahead for this text and source.
    std::shared_ptr<const Resultado> antecipado(const QString& texto, const std::optional<Fonte>& fonte);
    /// What resolve() answers for that search.
    std::optional<int> resolvido(const Resultado& resultado, const QString& texto, const QString& topico,
                                 const QString& recusa);

    Options m_options;
    Escolha m_loaded;
    Escolha m_chosen;
    bool m_fromList = false;
    QString m_typed; ///< What the open list was searched with.
    QStringList m_aguardados;
    QList<Escolha> m_offered;
    ui::FieldDropList m_list;
    Loader m_busca;
    Loader m_resolucao;
    QString m_textoAntecipado;
    std::optional<Fonte> m_fonteAntecipada;
    std::shared_ptr<const Resultado> m_antecipado;
};

} // namespace quorvan::search
