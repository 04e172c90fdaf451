#pragma once

#include "records/queries.h"
#include "shared/formats.h"

/// The objects of the action, the loss assessments of a case and their claims.
namespace quorvan::objects {

inline const records::Tabela tabelaObjeto{"Db_Objeto", "Cod_Objeto"};
inline const records::Tabela tabelaAvaliacao{"Db_Avaliacao", "Cod_Avaliacao"};
inline const records::Tabela tabelaPedido{"db_Pedido", "Cod_Pedido"};

struct Objeto {
    int codigo = 0;
    QString tipo;
    QString descricao;
    bool temArquivos = false; ///< Its type carries files.
    int codTipo = 0;
    QString captionDescricao;
    QString infoAdicional;
    QString codDigi;
};

/// The active objects of a case, in the order of their creation.
QList<Objeto> listaObjetos(db::Connection& db, int codPasta);
db::Rows dadosObjeto(db::Connection& db, int codObjeto);
/// One active object of the case, as the list gives it. Throws db::Error when it is gone.
Objeto leObjeto(db::Connection& db, int codPasta, int codObjeto);

/// What the editor lays out by: whether its objects carry files, and the label of their description.
struct TipoObjeto {
    int codigo = 0;
    bool temArquivos = false;
    QString captionDescricao;
};

/// Throws db::Error when the type is not offered to that case.
TipoObjeto leTipoObjeto(db::Connection& db, int codPasta, int codTipo);

/// The server's judgement of a description for that type: empty when it passes.
QString validaDescricao(db::Connection& db, int codTipo, const QString& descricao);

struct CamposObjeto {
    int codPasta = 0;
    int codTipo = 0;
    QString descricao;
    db::Value infoAdicional; ///< Null: none to store.
};

/// A new object gets the audit columns of an insert; an update without extra text keeps the stored one.
int incluiObjeto(db::Connection& db, const CamposObjeto& campos);
void alteraObjeto(db::Connection& db, int codObjeto, const CamposObjeto& campos);
/// The columns that those two write.
QStringList colunasObjeto(const CamposObjeto& campos);

/// Their files stay active.
void removeObjeto(db::Connection& db, int codObjeto);

struct Avaliacao {
    int codigo = 0;
    QString data;
    QString titulo;
    QString situacao;
    Decimal valor;
    QColor corSituacao;
    int pedidos = 0;
    int codTipo = 0;
};

QList<Avaliacao> listaAvaliacoes(db::Connection& db, int codPasta);
db::Rows dadosAvaliacao(db::Connection& db, int codAvaliacao);

/// An assessment as the fixed editor shows it.
struct AvaliacaoFixa {
    QDate data;
    int codTipo = 0;
    QString tipo;
    int codIndice = 0;
    QString indice;
    QString descricao;
};

/// Throws db::Error when the assessment is gone.
AvaliacaoFixa leAvaliacaoFixa(db::Connection& db, int codAvaliacao);

/// How the dynamic form writes an assessment, and the command that removes one.
struct VariaveisAvaliacao {
    QString fnCampos;
    QString fnRemove;
    QString fnStep;
    QString tabela;
    QString coluna;
};

VariaveisAvaliacao leVariaveis(db::Connection& db, int codPasta);

/// Runs the database's command, with the placeholders bound.
void removeAvaliacao(db::Connection& db, const QString& comando, int codAvaliacao);
void aprovaAvaliacao(db::Connection& db, int codAvaliacao);

} // namespace quorvan::objects
