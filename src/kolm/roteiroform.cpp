/*
 * Opens a record form for creating, copying or editing a script: the mode decides which script
 * fills the fields and whether a key is set, and the caller gets a guarded pointer while the save
 * is reported through the reply.
 */
#include "kolm/roteiroform.h"

#include "fieldform/engine/layouts.h"
#include "fieldform/recordform.h"
#include "kolm/campos.h"

namespace quorvan::kolm {

using namespace fieldform;

QPointer<RecordForm> abreFormularioRoteiro(ModoRoteiro modo, int codigoRoteiro, QWidget* opener, Reply<int> salvo)
{
    const bool edicao = modo == ModoRoteiro::Edicao;
    // Novo ignores codigoRoteiro. A copy of script 42 gives an origem of 42 but no codPK, so its
    // fields start from 42 without naming 42 as the record to save.
    const int origem = modo == ModoRoteiro::Novo ? 0 : codigoRoteiro;
    auto* form = new RecordForm({.fnCampos = "select * from FN_KOLM_CampoRoteiro(@COD_USER, @COD_ROTEIRO)",
                                 .tabelaCommit = "Tb_RoteiroKolm",
                                 .colunaWhere = "Cod_RoteiroKolm",
                                 .codPK = edicao ? std::optional(codigoRoteiro) : std::nullopt,
                                 .tpBusca = "roteiro",
                                 .saved = std::move(salvo)},
                                {.adapter =
                                     [](db::Connection& db, const db::Rows& rows) {
                                         // The definitions come first, since loadItems completes
                                         // this same list in place on the connection that read the
                                         // rows.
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
