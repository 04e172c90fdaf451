#pragma once

#include "attachments/livepanel.h"
#include "records/caseframe.h"
#include "shared/runner.h"
#include "ui/cards/cardlist.h"
#include "ui/commandbar.h"
#include "ui/html/detailpane.h"

namespace quorvan::ui {
class FlowLayout;
}

namespace quorvan::records {

/// The base of a case tab: cards at the left, the selected record's details and files at the right, commands below.
///
/// It asks the rule gate, runs the loads and shows their states, and brings the selection back after a rebuild. A tab
/// gives it its queries, its card layout and its commands; docs/architecture/case-tabs.md walks through one.
class EntityFrame : public CaseFrame {
    Q_OBJECT

public:
    struct Options {
        QString objectName;
        QString titulo; ///< Above the list.
        ui::CardList::Levels levels = ui::CardList::Levels::Records;
        bool multipla = false;
        int larguraLista = 370; ///< At the start; the user moves the split.

        /// Where the case window remembers the card and the child to select. The frame keeps both current.
        int SelecaoProcesso::*chave = nullptr;
        int SelecaoProcesso::*chaveFilho = nullptr;

        QString carregando; ///< By default that of the tab.
        /// Shown in turn in its place as the list load connects, checks the user's access, asks for the list and lays
        /// it out. Empty: the loading text stays.
        QStringList etapas;
        QString vazio = "Nenhum registro encontrado";
        QString carregandoFilhos = "Carregando, aguarde...";
        QString semFilhos = "Nenhum registro encontrado";
        QString semSelecao = "Nenhum registro selecionado";
        ui::DetailPane::Texts detalhe;
        /// Said under "Aviso" of files dropped anywhere on a tab that lists no record, or whose list failed, where no
        /// file panel can take them. Empty: such a drop is not taken.
        QString soltarSemLista;
    };

    /// What the right column shows of one record.
    struct Detalhe {
        std::optional<db::Statement> html; ///< Of its HTML, run on a worker: see ui::HtmlDetail.
        files::Origem arquivos;            ///< Whose files, for a tab that has a panel.
        QString codDigi;
        QString semDetalhe; ///< In place of the details when html is empty; by default Options::semSelecao.
    };

    /// The short name of the case window, for files::Origem::modulo.
    static constexpr auto modulo = "Proc";

    /// Loads the details and files of the current card again.
    void populaCamposInformacao();

protected:
    EntityFrame(const AbaDoCaso& aba, Options options, QWidget* parent);

    /// The body of populaCampos(). After the gate, `query` runs on a worker; its rows go into `rows`, a member of the
    /// tab that CardRef::index then indexes, and `card` lays out each.
    template <typename Row, typename Query, typename Layout>
    void loadCards(QList<Row>& rows, Query query, Layout card)
    {
        startList([query](db::Connection& db) { return std::any(query(db)); }, keeper(rows, card));
    }

    /// The same for the body of loadChildren().
    template <typename Row, typename Query, typename Layout>
    void loadChildCards(QList<Row>& rows, Query query, Layout card)
    {
        startChildren([query](db::Connection& db) { return std::any(query(db)); }, keeper(rows, card));
    }

    /// For a list of two levels: a card was expanded. cards()->expand() asks again.
    virtual void loadChildren(int /*parentKey*/) {}

    /// Asked whenever a card becomes the current one.
    virtual Detalhe detalhe(const ui::CardRef& card) = 0;

    /// The first-level card that the case window remembers, by default in the field Options::chave. A tab whose card
    /// keys are not a record's own keys translates them here; 0 selects the first card.
    virtual int cardLembrado();
    virtual void lembraCard(int key);

    /// Puts a file panel under the details: LivePanel, or AttachmentPanel to read only. The frame fills in the
    /// origin, the drop area, the detail and its own name.
    template <typename Panel = attachments::LivePanel>
    Panel* addArquivos(attachments::Config config = {})
    {
        auto* panel = new Panel(completed(std::move(config)), m_detailColumn);
        place(panel);
        return panel;
    }

    /// The same panel, made once the tab has shown, or as soon as a record whose files it shows is selected: the
    /// tab opens without it, and nothing shows it before a record is chosen.
    template <typename Panel = attachments::LivePanel>
    void addArquivosAdiados(attachments::Config config = {})
    {
        m_criaArquivos = [this, config = std::move(config)]() mutable -> attachments::AttachmentPanel* {
            return new Panel(completed(std::move(config)), m_detailColumn);
        };
    }

    /// Puts a control, such as a filter, into the strip above the list.
    void addToHeader(QWidget* widget);

