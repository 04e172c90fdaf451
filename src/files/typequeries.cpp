#include "files/typequeries.h"

#include "shared/session.h"

namespace quorvan::files {

QList<TipoArquivo> listaTiposArquivo(db::Connection& db, const Origem& origem, const QString& arquivo)
{
    return db
        .query(db::selectFrom("FN_ARQ_Lista_TpArquivo",
                              {origem.modulo, db::keyOrNull(origem.codigo), db::keyOrNull(origem.codTipo),
                               origem.tabela, codUsuario(), arquivo}))
        .map([](const db::Row& row) {
            return TipoArquivo{row[0].toInt(), row[1].toString(), row[3].toBool(), row[2].toBool() && row[4].toBool()};
        });
}

} // namespace quorvan::files
