#pragma once

#include "objects/claims.h"
#include "records/recordeditor.h"

class QComboBox;
class QPlainTextEdit;

namespace quorvan::search {
class LookupField;
}

namespace quorvan::fieldform {
class FieldPanel;
}

namespace quorvan::objects {

/// What the assessment tab opens the claim editor with.
struct EdicaoPedido {
    int codPasta = 0;
    int codAvaliacao = 0;
    int codPedido = 0; ///< 0 for a new claim.
};

/// A fresh editor each time, so that nothing of an earlier claim stays.
void abreEditorPedido(const EdicaoPedido& edicao, QObject* opener);

/// Creates or changes one claim of an assessment. Its type offers the estimates and calculation methods, and the
/// method asks for its own parameters, which are kept in columns of db_Pedido or as tags of its Info_Adicional.
class TFrmInfPedido : public records::RecordEditor {
    Q_OBJECT

public:
    explicit TFrmInfPedido(EdicaoPedido edicao);

protected:
    bool verificaCampos() override;
    void colhe() override;
    Recusa julga(db::Connection& db) override;
    int grava(db::Connection& db) override;
    void salvou() override;

private:
    search::LookupField* createTipo();
    QLayout* createFields();
    void mostra(const Pedido& pedido);
    /// Shows the type's lists and the fields of its method once they have come, then runs `depois`.
    void escolheTipo(int codTipo, std::function<void()> depois = {});
    void escolheMetodo();
    void populaCamposCalc(const QList<fieldform::FieldDefinition>& campos);
    bool verificaCamposAdicionalPedido();

    const EdicaoPedido m_edicao;
    int m_codTipo = 0;              ///< Whose lists are shown.
    int m_metodoGuardado = 0;       ///< The stored claim's method.
    std::array<int, 4> m_codigos{}; ///< Type, estimate, index and method, as the checks found them.
    /// The parameters that the database judges, as the checks took them.
    QList<QPointer<fieldform::Field>> m_julgados;
    QList<fieldform::ValorAJulgar> m_aJulgar;
    /// What the running save writes: the claim's columns and parameters, and the parameters kept as tags.
    QList<db::Assignment> m_valores;
    QStringList m_colunasDeParametros;
    QList<fieldform::TaggedItem> m_tags;

    search::LookupField* m_tipo;
    QComboBox* m_modoCalc;
    fieldform::FieldPanel* m_parametros;
    QComboBox* m_indice;
    QComboBox* m_estimativaPerda;
    QPlainTextEdit* m_descricao;
    Loader m_escolhaLida; ///< Of the chosen type or method.
};

} // namespace quorvan::objects
