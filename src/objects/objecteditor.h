#pragma once

#include "objects/queries.h"
#include "records/recordeditor.h"

class QLineEdit;

namespace quorvan::search {
class LookupField;
}

namespace quorvan::objects {

/// What the object tab opens its editor with.
struct EdicaoObjeto {
    QString palavra = "Objeto"; ///< The tab's word for an object.
    int codPasta = 0;
    std::optional<Objeto> objeto; ///< None for a new one.
};

/// A fresh editor each time, so that nothing of an earlier object stays.
void abreEditorObjeto(const EdicaoObjeto& edicao, QObject* opener);

/// Creates or changes one object of the action. Its type chooses the label of the description, the extra fields and
/// whether it carries files, which wait until the save.
class TFrmInfObjeto : public records::RecordEditor {
    Q_OBJECT

public:
    explicit TFrmInfObjeto(EdicaoObjeto edicao);

protected:
    bool verificaCampos() override;
    void colhe() override;
    Recusa julga(db::Connection& db) override;
    int grava(db::Connection& db) override;
    void salvou() override;

private:
    search::LookupField* createTipo();
    QLayout* createFields();
    void arrumaFormObjeto(const TipoObjeto& tipo);
    void escolheTipo(int codTipo);
    CamposObjeto campos() const;

    const EdicaoObjeto m_edicao;
    const QString m_palavra;
    int m_codTpObjeto = 0;
    CamposObjeto m_campos; ///< What the running save writes.

    search::LookupField* m_tipo;
    QLabel* m_lblDescricao;
    QLineEdit* m_descricao;
    fieldform::InfoAdicionalPanel* m_extras;
    attachments::EditorPanel* m_arquivos = nullptr;
    Loader m_tipoLido;
};

} // namespace quorvan::objects
