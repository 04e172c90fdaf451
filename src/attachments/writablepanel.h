#pragma once

#include "attachments/panel.h"
#include "attachments/queries.h"
#include "shared/requests/scanner.h"
#include "shared/rights.h"

namespace quorvan::attachments {

class DropTarget;

/// What the live and the editor shape share: the buttons, the drop target, and the checks and questions of each
/// command. What a permitted command then does is the shape's.
class WritablePanel : public AttachmentPanel {
    Q_OBJECT

public:
    void load() override;

protected:
    /// How a shape asks before it removes.
    struct Pergunta {
        QString topico;
        QString texto;
        bool grave = false;
    };

    explicit WritablePanel(Config config, QWidget* parent = nullptr);

    void addButton(Acao acao, const QString& objectName, const QString& icon, const QString& hint);

    /// What the panel can tell by itself: the precondition. On false the user has been told why.
    virtual bool mayAsk(Acao acao, const files::Origem& origem);

    /// Asks the precondition, the edit rule and the rights of the action (a file that is still local needs none), in
    /// the order in which the host asks them, the rule and the rights on a worker, and runs `comando` once all of them
    /// allow it. A second click asks again, and only the newest runs; nothing runs once the panel has gone on to
    /// another record.
    void quandoPermitido(Acao acao, const files::Origem& origem, const Anexo* anexo, std::function<void()> comando);

    /// The checks of the edit rule, where the action needs it, and of the rights, in the order in which they are asked.
    QList<quorvan::Pergunta> editRule(Acao acao, const files::Origem& origem) const;
    QList<quorvan::Pergunta> rights(Acao acao, const files::Origem& origem, const Anexo* anexo = nullptr) const;

    Digitalizar pedidoDeDigitalizacao(const files::Origem& origem) const;

    bool offers(Acao acao) const override;
    bool isAvailable(Acao acao) const override;
    void run(Acao acao) override;

    /// The record that the listed files belong to.
    virtual files::Origem dono() const = 0;

    virtual void recebe(const files::Origem& origem, const QStringList& arquivos) = 0;
    virtual void digitaliza(const files::Origem& origem) = 0;
    virtual void escolheTipo(const files::Origem& origem, const Anexo& anexo) = 0;
    virtual Pergunta perguntaRemocao(qsizetype quantos) const = 0;

    /// These tell `feito` whether the model may now show the change: at once, or once a worker has written it.
    using Feito = std::function<void(bool gravou)>;
    virtual void gravaRemocao(const files::Origem& origem, const Anexo& anexo, const std::optional<Anexo>& sucessor,
                              Feito feito) = 0;
    virtual void gravaPrincipal(const files::Origem& origem, const Anexo& anexo, Feito feito) = 0;

    /// Runs a write that answers through `feito`, the panel busy meanwhile: no command starts, and a second click
    /// starts nothing. `depois` gets the answer unless the panel has gone on to another record by then.
    void gravando(const files::Origem& origem, const std::function<void(Feito)>& gravacao, Feito depois);
    bool isGravando() const { return m_gravando || m_conferindo; }

    /// Drops a command whose checks are still on their way, since the panel goes on to another record.
    void dropCommand();

private:
    /// Runs the command on the record that may take new files, once its checks allow it.
    void destino(Acao acao, std::function<void(const files::Origem&)> comando);

    /// Asks the checks on a worker and runs `comando` once all of them allow it.
    void pedeTodas(QList<quorvan::Pergunta> perguntas, std::function<void()> comando);

    /// Whether the files are still those selected, as when the command that acts on them began.
    bool aindaSelecionados(const QList<Anexo>& anexos) const;

    /// Asks the checks of an action that adds files on a worker, and then runs it on the record that it began on,
    /// unless the panel has gone on to another one meanwhile. `mais` are further checks, asked after those.
    void comDestino(Acao acao, std::function<void(const files::Origem&)> comando, QList<quorvan::Pergunta> mais = {});

    void createDropTarget();
    void adiciona();
    void escolheArquivos(const files::Origem& origem, const QList<Extensao>& extensoes);
    void renomeia();
    void definePrincipal();
    void remove();
    /// Removes the files from the one at `i` on, each once its rights allow it and the one before is written.
    void removeDesde(const files::Origem& origem, const QList<Anexo>& removidos, qsizetype i,
                     const std::optional<Anexo>& sucessor, bool principalSaiu);
    void terminaRemocao(const files::Origem& origem, const std::optional<Anexo>& sucessor, bool principalSaiu,
                        bool parou);
    void abreRepositorio();
    std::optional<Anexo> sucessorDe(const QList<Anexo>& removidos) const;

    Direitos m_direitos;
    Loader m_extensoes;
    DropTarget* m_drop = nullptr;
    bool m_gravando = false;
    bool m_conferindo = false; ///< A removal asks the rights of its next file.
};

} // namespace quorvan::attachments
