#pragma once

#include "attachments/panel.h"
#include "shared/requests/scanner.h"

namespace quorvan::attachments {

/// What the live and the editor shape share: the buttons, the drop target, and the checks and questions of each
/// command. What a permitted command then does is the shape's.
class WritablePanel : public AttachmentPanel {
    Q_OBJECT

protected:
    /// How a shape asks before it removes.
    struct Pergunta {
        QString topico;
        QString texto;
        bool grave = false;
    };

    explicit WritablePanel(Config config);

    void addButton(Acao acao, const QString& objectName, const QString& icon, const QString& hint);

    /// The precondition and the edit rule.
    virtual bool mayBegin(Acao acao, const files::Origem& origem);

    /// A file that is still local needs none.
    bool hasRights(Acao acao, const files::Origem& origem, const Anexo* anexo = nullptr) const;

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

private:
    /// The record that may take new files.
    std::optional<files::Origem> destino(Acao acao);

    void createDropTarget();
    void adiciona();
    void renomeia();
    void definePrincipal();
    void remove();
    void abreRepositorio();
    std::optional<Anexo> sucessorDe(const QList<Anexo>& removidos) const;
};

} // namespace quorvan::attachments
