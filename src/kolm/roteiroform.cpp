#include "kolm/roteiroform.h"

#include "fieldform/engine/layouts.h"
#include "fieldform/engine/values.h"
#include "fieldform/recordform.h"

namespace quorvan::kolm {

using namespace fieldform;
using enum FieldType;

namespace {

FieldDefinition campo(const db::Row& row, int numero)
{
    FieldType type = fieldType(row[3].toString());
    if (type == Float)
        type = Money;
    const bool comConsulta = isLookup(type) || type == ComboBox;
    FieldDefinition field{.type = type,
                          .caption = row[0].toString(),
                          .column = row[2].toString().simplified(),
                          .hint = row[1].toString(),
                          .length = row[4].toInt(),
                          .line = row[9].isNull() ? std::nullopt : std::optional(row[9].toInt()),
                          .query = comConsulta ? row[5].toString() : QString(),
                          .validation = row[6].toString()};
    if (type == Titulo || type == Shape) {
        field.text = row[7].toString();
        field.length = row[8].toInt();
        field.column.clear();
    } else {
        setCurrent(field, row[7], row[8], Truth::Word);
    }
    nameControls(field, numero);
    return field;
}

} // namespace

QList<FieldDefinition> camposDoRoteiro(const db::Rows& rows)
{
    QList<FieldDefinition> campos;
    for (int row = 0; row < rows.size(); ++row)
        campos.append(campo(rows[row], row + 1));
    return campos;
}

QPointer<RecordForm> abreFormularioRoteiro(ModoRoteiro modo, int codigoRoteiro, QWidget* opener, Reply<int> salvo)
{
    const bool edicao = modo == ModoRoteiro::Edicao;
    const int origem = modo == ModoRoteiro::Novo ? 0 : codigoRoteiro;
    auto* form = new RecordForm({.fnCampos = "select * from FN_KOLM_CampoRoteiro(@COD_USER, @COD_ROTEIRO)",
                                 .tabelaCommit = "Tb_RoteiroKolm",
                                 .colunaWhere = "Cod_RoteiroKolm",
                                 .codPK = edicao ? std::optional(codigoRoteiro) : std::nullopt,
                                 .tpBusca = "roteiro",
                                 .saved = std::move(salvo)},
                                {.adapter =
                                     [](db::Connection& db, const db::Rows& rows) {
                                         QList<FieldDefinition> campos = camposDoRoteiro(rows);
                                         loadItems(db, campos);
                                         return campos;
                                     },
                                 .valores = {{"COD_ROTEIRO", db::keyOrNull(origem)}},
                                 .cabecalho = "Roteiro"});
    const QString titulo = edicao ? "Edição de roteiro" : "Cadastro de roteiro";
    form->setTitle(titulo, "Kolm - " + titulo);
    form->AtualizaPanelCampos();
    form->resize(620, 560);
    form->showCentred(opener);
    return form;
}

} // namespace quorvan::kolm
