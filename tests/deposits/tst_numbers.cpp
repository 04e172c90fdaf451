/*
 * Drives the tab that lists a case's other numbers and the editor for one number, checking
 * messages, cards and stored rows. The tests add, list, remove and guard numbers, each with its
 * own Office. Answers are given before the click that asks, and the texts are taken after it,
 * which also clears them for the next check. After a save or removal the tab is rebuilt, so a new
 * CaseWindow is taken and its cards are waited for.
 */
#include "support/cards.h"
#include "support/casewindow.h"
#include "support/fields.h"
#include "support/gui.h"
#include "support/lookup.h"
#include "support/mainthread.h"
#include "support/test.h"

#include <QLabel>
#include <QLineEdit>

using namespace quorvan;
using test::CaseWindow;

namespace {

// Returns what the dialogs said since the last call, joined with '|' and without the caption's
// prefix. An empty text stands for no dialog.
QString said(test::Office& office)
{
    return office.dialogs.takeTexts().join('|').remove("Quorvan - ");
}

ui::CardList* cards(const CaseWindow& consulta)
{
    return test::child<ui::CardList>(consulta.frame(), "ScrollGrid");
}

} // namespace

class Numbers : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test, so that no number selected in one is still remembered in the next.
    void init() { CaseWindow::forget(); }

    // Journey 1: a number whose type asks for a court, a link and an extra field.
    void addsANumberThatTheServerChecks()
    {
        test::Office office;
        // Gives type 1 a money field shown as "Preparo" and stored under the tag Vlr_Preparo. It
        // has to be there before the type is chosen, because the choice is what lays out the extra
        // fields.
        office.sql("call define_info_adicional('Tb_TpOutroNumero', 1, 'MONEY', 'Preparo', 'Vlr_Preparo')");
        const auto consulta = CaseWindow::open(30, "OutroNumero");
        QCOMPARE(consulta.frameMessage(), "");
        // Case 30 has no numbers yet, so there is nothing to edit. The later query relies on this
        // too, as it takes the first row of the case.
        test::click(consulta.frame(), "BtnEditar");
        QCOMPARE(said(office), "Out. Numero: Nenhum numero selecionado, verifique!");

        test::click(consulta.frame(), "BtnAdicionar");
        QWidget* editor = test::window("FrmInfOutCodigo");
        // The court is hidden until a type asks for it.
        QVERIFY(!test::child(editor, "BtnEdtJuizo")->isVisible());
        // The type's layout and the save's checks travel on workers.
        const test::MainThreadStatements sent;
        test::lookUp(test::child(editor, "BtnEdtTpNumero"), "recurso");
        QCOMPARE(test::child<QLabel>(editor, "LblDEscNumero")->text(), "Número do recurso");
        QVERIFY(test::child(editor, "BtnEdtJuizo")->isVisible());
        QVERIFY(test::child(editor, "EdtLink")->isVisible());
        test::type(test::field(editor, "Relator"), "Des. Ana Prado");
        test::type(test::field(editor, "Preparo"), "250");
        test::type(editor, "EdtNumero", "123");
        test::type(editor, "EdtLink", "https://tj.example/p/1");

        // The server's check of the number comes first.
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Outro(s) Numero(s): Numero fora do padrão NNNNNNN-DD.AAAA.J.TR.OOOO, verifique!");
        // The number now fits the pattern, which uncovers the next check. The court was missing
        // the first time as well, but the number's message came alone.
        test::type(editor, "EdtNumero", "1000001-23.2025.8.26.0000");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "Out. Numero: Insira um Juizo do Numero!");
        // Collects the statements sent from the main thread since the type was looked up. There
        // must be none, as each would freeze the window while it waits for the database. It is
        // read before the court's lookup, which is therefore not covered.
        const QStringList waited = sent.taken();
        QVERIFY2(waited.isEmpty(), qPrintable(waited.join(" | ")));
        test::lookUp(test::child(editor, "BtnEdtJuizo"), "são paulo");
        test::screenshot(editor, "deposits-number-editor");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        test::waitFor([] { return !test::findWindow("FrmInfOutCodigo"); }, "the editor to close");

        // The columns are read by position below: 1 is the number, 3 the link, 4 the extra fields,
        // 5 whether there is a court and 6 whether it is the principal number.
        const db::Row stored = office
                                   .sql("select Cod_OutroNumero, Numero, Cod_TpOutroNumero, Link, Info_Adicional, "
                                        "Cod_Juizo is not null, Bit_Principal from Db_OutroNumero where Cod_Pasta = 30")
                                   .first();
        QCOMPARE(stored[1].toString(), "1000001-23.2025.8.26.0000");
        QCOMPARE(stored[3].toString(), "https://tj.example/p/1");
        // The amount is kept as the user saw it.
        QCOMPARE(stored[4].toString(), "<Relator>Des. Ana Prado</Relator><Vlr_Preparo>R$ 250,00</Vlr_Preparo>");
        QVERIFY(stored[5].toBool());
        QVERIFY(!stored[6].toBool());

        // The tab is rebuilt with the new card selected; editing shows every value unchanged.
        const CaseWindow again;
        test::waitFor([&] { return again.frame() && cards(again)->current(); }, "the rebuilt tab");
        QCOMPARE(cards(again)->selectedKeys(), {stored[0].toInt()});
        test::screenshot(again, "deposits-number-tab");
        test::click(again.frame(), "BtnEditar");
        editor = test::window("FrmInfOutCodigo");
        // The window comes up before the stored row does, so the wait is for a number to appear in
        // the field.
        test::waitFor([&] { return test::child<QLineEdit>(editor, "EdtNumero")->text() != ""; }, "the stored row");
        QCOMPARE(test::child<QLineEdit>(editor, "BtnEdtTpNumero")->text(), "Recurso");
        QCOMPARE(test::child<QLineEdit>(editor, "EdtLink")->text(), "https://tj.example/p/1");
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(editor, "Relator"))->text(), "Des. Ana Prado");
        // Stored as "R$ 250,00", the amount returns to its field without the currency, ready for
        // editing.
        QCOMPARE(qobject_cast<QLineEdit*>(test::field(editor, "Preparo"))->text(), "250,00");
        QVERIFY(!test::child<QLineEdit>(editor, "BtnEdtJuizo")->text().isEmpty());

        // Emptying every extra field keeps the stored text; a type without court leaves the court alone.
        test::type(test::field(editor, "Relator"), "");
        test::type(test::field(editor, "Preparo"), "");
        test::lookUp(test::child(editor, "BtnEdtTpNumero"), "controle");
        QVERIFY(!test::child(editor, "BtnEdtJuizo")->isVisible());
        test::type(editor, "EdtNumero", "JUR-1");
        test::click(editor, "BtnSalvar");
        QCOMPARE(said(office), "");
        // The number and the type, now 5, have changed. The court is still set although its field
        // was hidden, and the extra text is the old one although both fields were emptied.
        QCOMPARE(office
                     .sql("select concat_ws('|', Numero, Cod_TpOutroNumero, Cod_Juizo is not null, Info_Adicional) "
                          "from Db_OutroNumero where Cod_Pasta = 30")
                     .scalar()
                     .toString(),
                 "JUR-1|5|t|<Relator>Des. Ana Prado</Relator><Vlr_Preparo>R$ 250,00</Vlr_Preparo>");
    }

    /// A number without court shows two rows; the tab selects the number it is told to, or else the first; a tab
    /// that the user may not see says why in its place.
    void listsTheNumbersAndSelectsTheOneItIsTold()
    {
        test::Office office;
        // Type 5 is one without a court, which makes this the card with two lines.
        office.sql("insert into Db_OutroNumero (Cod_Pasta, Cod_TpOutroNumero, Numero) values (1, 5, 'JUR-9')");
        const QString comJuizo =
            office
                .scalar("select string_agg(Cod_OutroNumero::text, ' ' order by Cod_OutroNumero) from Db_OutroNumero "
                        "where Cod_Pasta = 1 and Cod_Juizo is not null")
                .toString();
        const auto consulta = CaseWindow::open(1, "OutroNumero");
        const QList<ui::Card> listed = cards(consulta)->cards();
        QCOMPARE(listed.size(), 3);
        QCOMPARE(cards(consulta)->selectedKeys(), {listed[0].key});
        // The text is split before the search, so that key 1 is not found inside 12. A card has
        // two lines, type and number, and a third when there is a court.
        for (const ui::Card& card : listed) {
            const bool juizo = comJuizo.split(' ').contains(QString::number(card.key));
            QCOMPARE(card.lines.size(), juizo ? 3 : 2);
            QVERIFY2(card.text().startsWith("Tp. Codigo: ") && card.text().contains("\nCodigo: "),
                     qPrintable(card.text()));
            QCOMPARE(card.text().contains("\nJuizo: "), juizo);
        }

        // The first pair remembers the third card and gets it. The second remembers 99999, which
        // is no card's key, and falls back to the first.
        for (const auto& [lembrado, selecionado] : {std::pair{listed[2].key, listed[2].key}, {99999, listed[0].key}}) {
            // Without this, the selection left by the window before could decide the result
            // instead of the key passed in.
            CaseWindow::forget();
            const auto again = CaseWindow::open(1, "OutroNumero", {.outroNumero = lembrado});
            test::waitFor([&] { return again.frame() && cards(again)->current(); }, "the list");
            QCOMPARE(cards(again)->selectedKeys(), {selecionado});
        }

        CaseWindow::forget();
        office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Cod_Item, Bit_Permitido) values (?, 3, 2, false)",
                   {test::Office::administrator});
        const auto refused = CaseWindow::open(1, "OutroNumero");
        // A loading message stands there first, so the check waits until it has given way to the
        // refusal.
        test::waitFor([&] { return !refused.frameMessage().startsWith("Carregando"); }, "the gate");
        QVERIFY(!refused.frame() || !refused.frame()->isVisible());
        QVERIFY2(refused.frameMessage().startsWith("Usuário sem permissão"), qPrintable(refused.frameMessage()));
    }

    void removesTheSelectedNumberAfterAsking()
    {
        test::Office office;
        const auto consulta = CaseWindow::open(1, "OutroNumero");
        QCOMPARE(cards(consulta)->cards().size(), 2);
        // Takes the second card, not the one selected at the opening, so that the removal is seen
        // to follow the selection.
        const int segundo = cards(consulta)->cards()[1].key;
        test::clickCard(cards(consulta), segundo);

        office.dialogs.answer("Não");
        test::click(consulta.frame(), "BtnRemover");
        QVERIFY(said(office).startsWith("Outro Numero: Deseja Rememover esse Outro Numero do processo?"));
        QVERIFY(office.scalar("select Bit_Ativo from Db_OutroNumero where Cod_OutroNumero = ?", {segundo}).toBool());

        // The same click with the other answer. The row remains with Bit_Ativo cleared, and the
        // rebuilt tab leaves it out and selects the number that is left.
        office.dialogs.answer("Sim");
        test::click(consulta.frame(), "BtnRemover");
        said(office);
        QVERIFY(!office.scalar("select Bit_Ativo from Db_OutroNumero where Cod_OutroNumero = ?", {segundo}).toBool());
        const CaseWindow again;
        test::waitFor([&] { return again.frame() && cards(again)->cards().size() == 1; }, "the rebuilt tab");
        QCOMPARE(cards(again)->selection().size(), 1);
    }

    /// Editing and removing a number ask its right alone: an edit rule of the table is not theirs to ask.
    void editAndRemovalAskOnlyTheirRights()
    {
        test::Office office;
        // The rule's query returns a row for any key above 0, so it would apply to this number if
        // it were asked. Instead the editor opens without a message and the removal gets as far as
        // its question.
        office.sql("insert into Sys_RegraEdicao (Tabela, Ordem, Consulta, Mensagem) "
                   "values ('Db_OutroNumero', 99, 'select 1 where $1 > 0', 'Numero bloqueado.')");
        const auto consulta = CaseWindow::open(1, "OutroNumero");
        const int numero = cards(consulta)->selectedKeys().value(0);
        test::click(consulta.frame(), "BtnEditar");
        QCOMPARE(said(office), "");
        QVERIFY(test::window("FrmInfOutCodigo"));
        test::window("FrmInfOutCodigo")->close();

        office.dialogs.answer("Não");
        test::click(consulta.frame(), "BtnRemover");
        QVERIFY(said(office).startsWith("Outro Numero: Deseja Rememover"));

        // Their rights are asked for the selected number.
        for (const int regra : {56, 59}) {
            office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, ?, false)",
                       {test::Office::administrator, regra});
        }
        test::click(consulta.frame(), "BtnEditar");
        QVERIFY(said(office).startsWith("Regras de Usuário: "));
        QVERIFY(!test::findWindow("FrmInfOutCodigo"));
        // No answer is given this time, because the refusal comes before the question. The number
        // stays active.
        test::click(consulta.frame(), "BtnRemover");
        QVERIFY(said(office).startsWith("Regras de Usuário: "));
        QVERIFY(office.scalar("select Bit_Ativo from Db_OutroNumero where Cod_OutroNumero = ?", {numero}).toBool());
    }
};

QUORVAN_TEST_MAIN(Numbers)
#include "tst_numbers.moc"
