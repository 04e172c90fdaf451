#pragma once

#include "people/pessoa/queries.h"
#include "records/recordeditor.h"
#include "shared/reply.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quorvan::recordgroups {
class GruposPanel;
}

namespace quorvan::people {

/// Creates or changes a person, with the extra fields of the person's type and the record groups.
///
/// A new or changed name has the database guess type and gender. The guess gives way to a CPF or CNPJ, and to what
/// the user picks while it is on its way.
class TFrmInfPessoaDados final : public records::RecordEditor {
    Q_OBJECT

public:
    struct Pedido {
        int codPessoa = 0;                 ///< 0 for a new person.
        QString nome;                      ///< What a new person starts with.
        Reply<int, const QString&> salvou; ///< Gets the key and the name.
    };

    explicit TFrmInfPessoaDados(Pedido pedido);

private:
    struct Carga {
        QList<Opcao> tipos;
        QList<Opcao> generos;
        Pessoa pessoa;
    };

    Antecipacao antecipa() override;
    bool verificaCampos() override;
    void colhe() override;
    /// Whether a new person's document is already registered.
    Recusa julga(db::Connection& db) override;
    int grava(db::Connection& db) override;
    void salvou() override;
    bool confirmaFechar() override;

    QLayout* createFields();
    void addGrupos();
    void buscaCamposEdicao();
    void mostra(const Carga& carga);
    Pessoa digitada() const;

    bool nomeMudou();
    void pesquisaTpPessoa();
    void aplica(const Palpite& palpite);
    void setAguardando(bool aguardando);
    void documentoEditado();
    bool verificaDocumento();

    const Pedido m_pedido;
    const QString m_titulo;
    QLineEdit* m_nome;
    QLineEdit* m_documento;
    QLineEdit* m_nomeBusca;
    QComboBox* m_tipo;
    QComboBox* m_genero;
    QCheckBox* m_cliente;
    QCheckBox* m_financeiro;
    QCheckBox* m_usuario;
    fieldform::InfoAdicionalPanel* m_extras;
    recordgroups::GruposPanel* m_grupos;
    QList<fieldform::PendingFile> m_arquivosDosGrupos;
    /// What the running save writes.
    Pessoa m_digitada;
    QList<fieldform::PendingStatement> m_pendentes;
    /// A new person's document, which the running save has the database look for.
    struct DocumentoAJulgar {
        QString sigla;
        bool semTipo = false; ///< Told once the document is known to be new.
    };
    std::optional<DocumentoAJulgar> m_documentoAJulgar;

    QString m_campoNome;          ///< As last loaded or guessed from.
    QString m_campoDocumento;     ///< As last loaded or taken for the type.
    bool m_tipoEscolhido = false; ///< By the user, since the guess began.
    bool m_generoEscolhido = false;
    Loader m_palpite;
};

} // namespace quorvan::people
