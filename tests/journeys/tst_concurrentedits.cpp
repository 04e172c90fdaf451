/*
 * Plays two workstations on one record: an editor opened here, and SQL run straight on the
 * database in place of the other. Each test builds its own Office, reads the stored values, opens
 * an editor through Navigation, changes the row behind its back, clicks save, then compares the
 * messages told, the window left open or closed, and the row as stored. The order is the point:
 * the outside change has to come after the editor has loaded and before the save, else there is
 * nothing to notice. Entries and the header of a case go through the same steps in editors of
 * their own.
 */
#include "shared/navigation.h"
#include "shared/requests/casecommands.h"
#include "shared/requests/progress.h"
#include "support/casewindow.h"
#include "support/lookup.h"
#include "support/test.h"
#include "ui/messagedialog.h"
#include "ui/window.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace quorvan;
using namespace quorvan::test;

namespace {

// Both texts serve twice: as the answer handed to the question, and as the value by which the
// tests tell their data rows apart.
const QString reload = "Recarregar o registro, descartando o que foi digitado aqui";
const QString overwrite = "Gravar assim mesmo, substituindo o que a outra estação gravou";

// The date stays text, so that a row read from the database compares directly with the editor's
// field.
struct Entry {
    int codigo = 0;
    QString data; ///< As the editor shows it.
    QString descricao;
};

// Needs an active entry in case 1, since first() may not be called on an empty result. `order by
// 1` sorts by Cod_Andamento, which makes the choice the same on each run.
Entry firstEntryOfCase1(Office& office)
{
    const db::Row row = office
                            .sql("select Cod_Andamento, to_char(Dt_Andamento, 'DD/MM/YYYY'), Descricao "
                                 "from Db_Andamento where Cod_Pasta = 1 and Bit_Ativo order by 1 limit 1")
                            .first();
    return {row[0].toInt(), row[1].toString(), row[2].toString()};
}

// Reads by key alone, so it finds the entry whether or not it is still active.
Entry stored(Office& office, int codigo)
{
    const db::Row row = office
                            .sql("select to_char(Dt_Andamento, 'DD/MM/YYYY'), Descricao from Db_Andamento "
                                 "where Cod_Andamento = ?",
                                 {codigo})
                            .first();
    return {codigo, row[0].toString(), row[1].toString()};
}

QString shownDate(const QWidget* editor)
{
    return child<QLineEdit>(editor, "EdtDtAndamento")->text();
}

QString shownText(const QWidget* editor)
{
    return child<QPlainTextEdit>(editor, "MmDescricao")->toPlainText();
}

/// Another workstation runs `elsewhere`, unless it is empty; then this one saves, answering the question if one comes.
QList<messages::Message> saveAfter(Office& office, QWidget* editor, const QString& elsewhere, const QString& answer)
{
    if (!elsewhere.isEmpty())
        office.sql(elsewhere);
    // The answer is set before the click, because the question comes up while the save runs. With
    // an empty one nothing is set, and the question counts as dismissed.
    if (!answer.isEmpty())
        office.dialogs.answer(answer);
    click(editor, "BtnSalvar");
    settle();
    // Taking the messages also empties the list, so a later take() tells only of what came after
    // this save.
    return office.dialogs.take();
}

} // namespace

