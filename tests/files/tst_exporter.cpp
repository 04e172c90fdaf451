/*
 * Tests the export of stored files to a folder, both through its dialog and by calling the job
 * behind it. ExportOffice uploads files for freshly inserted entries; abre, confirma and
 * escolhePasta then work the dialog, while exporta hands a ready Lote straight to the job and
 * returns its Result. Uploads have to come before an export, because the job finds the files
 * through the rows they leave in the database. The tests then compare names and contents in the
 * target folder, messages shown and folders opened.
 */
#include "files/exportador.h"
#include "files/uploads.h"
#include "support/files.h"
#include "support/test.h"
#include "support/transfers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

// Lets the struct be a column of a QtTest data table, as choosesTheGuideOrTheConclusion_data
// needs.
Q_DECLARE_METATYPE(quorvan::files::ArquivosEscolhidos)

using namespace quorvan;
using namespace quorvan::files;

namespace {

// Both are keys of Tb_TpArquivo rows that the test database already holds. Exports named by type
// expect their names, "Guia de recolhimento" and "Nota fiscal".
constexpr int guiaDeRecolhimento = 19;
constexpr int notaFiscal = 20;

/// An office whose financial entries get files through the real upload, and a folder to export them to.
struct ExportOffice : test::Office {
    // Inserts a new row on every call, with the same values, so two entries differ in nothing but
    // the returned key.
    int lancamento()
    {
        return scalar("insert into Db_Lancamento (Cod_Pasta, Dt_Lancamento, Cod_TpLancamento, Vlr_Lancamento) "
                      "values (1, current_date, 1, 10) returning Cod_Lancamento")
            .toInt();
    }

    // Adds a file type. The name is bound as a parameter, so quotes, slashes or dots reach the
    // table unchanged and end up in the names an export makes.
    int tipo(const QString& nome)
    {
        return scalar("insert into Tb_TpArquivo (Nome) values (?) returning Cod_TpArquivo", {nome}).toInt();
    }

    /// Returns the file's key.
    int guarda(int lancamento, const QString& nome, const QByteArray& bytes, int tipo, bool principal = false,
               const Origem& origem = {"Db_Lancamento", 0, 1, "Custas", "Fina"})
    {
        test::JobResult job;
        const QString local = test::writeFile(uploads.filePath(nome), bytes);
        // The caller's Origem leaves codigo at 0; the entry's key is filled in on a copy, so one
        // Origem can serve several entries.
        Origem dono = origem;
        dono.codigo = lancamento;
        UploadFileComBD({dono, local, {tipo, {}}, principal}, job);
        const Result result = job.take();
        // Stops the test here, since a missing file would otherwise show up later as a puzzling
        // difference in the export.
        if (!result)
            test::abortTest("The upload of " + nome + " failed");
        return result.codArquivo;
    }

    // Only builds the path and creates nothing. An empty name gives the export folder itself.
    QString pasta(const QString& nome) const { return exported.filePath(nome); }

