/*
 * Opens an editor in a fresh Office for each table row, types into one of its controls and
 * destroys the windows while that control has the focus. Small opener functions drive the program
 * to a window and return it; the data function pairs them with a control, and the test runs the
 * same steps on every pair. The focus is checked before the destruction, since a row whose control
 * lacked it would prove nothing.
 */
#include "deposits/depositeditor.h"
#include "shared/navigation.h"
#include "shared/requests/casecommands.h"
#include "shared/requests/fieldform.h"
#include "shared/requests/modules.h"
#include "shared/requests/progress.h"
#include "shared/requests/tasks.h"
#include "support/fields.h"
#include "support/test.h"
#include "ui/window.h"

#include <QApplication>
#include <QLineEdit>

using namespace quorvan;
using namespace quorvan::test;

namespace {

using Opener = std::function<QWidget*(Office&)>;

QWidget* personEditor(Office&)
{
    Navigation::openModule(Modulo::Pessoa, nullptr);
    QWidget* pessoas = window("FrmModuloPessoa");
    type(pessoas, "BtnEdtBusca", "Helena Quintela");
    press(child(pessoas, "BtnEdtBusca"), Qt::Key_Return);
    click(pessoas, "BtnNovo");
    return window("FrmInfPessoaDados");
}

QWidget* entryEditor(Office&)
{
    Navigation::open(AbreAndamento{.codPasta = 1, .codAndamento = 1});
    return window("FrmInfAndamento");
}

QWidget* taskEditor(Office&)
{
    Navigation::open(AbreTarefaDoCadastro{.codPasta = 2});
    return window("FrmInfTarefa");
}

QWidget* depositEditor(Office&)
{
    ui::fresh<deposits::TFrmInfDeposito>(1, 0)->show();
    return window("FrmInfDeposito");
}

QWidget* caseHeaderEditor(Office&)
{
    Navigation::open(EditaProcesso{.codPasta = 1});
    return window("FrmProcInfProcesso");
}

QWidget* fieldForm(Office& office)
{
    // The form's parameters come from its own row: column 0 becomes fnCampos, column 1 the table
    // and column 2 that table's key column. first() needs the row of form 101 to exist.
    const db::Row row = office
                            .sql("select sql_do_formulario(101), Tabela, coluna_chave(Tabela::regclass) "
                                 "from Sys_Formulario where Cod_Formulario = 101")
                            .first();
    Navigation::open(AbreCampos{.fnCampos = row[0].toString(),
                                .tabelaCommit = row[1].toString(),
                                .colunaWhere = row[2].toString(),
                                .tpBusca = "Correspondente"});
    return window("FrmCampos");
}

} // namespace

// Lets the std::function travel as a test data column. The macro specialises a Qt template, so it
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Opener)

/// The program ends by destroying its windows without asking. A control that has the focus then loses it.
class Ending : public QObject {
    Q_OBJECT

private slots:
    void endsWithTheFocusInAnyEditor_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("control");
        // The explicit Opener matters: a bare function would reach the row as a function pointer,
        // which is not the column's type.
        QTest::newRow("person's name") << Opener(personEditor) << "EdtNome";
        QTest::newRow("person's CPF/CNPJ") << Opener(personEditor) << "EdtCpfCnpj";
        QTest::newRow("entry's date") << Opener(entryEditor) << "EdtDtAndamento";
        QTest::newRow("task's deadline") << Opener(taskEditor) << "EdtDtTarefa";
        QTest::newRow("field form's field") << Opener(fieldForm) << "Nome";
        QTest::newRow("deposit's amount") << Opener(depositEditor) << "EdtValorPrincipal";
        QTest::newRow("case header's number") << Opener(caseHeaderEditor) << "BtnEdtNProcesso";
    }

    /// Under the sanitizers a handler that runs on a half-destroyed editor ends the program.
    void endsWithTheFocusInAnyEditor()
    {
        QFETCH(Opener, open);
        QFETCH(QString, control);
        Office office;
        QWidget* editor = open(office);
        QWidget* box = editor->findChild<QWidget*>(control);
        // The column may hold a child's object name or, when no child bears it, a name that
        // field() resolves.
        if (!box)
            box = field(editor, control);
        type(box, "52998224725");
        QCOMPARE(QApplication::focusWidget(), box);

        test::destroyWindows();
        QVERIFY(ui::Window::all().isEmpty());
        settle();
    }
};

QUORVAN_TEST_MAIN(Ending)
#include "tst_ending.moc"
