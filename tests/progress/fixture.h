#pragma once

#include "records/caseframe.h"
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/test.h"

#include <QTextEdit>

namespace quorvan::test {

/// Gives case 30, which the demo leaves without entries, four under its own number and one under an appeal.
/// Newest first: 9004 (client), 9003 (internal), 9002 (a petition), 9001 (a ruling); 9005 is under number 900.
inline void addEntries(Office& office)
{
    CaseWindow::forget();
    office.sql("insert into Db_OutroNumero (Cod_OutroNumero, Cod_Pasta, Cod_TpOutroNumero, Numero) "
               "values (900, 30, 1, 'AI-77')");
    office.sql(R"(insert into Db_Andamento (Cod_Andamento, Cod_Pasta, Cod_OutroNumero, Cod_TpAndamento, Dt_Andamento,
                                            Descricao)
                  values (9001, 30, null, 4, '2025-06-01', 'Cite-se.'), (9002, 30, null, 9, '2025-06-02', 'Réplica.'),
                         (9003, 30, null, 14, '2025-06-03', 'Conferir.'), (9004, 30, null, 13, '2025-06-04', 'Ligou.'),
                         (9005, 30, 900, 10, '2025-06-05', 'Agravo.'))");
}

/// A row without a blob.
inline void addFileRow(Office& office, int codigo, int codAndamento, const QString& extensao = "PDF", int tipo = 4)
{
    office.sql("insert into Db_Arquivo (Cod_Arquivo, TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
               "values (?, 'Db_Andamento', ?, ?, ?)",
               {codigo, codAndamento, tipo, QString("http://x/docdigitais/ARQ_%1.%2").arg(codigo).arg(extensao)});
}

/// The progress tab of the open case window, whichever frame shows it now.
struct ProgressTab {
    CaseWindow consulta;

    static ProgressTab open(int codPasta = 30, const SelecaoProcesso& selecao = {})
    {
        return {CaseWindow::open(codPasta, "Andamento", selecao)};
    }

    ui::CardList* cards() const { return child<ui::CardList>(consulta.frame(), "ScrollGrid"); }
    QString detail() const { return child<QTextEdit>(consulta.frame(), "HtmlDados")->toPlainText(); }
    void click(const QString& name) const { test::click(consulta.frame(), name); }

    QList<int> entries() const
    {
        QList<int> keys;
        for (const ui::Card& card : cards()->childCards())
            keys.append(card.key);
        return keys;
    }

    /// A plain click on the first, and Ctrl on the rest.
    void select(const QList<int>& keys) const
    {
        for (qsizetype i = 0; i < keys.size(); ++i)
            clickChildCard(cards(), keys[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
};

} // namespace quorvan::test
