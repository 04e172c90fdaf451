#pragma once

#include "db/value.h"
#include "records/recordeditor.h"
#include "shared/rights.h"

#include <QHash>

namespace quorvan::fieldform {
class Field;
class FieldPanel;
struct FieldDefinition;
} // namespace quorvan::fieldform

namespace quorvan::search {
class LookupField;
struct Escolha;
} // namespace quorvan::search

namespace quorvan::kolm {

/// What an opener of the entry editor hands it. Everything the editor reads of the record that it edits or copies is
/// taken here, when it opens, so that moving the module's grid meanwhile changes nothing.
struct PedidoLancamento {
    enum class Modo {
        Novo,
        Copia, ///< A new entry, filled with the values of another.
        Edicao,
    };
    Modo modo = Modo::Novo;
    int codigoKolm = 0; ///< The entry edited or copied.
    int codigoRoteiro = 0;
    QString nomeRoteiro;
    int codContaFin = 0;
    QString definicao; ///< The statement of the fields, from the module's tab.
    /// The "@COLUMN_" values of the definition, by lower-case name; empty for a new entry, whose placeholders are null.
    QHash<QString, db::Value> colunas;
};

/// The "@COLUMN_" values of a grid row, by lower-case column name.
QHash<QString, db::Value> colunasDaLinha(const db::Row& linha);

/// Creates, copies or changes one Kolm entry. Its fields come from the definition statement of the module's tab,
/// narrowed by the financial script that the user picks; choosing another script builds them anew.
class TFrmInfKolm : public records::RecordEditor {
    Q_OBJECT

public:
    explicit TFrmInfKolm(PedidoLancamento pedido);

protected:
    bool verificaCampos() override;
    /// The fields' validation queries, in their order.
    Recusa julga(db::Connection& db) override;
    void colhe() override;
    int grava(db::Connection& db) override;
    void salvou() override;

private:
    void roteiro();
    void mostraCampos(const QList<fieldform::FieldDefinition>& campos);
    void escolheRoteiro(const search::Escolha& escolha);
    void leCodigoBarras(fieldform::Field* campo);

    const PedidoLancamento m_pedido;
    int m_codigoRoteiro;
    search::LookupField* m_roteiro;
    fieldform::FieldPanel* m_campos;
    /// What the running save writes: choosing another script meanwhile changes neither.
    QList<db::Assignment> m_valores;
    int m_roteiroGravado = 0;
    Direitos m_direitos; ///< Of the script module's button.
};

} // namespace quorvan::kolm
