#pragma once

#include "attachments/panel.h"
#include "shared/requests/scanner.h"
#include "shared/rights.h"

namespace quorvan::attachments {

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

    /// The precondition and the edit rule, asked while the user waits.
    bool mayBegin(Acao acao, const files::Origem& origem);

    /// A file that is still local needs none.
    bool hasRights(Acao acao, const files::Origem& origem, const Anexo* anexo = nullptr) const;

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

    /// These answer whether the model may now show the change.
    virtual bool gravaRemocao(const files::Origem& origem, const Anexo& anexo,
                              const std::optional<Anexo>& sucessor) = 0;
    virtual bool gravaPrincipal(const files::Origem& origem, const Anexo& anexo) = 0;

    /// Drops a command whose checks are still on their way, since the panel goes on to another record.
    void dropCommand() { m_direitos.cancel(); }

private:
    /// The record that may take new files.
    std::optional<files::Origem> destino(Acao acao);

    /// Asks the checks of an action that adds files on a worker, and then runs it on the record that it began on,
    /// unless the panel has gone on to another one meanwhile. `mais` are further checks, asked after those.
    void comDestino(Acao acao, std::function<void(const files::Origem&)> comando, QList<quorvan::Pergunta> mais = {});

    void createDropTarget();
    void adiciona();
    void renomeia();
    void definePrincipal();
    void remove();
    void abreRepositorio();
    std::optional<Anexo> sucessorDe(const QList<Anexo>& removidos) const;

    Direitos m_direitos;
};

} // namespace quorvan::attachments
