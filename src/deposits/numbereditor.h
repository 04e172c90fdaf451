#pragma once

#include "deposits/queries.h"
#include "records/recordeditor.h"
#include "shared/reply.h"

namespace quorvan::search {
class LookupField;
}

namespace quorvan::deposits {

/// Creates or changes one of a case's other numbers, with the court, the link and the extra fields of its type.
class TFrmInfOutCodigo : public records::RecordEditor {
    Q_OBJECT

public:
    /// `codNumero` 0 for a new number.
    TFrmInfOutCodigo(int codPasta, int codNumero);

    /// For a window other than the case's that shows the case's numbers: told the stored key after the save.
    void setSalvo(Reply<int> salvo) { m_salvo = std::move(salvo); }

protected:
    bool verificaCampos() override;
    void colhe() override;
    /// The number, which the database judges by its type; then the court that the type asks for.
    Recusa julga(db::Connection& db) override;
    int grava(db::Connection& db) override;
    void salvou() override;

private:
    search::LookupField* lookup(const QString& objectName, const QString& chave, const QString& caption);
    QLayout* createFields();
    void mostraEdicao(const EdicaoNumero& edicao);
    /// Reads the type's layout on a worker.
    void aplicaTipo(int codTipo);
    void mostraTipo(const TipoNumero& tipo);
    Antecipacao antecipa() override;
    /// Lays the editor out for the type's court, link and caption.
    void arrumaFormNumero(const TipoNumero& tipo);
    CamposNumero campos() const;
    CamposNumero m_campos;   ///< What the running save writes.
    bool m_semJuizo = false; ///< The running save has no court where its type asks for one.

    TipoNumero m_tipoNumero;
    int m_codTipo = 0;
    int m_codJuizo = 0;

    search::LookupField* m_tipo;
    QLineEdit* m_numero;
    QLabel* m_captionNumero;
    search::LookupField* m_juizo;
    QWidget* m_linhaJuizo;
    QLineEdit* m_link;
    QWidget* m_linhaLink;
    fieldform::InfoAdicionalPanel* m_extras;
    Reply<int> m_salvo;
    Loader m_leituraDoTipo;
    bool m_tipoPorLer = false; ///< The type chosen last is not laid out yet.
};

} // namespace quorvan::deposits
