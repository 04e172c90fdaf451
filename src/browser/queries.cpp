/*
 * Puts the browser's two questions to the office database: what a court page's source contains,
 * and which address a typed text stands for.
 */
#include "browser/queries.h"

#include "db/statement.h"

namespace quorvan::browser {

PaginaLida lePagina(db::Connection& db, std::optional<int> carteira, int usuario, const QString& html)
{
    const auto escolhida = [](std::optional<int> codigo) { return codigo ? db::Value(*codigo) : db::Value(); };
    PaginaLida lida;
    if (const db::Rows campos =
            db.query(db::selectFrom("FN_CAD_ProcessoCamposObrigatorio_Txt", {escolhida(carteira), usuario, html}));
        !campos.isEmpty())
        lida.campos = campos.first();
    lida.carteira = carteira;
    // A chosen portfolio always wins; COD_CARTEIRA from the page is used only without one. This
    // must be settled before the second query, which takes the number as an argument and is
    // skipped when there is none.
    if (!lida.carteira && lida.campos && !(*lida.campos)["COD_CARTEIRA"].isNull())
        lida.carteira = (*lida.campos)["COD_CARTEIRA"].toInt();
    if (lida.carteira)
        if (const db::Rows partes =
                db.query(db::selectFrom("FN_CAD_TpParticipanteDefault_txt", {*lida.carteira, usuario, html}));
            !partes.isEmpty())
            lida.partes = partes.first();
    return lida;
}

QString linkTribunal(db::Connection& db, const QString& texto)
{
    return db.callScalar("Fn_sys_link_Tribunal", {texto, db::Value()}).toString();
}

} // namespace quorvan::browser
