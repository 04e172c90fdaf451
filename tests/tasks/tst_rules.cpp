/*
 * Checks the rules for deadlines without opening a window: when one counts as past, which status a
 * conclusion gets, and what a type proposes. The first test calls a plain function with a fixed
 * moment, while the others run against an office's database, since the statements, the holidays
 * and the types live there. Fixed dates keep the results independent of the day on which the tests
 * run.
 */
#include "records/queries.h"
#include "support/test.h"
#include "tasks/queries.h"
#include "tasks/rules.h"

using namespace quorvan;
using namespace quorvan::tasks;

class TaskRules : public QObject {
    Q_OBJECT

private slots:
    void aPastDeadlineIsRefusedUnlessItIsTheStoredOne()
    {
        const QDate hoje(2026, 3, 10);
        const QDate ontem = hoje.addDays(-1);
        const struct {
            const char* name;
            Prazo prazo;
            std::optional<Prazo> gravado;
            bool retroativo;
        } cases[] = {
            {"today", {hoje}, {}, false},
            {"yesterday", {ontem}, {}, true},
            {"this second", {hoje, {14, 30}}, {}, false},
            {"a minute ago", {hoje, {14, 29}}, {}, true},
            {"tomorrow morning", {hoje.addDays(1), {8, 0}}, {}, false},
            {"unchanged", {ontem}, Prazo{ontem}, false},
            {"unchanged but for the type", {ontem}, Prazo{ontem, {9, 0}}, false},
            {"unchanged time", {ontem, {9, 0}}, Prazo{ontem, {9, 0}}, false},
            {"another past time", {ontem, {9, 1}}, Prazo{ontem, {9, 0}}, true},
            {"another past day", {ontem.addDays(-1)}, Prazo{ontem}, true},
        };
        // The moment is 14:30:00.700, yet a deadline of 14:30 is not past: only the minute counts.
        // A deadline without a time lasts its whole day, and one on the stored day passes when it
        // merely drops the time, but not when 9:00 becomes 9:01.
        for (const auto& c : cases)
            QVERIFY2(prazoRetroativo(c.prazo, c.gravado, {hoje, {14, 30, 0, 700}}) == c.retroativo, c.name);
    }

    void lateMeansAfterTheDeadlinesDay()
    {
        test::Office office;
        // Declared after the office, so the lease is given back before the office goes.
        const db::Pool::Lease db = Session::current().pool()->acquire();
        const QDate limite(2026, 3, 10);
        // Days from the deadline to the conclusion, and the expected status: a day early and the
        // day itself give 4, a day after gives 5.
        for (const auto& [depois, status] : {std::pair(-1, 4), {0, 4}, {1, 5}}) {
            office.sql("update Db_Tarefa set Cod_StatusTarefa = 1 where Cod_Tarefa = 1"); // a task is concluded once
            db->execute(records::concluiTarefa(1, limite, 1, limite.addDays(depois)));
            QCOMPARE(office.scalar("select Cod_StatusTarefa from Db_Tarefa where Cod_Tarefa = 1").toInt(), status);
        }
    }

    void aTypeCountsItsDays()
    {
        test::Office office;
        const db::Pool::Lease db = Session::current().pool()->acquire();
        // The first day is not counted. From Friday, March 6, the five working days are the 9th to
        // the 13th; from April 1, with the 3rd and the 21st left out, the fifteenth is the 24th.
        // Calendar days may end on a Sunday, as March 8 does.
        const struct {
            int tipo;
            QDate hoje;
            QDate prazo;
        } cases[] = {
            {2, {2026, 3, 6}, {2026, 3, 13}},  // Five working days from a Friday.
            {2, {2026, 3, 7}, {2026, 3, 13}},  // And from a Saturday.
            {1, {2026, 4, 1}, {2026, 4, 24}},  // Fifteen, over Good Friday and Tiradentes.
            {2, {2025, 4, 1}, {2025, 4, 8}},   // Good Friday fell later that year, on April 18.
            {2, {2027, 3, 23}, {2027, 3, 31}}, // And earlier in 2027, on March 26.
            {10, {2026, 3, 3}, {2026, 3, 8}},  // Calendar days.
            {4, {2026, 3, 3}, {2026, 3, 3}},   // A hearing proposes none.
        };
        for (const auto& c : cases)
            QCOMPARE(camposDoTipo(*db, {.codPasta = 1}, c.tipo, c.hoje).prazo.dia, c.prazo);
        // Easter Sundays from its earliest day to its latest.
        QCOMPARE(office.scalar("select string_agg(pascoa(a)::text, ' ' order by a) "
                               "from unnest(array[1818, 2024, 2025, 2038, 2100, 2285]) a"),
                 "1818-03-22 2024-03-31 2025-04-20 2038-04-25 2100-03-28 2285-03-22");

        // With user 7 inactive, the hearing type has to propose user 1.
        office.sql("update Tb_Usuario set Bit_Ativo = false where Cod_User = 7");
        QCOMPARE(camposDoTipo(*db, {.codPasta = 1}, 4, {2026, 3, 3}).responsavel.codigo, 1);
        // No day is passed in here, so the proposal is measured against the real date.
        QCOMPARE(camposDeNovaTarefa(*db, {.codPai = 11, .codPasta = 4}).prazo.dia, QDate::currentDate());
    }
};

QUORVAN_TEST_MAIN(TaskRules)
#include "tst_rules.moc"
