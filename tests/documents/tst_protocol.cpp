/*
 * Drives the windows that generate, cancel and write off the protocol of a progress entry, then
 * checks the database, the store and the dialogs. A test makes its own office and temporary
 * folder, seeds the entry through addFiles, and works either through the named controls of the
 * generator or, for scans, through an ArquivaProtocolo request. Where files travel,
 * finishTransfers runs before the results are read. Taking the dialogs also empties them, so a
 * check sees just what was said since the last one.
 */
#include "files/inbox.h"
#include "files/repository.h"
#include "files/uploads.h"
#include "progress/fixture.h"
#include "registration/queries.h"
#include "shared/navigation.h"
#include "shared/requests/protocol.h"
#include "support/files.h"
#include "support/relay.h"
#include "support/transfers.h"
#include "ui/inputs/dateedits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPdfWriter>
#include <QRadioButton>
#include <QToolButton>

using namespace quorvan;

namespace {

constexpr int entry = 9002;
// The lower of the two keys, so marks lists the Word file first, as in "9101:unset 9102:true".
constexpr int docx = 9101;
constexpr int pdf = 9102;
constexpr int electronic = 1; ///< Digital, and without a generated sheet.
constexpr int counter = 2;    ///< A generated sheet with bars.

/// Entry 9002 with a Word petition and a PDF; the PDF is stored.
void addFiles(test::Office& office, const QString& folder)
{
    test::addEntries(office);
    test::addFileRow(office, docx, entry, "docx");
    // The upload and the row below both use this one id, so the path in Db_Arquivo leads to the
    // stored bytes.
    const storage::BlobId blob{files::docdigitais, "ARQ_0009102.pdf"};
    {
        // The inner scope destroys the writer, which finishes the PDF on disk before the upload
        // reads it.
        QPdfWriter writer(folder + "/p.pdf");
        QPainter(&writer).drawText(100, 100, "Petição");
    }
    Session::current().store()->upload(folder + "/p.pdf", blob);
    office.sql("insert into Db_Arquivo (Cod_Arquivo, TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Caminho) "
               "values (?, 'Db_Andamento', ?, 4, ?)",
               {pdf, entry, Session::current().store()->address(blob)});
}

// The entry is selected before the click, as the button works on the selection. The window is then
// found by its name, so a generator opened earlier has to be closed first.
QWidget* open(const test::ProgressTab& tab)
{
    tab.select({entry});
    tab.click("BtnProtocolo");
    return test::window("FrmGerarProtocolo");
}

/// The protocol marks of the entry's own files, "key:true", "key:false" or "key:unset", by key.
QString marks(test::Office& office)
{
    // A null mark would make its whole "key:mark" text null, and string_agg would drop that file
    // without a sign; hence "unset". Type 14, under which the sheets and scans of a protocol are
    // kept, is left out.
    return office
        .scalar("select string_agg(Cod_Arquivo || ':' || coalesce(Bit_Protocolo::text, 'unset'), ' ' "
                "order by Cod_Arquivo) from Db_Arquivo where CodigoOrigem = ? and Cod_TpArquivo <> 14",
                {entry})
        .toString();
}

void choosePlace(QWidget* generator, int place)
{
    // The place is looked up by the data of the items, not by position. A code that no item
    // carries gives index -1, which leaves the box with nothing chosen.
    auto* box = test::child<QComboBox>(generator, "CmbLocalProt");
    box->setCurrentIndex(box->findData(place));
}

QString status(test::Office& office)
{
    // One text covers three columns, as in "PENDENTE 700 9102". A missing status reads "-" and a
    // missing file 0, since one null would empty the whole text. It suits an entry with a single
    // protocol.
    return office
        .scalar("select coalesce(Status_Protocolo, '-') || ' ' || Cod_Protocolo || ' ' || coalesce(Cod_Arquivo, 0) "
                "from Db_Protocolo where Cod_Andamento = ?",
                {entry})
        .toString();
}

} // namespace

class ProtocolTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function, so this reset comes ahead of every one of
    // them.
    void init() { test::CaseWindow::forget(); }

    // One window goes through four refusals and then a success, which also shows that a refusal
    // leaves it open and usable.
    void generatorRefusesWhatCannotBeFiled()
    {
        test::Office office;
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        const test::ProgressTab tab = test::ProgressTab::open();
        QWidget* generator = open(tab);
        auto* date = test::child<ui::DateEdit>(generator, "EdtDtProtocolo");

        // The first file came marked as the petition; the Word file is also an annex.
        test::click(generator, "Anexo" + QString::number(pdf));
        // The PDF passes from annex to petition, so the protocol made at the end has to carry key
        // 9102 as its file.
        test::click(generator, "Peticao" + QString::number(pdf));
        test::click(generator, "Anexo" + QString::number(docx));
        // Each row breaks one rule. The Word annex is there throughout, but the first three rows
        // do not choose the digital place, so it draws no message until the fourth.
        const struct {
            QDate day;
            int place;
            QString said;
        } cases[] = {
            {QDate::currentDate().addDays(-1), counter, "Data de Protocolo não pode ser pretérita!"},
            {QDate(), counter, "Informe uma Data de Protocolo Valida!"},
            {QDate::currentDate(), 0, "Insira o Local do Protocolo!"},
            {QDate::currentDate(), electronic, "Apenas arquivo PDF pode ser usado em protocolo digital, verifique!"},
        };
        for (const auto& refused : cases) {
            // An invalid QDate stands for an emptied field, and the editor gets an empty value for
            // it rather than a date.
            date->setValue(refused.day.isValid() ? db::Value(refused.day) : db::Value());
            choosePlace(generator, refused.place);
            test::click(generator, "PnlGerar");
            QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Protocolo: " + refused.said});
        }
        // Counted after all four refusals, so a row written before any of the messages would show
        // up here.
        QVERIFY(office.scalar("select count(*) from Db_Protocolo where Cod_Andamento = ?", {entry}) == 0);

        // Without the Word annex a digital place takes the PDF petition: the record alone, and the window closes.
        test::click(generator, "Anexo" + QString::number(docx));
        test::click(generator, "PnlGerar");
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!test::findWindow("FrmGerarProtocolo"));
        // The start and the end are compared apart because the protocol's key, between them, is
        // given by the database and not known beforehand.
        QVERIFY(status(office).startsWith("PENDENTE "));
        QVERIFY(status(office).endsWith(" " + QString::number(pdf)));
        // The registration module finds the protocol by its code, as a scanned sheet gives it.
        const QString code =
            office.scalar("select Codigo_Digi from Db_Protocolo where Cod_Andamento = ?", {entry}).toString();
        const auto found = registration::registroDigitalizado(*Session::current().pool()->acquire(), code);
        QVERIFY(found && found->origem.codigo == entry && found->codProtocolo > 0);
        // A file that the protocol does not take stays unset, as an ordinary upload leaves it.
        QCOMPARE(marks(office), QString("%1:unset %2:true").arg(docx).arg(pdf));
    }

    /// Each action asks its own right before anything else, and a refusal changes nothing.
    void eachActionAsksItsRightFirst()
    {
        test::Office office;
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        // The refusals are rows for the session's own user, in place before the tab opens. Three
        // actions are tried against them: generating, cancelling and writing off.
        for (const int regra : {78, 79, 80})
            office.sql("insert into Tb_Permissao (Cod_User, Cod_Regra, Bit_Permitido) values (?, ?, false)",
                       {codUsuario(), regra});
        const test::ProgressTab tab = test::ProgressTab::open();
        // Exactly one message may have come, and from the rights check. With a past date, a second
        // message about the date would make this false. Each call takes the messages, so it can be
        // asked once per action.
        const auto recusado = [&] {
            const QStringList ditos = office.dialogs.takeTexts();
            return ditos.size() == 1 && ditos[0].startsWith("Quorvan - Regras de Usuário: ");
        };

        // "Gerar" with a date in the past: the right is refused before the date is looked at.
        QWidget* generator = open(tab);
        test::child<ui::DateEdit>(generator, "EdtDtProtocolo")->setValue(QDate::currentDate().addDays(-1));
        test::click(generator, "PnlGerar");
        QVERIFY(recusado());
        QCOMPARE(office.scalar("select count(*) from Db_Protocolo where Cod_Andamento = ?", {entry}), 0);
        // Closed and settled before the next open, so that the lookup by name finds the new window
        // and not this one.
        generator->close();
        test::settle();

        // The pending protocol is inserted between the two windows, so the second generator opens
        // on it and the same PnlGerar button cancels instead of generating.
        office.sql("insert into Db_Protocolo (Cod_Protocolo, Cod_Andamento, Status_Protocolo, Cod_LocalProtocolo, "
                   "Cod_Arquivo) values (700, ?, 'PENDENTE', ?, ?)",
                   {entry, counter, pdf});
        generator = open(tab);
        QCOMPARE(test::child<QToolButton>(generator, "PnlGerar")->text(), "Cancelar");
        test::click(generator, "PnlGerar");
        QVERIFY(recusado());
        // A refused cancellation leaves the status, the key and the file as they were inserted.
        QCOMPARE(status(office), "PENDENTE 700 " + QString::number(pdf));
        test::click(generator, "PnlBaixarProtocolo");
        QVERIFY(recusado());
        QVERIFY(!test::findWindow("FrmBaixarProtocolo"));
    }

    // Protocol 700 goes from PENDENTE to CANCELADO and back to PENDENTE in one window. The second
    // generation takes up the same row, so the key is still 700 at the end.
    void cancellingKeepsTheWindowForAnotherGeneration()
    {
        test::Office office;
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        office.sql("insert into Db_Protocolo (Cod_Protocolo, Cod_Andamento, Status_Protocolo, Cod_LocalProtocolo, "
                   "Cod_Arquivo) values (700, ?, 'PENDENTE', ?, ?)",
                   {entry, electronic, pdf});
        // An active sheet of the entry, there for the cancellation to switch off. Being of type
        // 14, it does not appear in marks.
        test::addFileRow(office, 9103, entry, "pdf", 14);
        const test::ProgressTab tab = test::ProgressTab::open();
        QWidget* generator = open(tab);
        QCOMPARE(test::child<QLineEdit>(generator, "EdtnProtocolo")->text(), "P700");
        // The date, the place and the number stand as the pending protocol has them, until it is cancelled.
        const auto campos = [generator] {
            QStringList habilitados;
            for (const char* campo : {"EdtDtProtocolo", "CmbLocalProt", "MmNProtocolo"})
                habilitados << QString(campo) + (test::child(generator, campo)->isEnabled() ? " true" : " false");
            return habilitados;
        };
        QCOMPARE(campos(), QStringList({"EdtDtProtocolo false", "CmbLocalProt false", "MmNProtocolo false"}));
        // The Word file was not filed with it: it comes back unmarked, not as an annex.
        QVERIFY(test::child<QAbstractButton>(generator, "Peticao" + QString::number(pdf))->isChecked());
        QVERIFY(!test::child<QAbstractButton>(generator, "Anexo" + QString::number(docx))->isChecked());

        // The PDF gets the mark a filed petition would have, so that the cancellation has
        // something to undo. It must go back to unset, not to false.
        office.sql("update Db_Arquivo set Bit_Protocolo = true where Cod_Arquivo = ?", {pdf});
        test::click(generator, "PnlGerar");
        QCOMPARE(status(office), "CANCELADO 700 " + QString::number(pdf));
        QCOMPARE(marks(office), QString("%1:unset %2:unset").arg(docx).arg(pdf));
        // The sheet's row survives the cancellation and is only made inactive.
        QCOMPARE(office.scalar("select Bit_Ativo from Db_Arquivo where Cod_Arquivo = 9103"), false);
        QCOMPARE(test::child<QToolButton>(generator, "PnlGerar")->text(), "Gerar");
        QCOMPARE(campos(), QStringList({"EdtDtProtocolo true", "CmbLocalProt true", "MmNProtocolo true"}));

        // Nothing is entered again: the petition, the place and the date still in the window are
        // enough. The place is digital, so no sheet has to be uploaded before the status is read.
        test::click(generator, "PnlGerar");
        QCOMPARE(status(office), "PENDENTE 700 " + QString::number(pdf));
        QVERIFY(office.dialogs.isEmpty());
    }

    // The same write-off window meets a file that is too large, a protocol that has vanished, and
    // finally a conclusion without any file.
    void writeOffWithoutAFileOrRefusingOne()
    {
        test::Office office;
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        office.sql("insert into Db_Protocolo (Cod_Protocolo, Cod_Andamento, Status_Protocolo, Cod_LocalProtocolo) "
                   "values (700, ?, 'PENDENTE', ?)",
                   {entry, counter});
        // The limit is counted in kilobytes, so 1 allows 1024 bytes.
        office.sql("update Sys_TpArquivoExtensao set Max_Size = 1 where Ext_Arquivo = 'pdf'");
        const test::ProgressTab tab = test::ProgressTab::open();
        QWidget* generator = open(tab);
        test::click(generator, "PnlBaixarProtocolo");
        QWidget* writeOff = test::window("FrmBaixarProtocolo");

        // Image7 opens a file dialog as a child of the write-off window. The path is typed into
        // "fileNameEdit", the name field of Qt's own dialog, which a native dialog would not have.
        // The transfers are finished here so that a caller can read the outcome at once.
        const auto choose = [&](const QString& path) {
            test::click(writeOff, "Image7");
            QDialog* dialog = writeOff->findChild<QFileDialog*>();
            test::child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
            dialog->accept();
            test::settle();
            test::finishTransfers();
        };
        // One kilobyte passes and one byte more does not.
        choose(test::writeFile(folder.filePath("grande.pdf"), QByteArray(1025, 'x')));
        // The limit is told in bytes and the actual size in whole kilobytes, so 1025 bytes read as
        // 1 KB.
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Andamento: Arquivo Deve ser menor que 1024 bytes\rTamanho Atual do arquivo é 1 KB"});
        // A protocol that is gone meanwhile is not concluded under key 0.
        office.sql("delete from Db_Protocolo");
        // At 1024 bytes the file passes the size check, so this refusal comes from the missing
        // protocol.
        choose(test::writeFile(folder.filePath("certo.pdf"), QByteArray(1024, 'x')));
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Protocolo: Não foi encontrado o protocolo P700, verifique!"});
        // The row returns under key 700, which the open window still works with, so the write-off
        // can go on.
        office.sql(
            "insert into Db_Protocolo (Cod_Protocolo, Cod_Andamento, Status_Protocolo) values (700, ?, 'PENDENTE')",
            {entry});
        // Neither attempt may leave a file row behind: not the oversized one, nor the one whose
        // protocol was gone.
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where Cod_TpArquivo = 14"), 0);

        // With RbNao checked, the click that opened a file dialog before now concludes the
        // protocol directly, and both windows close.
        test::child<QRadioButton>(writeOff, "RbNao")->setChecked(true);
        test::click(writeOff, "Image7");
        QVERIFY(office.dialogs.isEmpty());
        QVERIFY(!test::findWindow("FrmBaixarProtocolo") && !test::findWindow("FrmGerarProtocolo"));
        // The user who wrote it off is part of the text; if that column were null, the whole value
        // would be null and the comparison would fail.
        QCOMPARE(office.scalar("select Status_Protocolo || ' ' || Cod_UserBaixa from Db_Protocolo"), "CONCLUIDO 1");
    }

    void noToTheServersQuestionWritesNothingAndKeepsTheWindow()
    {
        test::Office office;
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        // The server asks by raising an exception with its question between AVISO2 tags. This
        // trigger raises it on every insert, so each generation meets the question.
        office.sql("create function test_pergunta() returns trigger language plpgsql as $$ begin "
                   "raise exception '<AVISO2>Gerar mesmo assim?</AVISO2>'; end $$");
        office.sql("create trigger test_pergunta before insert on Db_Protocolo for each row "
                   "execute function test_pergunta()");
        const test::ProgressTab tab = test::ProgressTab::open();
        QWidget* generator = open(tab);
        // The Word file is the petition at first, and a digital place would refuse it before the
        // server is asked anything.
        test::click(generator, "Peticao" + QString::number(pdf));
        // The two places take different paths: the digital one writes the record alone, the other
        // also makes a sheet. After "Não", neither path may leave a protocol or a sheet.
        for (const int place : {electronic, counter}) {
            choosePlace(generator, place);
            // The answer is set before the click, because the question comes up while the
            // generation is running.
            office.dialogs.answer("Não");
            test::click(generator, "PnlGerar");
            test::finishTransfers();
            const QList<messages::Message> asked = office.dialogs.take();
            QCOMPARE(asked.size(), 1);
            QVERIFY(asked[0].text.contains("Gerar mesmo assim?"));
            QCOMPARE(office.scalar("select count(*) from Db_Protocolo where Cod_Andamento = ?", {entry}), 0);
            QCOMPARE(office.scalar("select count(*) from Db_Arquivo where Cod_TpArquivo = 14"), 0);
            QVERIFY(test::findWindow("FrmGerarProtocolo"));
        }
    }

    void aFailedSheetUploadLeavesNoRowAndKeepsTheWindow()
    {
        test::Office office;
        // The store is switched before addFiles, so the petition is uploaded to the same store the
        // generator later reads it from.
        office.useAzure();
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        const test::ProgressTab tab = test::ProgressTab::open();
        QWidget* generator = open(tab);
        // With the PDF as the petition, no Word conversion is needed, and the upload is the step
        // that fails.
        test::click(generator, "Peticao" + QString::number(pdf));
        choosePlace(generator, counter);
        // Made after addFiles, so the seeding upload is over before any request is cut.
        test::StorageRelay relay;
        // The petition comes down, and the sheet does not go up.
        relay.cutAt({"PUT"}, test::Relay::Lost::Request);
        test::click(generator, "PnlGerar");
        test::finishTransfers();
        relay.restore();
        const QString said = office.dialogs.takeTexts().join('|');
        QVERIFY2(said.contains("Erro ao enviar o Arquivo"), qPrintable(said));
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where Cod_TpArquivo = 14"), 0);
        QVERIFY(test::findWindow("FrmGerarProtocolo"));
    }

    void aScanInTheStoreBecomesTheProtocolsNewFileOrNothing()
    {
        test::Office office;
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        office.sql("insert into Db_Protocolo (Cod_Protocolo, Cod_Andamento, Status_Protocolo, Cod_Arquivo) "
                   "values (700, ?, 'PENDENTE', ?)",
                   {entry, pdf});
        // The extension is in capitals on purpose: the stored file is checked further down for
        // ending in ".PDF".
        const storage::BlobId scan{files::digidocumento, "Digitalizado 3.PDF"};
        const QString bytes = "%PDF-1.4 folha digitalizada";
        Session::current().store()->upload(test::writeFile(folder.filePath("scan.pdf"), bytes.toUtf8()), scan);
        // Three outcomes can be told apart: true, false, and empty when the callback was not
        // called, which equals neither. The callback writes to a local variable by reference, so
        // the transfers have to finish before the lambda returns.
        const auto arquiva = [&](const storage::BlobId& documento) {
            std::optional<bool> terminado;
            Navigation::open(ArquivaProtocolo{
                documento.container, documento.name, 700, {this, [&](bool feito) { terminado = feito; }}});
            test::finishTransfers();
            return terminado;
        };
        // concat_ws passes over nulls, so a row with an empty column still shows. With no rows at
        // all string_agg gives null, which is how "nothing filed" is recognised.
        const QString rows = "select string_agg(concat_ws(' ', CodigoOrigem, Cod_TpArquivo, Nome_Original), '|') "
                             "from Db_Arquivo where TabelaOrigem = 'Db_Protocolo'";

        // A scan that is not in the store files nothing and leaves the protocol pending.
        QCOMPARE(arquiva({files::digidocumento, "sumiu.pdf"}), false);
        QCOMPARE(office.dialogs.takeTexts(), QStringList{"Quorvan - Aviso: Erro ao enviar o Arquivo sumiu.pdf"});
        QVERIFY(office.scalar(rows).isNull());
        // Still pending, so the same protocol can be written off by the next request.
        QVERIFY(status(office).startsWith("PENDENTE "));

        // Without a sheet of the entry, a new file of the protocol holds the scan, under the scan's extension.
        QCOMPARE(arquiva(scan), true);
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        // The new file belongs to protocol 700 itself, not to entry 9002.
        QCOMPARE(office.scalar(rows), "700 14 Arquivo inserido pelo numero digitalizador");
        const QString caminho =
            office.scalar("select Caminho from Db_Arquivo where TabelaOrigem = 'Db_Protocolo'").toString();
        QVERIFY2(files::nomeDoArquivo(caminho).endsWith(".PDF"), qPrintable(caminho));
        // Going from the row's path back to a blob and comparing the bytes shows that the path
        // leads to the scan's own content.
        Session::current().store()->download(files::blobDoCaminho(caminho), folder.filePath("back.pdf"));
        QCOMPARE(test::readFile(folder.filePath("back.pdf")), bytes.toUtf8());
        QVERIFY(status(office).startsWith("CONCLUIDO "));
        QVERIFY(Session::current().store()->info(scan)); // The inbox removes its own document.
    }

    /// A scan of the inbox is written off once, from whichever workstation, before any has taken it out: whether the
    /// protocol had a file already or gets a new one, and whether the scan was filed into a record first, the second
    /// is refused, naming who filed it. A write-off that stopped before it concluded the protocol is finished later.
    void aScanOfTheInboxIsWrittenOffOnce()
    {
        test::Office office;
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        const storage::BlobId scan{files::digidocumento, "Digitalizado 4.PDF"};
        Session::current().store()->upload(test::writeFile(folder.filePath("scan.pdf"), "%PDF-1.4 folha"), scan);
        // Each call asks again for the same scan and the same protocol; only the state of the
        // database and the user logged on differ between calls.
        const auto arquiva = [&] {
            std::optional<bool> terminado;
            Navigation::open(
                ArquivaProtocolo{scan.container, scan.name, 700, {this, [&](bool feito) { terminado = feito; }}});
            test::finishTransfers();
            return terminado;
        };
        // A date follows the name in the message, so only the text up to it is compared.
        const auto recusado = [&] {
            const QStringList avisos = office.dialogs.takeTexts();
            return avisos.size() == 1
                && avisos[0].startsWith("Quorvan - Arquivo: O documento Digitalizado 4.PDF já foi arquivado por "
                                        "Helena Vasconcelos em ");
        };
        // Gives the status, the user who wrote it off or 0, and the number of active files of the
        // protocol: "CONCLUIDO 1 1" is concluded by user 1 with one file.
        const QString estado = "select Status_Protocolo || ' ' || coalesce(Cod_UserBaixa, 0) || ' ' || "
                               "(select count(*) from Db_Arquivo where Bit_Ativo and TabelaOrigem = 'Db_Protocolo') "
                               "from Db_Protocolo where Cod_Protocolo = 700";
        // Starts a case afresh with the same scan. It logs the administrator on again, as the case
        // before ended with user 7, and makes every file inactive, so that an earlier filing
        // neither blocks the scan nor enters the count. Protocol 700 is then made anew, with a
        // sheet of the entry if asked.
        const auto novoProtocolo = [&](bool comFolha) {
            office.logOn(test::Office::administrator);
            office.sql("update Db_Arquivo set Bit_Ativo = false where Bit_Ativo");
            office.sql("delete from Db_Protocolo");
            office.sql("insert into Db_Protocolo (Cod_Protocolo, Cod_Andamento, Status_Protocolo) "
                       "values (700, ?, 'PENDENTE')",
                       {entry});
            if (comFolha) {
                office.sql("insert into Db_Arquivo (TabelaOrigem, CodigoOrigem, Cod_TpArquivo, Nome_Original) "
                           "values ('Db_Andamento', ?, 14, 'folha.pdf')",
                           {entry});
            }
        };

        // In the second row the sheet starts out under Db_Andamento, yet the result counts one
        // active file under Db_Protocolo. In the third, filing the scan into the entry leaves the
        // protocol pending, with no user and no file.
        const struct {
            const char* primeira;
            bool comFolha;
            bool noRegistro; ///< Filed into a record, rather than written off.
            QString depois;
        } casos[]{
            {"a write-off into a new file", false, false, "CONCLUIDO 1 1"},
            {"a write-off into the entry's sheet", true, false, "CONCLUIDO 1 1"},
            {"a filing into a record", false, true, "PENDENTE 0 0"},
        };
        for (const auto& caso : casos) {
            novoProtocolo(caso.comFolha);
            if (caso.noRegistro) {
                files::UploadDigitalizacao({.origem = {"Db_Andamento", entry},
                                            .arquivo = scan.name,
                                            .container = scan.container,
                                            .saiDaCaixa = true});
                test::finishTransfers();
            } else {
                QCOMPARE(arquiva(), true);
            }
            QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
            // The second attempt is made by another user. If it went through, the state would show
            // 7 where 1 is expected.
            office.logOn(7);
            QCOMPARE(arquiva(), false);
            QVERIFY2(recusado(), caso.primeira);
            QCOMPARE(office.scalar(estado).toString(), caso.depois);
        }

        // The protocol's file was made and the conclusion failed: the next write-off concludes it with that file.
        novoProtocolo(false);
        // The trigger acts on updates of Db_Protocolo alone, so the file's row can still be
        // inserted and only the conclusion fails.
        office.sql("create function test_recusa() returns trigger language plpgsql as $$ begin "
                   "raise exception '<AVISO1>Fora do ar</AVISO1>'; end $$");
        office.sql(
            "create trigger test_recusa before update on Db_Protocolo for each row execute function test_recusa()");
        QCOMPARE(arquiva(), false);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Arquivo: Fora do ar"});
        office.sql("drop trigger test_recusa on Db_Protocolo");
        // The scan already has a file row from the failed attempt, but its protocol is still
        // pending, so this is a continuation and not a second filing.
        QCOMPARE(arquiva(), true);
        QVERIFY2(office.dialogs.isEmpty(), qPrintable(office.dialogs.takeTexts().join('|')));
        // One active file, not two: the retry used the row that the first attempt had left.
        QCOMPARE(office.scalar(estado).toString(), "CONCLUIDO 1 1");
    }

    void aWordPetitionWithoutTheOfficeSuiteSaysSoAndFilesNothing()
    {
        test::Office office;
        const QTemporaryDir folder;
        addFiles(office, folder.path());
        // Two bytes are enough as content, because the conversion that would read them never
        // starts.
        Session::current().store()->upload(test::writeFile(folder.filePath("w.docx"), "PK"),
                                           {files::docdigitais, "ARQ_9101.docx"});
        const test::ProgressTab tab = test::ProgressTab::open();
        QWidget* generator = open(tab);
        // The Word file is still the petition and this place needs a sheet, so generating has to
        // convert it first.
        choosePlace(generator, counter);
        // PATH belongs to the whole process, so it is saved here and put back before the checks: a
        // failed one returns from the function at once and would leave the later tests with the
        // changed path. It is put back after the transfers, so the search for the suite happens
        // while it is changed.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", folder.path().toLocal8Bit()); // where no office suite is
        test::click(generator, "PnlGerar");
        test::finishTransfers();
        qputenv("PATH", path);
        QCOMPARE(office.dialogs.takeTexts(),
                 {"Quorvan - Protocolo: Não foi possivel iniciar o Word.\nVerifique se esta instalado no computador."});
        QCOMPARE(office.scalar("select count(*) from Db_Arquivo where Cod_TpArquivo = 14"), 0);
        QVERIFY(test::findWindow("FrmGerarProtocolo"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included after
// it.
QUORVAN_TEST_MAIN(ProtocolTest)
#include "tst_protocol.moc"
