#pragma once

#include "objects/queries.h"
#include "records/entityframe.h"

namespace quorvan::objects {

/// The objects of the action of a case. Its texts name the records by the tab's caption, such as "Objeto" or "Bem".
class TFrameMenuTopObjeto : public records::EntityFrame {
    Q_OBJECT

public:
    TFrameMenuTopObjeto(const records::AbaDoCaso& aba, QWidget* parent);

    void populaCampos() override;

protected:
    Detalhe detalhe(const ui::CardRef& card) override;

private:
    void createCommands();

    /// The one selected object. Without one, or with several, the user has been told so.
    std::optional<Objeto> unico(const QString& seVarios);

    /// Files are added and dropped on the one selected object; the user is told why not.
    bool podeReceberArquivos(attachments::Acao acao);

    void novoObjeto();
    void editaObjeto();
    void removeObjetos();
    void removeDesde(const QList<int>& codigos, qsizetype posicao);
    void enviaEmail();

    const QString m_palavra; ///< The tab's word for an object.
    const QString m_topico;
    QList<Objeto> m_objetos;
};

} // namespace quorvan::objects
