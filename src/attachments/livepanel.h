#pragma once

#include "attachments/writablepanel.h"
#include "files/job.h"

class QToolButton;

namespace quorvan::attachments {

class DetailGrid;

/// The panel of case tabs and modules: every change is written at once, and a grid shows removed files too.
/// Each change ends in Transfers::filesChanged(), for a host that shows the principal file elsewhere.
///
///     m_arquivos = new LivePanel({
///         .origem = [this] { return origemDoAndamentoExibido(); },
///         .topico = "Andamento",
///         .precondicao = [this](Acao acao) { return (acao != Acao::Adicionar && acao != Acao::Soltar) || haUmSo(); },
///         .comEdicao = {Acao::Adicionar, Acao::Soltar, Acao::Repositorio, Acao::Remover},
///         .principal = Principal{.coluna = "Cod_Arquivo", .colunaChave = "Cod_Andamento", .passaAdiante = true},
///         .contagem = Contagem::Exibidos,
///         .areaDeSoltar = this,
///         .detalhe = m_html,
///     });
class LivePanel : public WritablePanel {
    Q_OBJECT

public:
    explicit LivePanel(Config config, QWidget* parent = nullptr);

    void load() override;

protected:
    bool mayAsk(Acao acao, const files::Origem& origem) override;
    bool isAvailable(Acao acao) const override;
    files::Origem dono() const override { return exibida(); }
    void recebe(const files::Origem& origem, const QStringList& arquivos) override;
    void digitaliza(const files::Origem& origem) override;
    void escolheTipo(const files::Origem& origem, const Anexo& anexo) override;
    Pergunta perguntaRemocao(qsizetype quantos) const override;
    void gravaRemocao(const files::Origem& origem, const Anexo& anexo, const std::optional<Anexo>& sucessor,
                      Feito feito) override;
    void gravaPrincipal(const files::Origem& origem, const Anexo& anexo, Feito feito) override;

private:
    /// The statements on a worker, the server's dialogue on the main thread; nothing comes once the panel is gone.
    void grava(const QString& topico, const files::Origem& origem, std::function<void(db::Connection&)> work,
               Feito feito);
    void setExpanded(bool expanded);
    DetailGrid* grid();
    void naGrade(Acao acao, const Anexo& anexo, db::Statement statement, Feito depois);
    void restaura(const Anexo& anexo);
    void alteraTipo(const Anexo& anexo, const files::TipoEscolhido& tipo);
    /// Starts telling of the files of a new add, drop or scan; those of the one before are no longer told.
    quint64 novoLote();
    void comecouEnvio();
    void terminouEnvio(const Digitalizar::Envio& envio);
    void mostraEnvios();

    /// The files of the latest add, drop or scan.
    struct Envios {
        quint64 lote = 0;
        int comecados = 0;
        int terminados = 0;
        int enviados = 0;
        bool cancelado = false;
        std::optional<QString> motivo; ///< Of the last that failed.
    };

    DetailGrid* m_grid = nullptr;
    QToolButton* m_layout;
    Loader m_tipos;
    Loader m_gravacao;
    Envios m_envios;
};

} // namespace quorvan::attachments
