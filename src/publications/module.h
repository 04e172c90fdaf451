#pragma once

#include "files/publicacao.h"
#include "publications/queries.h"
#include "shared/loader.h"
#include "shared/rights.h"
#include "ui/window.h"

#include <QDate>
#include <QSet>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace quorvan::inbox {
class InboxPanel;
} // namespace quorvan::inbox

namespace quorvan::search {
struct Contexto;
} // namespace quorvan::search

namespace quorvan::ui {
class ButtonEdit;
class CardList;
} // namespace quorvan::ui

namespace quorvan::publications {

class AreaProcesso;
class AreaTarefa;
class Coluna;
class Descartes;
class TextoPublicacao;

/// The publications module: the gazette PDFs of the publications inbox, one at a time. Each one shown is read, the
/// cases that it names and the progress types that its words announce are proposed, and "Processar" files it as a
/// progress entry of the chosen case with its PDF and, when asked, a task. The filing is a job of the transfer
/// service, which carries everything it needs: the user may go on to the next publication meanwhile, and a
/// publication being filed cannot be filed again until its job ends.
class TFrmModuloPublicacao : public ui::ModuleWindow {
    Q_OBJECT

public:
    TFrmModuloPublicacao();

    inbox::InboxPanel* inbox() const { return m_inbox; }

    /// Mirrors the inbox, which shows its first publication.
    void sincronizaArquivos();
    /// Searches the cases that the typed text finds.
    void buscaProcesso();
    /// Searches the progress types by the typed keyword.
    void buscaAndamento();
    /// Files the publication on screen.
    void processar();
    void moverParaCadastro();
    void email();
    /// Opens the court's page of the number selected in the publication.
    void link();
    /// Teaches the chosen progress type the text selected in the publication.
    void adicionarPalavraChave();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// The task area, built as it is first needed.
    AreaTarefa* tarefa();
    /// The menu of the text and of the viewer: copy, paste into the text, and search or teach with the selection.
    void menuPublicacao(QPoint onde, bool noTexto);
    /// Fill the two parts of the body, made empty where they stay.
    void areaPublicacao(QWidget* area);
    void colunaDeArquivamento(Coluna* area);
    QWidget* areaAndamento(QWidget* parent);
    QWidget* barraInferior();

    void esquecePublicacao();
    /// Reads the publication on screen, once its pages have been read, and proposes its cases and progress types.
    void lePublicacao(const QString& nome);
    void limpaPropostas();
    void casosMostrados(bool digitado, bool vazio);
    void buscaTipos(const QString& texto);
    void mostraTipos(const QList<TipoProposto>& tipos);
    void escolheTipo(int linha);
    /// The publication on screen, and which showing of it: shown again after another, it is shown anew, read again and
    /// proposed anew, so that a command asked for before acts no more.
    struct Exibicao {
        QString arquivo;
        quint64 vez = 0;
        bool operator==(const Exibicao&) const = default;
    };
    Exibicao exibida() const;
    /// What "Processar" files, as checked on screen: a case search that ends while the task is looked up does not
    /// change it.
    struct Pedido {
        Exibicao exibicao;
        int codPasta = 0;
        QDate data;
        TipoProposto tipo;
        int codOutroNumero = 0;
        std::optional<files::TarefaDaPublicacao> tarefa;
    };
    /// Asks the right on a worker, then runs the command for the publication that was on screen, unless another has
    /// been shown since. Meanwhile the commands take no press.
    void comDireito(Regra regra, std::function<void(const QString& arquivo)> comando);
    void esperaDireito(bool esperando);
    void confereProcessamento(const QString& arquivo);
    void processa(const Pedido& pedido);
    void conta(QLabel* contador, int delta);
    /// Whether no filing or move of the publication runs; else the user is told.
    bool livre(const QString& arquivo) const;
    search::Contexto contextoDaTarefa() const;
    QString selecionado() const;

    inbox::InboxPanel* m_inbox;
    TextoPublicacao* m_texto = nullptr; ///< Made inside its area, as are the other parts.
    QCheckBox* m_smartSearch;
    AreaProcesso* m_processo = nullptr;
    ui::ButtonEdit* m_buscaAndamento;
    QLabel* m_statusAndamento;
    ui::CardList* m_tipos = nullptr; ///< Made inside its section.
    QLineEdit* m_dtAndamento;
    QWidget* m_coluna = nullptr; ///< The filing column, which takes the task area.
    AreaTarefa* m_tarefa = nullptr;
    QLabel* m_aProcessar;
    QLabel* m_processados;
    QLabel* m_removidos;
    Descartes* m_descartes;

    QList<TipoProposto> m_memAndamento;
    int m_tipo = -1;
    QString m_diario;
    /// Publications whose filing or move runs, by name.
    QSet<QString> m_emAndamento;
    /// Grows with every publication shown.
    quint64 m_exibicoes = 0;
    bool m_mostrada = false;

    Loader m_buscaTipos;
    Loader m_gravaPalavra;
    Loader m_buscaLink;
    /// The rights of the commands, and the check of the task before "Processar".
    Direitos m_direitos;
    QList<QWidget*> m_comandos; ///< "Processar", the move and the e-mail.
};

} // namespace quorvan::publications