    // Sources and exports lie in separate temporary folders, so an uploaded file cannot be
    // mistaken for an exported one. Both are deleted with the office.
    QTemporaryDir uploads;
    QTemporaryDir exported;
};

// Opens the dialog for janela and finds it by its window name. The keys are handed over as a
// function, which the dialog calls when it needs them; the lambda holds its own copy of the list
// because that may happen after this function has returned.
QWidget* abre(QWidget& janela, OrigemExportador origem, QStringList chaves = {})
{
    abreExportador(origem, &janela, [chaves] { return chaves; });
    return test::window("FrmImpressaoLancamento");
}

// Gives the three check boxes as one string in a fixed order, with '-' for a clear box: "G--" is
// the guide alone, "GCT" is everything.
QString marcas(QWidget* dialogo)
{
    QString estado;
    // The first element spells out std::pair so that the list has a type; the other braces are
    // converted to it.
    for (const auto& [nome, marca] : {std::pair{"ChkGuia", 'G'}, {"ChkConc", 'C'}, {"chkTodos", 'T'}})
        estado += test::child<QCheckBox>(dialogo, nome)->isChecked() ? marca : '-';
    return estado;
}

/// Chooses the folder in the picker that "Confirmar" opened.
void escolhePasta(QWidget* dialogo, const QString& pasta)
{
    auto* picker = dialogo->findChild<QFileDialog*>("DlgEscolhePasta");
    QVERIFY(picker && picker->isVisible());
    test::child<QLineEdit>(picker, "fileNameEdit")->setText(pasta);
    // QFileDialog::accept is protected, but the same virtual method is public in QDialog, so the
    // cast makes the call possible and still runs the picker's own version.
    static_cast<QDialog*>(picker)->accept();
    test::settle();
}

// Fills in prefix and naming rule before clicking, because "Confirmar" checks them and opens the
// picker only when nothing is missing. The rule is given as an index in CmbNome; 1 names files by
// their type.
void confirma(QWidget* dialogo, const QString& prefixo, int nome, const QString& pasta)
{
    test::type(test::child<QComboBox>(dialogo, "CmbPrefixo")->lineEdit(), prefixo);
    test::child<QComboBox>(dialogo, "CmbNome")->setCurrentIndex(nome);
    test::click(dialogo, "BtnConfirmar");
    escolhePasta(dialogo, pasta);
}

// Runs an export without the dialog and hands back its outcome, so a test can check the folder
// right after the call.
Result exporta(Lote lote)
{
    test::JobResult job;
    DownloadArquivoLote(std::move(lote), job);
    return job.take();
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name. Every test builds an office of its own, so none relies on rows or files left
// by another.
class Exporter : public QObject {
    Q_OBJECT

private slots:
    // A click is the object name of a check box, or "prefixo" or "nome" for a choice in that combo
    // box. An empty aviso means that nothing is missing and the folder picker opens.
    void checkBoxesAndChoicesAreCheckedInOrder_data()
    {
        QTest::addColumn<QStringList>("cliques");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("aviso");

        const QString semArquivo = "Quorvan - Aviso: Informe qual Arquivo deseja imprimir.";
        const QString semPrefixo = "Quorvan - Aviso: Informe qual o prefixo deseja dar ao nome do arquivo";
        // File, prefix and naming rule are all missing here, yet just the first is reported: the
        // checks run in that order and stop at the first gap.
        QTest::newRow("nothing checked") << QStringList() << "---" << semArquivo;
        QTest::newRow("both files check Todos") << QStringList{"ChkGuia", "ChkConc"} << "GCT" << semPrefixo;
        QTest::newRow("clearing one clears Todos")
            << QStringList{"ChkConc", "ChkGuia", "ChkConc"} << "G--" << semPrefixo;
        QTest::newRow("Todos checks both") << QStringList{"chkTodos"} << "GCT" << semPrefixo;
        QTest::newRow("clearing Todos alone") << QStringList{"chkTodos", "chkTodos"} << "GC-" << semPrefixo;
        QTest::newRow("Todos cleared by a file") << QStringList{"chkTodos", "ChkGuia"} << "-C-" << semPrefixo;
        QTest::newRow("no naming rule") << QStringList{"ChkConc", "prefixo"} << "-C-"
                                        << "Quorvan - Aviso: Informe qual o nome do arquivo";
        QTest::newRow("all chosen") << QStringList{"ChkGuia", "prefixo", "nome"} << "G--" << QString();
    }

    void checkBoxesAndChoicesAreCheckedInOrder()
    {
        QFETCH(QStringList, cliques);
        test::Office office;
        QWidget janela;
        // Key 7 need not exist: the picker is left unanswered, so no export starts.
        QWidget* dialogo = abre(janela, OrigemExportador::Financeiro, {"7"});
        for (const QString& clique : cliques) {
            if (clique == "prefixo")
                test::child<QComboBox>(dialogo, "CmbPrefixo")->setCurrentIndex(0);
            else if (clique == "nome")
                test::child<QComboBox>(dialogo, "CmbNome")->setCurrentIndex(2);
            else
                test::click(dialogo, clique);
        }
        QFETCH(QString, estado);
        QCOMPARE(marcas(dialogo), estado);

        test::click(dialogo, "BtnConfirmar");
        QFETCH(QString, aviso);
        QCOMPARE(office.dialogs.takeTexts(), aviso.isEmpty() ? QStringList() : QStringList{aviso});
        // The picker may be absent as well as hidden, so the pointer is tested before its
        // visibility.
        auto* picker = dialogo->findChild<QFileDialog*>("DlgEscolhePasta");
        QCOMPARE(picker && picker->isVisible(), aviso.isEmpty());
        // The dialog stays open after a warning and also while the picker waits for an answer.
        QVERIFY(test::findWindow("FrmImpressaoLancamento"));
    }

    void reopeningTakesTheCallersSettings()
    {
        test::Office office;
        QWidget financeiro;
        QWidget* dialogo = abre(financeiro, OrigemExportador::Financeiro);
        test::click(dialogo, "chkTodos");
        test::child<QComboBox>(dialogo, "CmbPrefixo")->setCurrentIndex(1);
        test::child<QComboBox>(dialogo, "CmbNome")->setCurrentIndex(1);

        // The Kolm module has a principal file and no conclusion, which "Todos" still checks.
        auto kolm = std::make_unique<QWidget>();
        // The pointer is the same: a second opener takes over the open dialog instead of getting
        // another. The choices made for the first opener must therefore be cleared, which the next
        // checks confirm.
        QCOMPARE(abre(*kolm, OrigemExportador::Kolm), dialogo);
        QCOMPARE(marcas(dialogo), "---");
        QCOMPARE(test::child<QCheckBox>(dialogo, "ChkGuia")->text(), "Arquivo principal");
        QVERIFY(!test::child<QCheckBox>(dialogo, "ChkConc")->isVisible());
        QCOMPARE(test::child<QComboBox>(dialogo, "CmbPrefixo")->currentText(), "");
        // Index -1 means no naming rule is chosen, so the user has to pick one again.
        QCOMPARE(test::child<QComboBox>(dialogo, "CmbNome")->currentIndex(), -1);
        test::click(dialogo, "chkTodos");
        QCOMPARE(marcas(dialogo), "GCT");

        // It asks its opener for the keys, so it goes with it.
        kolm.reset();
        test::settle();
        QVERIFY(!test::findWindow("FrmImpressaoLancamento"));

        // The first opener is still alive, so it can open the dialog again after the other one
        // took it down, with its own labels back in place.
        dialogo = abre(financeiro, OrigemExportador::Financeiro);
        QCOMPARE(test::child<QCheckBox>(dialogo, "ChkGuia")->text(), "Arquivo guia");
        QVERIFY(test::child<QCheckBox>(dialogo, "ChkConc")->isVisible());
        QVERIFY(test::child<QToolButton>(dialogo, "BtnConfirmar")->isEnabled());
    }

    void anEmptySelectionStartsNothing()
    {
        ExportOffice office;
        QWidget janela;
        QWidget* dialogo = abre(janela, OrigemExportador::Financeiro);
        test::click(dialogo, "ChkGuia");
        // Every choice is made and a folder picked, which leaves the empty key list as the sole
        // reason to refuse.
        confirma(dialogo, "ARQ_", 0, office.pasta(""));
        test::finishTransfers();
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Aviso: Nenhuma informação selecionada!"});
        QVERIFY(transfers().jobs().isEmpty() && office.opened.isEmpty());
        // The button has to work again so that the user can select entries and retry in the same
        // dialog.
        QVERIFY(test::child<QToolButton>(dialogo, "BtnConfirmar")->isEnabled());
    }

    void exportsTheFilesOfTwoEntriesUnderTheirTypes()
    {
        ExportOffice office;
        const int primeiro = office.lancamento();
        const int segundo = office.lancamento();
        office.guarda(primeiro, "boleto.pdf", "%PDF guia", guiaDeRecolhimento);
        office.guarda(segundo, "nota.docx", "PK nota", notaFiscal);

        QWidget janela;
        QWidget* dialogo =
            abre(janela, OrigemExportador::Financeiro, {QString::number(primeiro), QString::number(segundo)});
        test::click(dialogo, "chkTodos");
        test::screenshot(dialogo, "exportador");
        const QString pasta = office.pasta("destino");
        // The picker is given a folder that exists. The direct exports further down name folders
        // that nobody has made, and the job creates them.
        QDir().mkpath(pasta);
        confirma(dialogo, "X", 1, pasta);
        test::finishTransfers();

        // The number runs through the whole batch and not per type: the guide gets 1 and the
        // invoice 2. The extension comes from the uploaded file.
        QCOMPARE(test::entriesOf(pasta), QStringList({"XGuia de recolhimento-1.pdf", "XNota fiscal-2.docx"}));
        QCOMPARE(test::readFile(pasta + "/XGuia de recolhimento-1.pdf"), "%PDF guia");
        QCOMPARE(test::readFile(pasta + "/XNota fiscal-2.docx"), "PK nota");
        QCOMPARE(office.opened.take(), {QUrl::fromLocalFile(pasta)});
        // A complete export closes the dialog; failuresAreReportedAndTheDialogStays shows the
        // other case.
        QVERIFY(!test::findWindow("FrmImpressaoLancamento"));

        // Exported again into that folder, the files already there stay as they are and the numbers count on.
        test::writeFile(pasta + "/XGuia de recolhimento-1.pdf", "edited");
        // In this second run number 1 is taken for the guide, so it gets 2, and the invoice goes
        // on with 3.
        const Result again = exporta({pasta,
                                      "X",
                                      NomeExportado::TipoDoArquivo,
                                      {QString::number(primeiro), QString::number(segundo)},
                                      {.todos = true}});
        QVERIFY(again);
        QCOMPARE(test::entriesOf(pasta), QStringList({"XGuia de recolhimento-1.pdf", "XGuia de recolhimento-2.pdf",
                                                      "XNota fiscal-2.docx", "XNota fiscal-3.docx"}));
        QCOMPARE(test::readFile(pasta + "/XGuia de recolhimento-1.pdf"), "edited");
        QCOMPARE(test::readFile(pasta + "/XGuia de recolhimento-2.pdf"), "%PDF guia");
        office.opened.take();

        // The other rules, with the file's key.
        const QString porCodigo = office.pasta("codigo");
        // NumeracaoDoLocal gives prefix and number, as in GUIA_1. CodigoDoArquivo puts the file's
        // key before the number, and since that name does not clash with GUIA_1 it also starts at
        // 1.
        QVERIFY(exporta(
            {porCodigo, "GUIA_", NomeExportado::NumeracaoDoLocal, {QString::number(segundo)}, {.todos = true}}));
        QVERIFY(
            exporta({porCodigo, "ARQ_", NomeExportado::CodigoDoArquivo, {QString::number(primeiro)}, {.todos = true}}));
        const int codigo = office
                               .scalar("select Cod_Arquivo from Db_Arquivo where TabelaOrigem = 'Db_Lancamento' "
                                       "and CodigoOrigem = ?",
                                       {primeiro})
                               .toInt();
        QCOMPARE(test::entriesOf(porCodigo), QStringList({QString("ARQ_%1-1.pdf").arg(codigo), "GUIA_1.docx"}));
    }

    void exportsAtOnceIntoOneFolderKeepEveryFile()
    {
        ExportOffice office;
        const int grande = office.lancamento();
        const int pequeno = office.lancamento();
        // 24 << 20 is 25,165,824 bytes, enough for this transfer to be still running when the
        // small one begins.
        const QByteArray bytes(24 << 20, 'g');
        office.guarda(grande, "grande.pdf", bytes, guiaDeRecolhimento);
        office.guarda(pequeno, "pequeno.pdf", "pequeno", guiaDeRecolhimento);

        // A link to nothing holds the first name as well as a file would.
        const QString pasta = office.pasta("juntos");
        QDir().mkpath(pasta);
        // QFile::exists follows links and returns false for one whose target is missing, so that
        // check alone would take this name for free.
        QVERIFY(QFile::link(office.pasta("sumiu"), pasta + "/XGuia de recolhimento-1.pdf"));

        // The small file's export names its file while the large one is still on its way.
        test::JobResult primeiro;
        test::JobResult segundo;
        // Both exports are started before either result is awaited; otherwise they would run one
        // after the other and not compete for a name.
        DownloadArquivoLote({pasta, "X", NomeExportado::TipoDoArquivo, {QString::number(grande)}, {.todos = true}},
                            primeiro);
        DownloadArquivoLote({pasta, "X", NomeExportado::TipoDoArquivo, {QString::number(pequeno)}, {.todos = true}},
                            segundo);
        QVERIFY(primeiro.take() && segundo.take());

        QCOMPARE(test::entriesOf(pasta), QStringList({"XGuia de recolhimento-1.pdf", "XGuia de recolhimento-2.pdf",
                                                      "XGuia de recolhimento-3.pdf"}));
        // Had an export written through the link, the bytes would have landed in "sumiu", outside
        // the chosen folder.
        QVERIFY(QFileInfo(pasta + "/XGuia de recolhimento-1.pdf").isSymLink());
        // Which export gets 2 and which gets 3 depends on timing, so the contents are compared as
        // a set. If one had overwritten the other, an element would be missing.
        QSet<QByteArray> salvos{test::readFile(pasta + "/XGuia de recolhimento-2.pdf"),
                                test::readFile(pasta + "/XGuia de recolhimento-3.pdf")};
        QCOMPARE(salvos, QSet<QByteArray>({bytes, "pequeno"}));
    }

    void choosesTheGuideOrTheConclusion_data()
    {
        QTest::addColumn<ArquivosEscolhidos>("escolha");
        QTest::addColumn<QStringList>("arquivos");
        QTest::newRow("guide") << ArquivosEscolhidos{.guia = true} << QStringList{"guia"};
        QTest::newRow("conclusion") << ArquivosEscolhidos{.conclusao = true} << QStringList{"recibo"};
        QTest::newRow("both") << ArquivosEscolhidos{true, true} << QStringList{"guia", "recibo"};
        QTest::newRow("all") << ArquivosEscolhidos{true, true, true} << QStringList{"guia", "antigo", "recibo"};
    }

    void choosesTheGuideOrTheConclusion()
    {
        QFETCH(ArquivosEscolhidos, escolha);
        ExportOffice office;
        const int lancamento = office.lancamento();
        // The order of the uploads matters. The expected conclusion is "recibo": "antigo" is
        // older, and "removido" is newer but inactive. The guide is uploaded second and still
        // comes first in the result.
        const int antigo = office.guarda(lancamento, "antigo.pdf", "antigo", notaFiscal);
        office.guarda(lancamento, "guia.pdf", "guia", guiaDeRecolhimento, true);
        office.guarda(lancamento, "recibo.pdf", "recibo", notaFiscal);
        const int removido = office.guarda(lancamento, "removido.pdf", "removido", notaFiscal);
        office.sql("update Db_Arquivo set Bit_Ativo = false where Cod_Arquivo = ?", {removido});
        QVERIFY(antigo > 0);

        const Result result =
            exporta({office.pasta("x"), "A", NomeExportado::NumeracaoDoLocal, {QString::number(lancamento)}, escolha});
        QVERIFY(result);
        QStringList salvos;
        // nomes holds the full paths of the saved files, in the order they were saved.
        for (const QString& caminho : result.nomes)
            salvos << test::readFile(caminho);
        QFETCH(QStringList, arquivos);
        QCOMPARE(salvos, arquivos);
    }

    // A Kolm entry's principal file stands in for the guide; "Todos" saves every active file, the principal first.
    void exportsTheFilesOfKolmEntries()
    {
        ExportOffice office;
        const Origem kolm{"Db_Kolm", 0, 0, {}, "Kolm"};
        const int entrada = office
                                .scalar("insert into Db_Kolm (Cod_RoteiroKolm, Historico, Vlr_Lcto) "
                                        "values (1, 'Aluguel', 8750) returning Cod_Kolm")
                                .toInt();
        // The principal file is uploaded second, so its first place in the export cannot come from
        // the upload order.
        office.guarda(entrada, "recibo.pdf", "recibo", notaFiscal, false, kolm);
        const int boleto = office.guarda(entrada, "boleto.pdf", "boleto", guiaDeRecolhimento, true, kolm);
        office.guarda(entrada, "outro.pdf", "outro", notaFiscal, false, kolm);
        // The upload with principal set must have written its key into the entry, which is how the
        // file is known as the principal one.
        QCOMPARE(office.scalar("select Cod_Arquivo from Db_Kolm where Cod_Kolm = ?", {entrada}).toInt(), boleto);

        // Each call gets a folder of its own, so files of the earlier call do not affect it. The
        // last field selects Kolm; exports of financial entries leave it at its default.
        const auto salvos = [&](const QString& pasta, ArquivosEscolhidos escolha) {
            const Result result = exporta({office.pasta(pasta),
                                           "K",
                                           NomeExportado::NumeracaoDoLocal,
                                           {QString::number(entrada)},
                                           escolha,
                                           OrigemExportador::Kolm});
            QStringList textos;
            for (const QString& caminho : result.nomes)
                textos << test::readFile(caminho);
            return textos;
        };
        QCOMPARE(salvos("principal", {.guia = true}), QStringList{"boleto"});
        QCOMPARE(salvos("todos", {.guia = true, .conclusao = true, .todos = true}),
                 QStringList({"boleto", "recibo", "outro"}));
    }

    void failuresAreReportedAndTheDialogStays()
    {
        ExportOffice office;
        const int lancamento = office.lancamento();
        const int vazio = office.lancamento();
        office.guarda(lancamento, "a.pdf", "a", guiaDeRecolhimento);
        office.guarda(lancamento, "b.pdf", "b", notaFiscal);
        // The row stays and just its path leads nowhere, so the file is still listed and fails
        // when it is fetched.
        office.sql("update Db_Arquivo set Caminho = 'docdigitais/nao-existe.pdf' where Cod_TpArquivo = ?",
                   {guiaDeRecolhimento});

        QWidget janela;
        // "abc" is not a key, so listing that entry fails while the other entry is still exported.
        QWidget* dialogo = abre(janela, OrigemExportador::Financeiro, {QString::number(lancamento), "abc"});
        test::click(dialogo, "chkTodos");
        const QString pasta = office.pasta("parcial");
        QDir().mkpath(pasta);
        confirma(dialogo, "P", 1, pasta);
        test::finishTransfers();
        // The invoice keeps number 2 although number 1 failed: a failed file does not give its
        // number back.
        QCOMPARE(test::entriesOf(pasta), QStringList{"PNota fiscal-2.pdf"});
        const QList<messages::Message> avisos = office.dialogs.take();
        QCOMPARE(avisos.size(), 1);
        // All failures of a batch arrive in one message, a line for each.
        QCOMPARE(avisos[0].text, "Não foi possível listar os arquivos do lançamento abc\n"
                                 "Erro ao enviar o Arquivo PGuia de recolhimento-1.pdf");
        // One file was saved, so the folder is shown despite the failures.
        QCOMPARE(office.opened.take(), {QUrl::fromLocalFile(pasta)});
        QCOMPARE(test::window("FrmImpressaoLancamento"), dialogo);
        QVERIFY(test::child<QToolButton>(dialogo, "BtnConfirmar")->isEnabled());

        // An entry without files is told so, and nothing opens.
        const Result nada = exporta(
            {office.pasta("nada"), "P", NomeExportado::TipoDoArquivo, {QString::number(vazio)}, {.todos = true}});
        QCOMPARE(nada.kind, Result::Kind::Failed);
        QCOMPARE(office.dialogs.takeTexts(), {"Quorvan - Arquivo: Nenhum arquivo encontrado!"});
        QVERIFY(office.opened.isEmpty());
    }

    void typeNamesStayOneComponentOfThePath()
    {
        ExportOffice office;
        const int lancamento = office.lancamento();
        // 300 letters of two bytes each make 600 bytes in UTF-8, more than the 255 that common
        // file systems allow for a name.
        const QString longo = QString(300, QChar(u'é'));
        for (const QString& nome : {QString("../a"), QString("a/b"), QString("CON"), longo})
            office.guarda(lancamento, "f.pdf", nome.toUtf8(), office.tipo(nome));

        // The target lies one level down, so a type named "../a" that was taken as a path would
        // leave its file in "hostil", which the last check would notice.
        const QString pasta = office.pasta("hostil/dentro");
        const Result result =
            exporta({pasta, "ARQ_", NomeExportado::TipoDoArquivo, {QString::number(lancamento)}, {.todos = true}});
        QVERIFY(result);
        const QStringList nomes = test::entriesOf(pasta);
        QCOMPARE(nomes.size(), 4);
        // Slashes become underscores, so "../a" turns into ".._a". The listing is sorted by name,
        // while the numbers 1, 3 and 2 still tell the upload order.
        QCOMPARE(nomes.mid(0, 3), QStringList({"ARQ_.._a-1.pdf", "ARQ_CON-3.pdf", "ARQ_a_b-2.pdf"}));
        QVERIFY2(nomes[3].startsWith("ARQ_éé") && nomes[3].endsWith("é-4.pdf"), qPrintable(nomes.join('|')));
        // The limit counts bytes, not letters. "ARQ_" and "-4.pdf" take 10 of the 230, which
        // leaves room for at most 110 of the 300 letters; the cut falls on the type name, so
        // number and extension survive.
        QVERIFY(nomes[3].toUtf8().size() <= 230);
        QCOMPARE(test::readFile(pasta + '/' + nomes[3]), longo.toUtf8());
        QCOMPARE(test::entriesOf(office.pasta("hostil")), QStringList{"dentro"});
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it.
QUORVAN_TEST_MAIN(Exporter)
#include "tst_exporter.moc"