    /// A chip in that strip that turns one flag of a filter of estado() on and off, and loads the list again; a
    /// release of the right (or any other) button over it loads the list again with the flag unchanged.
    template <typename Filtro>
    void addFiltro(const QString& objectName, const QString& caption, Filtro EstadoAbas::*filtro, bool Filtro::*flag)
    {
        addFiltro(objectName, caption, [this, filtro, flag]() -> bool& { return (estado().*filtro).*flag; });
    }

    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    ui::CardList* cards() const { return m_cards; }
    ui::CommandBar* commands() const { return m_commands; }

    /// The row of the current card. A copy, because loads go on arriving while a command shows a message box.
    template <typename Row>
    std::optional<Row> atual(const QList<Row>& rows) const
    {
        const std::optional<ui::CardRef> card = m_cards->current();
        return card ? std::optional(rows[card->index]) : std::nullopt;
    }

    /// The rows of the selected cards, in the order of selection. `rows` are those of the level that is selected.
    template <typename Row>
    QList<Row> selecionados(const QList<Row>& rows) const
    {
        QList<Row> selected;
        for (const ui::CardRef& card : m_cards->selection())
            selected.append(rows[card.index]);
        return selected;
    }

    /// The edit rule and then the right, for each record. A right that a tab grants for the whole case is asked
    /// once, with `chaveDoDireito`, after the edit rule of every record.
    static QList<Pergunta> alteracao(const QString& tabela, Regra regra, const QList<int>& codigos,
                                     std::optional<int> chaveDoDireito = std::nullopt);

    /// Those checks, asked on a worker; then the command, which captures the records. See comDireitos().
    void seAlterar(const QString& tabela, Regra regra, const QList<int>& codigos, std::function<void()> comando,
                   std::optional<int> chaveDoDireito = std::nullopt);

    /// After a change: has the case window build the tab anew.
    static void recarrega();

    /// A write of a command: its statements run in a transaction on a worker, the server's dialogue on the main
    /// thread, and `done` gets the outcome there. Meanwhile the tab's commands are busy, so a second click starts
    /// nothing; nothing comes once the tab is gone. The work runs again after a Yes, so it sets its results afresh.
    void grava(const QString& topico, std::function<void(db::Connection&)> work,
               std::function<void(const Outcome&)> done);

    /// grava() for each record in turn, each in a transaction of its own once the one before has stood; the first
    /// that does not stand ends the run, and `done` gets whether every one stood.
    void gravaCada(const QString& topico, QList<int> codigos, std::function<void(db::Connection&, int)> work,
                   std::function<void(bool)> done);

    /// From the start of grava() until its answer has come.
    bool gravando() const { return m_gravacao.isRunning(); }

private:
    using Work = std::function<std::any(db::Connection&)>;
    using Keep = std::function<QList<ui::Card>(std::any)>;

    template <typename Row, typename Layout>
    static Keep keeper(QList<Row>& rows, Layout card)
    {
        return [&rows, card](std::any loaded) {
            rows = std::any_cast<QList<Row>>(std::move(loaded));
            QList<ui::Card> cards;
            cards.reserve(rows.size());
            for (const Row& row : std::as_const(rows))
                cards.append(card(row));
            return cards;
        };
    }

    void addFiltro(const QString& objectName, const QString& caption, const std::function<bool&()>& flag);
    bool semLista(const QDropEvent& event) const;
    void startList(Work work, Keep keep);
    void startChildren(Work work, Keep keep);
    void showCards(QList<ui::Card> cards);
    void expanded(int key);
    void selected();
    int remembered(int SelecaoProcesso::*chave);
    /// The child to select as the children come, or none: SelecaoProcesso::nenhum holds for this load alone.
    std::optional<int> aSelecionar(int SelecaoProcesso::*chave);
    void remember(int SelecaoProcesso::*chave, int key);
    attachments::Config completed(attachments::Config config);
    AbreRepositorio pedidoDeRepositorio() const;
    void place(attachments::AttachmentPanel* panel);
    void criaArquivos();
    void mostraArquivos();

    const Options m_options;
    ui::FlowLayout* m_header;
    ui::CardList* m_cards = nullptr;
    ui::DetailPane* m_detail = nullptr;
    QWidget* m_detailColumn = nullptr;
    ui::CommandBar* m_commands = nullptr;
    attachments::AttachmentPanel* m_arquivos = nullptr;
    std::function<attachments::AttachmentPanel*()> m_criaArquivos; ///< Until the deferred panel is made.
    bool m_mostrado = false;
    files::Origem m_origem;
    QString m_codDigi;
    Loader m_list;
    Loader m_children;
    Loader m_gravacao;
};

} // namespace quorvan::records