/// Two workstations on one record: this one has it open while the other stores another date.
class ConcurrentEdits : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each row of its data.
    void init() { CaseWindow::forget(); }

    void aSaveOverAnotherWorkstationsChangeAsksFirst_data()
    {
        QTest::addColumn<bool>("changedElsewhere");
        QTest::addColumn<QString>("answer"); // Empty: the question is dismissed.
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("unchanged record") << false << QString() << false;
        QTest::newRow("write anyway") << true << overwrite << false;
        QTest::newRow("reload") << true << reload << true;
        QTest::newRow("dismissed") << true << QString() << true;
    }

    void aSaveOverAnotherWorkstationsChangeAsksFirst()
    {
        QFETCH(bool, changedElsewhere);
        QFETCH(QString, answer);
        QFETCH(bool, staysOpen);
        Office office;
        const Entry loaded = firstEntryOfCase1(office);
        const QString otherDate = "02/01/2020";
        // Were the stored date already 02/01/2020, the update below would change nothing and no
        // question would be due.
        QVERIFY(loaded.data != otherDate);
        Navigation::open(AbreAndamento{.codPasta = 1, .codAndamento = loaded.codigo});
        QWidget* editor = window("FrmInfAndamento");

        type(editor, "MmDescricao", "Juntada a procuração.");
        // Another type is looked up here, so that the reload has both a replaced type and a
        // visible help label to undo.
        if (answer == reload) // Which shows its help, to be gone with it.
            lookUp(child(editor, "BtnEdtTpAndamento"), "despacho");
        // The literal '2020-01-02' is the same day as `otherDate`, 02/01/2020 in the DD/MM/YYYY
        // form that the editor and stored() use.
        const QList<messages::Message> shown = saveAfter(
            office, editor,
            changedElsewhere ? QString("update Db_Andamento set Dt_Andamento = '2020-01-02' where Cod_Andamento = %1")
                                   .arg(loaded.codigo)
                             : QString(),
            answer);
        QCOMPARE(shown.size(), changedElsewhere ? 1 : 0);
        if (changedElsewhere) {
            QCOMPARE(shown[0].instruction, "Este registro foi alterado em outra estação depois de aberto aqui.");
            // Only the date is named: the description differs too, but through typing here, not
            // through a change of the stored row.
            QCOMPARE(shown[0].text, "Campo alterado: Data.");
            if (answer == reload) {
                // The question itself has been answered by now, so a second box is built from the
                // message taken, just for the picture.
                ui::MessageDialog box(shown[0]);
                box.show();
                screenshot(&box, "concurrent-edit-question");
            }
        }
        QCOMPARE(findWindow("FrmInfAndamento") != nullptr, staysOpen);

        const Entry now = stored(office, loaded.codigo);
        // Covers the unchanged record and "write anyway". In the latter the save puts the loaded
        // date back over 02/01/2020, although only the description was typed here.
        if (!staysOpen) { // What this workstation showed, date and all, is what stands.
            QCOMPARE(now.data, loaded.data);
            QCOMPARE(now.descricao, "Juntada a procuração.");
            return;
        }
        // After a reload or a dismissal the save has written nothing: the other date stands beside
        // the old description.
        QCOMPARE(now.data, otherDate);
        QCOMPARE(now.descricao, loaded.descricao);
        if (answer == reload) { // The stored record, in the same window, which then saves without a question.
            QCOMPARE(shownDate(editor), otherDate);
            QCOMPARE(shownText(editor), loaded.descricao);
            QVERIFY(child<QLineEdit>(editor, "BtnEdtTpAndamento")->text().endsWith("Petição inicial"));
            QVERIFY(child(editor, "LblHelpTpAndamento")->isHidden());
            type(editor, "MmDescricao", "Vista dos autos.");
        } else { // Nothing lost: the input waits.
            QCOMPARE(shownDate(editor), loaded.data);
            QCOMPARE(shownText(editor), "Juntada a procuração.");
        }
        // Saving again tells the two cases apart. After the reload the editor starts from the row
        // as stored now, so it saves and closes. After a dismissal it still starts from the old
        // date: the question returns, again without an answer, and the window stays.
        click(editor, "BtnSalvar");
        settle();
        QCOMPARE(office.dialogs.take().size(), answer == reload ? 0 : 1);
        QCOMPARE(findWindow("FrmInfAndamento") != nullptr, answer != reload);
    }

    /// Only a change of a column that the save writes counts.
    void aChangeOfAnotherColumnAsksNothing()
    {
        Office office;
        const Entry loaded = firstEntryOfCase1(office);
        Navigation::open(AbreAndamento{.codPasta = 1, .codAndamento = loaded.codigo});
        QWidget* editor = window("FrmInfAndamento");
        type(editor, "MmDescricao", "Juntada a procuração.");
        // The row does change between load and save, but in two columns that do not count, so the
        // typed text is saved with no question.
        office.sql("update Db_Andamento set Dt_Alterado = '2021-01-01', Cod_UserAlterado = 7 where Cod_Andamento = ?",
                   {loaded.codigo});
        click(editor, "BtnSalvar");
        settle();
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!findWindow("FrmInfAndamento"));
        QCOMPARE(stored(office, loaded.codigo).descricao, "Juntada a procuração.");
    }

    /// A stored text breaks its lines with CR LF and a text box with LF: neither tells of a change, and a save that
    /// leaves the text alone leaves it as stored, time after time.
    void anUntouchedTextOfSeveralLinesIsNoChange()
    {
        Office office;
        const Entry loaded = firstEntryOfCase1(office);
        const QString lines = "Juntada a procuração.\r\nVista dos autos.";
        office.sql("update Db_Andamento set Descricao = ? where Cod_Andamento = ?", {lines, loaded.codigo});
        // The second pass opens what the first one saved. Had that save written the box's LF, the
        // stored text would no longer equal `lines`.
        for (int save = 1; save <= 2; ++save) {
            Navigation::open(AbreAndamento{.codPasta = 1, .codAndamento = loaded.codigo});
            QWidget* editor = window("FrmInfAndamento");
            QCOMPARE(shownText(editor), "Juntada a procuração.\nVista dos autos.");
            click(editor, "BtnSalvar");
            settle();
            // The number of the pass is the failure's message, which shows whether the first or
            // the second save asked.
            QVERIFY2(office.dialogs.isEmpty(), qPrintable(QString::number(save)));
            QVERIFY(!findWindow("FrmInfAndamento"));
            QCOMPARE(stored(office, loaded.codigo).descricao, lines);
        }
    }

    void theCaseHeaderAsksToo_data()
    {
        QTest::addColumn<bool>("changedElsewhere");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unchanged case") << false << QString();
        QTest::newRow("write anyway") << true << overwrite;
        QTest::newRow("reload") << true << reload;
    }

    /// The header of a case has an editor of its own, whose save is checked in the same way.
    void theCaseHeaderAsksToo()
    {
        QFETCH(bool, changedElsewhere);
        QFETCH(QString, answer);
        Office office;
        // Reads the row anew at each call. The parts split at the first bar: "N|a|b" gives the
        // number "N" and the description "a|b". concat_ws skips nulls, so the split holds only
        // while Nr_Processo is not null.
        const auto header = [&] {
            return office.scalar("select concat_ws('|', Nr_Processo, Descricao) from Db_Processo where Cod_Pasta = 1")
                .toString();
        };
        const QString loaded = header();
        const QString loadedNumber = loaded.section('|', 0, 0);
        Navigation::open(EditaProcesso{.codPasta = 1});
        QWidget* editor = window("FrmProcInfProcesso");
        // The editor loads in the background and enables its save button when done. Text typed
        // earlier could be overwritten by the load.
        waitFor([&] { return child(editor, "BtnSalvar")->isEnabled(); }, "the editor's load");
        type(editor, "MmDescricao", "Revisional de aluguel.");
        const QList<messages::Message> shown = saveAfter(
            office, editor,
            changedElsewhere ? "update Db_Processo set Nr_Processo = '0000001-11.2020.8.26.0001' where Cod_Pasta = 1"
                             : QString(),
            answer);
        QCOMPARE(shown.size(), changedElsewhere ? 1 : 0);
        if (changedElsewhere)
            QCOMPARE(shown[0].text, "Campo alterado: Numero do processo.");
        // Saved with or without a question. The number loaded here stands again, even where the
        // other workstation had stored 0000001-11.2020.8.26.0001.
        if (answer != reload) {
            QVERIFY(!findWindow("FrmProcInfProcesso"));
            QCOMPARE(header(), loadedNumber + "|Revisional de aluguel.");
            return;
        }
        // The reload has written nothing: the other workstation's number is still in the row.
        QCOMPARE(header().section('|', 0, 0), "0000001-11.2020.8.26.0001");
        waitFor([&] { return child(editor, "BtnSalvar")->isEnabled(); }, "the reload");
        QCOMPARE(child<QLineEdit>(editor, "BtnEdtNProcesso")->text(), "0000001-11.2020.8.26.0001");
        QCOMPARE(child<QPlainTextEdit>(editor, "MmDescricao")->toPlainText(), loaded.section('|', 1));
        // The editor now starts from the reloaded row, so this save finds no difference, asks
        // nothing and closes the window.
        click(editor, "BtnSalvar");
        settle();
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!findWindow("FrmProcInfProcesso"));
    }
};

// The class has Q_OBJECT and lives in a .cpp, so its moc output is included below, after the full
// declaration.
QUORVAN_TEST_MAIN(ConcurrentEdits)
#include "tst_concurrentedits.moc"
